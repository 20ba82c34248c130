#!/usr/bin/env bash
# The lesson in the real binary: Left turns the title's first line round to
# STATISTICS, the last way to play, and again to HOW TO PLAY before it, and
# Space opens the lesson; Tab skips its first step, and its second
# step (swap, then drop where the pair comes in) is done with Space and Down,
# and the third step's well follows. Backspace goes back to the title, and
# so does Escape, without ending the program. Every check waits for what it
# expects with a generous deadline; keys are held until their effect shows.
#
# Usage: lesson.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=3

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-lesson.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# Sets XDG_DATA_HOME and XDG_CONFIG_HOME to fresh folders in $work.
. "$(dirname "$0")/e2e_checks.sh"

# --- where things stand at --scale 1 (view centre at window (144, 208)) ---
# The title's marker beside GAME START: view (-106, -80).
marker_at_start() {
    shot "$1" && shows_picture "$shots/$1.png" "$data/redball.png" 38 288
}
# marker_moved_from X NAME: the first line's marker (window y 288) stands
# somewhere other than window x X in a screenshot NAME; sets moved_x to
# where it stands.
marker_moved_from() {
    shot "$2" || return 1
    moved_x=$(picture_finder find "$shots/$2.png" "$data/redball.png" |
        awk '$2 >= 286 && $2 <= 290 && $1 < 144 {printf "%d\n", $1; exit}')
    [ -n "$moved_x" ] && [ "$moved_x" != "$1" ]
}
# marker_gone_from X NAME: the first line's marker no longer stands at
# window x X in a screenshot NAME. Beside HOW TO PLAY it stands over the
# line's left arrow, where it cannot be told apart, so only its leaving is
# looked for.
marker_gone_from() {
    shot "$2" && ! shows_picture "$shots/$2.png" "$data/redball.png" "$1" 288
}
# The lesson draws the well at 0.7 of its size moved by (-2, -26): the top
# of its left wall (view (-130, 192)) stands at window (51, 99.6), and the
# left ball of a pair at column 5 at window x 129.4, row r at y 122 + 22.4 r.
lesson_shown() {
    shot "$1" && picture_finder scaled "$shots/$1.png" "$data/block.png" 51 99.6 0.7
}
# pair_at LEFT RIGHT NAME: a screenshot NAME shows the falling pair at the
# column it comes in, in any row, its balls the pictures LEFT and RIGHT.
pair_at() {
    shot "$3" || return 1
    local row y
    for row in 0 1 2 3 4 5 6 7 8 9 10; do
        y=$(awk -v r="$row" 'BEGIN {print 122 + 22.4 * r}')
        picture_finder scaled "$shots/$3.png" "$data/$1.png" 129.4 "$y" 0.7 &&
            picture_finder scaled "$shots/$3.png" "$data/$2.png" 151.8 "$y" 0.7 && return 0
    done
    return 1
}
# third_step NAME: the third step's green ball stands in the bottom row at
# column 9 (window (174.2, 346)).
third_step() {
    shot "$1" && picture_finder scaled "$shots/$1.png" "$data/greenball.png" 174.2 346 0.7
}

start_game --scale 1
judge "the title came up" wait_for 60 title_is_shown title
judge "the title's marker stands beside GAME START" wait_for 30 marker_at_start title-start
judge "Left turned the first line round from GAME START (to STATISTICS)" \
    press_until Left 30 marker_moved_from 38 title-statistics
statistics_x=${moved_x:-0}
judge "Left turned it again (to HOW TO PLAY)" \
    press_until Left 30 marker_gone_from "$statistics_x" title-lesson
judge "Space opened the lesson" tap_until space 60 lesson_shown lesson
judge "the first step deals two greens" wait_for 30 pair_at greenball greenball step-1
judge "Tab skipped to the second step, which deals red and blue" \
    press_until Tab 30 pair_at redball blueball step-2

# The pair may fall out of the rows looked at before a slow machine shows the
# swap; the step then starts again after a miss, and is tried again.
for attempt in 1 2 3; do
    press_until space 20 pair_at blueball redball "swapped-$attempt" &&
        press_until Down 60 third_step "step-3-$attempt" && break
    echo "attempt $attempt: the swap or the drop was not seen; trying again"
done
judge "Space swapped and Down dropped on the marks: the third step came" third_step step-3

judge "Backspace went back to the title" press_until BackSpace 30 title_is_shown title-back
judge "HOW TO PLAY opened the lesson again" tap_until space 60 lesson_shown lesson-again
judge "Escape went back to the title" press_until Escape 30 title_is_shown title-escape
judge "the program is still running" kill -0 "$pid"
tap_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
pid=
judge "Escape on the title ended the game with status 0 (status $status)" test "$status" = 0
report_checks
