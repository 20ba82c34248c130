#!/usr/bin/env bash
# The real game with a best game kept beside its scores table: once the title
# has been idle a while it plays the game back in place of the title picture
# and menu, and a key brings the menu back without starting a game.
#
# Usage: title_demo.sh GAME-BINARY MAKE-BEST-GAME SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
maker=$2
shots=$3
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=5

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-demo.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# Sets XDG_DATA_HOME and XDG_CONFIG_HOME to fresh folders in $work.
. "$(dirname "$0")/e2e_checks.sh"
folder=$XDG_DATA_HOME/trimarble

# The demo: the walls and a well with balls in it, on the title screen.
demo_is_shown() {
    shot "$1" && shows_walls "$shots/$1.png" && read_well "$shots/$1.png" &&
        [[ "${well[*]}" =~ [^.\ ] ]]
}

# The title and its menu, and no well.
menu_is_shown() {
    title_is_shown "$1" && ! shows_walls "$shots/$1.png"
}

mkdir -p "$folder"
score=$("$maker" "$folder/best-game" 2>"$work/maker.log")
judge "a best game was recorded (score ${score:-none})" test -n "$score" -a -s "$folder/best-game"
[ -n "$score" ] || cat "$work/maker.log"
printf 'trimarble scores 1\n%s 2 30 2026-12-14\nend\n' "$score" >"$folder/scores"
cp "$folder/best-game" "$work/best-game"

start_game --scale 1
judge "the title came up" wait_for 30 title_is_shown title
judge "the idle title plays the best game" wait_for 90 demo_is_shown demo
[ -f "$shots/demo.png" ] && show_well
# Return is a confirm key: held until the menu shows, then let go, it must
# not have started a game.
judge "Return brings the menu back" press_until Return 30 menu_is_shown back
judge "and started no game" menu_is_shown after-key
judge "the best game's file is as it was" cmp -s "$work/best-game" "$folder/best-game"

press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 10
pid=
judge "Escape ended the game with status 0 (status $status)" test "$status" = 0
if grep -q "best game" "$shots/game.log"; then
    fail "the game complained about the best game"
    cat "$shots/game.log"
fi

report_checks
