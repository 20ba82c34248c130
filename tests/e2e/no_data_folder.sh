#!/usr/bin/env bash
# Starts a copy of the real game in a folder without data/: it names the folder
# it looked for on standard error, once, and each file it could not load (and
# the puzzles' folder it could not list), once;
# it still opens its window, and Escape still ends it with status 0.
#
# Usage: no_data_folder.sh GAME-BINARY
set -u
game=$1
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-nodata.XXXXXX")
pid=
cleanup() {
    xdotool keyup Escape 2>/dev/null
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/../support/window_checks.sh"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

has_line() { grep -qxF -- "$1" "$work/stderr"; }

# The game looks for data/ beside its real path, which a link would lead back
# to the build tree: a copy stands alone.
cp "$game" "$work/trimarble"
folder_line="trimarble: no data folder at $work/data; pictures and sounds will be missing"
title_line="trimarble: cannot load $work/data/images/title.png: No such file or directory"

"$work/trimarble" --scale 1 >"$work/stdout" 2>"$work/stderr" &
pid=$!
wid=$(game_window 60)
if [ -z "$wid" ]; then
    echo "FAIL: the game window did not appear"
    cat "$work/stderr"
    exit 1
fi
pass "the window opens without data/"

if wait_for 30 has_line "$folder_line"; then
    pass "standard error names the folder it looked for"
else
    fail "no line naming $work/data"
fi
if wait_for 30 has_line "$title_line"; then
    pass "standard error names a picture it could not load, and why"
else
    fail "no line for the title picture"
fi

# Escape is held until the game has ended, so a slow frame cannot miss it.
xdotool mousemove --window "$wid" 144 208
xdotool windowfocus --sync "$wid" 2>/dev/null || true
press_until Escape 60 process_ended "$pid"
wait_exit "$pid" 1
pid=
if [ "$status" = 124 ]; then
    fail "the game did not end on Escape"
elif [ "$status" -eq 0 ]; then
    pass "Escape ends the game with status 0"
else
    fail "the game ended with status $status"
fi

count=$(grep -cxF -- "$folder_line" "$work/stderr")
if [ "$count" -eq 1 ]; then
    pass "the folder line is printed once"
else
    fail "the folder line is printed $count times"
fi
repeated=$(grep '^trimarble: ' "$work/stderr" | sort | uniq -d)
if [ -z "$repeated" ]; then
    pass "no line is printed twice, though the game shares its files"
else
    fail "printed more than once: $repeated"
fi
others=$(grep -vxF -- "$folder_line" "$work/stderr" |
    grep -vE "^trimarble: cannot load $work/data/(images|sounds)/[a-z0-9]+\.(png|wav|xm|it): No such file or directory$" |
    grep -vxF -- "trimarble: cannot load $work/data/puzzles: No such file or directory")
if [ -z "$others" ]; then
    pass "every other line names a missing file in data/"
else
    fail "unexpected lines on standard error: $others"
fi

if [ "$failures" -ne 0 ]; then
    echo "--- standard error of the game"
    cat "$work/stderr"
    exit 1
fi
