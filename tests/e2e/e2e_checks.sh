# What the end-to-end scripts share: counting and reporting checks, starting
# the real game and finding its window, and reading the play screen at the
# view's own size (--scale 1) with the picture finder. Sourced, not run.
# Needs $game, $shots (the screenshot folder) and $data (the game's
# data/images); sources the window helpers, which need $work.
. "$(dirname "${BASH_SOURCE[0]}")/../support/window_checks.sh"

failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }
judge() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# Prints the tally; status 0 when every check passed and there was one.
report_checks() {
    echo "checks: $passes passed, $failures failed"
    [ "$failures" = 0 ] && [ "$passes" -gt 0 ]
}

# start_game [OPTIONS...]: starts the game (output in $shots/game.log) and
# sets pid and wid; ends the script when no window shows.
start_game() {
    "$game" "$@" >"$shots/game.log" 2>&1 &
    pid=$!
    wid=$(game_window 60)
    if [ -z "$wid" ]; then
        echo "the game window did not appear"
        cat "$shots/game.log"
        kill "$pid" 2>/dev/null
        exit 1
    fi
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# shot NAME: a screenshot of the window as $shots/NAME.png, kept for a
# person to look at when a check fails.
shot() {
    screenshot "$wid" "$shots/$1.png"
}

# title_is_shown NAME: a screenshot NAME shows the title picture where the
# title screen draws it at --scale 1 (view (-2, 64)).
title_is_shown() {
    shot "$1" && shows_picture "$shots/$1.png" "$data/title.png" 142 144
}

same_pixels() {
    cmp -s <(/usr/bin/convert "$1" rgb:-) <(/usr/bin/convert "$2" rgb:-)
}

# --- whether the screen stands still, judged on captures taken back to back ---
# Captures are raw (unconverted, so they come quickly) and judged once all
# are in; how many to take comes from the running game, never from the clock.

# changes_within NAME SECONDS: captures the window back to back until one
# differs from the first and sets taken to how many that took (2 when the
# next capture already differs); status 1 when none did by the deadline.
changes_within() {
    local name=$1 deadline=$((SECONDS + $2)) seen=1
    taken=1
    xwd -id "$wid" -silent >"$work/$name-1.xwd" || return 1
    while [ "$SECONDS" -lt "$deadline" ]; do
        taken=$((taken + 1))
        xwd -id "$wid" -silent >"$work/$name-2.xwd" || break
        if ! cmp -s "$work/$name-1.xwd" "$work/$name-2.xwd"; then
            seen=0
            break
        fi
    done
    rm -f "$work/$name"-*.xwd
    return $seen
}

# steady_over NAME COUNT: COUNT captures of the window back to back; status 0
# when all show the pixels of the first. The first and the last are kept as
# $shots/NAME-first.png and NAME-last.png, and one that differs as NAME-N.png.
steady_over() {
    local name=$1 count=$2 i steady=0
    for ((i = 1; i <= count; i++)); do
        xwd -id "$wid" -silent >"$work/$name-$i.xwd" || return 1
    done
    /usr/bin/convert "$work/$name-1.xwd" "$shots/$name-first.png" &&
        /usr/bin/convert "$work/$name-$count.xwd" "$shots/$name-last.png" || steady=1
    for ((i = 2; i <= count && steady == 0; i++)); do
        # Equal files are equal pixels; files that differ are compared as pictures.
        cmp -s "$work/$name-1.xwd" "$work/$name-$i.xwd" && continue
        /usr/bin/convert "$work/$name-$i.xwd" "$shots/$name-$i.png" &&
            same_pixels "$shots/$name-first.png" "$shots/$name-$i.png" || steady=1
    done
    rm -f "$work/$name"-*.xwd
    return $steady
}

# --- the mixed output of SDL's disk audio driver ---
# In the file $mixed (SDL_DISKAUDIOFILE), 16-bit stereo frames at 22050 Hz.

# Bytes the mixer has written so far.
mixed_size() {
    stat -c %s "$mixed" 2>/dev/null || echo 0
}
written_past() {
    [ "$(mixed_size)" -ge "$1" ]
}
# loudest FROM LENGTH: the largest sample magnitude in LENGTH bytes from byte
# FROM.
loudest() {
    tail -c +$(($1 + 1)) "$mixed" | head -c "$2" | od -An -v -t d2 -w2 |
        awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}
# Buffers the mixer may have had under way when a change was seen (three of
# 1024 frames), and the stretch judged after them: one second.
lag=$((3 * 1024 * 4))
stretch=$((22050 * 4))

# stretch_after MARK: waits for the stretch after MARK to be written and
# sets peak to its loudest sample.
stretch_after() {
    wait_for 60 written_past $(($1 + lag + stretch)) || return 1
    peak=$(loudest $(($1 + lag)) "$stretch")
}

# --- the play screen at the view's own size ---

# The view's centre is window point (144, 208); view y grows upward.
shows_walls() {
    shows_picture "$1" "$data/block.png" 14 16 &&
        shows_picture "$1" "$data/block.png" 270 16 &&
        shows_picture "$1" "$data/block.png" 14 400 &&
        shows_picture "$1" "$data/block.png" 142 400
}

# Whether the green-tinted game-over banner covers the view's centre.
shows_banner() {
    local x y r g b
    for x in 124 134 144 154 164; do
        for y in 198 208 218; do
            read -r r g b _ < <(pixel "$1" "$x" "$y")
            [ "$r" -le 4 ] && [ "$b" -le 4 ] && [ "$g" -ge 60 ] && return 0
        done
    done
    return 1
}

# read_well SCREEN: sets next_pair (two colour letters) and well (eleven rows
# of colour letters, top first, a letter where a ball's left half is).
read_well() {
    local lines
    mapfile -t lines < <(picture_finder well "$1" "$data")
    next_pair=${lines[0]#next }
    well=("${lines[@]:1}")
}

# find_pair: the falling pair in well: the topmost row with two balls side by
# side. Sets pair_row, pair_column (its left ball's) and pair_colours.
find_pair() {
    local row column line
    for ((row = 0; row < ${#well[@]}; row++)); do
        line=${well[row]}
        for ((column = 0; column + 2 < ${#line}; column++)); do
            if [ "${line:column:1}" != . ] && [ "${line:column+2:1}" != . ]; then
                pair_row=$row pair_column=$column
                pair_colours=${line:column:1}${line:column+2:1}
                return 0
            fi
        done
    done
    return 1
}

# Prints what the last read_well saw, for a failed check.
show_well() {
    echo "  next pair: $next_pair"
    printf '  |%s|\n' "${well[@]}"
}

# A game is on the screen with a pair in the well: sets the pair's place.
game_with_pair() {
    shot "$1" && shows_walls "$shots/$1.png" && read_well "$shots/$1.png" && find_pair
}
