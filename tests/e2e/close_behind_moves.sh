#!/usr/bin/env bash
# The real game with a thousand pointer moves queued over its window and then
# the close box's request: the game must close its window soon after the
# request, as it does without the moves, and end with exit status 0. Prints how
# long the request took to close the window and to end the game; the waits are
# only deadlines, generous for a loaded machine and far shorter than the game
# would take working off one move a frame (16.7 s for a thousand).
#
# Usage: close_behind_moves.sh GAME-BINARY CLOSE-WINDOW-HELPER [MOVES]
set -u
game=$1
close_window=$2
moves=${3:-1000}
deadline=5
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr

log=$(mktemp "${TMPDIR:-/tmp}/trimarble-close.XXXXXX")
trap 'rm -f "$log"' EXIT
. "$(dirname "$0")/../support/window_checks.sh"

# Microseconds since the epoch.
now() { echo "${EPOCHREALTIME/./}"; }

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

# Whether the game window still exists on the X server.
window_exists() { xwininfo -id "$wid" >/dev/null 2>&1; }

# seconds MICROSECONDS: as seconds with two decimals.
seconds() { printf '%d.%02d' $(($1 / 1000000)) $(($1 % 1000000 / 10000)); }

"$game" --scale 1 >"$log" 2>&1 &
pid=$!
wid=$(game_window 60)
[ -n "$wid" ] || give_up "the game window did not appear"

# The game is in its frame loop once it has drawn a frame.
limit=$(($(now) + 15000000))
until drawn; do
    [ "$(now)" -lt "$limit" ] || give_up "the game drew nothing in 15 s"
    sleep 0.05
done

window_exists || give_up "xwininfo cannot see the game window"
"$close_window" --moves "$moves" "$wid" ||
    give_up "could not move the pointer and send the close request"
asked=$(now)

# The window goes as soon as the frame loop has taken the request: that is
# what the moves must not hold up. Looks every hundredth of a second.
closed=
limit=$((asked + deadline * 1000000))
while [ "$(now)" -lt "$limit" ]; do
    if ! window_exists; then
        closed=$(now)
        break
    fi
    sleep 0.01
done
[ -n "$closed" ] ||
    give_up "the window was still open ${deadline} s after the close request behind" \
        "$moves pointer moves"

# Then the process ends; a sanitizer build takes its time over the leak check
# at the exit, so this wait only stops a game that never ends.
ended=
limit=$((closed + 30 * 1000000))
while [ "$(now)" -lt "$limit" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        ended=$(now)
        break
    fi
    sleep 0.01
done
[ -n "$ended" ] || give_up "the game did not end within 30 s of closing its window"
wait "$pid"
status=$?
echo "closed $(seconds $((closed - asked))) s after the request, behind $moves pointer moves;" \
    "the game ended $(seconds $((ended - asked))) s after it"
if [ "$status" -ne 0 ]; then
    echo "FAIL: the game ended with status $status"
    cat "$log"
    exit 1
fi
echo "ok: the game ended with status 0"
