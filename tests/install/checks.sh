# Shared by the install tests: counting checks, a temporary folder, and an
# install of the build tree into a temporary prefix. Sourced, not run.

passes=0
failures=0
pass() {
    echo "ok: $*"
    passes=$((passes + 1))
}
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# Prints the tally and exits with the result; a run that checked nothing fails.
finish() {
    echo "checks: $passes passed, $failures failed"
    [ "$failures" -eq 0 ] && [ "$passes" -gt 0 ]
    exit
}

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-install.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# shellcheck disable=SC2034  # used by the scripts that source this file
readonly app_id=io.github.trimarble.Trimarble

# install_into BUILD-DIR PREFIX: cmake --install of the build tree; stops the
# test when the install itself fails.
install_into() {
    if ! cmake --install "$1" --prefix "$2" >"$work/install.log" 2>&1; then
        cat "$work/install.log"
        fail "cmake --install into $2"
        finish
    fi
}

# project_version BUILD-DIR: the version project() declares, as configured.
project_version() {
    sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}

# make_deb BUILD-DIR: cpack -G DEB into $work/deb, in a folder of its own so the
# build tree is left as it was; sets deb to the package's path, and stops the
# test when there is no package.
make_deb() {
    if ! cpack -G DEB --config "$1/CPackConfig.cmake" -B "$work/deb" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        fail "cpack -G DEB"
        finish
    fi
    deb=$work/deb/trimarble_$(project_version "$1")_$(dpkg --print-architecture).deb
    if [ -f "$deb" ]; then
        pass "cpack -G DEB made $(basename "$deb")"
    else
        fail "no $(basename "$deb"); cpack made: $(ls "$work/deb")"
        finish
    fi
}
