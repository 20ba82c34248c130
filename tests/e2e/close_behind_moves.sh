#!/usr/bin/env bash
# The real game with many pointer moves queued over its window and then the
# close box's request: the game closes its window and ends with exit status
# 0, without first working off the moves one a frame.
#
# Nothing here is judged by the clock. The moves are so many that a game
# taking one a frame would need far longer than the generous deadlines
# (20000 moves at sixty frames a second: 333 s); a working game takes them
# in a few frames. How few is for the state-based test to count:
# WindowTest.ACloseRequestBehindAThousandPointerMovesIsTakenWithinAFewCalls
# (tests/platform/WindowTest.cpp) counts the calls that take the request.
#
# Usage: close_behind_moves.sh GAME-BINARY CLOSE-WINDOW-HELPER [MOVES]
set -u
game=$1
close_window=$2
moves=${3:-20000}
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-close.XXXXXX")
log=$work/game.log
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/window_checks.sh"

# Ends the game without a word to its event queue (SDL would queue a polite
# request behind the moves) and leaves with a failure.
give_up() {
    echo "FAIL: $*"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$log"
    exit 1
}

# Whether the window shows a drawn frame: the title has thousands of colours.
drawn() {
    local colours
    colours=$(xwd -id "$wid" -silent | /usr/bin/convert xwd:- -format %k info:) &&
        [ "$colours" -gt 16 ]
}

# Whether the game window is gone from the X server.
window_gone() { ! xwininfo -id "$wid" >/dev/null 2>&1; }

"$game" --scale 1 >"$log" 2>&1 &
pid=$!
wid=$(game_window 60)
[ -n "$wid" ] || give_up "the game window did not appear"

# The game is in its frame loop once it has drawn a frame.
wait_for 60 drawn || give_up "the game drew nothing"
window_gone && give_up "xwininfo cannot see the game window"

"$close_window" --moves "$moves" "$wid" ||
    give_up "could not move the pointer and send the close request"

# The window goes as soon as the frame loop has taken the request: that is
# what the moves must not hold up.
wait_for 60 window_gone ||
    give_up "the window was still open 60 s after the close request behind $moves" \
        "pointer moves"
echo "ok: the window closed behind $moves pointer moves"

# Then the process ends; a sanitizer build takes its time over the leak check
# at the exit, so this wait only stops a game that never ends.
wait_exit "$pid" 60
if [ "$status" -ne 0 ]; then
    echo "FAIL: the game ended with status $status"
    cat "$log"
    exit 1
fi
echo "ok: the game ended with status 0"
