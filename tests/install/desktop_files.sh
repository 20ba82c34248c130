#!/usr/bin/env bash
# The installed desktop entry, metainfo and icons pass the freedesktop and
# AppStream validators and agree with each other and with the installed command.
# Usage: desktop_files.sh BUILD-DIR
set -u
. "$(dirname "$0")/checks.sh"
build=$1
prefix=$work/usr
install_into "$build" "$prefix"
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml

if out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -Eq 'error|warning' <<<"$out"; then
    pass "desktop-file-validate accepts $app_id.desktop"
else
    fail "desktop-file-validate: $out"
fi
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    pass "appstreamcli validate --no-net accepts $app_id.metainfo.xml"
else
    fail "appstreamcli validate: $out"
fi
# The whole tree: the launchable desktop entry and the icon must be there too.
if out=$(appstreamcli validate-tree --no-net "$prefix/.." 2>&1); then
    pass "appstreamcli validate-tree accepts the installed tree"
else
    fail "appstreamcli validate-tree: $out"
fi

key() { sed -n "s/^$1=//p" "$desktop"; }
check "Exec runs the trimarble command" test "$(key Exec)" = trimarble
check "the trimarble command is installed in games/" test -x "$prefix/games/$(key Exec)"
check "Icon names the installed icons" test -f "$prefix/share/icons/hicolor/48x48/apps/$(key Icon).png"
check "Categories=Game;BlocksGame;" test "$(key Categories)" = "Game;BlocksGame;"
check "Keywords are given" test -n "$(key Keywords)"
check "the metainfo launches this desktop entry" \
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo"
check "the metainfo is for a desktop application" grep -q '<component type="desktop-application">' "$metainfo"
check "the metainfo has an OARS content rating" grep -q '<content_rating type="oars-1.1"' "$metainfo"
check "the metainfo names release $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" \
    grep -q "<release version=\"$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")\"" "$metainfo"
finish
