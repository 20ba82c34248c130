# Release builds, and so the Debian package, are hardened the way Debian builds
# its own packages: fortified C library calls, stack protection, a
# position-independent executable, and relocations read-only after start-up.
# Debug, sanitizer and fuzzing builds are left alone: the sanitizers bring their own
# checks, and fortified calls would hide faults from them.
option(TRIMARBLE_HARDEN "Harden Release and RelWithDebInfo builds" ON)

if(TRIMARBLE_HARDEN AND NOT TRIMARBLE_SANITIZE AND NOT TRIMARBLE_FUZZ)
  # _FORTIFY_SOURCE works only with optimisation, which both configurations
  # have; -U first so a compiler that defines it already is not warned about.
  set(trimarble_hardened "$<CONFIG:Release,RelWithDebInfo>")
  add_compile_options("$<${trimarble_hardened}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>")
  add_link_options("$<${trimarble_hardened}:LINKER:-z,relro,-z,now>")

  # A position-independent executable needs the compile and the link to agree,
  # which CMake only does for the whole build: in a multi-configuration build
  # every configuration gets it.
  if(CMAKE_CONFIGURATION_TYPES OR CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    include(CheckPIESupported)
    check_pie_supported(OUTPUT_VARIABLE trimarble_pie_error LANGUAGES C CXX)
    if(CMAKE_CXX_LINK_PIE_SUPPORTED)
      set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    else()
      message(WARNING "The linker cannot make a position-independent executable: ${trimarble_pie_error}")
    endif()
  endif()
endif()
