#!/usr/bin/env bash
# A game nobody looks at costs nothing: the real binary, driven by real key
# events, presents no frame while it is paused or its window is hidden, and
# goes on as before once shown again and resumed. The title music plays on
# while the title is hidden, heard through SDL's disk audio driver.
#
# The game keeps its counts of frames presented and of waits for a message
# that ran out with none in the file TRIMARBLE_FRAME_COUNTS names. "Presents
# no frame" is judged over the game's own waits, never a clock: once a wait
# has run out (the game drew what the last message asked for), three more
# run out and the frames presented stay the same. A game that kept drawing
# would let no wait run out, or count frames between them. Every check
# waits for what it expects with a generous deadline.
#
# Usage: idle.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=2

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-idle.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_checks.sh"
export TRIMARBLE_FRAME_COUNTS=$work/counts
mixed=$work/mixed.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$mixed

# read_counts: sets frames (presented) and waits (run out) from the file.
read_counts() {
    read -r frames waits <"$TRIMARBLE_FRAME_COUNTS"
}
waits_reach() {
    read_counts && [ "$waits" -ge "$1" ]
}
frames_reach() {
    read_counts && [ "$frames" -ge "$1" ]
}

# presents_nothing: the game settles into waiting, then presents no frame
# while three of its waits run out.
presents_nothing() {
    read_counts || return 1
    wait_for 30 waits_reach $((waits + 1)) || return 1
    read_counts
    local before=$frames first=$waits
    wait_for 30 waits_reach $((first + 3)) || return 1
    echo "  frames presented: $before, then $frames over $((waits - first)) waits"
    [ "$frames" = "$before" ]
}

# The play screen with no ball anywhere, "PAUSED" over the well.
is_paused() {
    shot "$1" && shows_walls "$shots/$1.png" && read_well "$shots/$1.png" &&
        [ "$next_pair" = .. ] && [ -z "$(printf %s "${well[@]}" | tr -d .)" ] &&
        shows_picture "$shots/$1.png" "$data/paused.png" 144 208
}

card_is_shown() {
    shot "$1" && shows_picture "$shots/$1.png" "$data/keycard.png" 144 208
}

# The card's rules page: the key card gone, and the game's red ball where the
# page draws the top ball of its triangle (RulesPage: view (-94, 137)).
rules_are_shown() {
    shot "$1" && ! shows_picture "$shots/$1.png" "$data/keycard.png" 144 208 &&
        shows_picture "$shots/$1.png" "$data/redball.png" 50 71
}

pair_below() {
    game_with_pair "$1" && [ "$pair_row" -gt "$2" ]
}

start_game --scale 1
xdotool mousemove --window "$wid" 144 208

judge "the title came up" wait_for 30 title_is_shown 01-title
read_counts
judge "the title is drawn frame after frame" wait_for 30 frames_reach $((frames + 30))

# Hidden on the title: nothing drawn, and the mixer, in a thread of its own,
# goes on with the music.
xdotool windowunmap --sync "$wid"
mark=$(mixed_size)
judge "hidden on the title, the game presents no frame" presents_nothing
if stretch_after "$mark"; then
    judge "the title music plays on while hidden (peak $peak)" test "$peak" -gt 500
else
    fail "the mixer wrote no second of output while the title was hidden"
fi
xdotool windowmap --sync "$wid"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
read_counts
judge "shown again, the title is drawn frame after frame" wait_for 30 frames_reach $((frames + 30))
if ! press_until Return 30 game_with_pair 02-game; then
    fail "no game with a pair after Enter"
    report_checks
    exit 1
fi
pass "a game started with its pair at row $pair_row"

# Hidden in the middle of the game: it pauses and draws nothing.
xdotool windowunmap --sync "$wid"
judge "hidden, the game presents no frame" presents_nothing
xdotool windowmap --sync "$wid"
xdotool windowfocus --sync "$wid" 2>/dev/null || true
judge "shown again, the game waits paused" wait_for 30 is_paused 03-shown-paused
if press_until p 30 game_with_pair 04-resumed; then
    pass "P resumed the game"
    judge "the pair falls on" wait_for 30 pair_below 05-falls-on "$pair_row"
else
    fail "P did not resume the game"
fi

# Paused with the window in view: the same, and a key still draws.
judge "P paused the game" press_until p 30 is_paused 06-paused
judge "paused, the game presents no frame" presents_nothing
read_counts
judge "F1 over the pause shows the key card" press_until F1 30 card_is_shown 07-card
judge "and drew for it" frames_reach $((frames + 1))
judge "with the card up, the game presents no frame" presents_nothing
read_counts
judge "→ turns the card to the rules page" press_until Right 30 rules_are_shown 08-rules
judge "and drew for it" frames_reach $((frames + 1))
judge "with the rules page up, the game presents no frame" presents_nothing
judge "← turns it back to the keys" press_until Left 30 card_is_shown 09-keys-again

# Escape is taken while the game waits.
press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
judge "Escape ended the waiting game with status 0 (status $status)" test "$status" = 0
pid=

report_checks
