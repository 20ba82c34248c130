#!/usr/bin/env bash
# cmake --install into a temporary prefix gives the distribution's layout for
# a game, and nothing but the game.
# Usage: layout.sh BUILD-DIR SOURCE-DIR
set -u
. "$(dirname "$0")/checks.sh"
build=$1
source=$2
prefix=$work/usr
install_into "$build" "$prefix"

gamedir=$prefix/lib/games/trimarble
check "the program is $gamedir/trimarble and executable" test -x "$gamedir/trimarble" -a -f "$gamedir/trimarble"
check "the pictures are in data/images beside it" test -f "$gamedir/data/images/title.png"
for set in 2x 3x 4x; do
    check "the $set pictures are in data/images/$set" test -f "$gamedir/data/images/$set/title.png"
done
check "the sounds are in data/sounds beside it" test -f "$gamedir/data/sounds/title.it"
check "the puzzles are in data/puzzles beside it" test -f "$gamedir/data/puzzles/1-01.puzzle"
if diff -r "$source/data" "$gamedir/data" >/dev/null; then
    pass "data/ is installed whole and unchanged"
else
    fail "data/ differs from the repository's"
fi

link=$prefix/games/trimarble
check "games/trimarble is a symbolic link" test -L "$link"
# --version answers before any window: no display is needed.
check "the installed command prints \"trimarble $(project_version "$build")\" for --version" \
    test "$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$link" --version)" = \
    "trimarble $(project_version "$build")"
target=$(readlink "$link")
case $target in
/*) fail "the link is absolute ($target); it breaks under DESTDIR and in the package" ;;
*) pass "the link is relative ($target)" ;;
esac
check "the link leads to the installed program" test "$(readlink -f "$link")" = "$(readlink -f "$gamedir/trimarble")"

share=$prefix/share
check "desktop entry in share/applications" test -f "$share/applications/$app_id.desktop"
check "metainfo in share/metainfo" test -f "$share/metainfo/$app_id.metainfo.xml"
check "changelog in share/doc/trimarble" test -f "$prefix/share/doc/trimarble/changelog.gz" -o \
    -f "$prefix/share/doc/trimarble/changelog"
check "the Debian copyright file points at the common GPL-3" \
    grep -q '/usr/share/common-licenses/GPL-3' "$prefix/share/doc/trimarble/copyright"
check "man page in share/man/man6" test -f "$share/man/man6/trimarble.6.gz" -o -f "$share/man/man6/trimarble.6"
for size in 16 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/$app_id.png
    if [ -f "$icon" ] && [ "$(/usr/bin/identify -format '%w %h' "$icon" 2>/dev/null)" = "$size $size" ]; then
        pass "hicolor icon at $size pixels"
    else
        fail "no $size x $size icon at $icon"
    fi
done

# Anything else installed would be a test, benchmark or tool leaking in.
unexpected=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | grep -Ev \
    -e '^games/trimarble$' \
    -e '^lib/games/trimarble/trimarble$' \
    -e '^lib/games/trimarble/data/(images|sounds|puzzles)/[^/]+$' \
    -e '^lib/games/trimarble/data/images/[234]x/[^/]+$' \
    -e "^share/applications/$app_id\.desktop$" \
    -e "^share/metainfo/$app_id\.metainfo\.xml$" \
    -e "^share/icons/hicolor/[0-9]+x[0-9]+/apps/$app_id\.png$" \
    -e '^share/man/man6/trimarble\.6(\.gz)?$' \
    -e '^share/doc/trimarble/(README\.md|copyright|changelog(\.gz)?)$' \
    -e '^share/lintian/overrides/trimarble$')
if [ -z "$unexpected" ]; then
    pass "only the game's files are installed"
else
    fail "installed files that are not the game's: $(tr '\n' ' ' <<<"$unexpected")"
fi
finish
