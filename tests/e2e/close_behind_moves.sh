#!/usr/bin/env bash
# The real game with a thousand pointer moves queued over its window and then
# the close box's request: the game must end soon after the request, as it
# does without the moves, and with exit status 0. Prints how long the request
# took to end it; the wait itself is only a deadline, generous for a loaded
# machine, far shorter than the game would take working off one move a frame.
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

# Whether the window shows a drawn frame: a picture has many colours, an
# undrawn window one or two.
drawn() {
    local colours
    colours=$(xwd -id "$wid" -silent | /usr/bin/convert xwd:- -format %k info:) &&
        [ "$colours" -gt 16 ]
}

"$game" >"$log" 2>&1 &
pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Trimarble$' | head -n 1)
[ -n "$wid" ] || give_up "the game window did not appear"

# The game is in its frame loop once it has drawn a frame.
limit=$(($(now) + 15000000))
until drawn; do
    [ "$(now)" -lt "$limit" ] || give_up "the game drew nothing in 15 s"
    sleep 0.05
done

"$close_window" --moves "$moves" "$wid" ||
    give_up "could not move the pointer and send the close request"
asked=$(now)

# Waits for the game to end, looking every hundredth of a second.
ended=
limit=$((asked + deadline * 1000000))
while [ "$(now)" -lt "$limit" ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        ended=$(now)
        break
    fi
    sleep 0.01
done
[ -n "$ended" ] ||
    give_up "the game was still running ${deadline} s after the close request behind" \
        "$moves pointer moves"
wait "$pid"
status=$?
took=$((ended - asked))
printf 'closed %d.%02d s after the request, behind %d pointer moves\n' \
    $((took / 1000000)) $((took % 1000000 / 10000)) "$moves"
if [ "$status" -ne 0 ]; then
    echo "FAIL: the game ended with status $status"
    cat "$log"
    exit 1
fi
echo "ok: the game ended with status 0"
