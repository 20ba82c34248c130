#!/usr/bin/env bash
# A game quit in the middle with Escape is still recorded: the program
# prints the game's score and well as it stood, and the recording played
# back (unpaced) comes to the same two lines and ends with status 0.
#
# Usage: record_quit.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=5

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-record.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_checks.sh"

pair_moved_from() {
    game_with_pair "$1" && [ "$pair_column" != "$2" ]
}

# score_and_well TEXT: whether TEXT is exactly two lines, "score N" and then
# "well" with the well's sixteen hex digits.
score_and_well() {
    local lines
    mapfile -t lines <<<"$1"
    [ "${#lines[@]}" = 2 ] &&
        [[ ${lines[0]} =~ ^score\ [0-9]+$ ]] &&
        [[ ${lines[1]} =~ ^well\ [0-9a-f]{16}$ ]]
}

recording=$work/quit.replay
start_game --scale 1 --record "$recording"
# Enter counts only once the title is up and has seen it let go.
judge "the title came up" wait_for 60 title_is_shown title
judge "a game started" tap_until Return 60 game_with_pair start
judge "the pair slid left" press_until Left 30 pair_moved_from slide "${pair_column:-}"
judge "nothing was recorded before the game ended" test ! -e "$recording"
press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
pid=
judge "Escape ended the run with status 0 (status $status)" test "$status" = 0
judge "the game quit was written" test -s "$recording"
printed=$(grep -E '^(score|well) ' "$shots/game.log")
judge "the run printed the game's score and well ($printed)" score_and_well "$printed"

"$game" --replay "$recording" --unpaced >"$work/replay.out" 2>"$work/replay.err" &
pid=$!
wait_exit "$pid" 120
pid=
judge "the playback ended with status 0 (status $status)" test "$status" = 0
judge "the playback came to the same score and well" \
    test -n "$printed" -a "$(cat "$work/replay.out")" = "$printed"
cat "$work/replay.err"
report_checks
