#!/usr/bin/env bash
# Time attack from the title and from the command line: Right on the title
# turns GAME START to TIME ATTACK and Enter starts it; --time-attack starts
# one at once. Each game, quit with Escape, is recorded as a time-attack game
# (mode 0x200 in the recording's flags), and the recording played back comes
# to the same score and well.
#
# Usage: time_attack.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=9

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-time-attack.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# A home of its own, so no scores of another run matter.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
mkdir -p "$HOME"
. "$(dirname "$0")/e2e_checks.sh"

# recorded_mode FILE: the mode in the recording's flags, as four hex digits.
recorded_mode() {
    od -An -tx1 -j10 -N2 "$1" | awk '{ print $2 $1 }'
}

never() { false; }

# quit_and_check NAME RECORDING: ends the run with Escape, then checks the
# recording's mode and that it plays back to the score and well printed.
quit_and_check() {
    local name=$1 recording=$2
    press_until Escape 30 process_ended "$pid"
    wait_exit "$pid" 10
    pid=
    judge "$name: Escape ended the run with status 0 (status $status)" test "$status" = 0
    judge "$name: the game was written" test -s "$recording"
    local mode
    mode=$(recorded_mode "$recording")
    judge "$name: it is recorded as a time-attack game (mode $mode)" test "$mode" = 0200
    local printed
    printed=$(grep -E '^(score|well) ' "$shots/game.log")
    judge "$name: the run printed a score and a well" test "$(wc -l <<<"$printed")" = 2
    "$game" --replay "$recording" --unpaced >"$work/replay.out" 2>"$work/replay.err" &
    pid=$!
    wait_exit "$pid" 120
    pid=
    judge "$name: the playback ended with status 0 (status $status)" test "$status" = 0
    judge "$name: the playback came to the same score and well" \
        test -n "$printed" -a "$(cat "$work/replay.out")" = "$printed"
    cat "$work/replay.err"
}

# --- from the title ---
recording=$work/title.replay
start_game --scale 1 --record "$recording"
judge "the title came up" wait_for 60 title_is_shown title
# Held a second: a held key turns the line once, and a frame surely sees it.
press_until Right 1 never
judge "a game started from TIME ATTACK" tap_until Return 60 game_with_pair start
shot title-game
quit_and_check "from the title" "$recording"

# --- from the command line ---
recording=$work/option.replay
start_game --scale 1 --time-attack --record "$recording"
judge "--time-attack started a game at once" wait_for 60 game_with_pair option-start
quit_and_check "--time-attack" "$recording"
report_checks
