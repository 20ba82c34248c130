#!/usr/bin/env bash
# A match against the computer at level 3 in the real binary, the player at
# the keys pressing nothing: both wells are drawn, the computer's pairs land
# in its well, the player's well fills, the computer wins the game and the
# banner between games says so; Escape quits. Every check waits for what it
# expects with a generous deadline; nothing is timed.
#
# Usage: versus.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=5

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-versus.XXXXXX")
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
. "$(dirname "$0")/e2e_checks.sh"

# The versus view is 704 x 416 at --scale 1: its centre is window point
# (352, 208), and each well is the play screen's moved 206 units out.
Shift=206

# Both wells' walls: the solo screen's wall blocks, each moved to its side.
shows_both_walls() {
    local side x
    for side in -$Shift $Shift; do
        for x in -130 126; do
            shows_picture "$1" "$data/block.png" $((352 + side + x)) 16 || return 1
        done
        shows_picture "$1" "$data/block.png" $((352 + side - 130)) 400 || return 1
    done
}

# read_side SCREEN SIDE: sets well to the rows of the left (-) or right (+)
# well, and balls to how many balls it shows.
read_side() {
    local lines row
    mapfile -t lines < <(picture_finder well "$1" "$data" "$2")
    well=("${lines[@]:1}")
    balls=0
    for row in "${well[@]}"; do
        row=${row//./}
        balls=$((balls + ${#row}))
    done
}

# The computer's well holds at least this many balls at rest and falling.
computer_has() {
    shot "$1" && shows_both_walls "$shots/$1.png" && read_side "$shots/$1.png" $Shift &&
        [ "$balls" -ge "$2" ]
}


# The banner between games: a dark panel over the middle of the view with
# bright lettering on it.
banner_is_shown() {
    shot "$1" || return 1
    local x r g b dark=0 bright=0
    for x in 172 212 492 532; do
        read -r r g b _ < <(pixel "$shots/$1.png" "$x" 250)
        [ "$r" -le 60 ] && [ "$g" -le 60 ] && [ "$b" -le 60 ] && dark=$((dark + 1))
    done
    for ((x = 272; x <= 432; x += 2)); do
        read -r r g b _ < <(pixel "$shots/$1.png" "$x" 172)
        [ "$g" -ge 150 ] && bright=$((bright + 1))
    done
    [ "$dark" = 4 ] && [ "$bright" -ge 3 ]
}

# The computer's top three rows hold nothing but, perhaps, its falling pair:
# on a loaded machine its next pair can come in before the banner is seen.
computer_well_open() {
    read_side "$1" $Shift || return 1
    local top="${well[0]}${well[1]}${well[2]}"
    top=${top//./}
    [ "${#top}" -le 2 ]
}

start_game --versus 3 --scale 1
xdotool mousemove --window "$wid" 352 208

judge "both wells are drawn" wait_for 60 computer_has 01-wells 0
judge "the computer's pairs land in its well" wait_for 120 computer_has 02-computer 8
# An idle player's pairs pile up in the middle and the computer's void balls
# fill the rest, but three of those in a triangle clear: at level 3 the first
# game lasts about two minutes of play.
judge "the banner shows who won the game" wait_for 600 banner_is_shown 03-banner
judge "the player's well is full to its top row" \
    eval 'read_side "$shots/03-banner.png" -$Shift && [ -n "${well[0]//./}" ]'
judge "the computer won it: its well is still open" computer_well_open "$shots/03-banner.png"

tap_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
judge "Escape quit the game (status $status)" test "$status" = 0
report_checks
