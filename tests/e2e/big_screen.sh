#!/usr/bin/env bash
# The real game on a 1920 x 1080 screen of its own: it opens at twice the
# view's size (576 x 832), shows its title sharp at that size, and F11 and
# Alt+Enter take it to full screen and back. Full screen, the whole screen
# shows the view as large as it fits, centred between black bars; Alt+Enter
# does not also confirm the title's item. The Down arrow then selects the exit
# item and Enter ends the game with status 0. Started with --fullscreen and
# --scale 1, the game covers the screen at once and F11 gives the 288 x 416
# window. Last, P pauses a game at twice the size: PAUSED shows and nothing
# moves over captures taken back to back, three times as many as the running
# game needed to show a change.
#
# There is no window manager on the test's X server: what SDL asks of one goes
# unanswered, so the checks look at what the X server shows, as a player would.
# Every key is held until its effect shows; every wait has a deadline.
#
# Usage: big_screen.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
if [ -z "${TRIMARBLE_BIG_SCREEN:-}" ]; then
    exec env TRIMARBLE_BIG_SCREEN=1 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" \
        bash "$0" "$@"
fi
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=2

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-big.XXXXXX")
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_checks.sh"

finish() {
    kill "$pid" 2>/dev/null
    echo "--- the game's output"
    cat "$shots/game.log"
    report_checks
    exit
}

# --- what the screen shows ---

# geometry_is WxH+X+Y: the window's size and place on the X server.
geometry_is() {
    local w h x y
    read -r w h x y < <(xwininfo -id "$wid" 2>/dev/null | awk '
        /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print w, h, x, y}')
    [ "${w}x${h}+${x}+${y}" = "$1" ]
}

size_is() {
    local w h
    read -r w h < <(xwininfo -id "$wid" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')
    [ "${w}x${h}" = "$1" ]
}

# The whole screen, as the player sees it.
screen_shot() {
    xwd -root -silent >"$work/screen.xwd" && /usr/bin/convert "$work/screen.xwd" "$shots/$1.png"
}

# In a 576 x 832 window the view is drawn twice its size, from the pictures
# painted at twice their size: the title picture, at view (-2, 64), is
# centred at window (284, 288), texel for pixel.
title_at_twice() {
    screenshot "$wid" "$shots/$1.png" &&
        picture_finder scaled "$shots/$1.png" "$data/2x/title.png" 284 288 1
}

black() {
    local r g b
    read -r r g b _ < <(pixel "$1" "$2" "$3")
    [ "$r" -le 8 ] && [ "$g" -le 8 ] && [ "$b" -le 8 ]
}

# Full screen at 1920 x 1080 the view is 1080 high and 1080 * 288 / 416 =
# 747.7, so 748, wide, from x = 586 to 1333; the bars are the rest. The title
# picture is centred at 586 + 142 * 748 / 288 = 954.8, 144 * 1080 / 416 =
# 373.8, magnified 1080 / 416 = 2.596 times: the set painted at three times
# the size, drawn at 2.596 / 3 = 0.8654 of its own.
full_screen_view() {
    local shot=$shots/$1.png x y
    screen_shot "$1" || return 1
    for y in 0 540 1079; do
        for x in 0 300 585 1334 1600 1919; do
            black "$shot" "$x" "$y" || return 1
        done
        # The view begins right after the left bar and ends right before
        # the right one: the sky-blue clear colour or the game's pictures.
        black "$shot" 586 "$y" && return 1
        black "$shot" 1333 "$y" && return 1
    done
    picture_finder scaled "$shot" "$data/3x/title.png" 954.8 373.8 0.86538
}

windowed_again() {
    geometry_is "576x832+672+124" && title_at_twice "$1"
}

# --- the game ---

start_game
xdotool mousemove --window "$wid" 288 416

# The usable area is the whole screen without panels: 1080 * 0.9 = 972
# holds twice 416 but not three times; the window is centred.
judge "the game opens at twice the view's size, centred" wait_for 30 geometry_is "576x832+672+124"
judge "the title picture is drawn at twice its size" wait_for 30 title_at_twice 01-windowed

judge "F11 makes the window cover the screen" press_until F11 30 geometry_is "1920x1080+0+0"
judge "full screen shows the view centred between black bars" wait_for 30 full_screen_view 02-full-screen

# Enter pressed with Alt toggles back and must not confirm the title's item:
# the title stays.
judge "Alt+Enter brings back the window at its size and place" \
    press_until alt+Return 30 windowed_again 03-windowed-again
judge "the title stays after Alt+Enter" title_at_twice 04-title-stays

judge "Alt+Enter goes full screen again" press_until alt+Return 30 geometry_is "1920x1080+0+0"
judge "full screen again shows the view between the bars" wait_for 30 full_screen_view 05-full-screen-again

# The Down arrow selects the exit item while it is held; Enter confirms it.
xdotool keydown Down
tap_until Return 30 process_ended "$pid"
xdotool keyup Down
wait_exit "$pid" 1
judge "the exit item ended the game with status 0 (status $status)" test "$status" = 0

# --- asked for on the command line: full screen at once, and a scale ---

start_game --scale 1 --fullscreen
judge "--fullscreen starts covering the screen" wait_for 30 geometry_is "1920x1080+0+0"
judge "--fullscreen shows the view between black bars" wait_for 30 full_screen_view 06-started-full
# Leaving full screen gives the window --scale 1 asked for, centred.
judge "F11 leaves full screen for the 288 x 416 window" \
    press_until F11 30 geometry_is "288x416+816+332"
press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 1
judge "Escape ended the game with status 0 (status $status)" test "$status" = 0

# --- a pause at twice the size ---

# PAUSED, at the view's centre, over the well: window (288, 416).
paused_at_twice() {
    screenshot "$wid" "$shots/$1.png" &&
        picture_finder scaled "$shots/$1.png" "$data/2x/paused.png" 288 416 1
}
# The play screen at twice the size, its bottom-left wall block at view
# (-130, -192), and no PAUSED over it.
play_at_twice() {
    screenshot "$wid" "$shots/$1.png" &&
        picture_finder scaled "$shots/$1.png" "$data/2x/block.png" 28 800 1 &&
        ! picture_finder scaled "$shots/$1.png" "$data/2x/paused.png" 288 416 1 >/dev/null
}

start_game
xdotool mousemove --window "$wid" 288 416
# The title takes Enter only once it has seen it up: wait for it first.
judge "the title came up at twice the size" wait_for 30 title_at_twice 07-title
judge "Enter started a game at twice the size" press_until Return 30 play_at_twice 07-game
if changes_within 07-running 30; then
    pass "the running game's screen changed within $taken captures"
else
    fail "the running game's screen did not change"
    taken=2
fi
captures=$((3 * taken > 6 ? 3 * taken : 6))
judge "P shows PAUSED at twice the size" press_until p 30 paused_at_twice 08-paused
judge "nothing moved over $captures captures of the pause" steady_over 09-paused "$captures"
judge "PAUSED still shows on the last of them" \
    picture_finder scaled "$shots/09-paused-last.png" "$data/2x/paused.png" 288 416 1
judge "P again takes PAUSED away" press_until p 30 play_at_twice 11-resumed
press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 1
judge "Escape ended the paused game's program with status 0 (status $status)" test "$status" = 0
finish
