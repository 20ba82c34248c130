#!/usr/bin/env bash
# Installs the game into a temporary prefix, starts it by its bare name from
# PATH in an unrelated working folder (so argv[0] holds no directory and
# nothing relative to the current folder can be found), checks on a
# screenshot that the title picture was loaded from the installed data/, and
# ends it with Escape.
# Usage: run_from_path.sh BUILD-DIR   (needs an X display)
set -u
. "$(dirname "$0")/checks.sh"
build=$1
prefix=$work/usr
install_into "$build" "$prefix"
export PATH="$prefix/games:$PATH"
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr
convert=/usr/bin/convert

check "trimarble on PATH is the installed link" test "$(command -v trimarble)" = "$prefix/games/trimarble"

# Every "x y r g b a" of a picture, 0 to 255, alpha 255 where it has none.
pixels_of() {
    "$convert" "$1" -depth 8 txt:- | awk -F'[,:() ]+' '
        /^[0-9]/ { a = ($6 ~ /^[0-9]+$/) ? $6 : 255; print $1, $2, $3, $4, $5, a }'
}

# Whether the screenshot shows the picture drawn at its own size centred at
# window point (cx, cy): every opaque probe point of a 5 x 5 grid over the
# picture matches within a small tolerance, and at least six points are opaque.
shows_picture() {
    local screen=$1 picture=$2 cx=$3 cy=$4
    local w h
    read -r w h < <(/usr/bin/identify -format '%w %h' "$picture")
    pixels_of "$picture" >"$work/picture.txt"
    pixels_of "$screen" >"$work/screen.txt"
    awk -v w="$w" -v h="$h" -v left=$((cx - w / 2)) -v top=$((cy - h / 2)) '
        FNR == NR { pic[$1 " " $2] = $3 " " $4 " " $5 " " $6; next }
        { scr[$1 " " $2] = $3 " " $4 " " $5 }
        END {
            matched = 0; mismatched = 0
            for (i = 1; i <= 5; i++) for (j = 1; j <= 5; j++) {
                px = int(w * i / 6); py = int(h * j / 6)
                split(pic[px " " py], p, " ")
                if (p[4] < 255) continue
                split(scr[(left + px) " " (top + py)], s, " ")
                d = (p[1] - s[1]) ^ 2 + (p[2] - s[2]) ^ 2 + (p[3] - s[3]) ^ 2
                if (d > 300) { mismatched++; printf "  picture (%d,%d) %s, screen %s\n", px, py, pic[px " " py], scr[(left + px) " " (top + py)] }
                else matched++
            }
            printf "  %d probe points match, %d do not\n", matched, mismatched
            exit !(mismatched == 0 && matched >= 6)
        }' "$work/picture.txt" "$work/screen.txt"
}

(cd "$work" && exec trimarble) >"$work/game.log" 2>&1 &
pid=$!
wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Trimarble$' 2>/dev/null | head -n 1)
if [ -z "$wid" ]; then
    fail "no Trimarble window appeared within 15 s"
    sed 's/^/  game: /' "$work/game.log"
    kill "$pid" 2>/dev/null
    finish
fi
pass "the game started from PATH and opened its window"
xdotool mousemove --window "$wid" 144 208
xdotool windowfocus --sync "$wid" 2>/dev/null || true
sleep 0.7

xwd -id "$wid" -silent >"$work/title.xwd" && "$convert" "$work/title.xwd" "$work/title.png"
data=$prefix/lib/games/trimarble/data/images
# The title picture is centred at view point (-2, 64): window (142, 144).
if [ -f "$work/title.png" ] && shows_picture "$work/title.png" "$data/title.png" 142 144; then
    pass "the title picture from the installed data/ is on the screen"
else
    fail "no title picture at its place: the installed game did not find its pictures"
    [ -n "${TRIMARBLE_KEEP_SCREENSHOT:-}" ] && cp "$work/title.png" "$TRIMARBLE_KEEP_SCREENSHOT"
fi

xdotool keydown Escape
sleep 0.15
xdotool keyup Escape
status=124
for ((i = 0; i < 100; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        status=$?
        break
    fi
    sleep 0.1
done
if [ "$status" = 124 ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    fail "Escape did not end the game within 10 s"
else
    check "Escape ended the game with status 0 (status $status)" test "$status" = 0
fi
if [ "$failures" -gt 0 ]; then
    sed 's/^/  game: /' "$work/game.log"
fi
finish
