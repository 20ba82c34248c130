#!/usr/bin/env bash
# One version everywhere: the version project() declares is the one that the
# packaged program's --version prints, the .deb's Version field, the manual
# page's header and the AppStream metainfo's release, all read from the package.
# Usage: versions.sh BUILD-DIR
set -u
. "$(dirname "$0")/checks.sh"
build=$1
version=$(project_version "$build")
if [ -z "$version" ]; then
    fail "no CMAKE_PROJECT_VERSION in $build/CMakeCache.txt"
    finish
fi
echo "  project(): $version"
make_deb "$build"
root=$work/root
dpkg-deb -x "$deb" "$root"

# Without a display and with SDL held to X11, a program that tried to open a
# window would fail instead of answering; timeout keeps a hang from stalling.
printed=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \
    timeout 20 "$root/usr/games/trimarble" --version 2>"$work/version.err")
status=$?
echo "  --version: $printed"
check "trimarble --version exits with status 0 without a display (status $status)" test "$status" -eq 0
check "trimarble --version prints \"trimarble $version\"" test "$printed" = "trimarble $version"
check "trimarble --version writes nothing to stderr" test ! -s "$work/version.err"

field=$(dpkg-deb -f "$deb" Version)
echo "  Version: $field"
check "the package's Version is $version" test "$field" = "$version"

header=$(zcat "$root/usr/share/man/man6/trimarble.6.gz" | sed -n '/^\.TH /{p;q}')
echo "  man page: $header"
check "the man page's header names Trimarble $version" \
    grep -Eq "^\.TH TRIMARBLE 6 [0-9]{4}-[0-9]{2}-[0-9]{2} \"Trimarble $version\" " <<<"$header"

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
latest=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n 1)
echo "  metainfo: $latest"
check "the metainfo's latest release is $version" grep -q "^<release version=\"$version\"" <<<"$latest"
# The man page and the release date the same day.
man_date=$(awk '{ print $4 }' <<<"$header")
check "the man page and the metainfo release share the date $man_date" grep -q "date=\"$man_date\"" <<<"$latest"
finish
