#!/usr/bin/env bash
# Pauses a game of the real binary with real key events and judges the
# screenshots: P hides the well (and shows "PAUSED" when its picture is
# there), nothing on the screen moves while the game is paused, and P again
# brings the same pair back, which then falls on. Hiding the window pauses
# the game too, and it waits for P.
#
# No wait is of fixed length. "Nothing moves" is judged on captures taken
# back to back and compared once all are in: the running game changes within
# a few (its backdrop drifts), and the paused one must stay the same over
# three times as many. That a pause of any length reaches no timer is the
# state-based tests' to show (tests/game/GamePauseTest.cpp, and
# GameDrawTest.APausedScreenDrawsTheSamePixelsHoweverLongThePause). Every
# other check waits for what it expects with a generous deadline.
#
# Usage: pause.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=2

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-pause.XXXXXX")
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_checks.sh"

# One picture a view's worth of pixels: the scale the game draws at is fixed,
# so the well and the pictures stand where the picture finder looks.
start_game --scale 1
xdotool mousemove --window "$wid" 144 208

# The play screen with no ball anywhere, the next pair's included; with
# PAUSED over the well when the game's data has that picture.
shows_pause() {
    shows_walls "$1" && read_well "$1" || return 1
    [ "$next_pair" = .. ] || return 1
    local row
    for row in "${well[@]}"; do
        [ -z "${row//./}" ] || return 1
    done
    [ ! -f "$data/paused.png" ] || shows_picture "$1" "$data/paused.png" 144 208
}

is_paused() {
    shot "$1" && shows_pause "$shots/$1.png"
}

# The pair stands lower than the given row.
pair_below() {
    game_with_pair "$1" && [ "$pair_row" -gt "$2" ]
}

judge "the title came up" wait_for 30 title_is_shown 01-title
if ! press_until Return 30 game_with_pair 02-game; then
    fail "no game with a pair after Enter"
    report_checks
    exit 1
fi
pass "a game started with its pair at column $pair_column"
start_column=$pair_column start_colours=$pair_colours
if changes_within 02-running 30; then
    pass "the running game's screen changed within $taken captures"
else
    fail "the running game's screen did not change"
    taken=2
fi
captures=$((3 * taken > 6 ? 3 * taken : 6))

judge "P paused the game: the balls are hidden" press_until p 30 is_paused 03-paused
judge "nothing on the screen moved over $captures captures while paused" \
    steady_over 04-paused "$captures"
judge "the last of them still shows the pause" shows_pause "$shots/04-paused-last.png"

if press_until p 30 game_with_pair 06-resumed; then
    pass "P again brought the pair back"
    judge "the pair kept its column and colours ($start_column $start_colours, now $pair_column $pair_colours)" \
        test "$pair_column" = "$start_column" -a "$pair_colours" = "$start_colours"
    judge "the pair falls on after the pause" wait_for 30 pair_below 07-falls-on "$pair_row"
else
    fail "the pair did not come back after P"
fi

# Hidden and shown again, the window lost the focus on the way: the game
# waits, paused, until P is pressed in it again.
xdotool windowunmap --sync "$wid" && xdotool windowmap --sync "$wid"
judge "hiding the window paused the game" wait_for 30 is_paused 08-hidden-and-shown
xdotool windowfocus --sync "$wid" 2>/dev/null || true
judge "P in the window again resumed the game" press_until p 30 game_with_pair 09-resumed-again

press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
judge "Escape ended the game with status 0 (status $status)" test "$status" = 0

report_checks
