# Where `cmake --install` and the Debian package put the game, laid out the
# way a distribution ships games:
#
#   <prefix>/lib/games/trimarble/trimarble     the program
#   <prefix>/lib/games/trimarble/data/         its pictures and sounds, beside it
#   <prefix>/games/trimarble                   a relative symbolic link to the program
#   <prefix>/share/applications/, icons/hicolor/, metainfo/, man/man6/, doc/trimarble/
#
# The program looks for data/ beside its own real path, so the link, PATH and
# a desktop launcher all find the pictures. Only the game is installed: the
# tests, benchmarks and asset generator have no install rules.
include(GNUInstallDirs)

set(TRIMARBLE_INSTALL_GAMEDIR "lib/games/trimarble" CACHE STRING
    "Folder below the prefix for the program and its data/")
set(TRIMARBLE_INSTALL_BINDIR "games" CACHE STRING
    "Folder below the prefix for the trimarble command (a link to the program)")
set(TRIMARBLE_APP_ID "io.github.trimarble.Trimarble")

set(trimarble_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(trimarble_staging ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${trimarble_staging})

install(TARGETS trimarble RUNTIME DESTINATION ${TRIMARBLE_INSTALL_GAMEDIR})
# A stripped install (cmake --install --strip, and the package through
# CPACK_STRIP_FILES) also drops the compiler's notes, as Debian's dh_strip
# does: nothing reads them, and lintian counts them as waste.
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TRIMARBLE_INSTALL_GAMEDIR}/trimarble\"
        RESULT_VARIABLE trimarble_strip_result)
      if(NOT trimarble_strip_result EQUAL 0)
        message(FATAL_ERROR \"strip of the installed trimarble failed: \${trimarble_strip_result}\")
      endif()
    endif()
  ")
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${TRIMARBLE_INSTALL_GAMEDIR}/data)

# The command on PATH: a link made once here and installed as a link, relative
# so the installed tree can move (DESTDIR, package staging).
file(RELATIVE_PATH trimarble_link_target
     /${TRIMARBLE_INSTALL_BINDIR} /${TRIMARBLE_INSTALL_GAMEDIR}/trimarble)
file(REMOVE ${trimarble_staging}/trimarble)
file(CREATE_LINK ${trimarble_link_target} ${trimarble_staging}/trimarble SYMBOLIC)
install(FILES ${trimarble_staging}/trimarble DESTINATION ${TRIMARBLE_INSTALL_BINDIR})

install(FILES ${trimarble_packaging}/${TRIMARBLE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The manual page and the metainfo carry the version and its release date
# from project(), filled in here.
configure_file(${trimarble_packaging}/${TRIMARBLE_APP_ID}.metainfo.xml.in
               ${trimarble_staging}/${TRIMARBLE_APP_ID}.metainfo.xml @ONLY)
configure_file(${trimarble_packaging}/trimarble.6.in ${trimarble_staging}/trimarble.6 @ONLY)
install(FILES ${trimarble_staging}/${TRIMARBLE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${trimarble_packaging}/icons/${size}x${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TRIMARBLE_APP_ID}.png)
endforeach()

# Debian ships manual pages and changelogs compressed; -n keeps the bytes free
# of a time stamp and a file name, so every build makes the same package.
find_program(TRIMARBLE_GZIP gzip)
if(TRIMARBLE_GZIP)
  add_custom_command(OUTPUT ${trimarble_staging}/trimarble.6.gz
    COMMAND ${TRIMARBLE_GZIP} -9n -c ${trimarble_staging}/trimarble.6 > ${trimarble_staging}/trimarble.6.gz
    DEPENDS ${trimarble_staging}/trimarble.6
    VERBATIM)
  add_custom_command(OUTPUT ${trimarble_staging}/changelog.gz
    COMMAND ${TRIMARBLE_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/NEWS.md > ${trimarble_staging}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/NEWS.md
    VERBATIM)
  add_custom_target(trimarble_compressed_docs ALL
    DEPENDS ${trimarble_staging}/trimarble.6.gz ${trimarble_staging}/changelog.gz)
  # Building only the game must still leave everything the install needs.
  add_dependencies(trimarble trimarble_compressed_docs)
  install(FILES ${trimarble_staging}/trimarble.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${trimarble_staging}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  install(FILES ${trimarble_staging}/trimarble.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  install(FILES ${PROJECT_SOURCE_DIR}/NEWS.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog)
endif()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian's machine-readable copyright file; the licence's full text is the one
# in /usr/share/common-licenses that every Debian system has.
install(FILES ${trimarble_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The lintian tags the package knowingly carries, each with its reason.
install(FILES ${trimarble_packaging}/trimarble.lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME trimarble)

# `cpack -G DEB` in the build folder makes trimarble_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME trimarble)
set(CPACK_PACKAGE_VENDOR "The Trimarble developers")
set(CPACK_PACKAGE_CONTACT "The Trimarble developers <trimarble@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-marble puzzle game")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/trimarble/trimarble")
set(CPACK_PACKAGE_DESCRIPTION
  "Pairs of coloured marbles drop into a well seven marbles wide. Marbles rest
at half-marble offsets and roll off when held up under only one half. Three
touching marbles of one colour in a triangle clear together, the marbles
above fall, and chains of clears multiply the score.")
# The libraries the program links decide the dependencies where dpkg-shlibdeps
# can tell; otherwise the Debian 12 packages of the same libraries. SDL opens
# libGL.so.1 itself at run time, which no linker record shows, so libgl1 is
# named either way.
find_program(TRIMARBLE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(TRIMARBLE_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libpng16-16, libjpeg62-turbo, libgl1, libopengl0, libglu1-mesa")
endif()
# The game draws with Mesa when the system has no other OpenGL driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
