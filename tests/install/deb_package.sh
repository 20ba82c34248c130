#!/usr/bin/env bash
# cpack -G DEB builds trimarble_<version>_<arch>.deb from the build tree's
# package setup; the package holds the game, its desktop files and its Debian
# documents and declares what it needs.
# Usage: deb_package.sh BUILD-DIR
set -u
. "$(dirname "$0")/checks.sh"
build=$1
make_deb "$build"
version=$(project_version "$build")

dpkg-deb -c "$deb" >"$work/listing.txt"
awk '{ print $6 }' "$work/listing.txt" | sed 's|^\./|/|' >"$work/contents.txt"
holds() { grep -qx -- "$1" "$work/contents.txt"; }
check "holds /usr/lib/games/trimarble/trimarble" holds /usr/lib/games/trimarble/trimarble
check "holds the /usr/games/trimarble link" holds /usr/games/trimarble
check "holds the pictures" holds /usr/lib/games/trimarble/data/images/title.png
check "holds the larger picture sets" holds /usr/lib/games/trimarble/data/images/4x/title.png
check "holds the sounds" holds /usr/lib/games/trimarble/data/sounds/bgm.xm
check "holds the puzzles" holds /usr/lib/games/trimarble/data/puzzles/1-01.puzzle
for size in 16 24 32 48 64 128 256; do
    check "holds the $size-pixel icon" holds "/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
done
check "holds the desktop entry" holds "/usr/share/applications/$app_id.desktop"
check "holds the metainfo" holds "/usr/share/metainfo/$app_id.metainfo.xml"
check "holds the man page" grep -Eqx '/usr/share/man/man6/trimarble\.6(\.gz)?' "$work/contents.txt"
check "holds the copyright file" holds /usr/share/doc/trimarble/copyright
check "holds the changelog" holds /usr/share/doc/trimarble/changelog.gz
check "holds the lintian overrides" holds /usr/share/lintian/overrides/trimarble
check "the link is relative" grep -q '\./usr/games/trimarble -> \.\./lib/games/trimarble/trimarble$' "$work/listing.txt"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package: trimarble" test "$(field Package)" = trimarble
check "Version: $version" test "$(field Version)" = "$version"
check "Section: games" test "$(field Section)" = games
check "a Maintainer" test -n "$(field Maintainer)"
check "a Description" test -n "$(field Description)"
depends=$(field Depends)
echo "  Depends: $depends"
for package in libc6 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libjpeg62-turbo libgl1 libglu1-mesa; do
    check "Depends names $package" grep -Eq "(^|[ ,|])$package( |,|$)" <<<"$depends"
done
finish
