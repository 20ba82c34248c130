#!/usr/bin/env bash
# Plays the real game under the current X display with real key events and
# checks each stage on screenshots: the title, a game, a move, a swap and a
# drop, a game played to game over, the return to the title and the exit
# item; the title music in the mixed sound; then Escape and the window's close
# button.
#
# Every stage holds its key until its effect shows (or a generous deadline
# passes), waits for what it expects the same way, and judges
# what it sees against what an earlier screenshot showed, never against the
# clock: the pair falls on its own while a slow machine takes a screenshot,
# so where it is matters less than where it went. The seed is fixed, and its
# first pairs make no match, so no chance clear takes away a ball a later
# check looks for.
#
# Usage: play.sh GAME-BINARY CLOSE-WINDOW-HELPER SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
close_window=$2
shots=$3
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=2

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_checks.sh"

# --- the game process and its window ---

# The game at the view's own size, the pointer resting in its middle.
start_one_to_one() {
    start_game --scale 1
    xdotool mousemove --window "$wid" 144 208
}

# --- what a screenshot shows ---

# The view's centre is window point (144, 208); view y grows upward.
title_x=142 title_y=144 # the title picture at view (-2, 64)

shows_title() {
    shows_picture "$1" "$data/title.png" $title_x $title_y
}

# --- waiting for a stage ---

title_is_shown() {
    shot "$1" && shows_title "$shots/$1.png"
}

# The pair has left the column it was in.
pair_left_column() {
    game_with_pair "$1" && [ "$pair_column" != "$2" ]
}

# The pair's colours are no longer those it had.
pair_recoloured() {
    game_with_pair "$1" && [ "$pair_colours" != "$2" ]
}

# Both balls of the first pair rest on the floor at the given column.
pair_on_floor() {
    shot "$1" && read_well "$shots/$1.png" &&
        [ "${well[10]:$2:1}" != . ] && [ "${well[10]:$2+2:1}" != . ]
}

banner_is_shown() {
    shot "$1" && shows_banner "$shots/$1.png"
}

# --- a whole game ---

start_one_to_one
judge "the title picture is on the screen" wait_for 30 title_is_shown 01-title

# Enter starts the game: unlike space, it does not also swap the first pair.
if press_until Return 30 game_with_pair 02-game; then
    pass "a game started: walls, floor and a pair are drawn"
    start_column=$pair_column start_row=$pair_row start_colours=$pair_colours
    judge "the first pair entered at column 5 (seen at column $pair_column)" test "$pair_column" = 5
    judge "the next pair is shown above the well ($next_pair)" test "${next_pair//./}" = "$next_pair"
else
    fail "no game with a pair after pressing Enter"
    start_column=5 start_row=0 start_colours=..
fi
[ "${start_colours:0:1}" != "${start_colours:1:1}" ] ||
    fail "the seed's first pair has one colour, so a swap cannot be seen: choose another seed"

# Held, Left repeats; the pair may go more than one column.
if press_until Left 30 pair_left_column 03-moved "$start_column"; then
    judge "Left moved the pair left (column $start_column to $pair_column)" \
        test "$pair_column" -lt "$start_column"
    judge "the pair kept its colours ($pair_colours) and did not rise (row $start_row to $pair_row)" \
        test "$pair_colours" = "$start_colours" -a "$pair_row" -ge "$start_row"
else
    fail "the pair did not move after Left"
    show_well
fi

# The frame that swaps comes after Left was let go, so from here on the pair
# stays in its column.
if press_until space 30 pair_recoloured 04-swapped "$start_colours"; then
    judge "space swapped the pair's colours ($start_colours to $pair_colours)" \
        test "$pair_colours" = "${start_colours:1:1}${start_colours:0:1}"
else
    fail "the pair did not change after space"
    show_well
fi
swapped_colours=$pair_colours moved_column=$pair_column

if press_until Down 60 pair_on_floor 05-dropped "$moved_column"; then
    judge "holding Down dropped the pair to the floor with its colours ($swapped_colours)" \
        test "${well[10]:moved_column:1}${well[10]:moved_column+2:1}" = "$swapped_colours"
else
    fail "the pair did not reach the floor while Down was held"
    show_well
fi

# Keep dropping pairs until the well is full.
judge "the game was played to game over" press_until Down 180 banner_is_shown 06-game-over

judge "a key after game over returned to the title" press_until space 30 title_is_shown 07-back-to-title

# Keypad 2 selects the exit item while it is held; Enter confirms it once the
# title has seen space let go.
xdotool keydown KP_Down
tap_until Return 30 process_ended "$pid"
xdotool keyup KP_Down
wait_exit "$pid" 1
judge "the exit item ended the game with status 0 (status $status)" test "$status" = 0

# --- the title music is heard; Escape ends the program at any time ---

# The mixer writes what it plays to a file with SDL's disk driver.
loudest_sample() {
    od -An -v -t d2 -w2 "$1" 2>/dev/null |
        awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}
music_is_heard() {
    loudest=$(loudest_sample "$shots/mixed.raw")
    [ "$loudest" -gt 500 ]
}
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$shots/mixed.raw"
rm -f "$shots/mixed.raw"
start_one_to_one
wait_for 30 music_is_heard
judge "the title music plays (peak $loudest)" music_is_heard
export SDL_AUDIODRIVER=dummy
judge "a game started for the Escape check" press_until Return 30 game_with_pair 08-escape
press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 1
judge "Escape during a game ends it with status 0 (status $status)" test "$status" = 0

# --- the window's close button ---

start_one_to_one
"$close_window" "$wid"
wait_exit "$pid" 30
judge "closing the window ends the game with status 0 (status $status)" test "$status" = 0

report_checks
