#!/usr/bin/env bash
# The first puzzle in the real binary: Left turns the title's first line
# round from GAME START to STATISTICS, the last way to play, then to HOW TO
# PLAY and to PUZZLES before them (the marker stands nearer the middle beside
# a shorter word); Space opens the select screen and plays 1-01, and the
# puzzle's stored solution, played with the arrows and Down, clears the well.
# The progress file beside the scores then says 1-01 was solved with its one
# pair, and screenshots taken back to back show the well empty. Every check
# waits for what it expects with a generous deadline; only a key's tap is
# held a tenth of a second, and a tap the game missed is tapped again.
#
# Usage: puzzle.sh GAME-BINARY SCREENSHOT-DIR PUZZLE-FILE
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
puzzle_file=$3
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=3

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-puzzle.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# Sets XDG_DATA_HOME and XDG_CONFIG_HOME to fresh folders in $work.
. "$(dirname "$0")/e2e_checks.sh"
progress=$XDG_DATA_HOME/trimarble/puzzles

# The stored solution of a one-pair puzzle: its column and whether swapped.
read -r _ move < <(grep '^moves ' "$puzzle_file")
target=${move%s}
swapped=0
[ "$move" != "$target" ] && swapped=1
start_column=5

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
# The marker beside PUZZLES: view (-80, -80).
marker_at_puzzles() {
    shot "$1" && shows_picture "$shots/$1.png" "$data/redball.png" 64 288
}
# The select screen's marker beside its first puzzle: view (-130, 104).
select_shown() {
    shot "$1" && shows_picture "$shots/$1.png" "$data/redball.png" 14 104
}
# The puzzle screen draws the well at 3/4 size: cell (column, row)'s ball
# centre is window (36 + 12 column, 128 + 24 row); the column of pairs has
# its first pair's left ball at window (240, 104). A ball is read 6 pixels
# left of and below its centre, clear of the light mark in its middle.

# dump NAME [X Y W H]: the window's pixels (those of the rectangle when
# given) as "x y r g b" lines in $work/NAME.txt, in window coordinates.
dump() {
    local crop=() dx=0 dy=0
    if [ $# -eq 5 ]; then
        crop=(-crop "$4x$5+$2+$3" +repage)
        dx=$2 dy=$3
    fi
    xwd -id "$wid" -silent >"$work/$1.xwd" &&
        /usr/bin/convert "$work/$1.xwd" "${crop[@]}" -depth 8 txt:- |
        awk -F'[,:() ]+' -v dx="$dx" -v dy="$dy" 'NR > 1 {print $1 + dx, $2 + dy, $4, $5, $6}' \
            >"$work/$1.txt"
}
# The well's rows 0 to 8, where the falling pair is looked for.
well_top=(20 110 180 230)

# near R G B: whether the colour of a pixel read is within 48 of the pair's.
# piece_place NAME: reads the dump and sets piece_column to the column of
# the falling pair (its two balls the first pair's colours, side by side in
# the rows above the prepared balls); empty when none is seen.
piece_place() {
    piece_column=$(awk -v lr="$left_rgb" -v rr="$right_rgb" '
        function near(c, want,   a, b) {
            split(c, a, " "); split(want, b, " ")
            return (a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2 + (a[3] - b[3]) ^ 2 < 48 ^ 2
        }
        { px[$1 " " $2] = $3 " " $4 " " $5 }
        END {
            for (row = 0; row <= 8; row++)
                for (column = 0; column <= 10; column++) {
                    y = 134 + 24 * row
                    if (near(px[(30 + 12 * column) " " y], lr) &&
                        near(px[(30 + 12 * (column + 2)) " " y], rr)) {
                        print column; exit
                    }
                }
        }' "$work/$1.txt")
    [ -n "$piece_column" ]
}

# puzzle_shown NAME: the puzzle screen with its first pair in the column;
# sets left_rgb and right_rgb to its balls' colours.
puzzle_shown() {
    dump "$1" || return 1
    select_shown "$1-select" && return 1
    left_rgb=$(awk '$1 == 234 && $2 == 110 {print $3, $4, $5}' "$work/$1.txt")
    right_rgb=$(awk '$1 == 258 && $2 == 110 {print $3, $4, $5}' "$work/$1.txt")
    [ -n "$left_rgb" ] && piece_place "$1"
}

# tap KEY: the key down for $hold seconds: more than a frame of a game that
# keeps up and less than the 0.3 s before a held key repeats. A key that goes
# down and up between two frames is never seen, so a missed tap makes the
# next one longer (see slide_once).
hold=0.1
tap() {
    xdotool keydown "$1"
    sleep "$hold"
    xdotool keyup "$1"
}

# slide_once KEY FROM: moves the pair a column away from FROM. Taps first,
# longer after each miss; a game whose frames outlast even the longest tap
# gets the key held until the pair moves, and a repeat that takes it too far
# is put right by the next slide.
slide_once() {
    local key=$1 from=$2 h
    for h in 0.1 0.2 0.28; do
        hold=$h
        tap "$key"
        wait_for 3 piece_moved_from "$from" && return 0
    done
    press_until "$key" 30 piece_moved_from "$from"
}

# piece_moved_from COLUMN: the falling pair stands elsewhere now.
piece_moved_from() {
    dump moving "${well_top[@]}" && piece_place moving && [ "$piece_column" != "$1" ]
}

start_game --scale 1
judge "the title came up" wait_for 60 title_is_shown title
judge "the title's marker stands beside GAME START" wait_for 30 marker_at_start title-start
judge "Left turned the first line round from GAME START (to STATISTICS)" \
    press_until Left 30 marker_moved_from 38 title-statistics
statistics_x=${moved_x:-0}
judge "Left turned it again (to HOW TO PLAY)" \
    press_until Left 30 marker_gone_from "$statistics_x" title-lesson
judge "Left again turned it to PUZZLES" press_until Left 30 marker_at_puzzles title-puzzles
judge "Space opened the select screen" tap_until space 60 select_shown select
judge "Space played the first puzzle" tap_until space 60 puzzle_shown puzzle-start
echo "solution: column $target, swapped $swapped; pair at column ${piece_column:-?}"

# A swap is seen as the pair's colours changing places.
swapped_seen() {
    dump swapping "${well_top[@]}" && piece_place swapping
}
# place_pair: swaps the pair if the solution says so and slides it to the
# solution's column, one column at a time; a tap the game missed, or one it
# took twice, is put right by the next. Status 0 with the pair there.
place_pair() {
    if [ "$swapped" = 1 ]; then
        local was_left=$left_rgb
        left_rgb=$right_rgb
        right_rgb=$was_left
        tap space
        wait_for 10 swapped_seen || return 1
    fi
    local deadline=$((SECONDS + 60)) from key
    while [ -n "${piece_column:-}" ] && [ "$piece_column" != "$target" ] &&
        [ "$SECONDS" -lt "$deadline" ]; do
        from=$piece_column
        if [ "$from" -gt "$target" ]; then key=Left; else key=Right; fi
        slide_once "$key" "$from" || piece_column=$from
    done
    [ "${piece_column:-}" = "$target" ]
}
# On a loaded machine the screenshots can come so slowly that the pair falls
# out of the rows looked at before it reaches its column; R then starts the
# puzzle again, as a player would.
start_shot=puzzle-start
for attempt in 1 2 3; do
    place_pair && break
    echo "attempt $attempt: the pair got away at column ${piece_column:-none}; R starts again"
    tap_until r 30 puzzle_shown "retry-$attempt" || break
    start_shot=retry-$attempt
done
judge "the pair slid to column $target (at ${piece_column:-none})" test "${piece_column:-}" = "$target"

solved() {
    grep -qx '1-01 1' "$progress" 2>/dev/null
}
judge "Down dropped the pair and the progress file says 1-01 took one pair" \
    press_until Down 60 solved
if [ -f "$progress" ]; then
    judge "the progress file is the game's own" \
        test "$(cat "$progress")" = "$(printf 'trimarble puzzles 1\n1-01 1\nend')"
fi

# Two screenshots back to back: no ball of the puzzle's colours is left where
# its balls were prepared (rows 9 and 10), in either.
well_empty() {
    ! awk -v lr="$left_rgb" '
        function near(c, want,   a, b) {
            split(c, a, " "); split(want, b, " ")
            return (a[1] - b[1]) ^ 2 + (a[2] - b[2]) ^ 2 + (a[3] - b[3]) ^ 2 < 48 ^ 2
        }
        ($2 == 350 || $2 == 374) && ($1 - 30) % 12 == 0 && $1 <= 198 && near($3 " " $4 " " $5, lr) {
            found = 1
        }
        END { exit !found }' "$work/$1.txt"
}
judge "the prepared balls showed before the drop" eval '! well_empty "$start_shot"'
dump solved-1 && dump solved-2
judge "the well is empty in two screenshots back to back" \
    eval 'well_empty solved-1 && well_empty solved-2'
/usr/bin/convert "$work/solved-1.xwd" "$shots/solved.png" 2>/dev/null

judge "Escape went back to the select screen" tap_until Escape 60 select_shown back-select
judge "Escape went back to the title" tap_until Escape 60 title_is_shown back-title
tap_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
pid=
judge "Escape ended the game with status 0 (status $status)" test "$status" = 0
report_checks
