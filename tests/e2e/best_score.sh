#!/usr/bin/env bash
# A game of the real binary played to game over leaves its score in the
# scores table, and the next start of the game shows it on the title: a
# "BEST" line under the title picture, and, once the title has been idle a
# while, the table in place of the title picture.
#
# The seed is fixed, and each pair is dropped where the pair chooser finds,
# by the game's own rules, that it makes the most matches, until a match
# has been seen; then the rest are dropped straight down. A slow machine
# can still let a pair land before it got there, and a game that scored
# nothing is not kept, so games are played until one is (three at most).
#
# The first run records its games (--record); the last one's recording is
# then played back, unpaced and paced, and must come to the same score and
# well as the game did.
#
# Usage: best_score.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder, TRIMARBLE_PAIR_CHOOSER
# the pair chooser.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=7

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-best.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# Sets XDG_DATA_HOME and XDG_CONFIG_HOME to fresh folders in $work.
. "$(dirname "$0")/e2e_checks.sh"
scores=$XDG_DATA_HOME/trimarble/scores

pair_chooser() {
    "${TRIMARBLE_PAIR_CHOOSER:?names the pair_chooser program}" "$@"
}

# Pixels of lettering's dark outline in a part of the screen (convert's
# WxH+X+Y); the title's backdrop is light.
lettering_ink() {
    /usr/bin/convert "$1" -crop "$2" +repage txt:- |
        awk -F'[(),]' 'NR > 1 && $3 + 0 < 70 && $4 + 0 < 70 && $5 + 0 < 120 {n++} END {print n + 0}'
}

# The band under the title picture where the best score is lettered.
best_line_ink() {
    lettering_ink "$1" 200x14+44+233
}

# The table is drawn in place of the title picture and the menu: a screen
# without walls, without the title picture, with lettering at its top.
table_is_shown() {
    shot "$1" && ! shows_walls "$shots/$1.png" &&
        ! shows_picture "$shots/$1.png" "$data/title.png" 142 144 &&
        [ "$(lettering_ink "$shots/$1.png" 240x100+24+30)" -ge 200 ]
}

banner_is_shown() {
    shot "$1" && shows_banner "$shots/$1.png"
}

next_pair_changed() {
    banner_is_shown "$1" && return 0
    game_with_pair "$1" && [ "$next_pair" != "$2" ]
}

pair_near_rest() {
    next_pair_changed "$1" "$2" && return 0
    game_with_pair "$1" && [ "$pair_row" -ge $((rest_row - 3)) ]
}

pair_moved_from() {
    game_with_pair "$1" && [ "$pair_column" != "$2" ]
}

pair_recoloured() {
    game_with_pair "$1" && [ "$pair_colours" != "$2" ]
}

# place_pair NAME: swaps and slides the falling pair (read last) to where the
# chooser says it makes the most matches, and sets rest_row to the row it
# comes to rest in there; status 1 when the pair went away on the way.
place_pair() {
    local target swap tries
    read -r target swap rest_row < <(pair_chooser "$pair_colours" "$pair_row" "$pair_column" "${well[@]}")
    [ -n "${target:-}" ] || return 1
    if [ "$swap" = 1 ] && [ "${pair_colours:0:1}" != "${pair_colours:1:1}" ]; then
        press_until space 10 pair_recoloured "$1-swap" "$pair_colours" || return 1
    fi
    for ((tries = 0; tries < 20 && pair_column != target; tries++)); do
        if [ "$pair_column" -gt "$target" ]; then
            slide_once Left "$1" || return 1
        else
            slide_once Right "$1" || return 1
        fi
    done
}

# slide_once KEY NAME: moves the pair one column. The key is held for less
# than the game's key repeat takes to start (0.3 s), longer each time it was
# not seen, so a slow screenshot cannot let the pair run past its column.
slide_once() {
    local hold column=$pair_column
    for hold in 0.05 0.1 0.15 0.2 0.25 0.25 0.25; do
        xdotool keydown "$1"
        sleep "$hold"
        xdotool keyup "$1"
        wait_for 2 pair_moved_from "$2-move" "$column" && return 0
    done
    return 1
}

# Balls in the last well read.
balls_in_well() {
    local rows=${well[*]}
    rows=${rows//[. ]/}
    echo "${#rows}"
}

# play_game NAME: from the title, plays a game to game over; status 0 when the
# banner showed. Once a pair has cleared balls (the well holds fewer than it
# would have without a match), the game has points and the rest of it is
# dropped straight down, which ends it soon.
play_game() {
    press_until Return 30 game_with_pair "$1-start" || return 1
    local k before balls expected=
    for ((k = 0; k < 80; k++)); do
        banner_is_shown "$1-look" && return 0
        game_with_pair "$1-look" || continue
        balls=$(balls_in_well)
        if [ -n "$expected" ] && [ "$balls" -lt "$expected" ]; then
            break
        fi
        before=$next_pair expected=$((balls + 2)) rest_row=0
        place_pair "$1"
        # Down is let go a few rows above where the pair comes to rest: held
        # on, it would also drop the next pair before it can be placed. The
        # pair falls the last rows on its own.
        if [ "$pair_row" -lt $((rest_row - 3)) ]; then
            press_until Down 60 pair_near_rest "$1-drop" "$before"
        fi
        wait_for 60 next_pair_changed "$1-landed" "$before"
    done
    press_until Down 180 banner_is_shown "$1-end"
}

recording=$work/game.replay
start_game --scale 1 --record "$recording"
judge "the title came up" wait_for 30 title_is_shown first-title
ink=$(best_line_ink "$shots/first-title.png")
judge "no best line without games ($ink outline pixels)" test "$ink" -lt 5

recorded=
for game_number in 1 2 3; do
    if ! play_game "game$game_number"; then
        fail "game $game_number did not reach game over"
        break
    fi
    pass "game $game_number was played to game over"
    if wait_for 10 test -s "$scores"; then
        recorded=$game_number
        break
    fi
    press_until space 30 title_is_shown "game$game_number-back"
done
judge "a game was recorded (game ${recorded:-none})" test -n "$recorded"

lines=()
[ -f "$scores" ] && mapfile -t lines <"$scores"
judge "the table starts with its version line (${lines[0]:-})" test "${lines[0]:-}" = "trimarble scores 2"
judge "the table ends with its end line" test "${lines[${#lines[@]} - 1]:-}" = end
judge "the time-attack table follows, empty (${lines[2]:-})" test "${lines[2]:-}" = "time attack"
judge "the table holds one game (${#lines[@]} lines)" test "${#lines[@]}" = 4
read -r score chain pairs date <<<"${lines[1]:-}"
today=$(date +%F) yesterday=$(date -d yesterday +%F)
judge "the game has a score ($score), a chain ($chain) and pairs ($pairs)" \
    test "${score:-0}" -gt 0 -a "${chain:-0}" -ge 1 -a "${pairs:-0}" -ge 3
judge "the game is dated today ($date)" test "$date" = "$today" -o "$date" = "$yesterday"

press_until space 30 title_is_shown back-to-title
press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
pid=
judge "Escape ended the first run with status 0 (status $status)" test "$status" = 0

# What the recording run printed as its last game ended.
recorded_score=$(awk '$1 == "score" {s = $2} END {print s}' "$shots/game.log")
recorded_well=$(awk '$1 == "well" {w = $2} END {print w}' "$shots/game.log")
judge "the recording run printed the game's score ($recorded_score), the table's ($score)" \
    test -n "$recorded_score" -a "$recorded_score" = "${score:-}"
judge "and its well ($recorded_well)" test "${#recorded_well}" = 16
judge "the game's recording was written" test -s "$recording"

# not_in TEXT FILE: status 0 when no line of FILE holds TEXT.
not_in() {
    ! grep -qF "$1" "$2"
}

# replay_run NAME [OPTIONS...]: plays the recording back to its end (within
# the deadline; its window takes no input) and checks what it printed.
replay_run() {
    local name=$1
    shift
    "$game" --replay "$recording" "$@" >"$work/$name.out" 2>"$work/$name.err" &
    pid=$!
    wait_exit "$pid" 400
    pid=
    judge "the $name playback ended with status 0 (status $status)" test "$status" = 0
    judge "the $name playback wrote no complaint" not_in "trimarble:" "$work/$name.err"
    judge "the $name playback came to the recorded score and well" \
        test "$(cat "$work/$name.out")" = "$(printf 'score %s\nwell %s' "$recorded_score" "$recorded_well")"
    if [ -s "$work/$name.err" ]; then cat "$work/$name.err"; fi
    cat "$work/$name.out"
}
replay_run unpaced --unpaced
replay_run paced --scale 1

# The next start reads the table.
start_game --scale 1
judge "the title came up again" wait_for 30 title_is_shown second-title
ink=$(best_line_ink "$shots/second-title.png")
judge "the best score is lettered under the title ($ink outline pixels)" test "$ink" -ge 20
judge "the idle title turns to the table" wait_for 60 table_is_shown second-table
judge "and back to its menu" wait_for 30 title_is_shown second-back
press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
pid=
judge "Escape ended the second run with status 0 (status $status)" test "$status" = 0

report_checks
