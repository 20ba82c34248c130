#!/usr/bin/env bash
# Installs the game into a temporary prefix, starts it by its bare name from
# PATH in an unrelated working folder (so argv[0] holds no directory and
# nothing relative to the current folder can be found), checks on a
# screenshot that the title picture was loaded from the installed data/, and
# ends it with Escape.
# Usage: run_from_path.sh BUILD-DIR   (needs an X display)
set -u
. "$(dirname "$0")/checks.sh"
. "$(dirname "$0")/../support/window_checks.sh"
build=$1
prefix=$work/usr
install_into "$build" "$prefix"
export PATH="$prefix/games:$PATH"
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr

check "trimarble on PATH is the installed link" test "$(command -v trimarble)" = "$prefix/games/trimarble"

(cd "$work" && exec trimarble --scale 1) >"$work/game.log" 2>&1 &
pid=$!
wid=$(game_window 60)
if [ -z "$wid" ]; then
    fail "no Trimarble window appeared within 60 s"
    sed 's/^/  game: /' "$work/game.log"
    kill "$pid" 2>/dev/null
    finish
fi
pass "the game started from PATH and opened its window"
xdotool mousemove --window "$wid" 144 208
xdotool windowfocus --sync "$wid" 2>/dev/null || true

data=$prefix/lib/games/trimarble/data/images
# The title picture is centred at view point (-2, 64): window (142, 144).
title_is_shown() {
    screenshot "$wid" "$work/title.png" && shows_picture "$work/title.png" "$data/title.png" 142 144
}
if wait_for 30 title_is_shown; then
    pass "the title picture from the installed data/ is on the screen"
else
    fail "no title picture at its place: the installed game did not find its pictures"
    [ -f "$work/title.png" ] && SHOW_PROBES=1 shows_picture "$work/title.png" "$data/title.png" 142 144
    [ -n "${TRIMARBLE_KEEP_SCREENSHOT:-}" ] && cp "$work/title.png" "$TRIMARBLE_KEEP_SCREENSHOT"
fi

press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 1
if [ "$status" = 124 ]; then
    fail "Escape did not end the game within 30 s"
else
    check "Escape ended the game with status 0 (status $status)" test "$status" = 0
fi
if [ "$failures" -gt 0 ]; then
    sed 's/^/  game: /' "$work/game.log"
fi
finish
