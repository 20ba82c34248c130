#!/usr/bin/env bash
# Plays the real game under the current X display with real key events and
# checks each stage on screenshots: the title, a game, moves and drops, a game
# played to game over, the return to the title and the exit item; then Escape
# and the window's close button.
#
# Usage: play.sh GAME-BINARY CLOSE-WINDOW-HELPER SCREENSHOT-DIR
set -u
game=$1
close_window=$2
shots=$3
data=$(dirname "$game")/data/images
mkdir -p "$shots"
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/window_checks.sh"

failures=0 passes=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; passes=$((passes + 1)); }

# --- the game process and its window ---

start_game() {
    "$game" >"$shots/game.log" 2>&1 &
    pid=$!
    wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Trimarble$' | head -n 1)
    if [ -z "$wid" ]; then
        echo "the game window did not appear"; cat "$shots/game.log"; kill "$pid" 2>/dev/null
        exit 1
    fi
    xdotool mousemove --window "$wid" 144 208
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    sleep 0.5
}

shot() { screenshot "$wid" "$shots/$1.png"; }

# Whether one of the five pair colours' pictures is drawn centred at (cx, cy).
shows_ball() {
    local name
    for name in redball blueball greenball lightblueball yellowball; do
        shows_picture "$1" "$data/$name.png" "$2" "$3" && return 0
    done
    return 1
}

# Whether the green-tinted game-over banner covers the view's centre.
shows_banner() {
    local x y
    for x in 124 134 144 154 164; do
        for y in 198 208 218; do
            read -r r g b _ < <(pixel "$1" "$x" "$y")
            [ "$r" -le 4 ] && [ "$b" -le 4 ] && [ "$g" -ge 60 ] && return 0
        done
    done
    return 1
}

# The view's centre is window point (144, 208); view y grows upward.
title_x=142 title_y=144       # title picture at view (-2, 64)
ball_x() { echo $((144 - 98 + 16 * $1)); }
ball_y() { echo $((208 - 160 + 32 * $1)); }

# --- a whole game ---

start_game
shot 01-title
if shows_picture "$shots/01-title.png" "$data/title.png" $title_x $title_y; then
    pass "the title picture is on the screen"
else
    fail "no title picture at its place"
fi

hold space
sleep 0.2
shot 02-game
if shows_picture "$shots/02-game.png" "$data/block.png" 14 16 &&
    shows_picture "$shots/02-game.png" "$data/block.png" 270 16 &&
    shows_picture "$shots/02-game.png" "$data/block.png" 14 400 &&
    shows_picture "$shots/02-game.png" "$data/block.png" 142 400; then
    pass "a game started: walls and floor are drawn"
else
    fail "no walls after starting a game"
fi
if shows_ball "$shots/02-game.png" "$(ball_x 5)" "$(ball_y 0)" &&
    shows_ball "$shots/02-game.png" "$(($(ball_x 5) + 32))" "$(ball_y 0)"; then
    pass "the first pair is at column 5 of the top row"
else
    fail "no pair at its entry position"
fi

# The pair drops a row on its own every 1.5 s, so by the time of the
# screenshot (the checks before it take a while) it may be a little lower.
pair_at() {
    local row
    for row in 0 1 2 3; do
        shows_ball "$1" "$(ball_x "$2")" "$(ball_y $row)" &&
            shows_ball "$1" "$(($(ball_x "$2") + 32))" "$(ball_y $row)" && return 0
    done
    return 1
}
hold Left
shot 03-moved
if pair_at "$shots/03-moved.png" 4 && ! pair_at "$shots/03-moved.png" 5; then
    pass "the pair moved half a ball left"
else
    fail "the pair did not move left"
fi

hold Down 1.5
sleep 0.5
shot 04-dropped
if shows_ball "$shots/04-dropped.png" "$(ball_x 4)" "$(ball_y 10)" &&
    shows_ball "$shots/04-dropped.png" "$(($(ball_x 4) + 32))" "$(ball_y 10)"; then
    pass "the pair dropped to the floor"
else
    fail "no pair on the floor after holding down"
fi

# Keep dropping pairs until the well is full.
xdotool keydown Down
over=0
for ((i = 0; i < 60; i++)); do
    sleep 1
    shot 05-playing
    if shows_banner "$shots/05-playing.png"; then
        over=1
        break
    fi
done
xdotool keyup Down
if [ "$over" = 1 ]; then
    mv "$shots/05-playing.png" "$shots/05-game-over.png"
    pass "the game was played to game over"
else
    fail "no game-over banner after a minute of dropping pairs"
fi

sleep 1
hold space
sleep 0.3
shot 06-back-to-title
if shows_picture "$shots/06-back-to-title.png" "$data/title.png" $title_x $title_y; then
    pass "a key after game over returned to the title"
else
    fail "not back at the title after game over"
fi

hold KP_Down
hold Return
wait_exit "$pid" 10
[ "$status" = 0 ] && pass "the exit item ended the game with status 0" ||
    fail "the exit item: status $status"

# --- the title music is heard; Escape ends the program at any time ---

# The mixer writes what it plays to a file with SDL's disk driver.
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$shots/mixed.raw"
start_game
sleep 2
loudest=$(od -An -v -t d2 -w2 "$shots/mixed.raw" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}')
if [ "$loudest" -gt 500 ]; then
    pass "the title music plays (peak $loudest)"
else
    fail "the title screen is silent (peak $loudest)"
fi
export SDL_AUDIODRIVER=dummy
hold space
sleep 0.3
hold Escape
wait_exit "$pid" 10
[ "$status" = 0 ] && pass "Escape during a game ends it with status 0" ||
    fail "Escape: status $status"

# --- the window's close button ---

start_game
"$close_window" "$wid"
wait_exit "$pid" 10
[ "$status" = 0 ] && pass "closing the window ends the game with status 0" ||
    fail "closing the window: status $status"

echo "checks: $passes passed, $failures failed"
[ "$failures" = 0 ]
