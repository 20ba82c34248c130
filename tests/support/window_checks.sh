# Shell helpers for tests that run the real game and look at its window:
# holding keys, waiting for the game to end, reading pixels of screenshots and
# finding a picture on them. Sourced, not run. Needs $work, a scratch folder.

# Holds a key long enough for a frame's keyboard snapshot to see it.
hold() {
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
    sleep 0.1
}

# wait_exit PID SECONDS: waits for the game to end and sets status to its exit
# status (124 when it had to be stopped).
wait_exit() {
    local pid=$1 limit=$2 i
    for ((i = 0; i < limit * 10; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            return
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=124
}

# screenshot WINDOW-ID FILE.png
screenshot() {
    xwd -id "$1" -silent >"$work/shot.xwd" && /usr/bin/convert "$work/shot.xwd" "$2"
    rm -f "$work/shot.xwd"
}

# Every "x y r g b a" of a picture, 0 to 255 (alpha 255 where it has none),
# made once per picture content and kept in $work; prints the list's path.
pixel_list() {
    local list
    list="$work/pixels-$(md5sum <"$1" | cut -c1-32).txt"
    if [ ! -f "$list" ]; then
        /usr/bin/convert "$1" -depth 8 txt:- | awk -F'[,:() ]+' '
            /^[0-9]/ { a = ($6 ~ /^[0-9]+$/) ? $6 : 255; print $1, $2, $3, $4, $5, a }' >"$list"
    fi
    echo "$list"
}

# "r g b a" of one pixel of a picture.
pixel() {
    awk -v x="$2" -v y="$3" '$1 == x && $2 == y { print $3, $4, $5, $6; exit }' "$(pixel_list "$1")"
}

# shows_picture SCREEN PICTURE CX CY: whether the screenshot shows the
# picture drawn white at its own size centred at window point (cx, cy): every
# opaque point of a 5 x 5 probe grid over the picture matches within a small
# tolerance, and at least six are opaque. Set SHOW_PROBES=1 to print them.
shows_picture() {
    local screen=$1 picture=$2 cx=$3 cy=$4
    local w h
    read -r w h < <(/usr/bin/identify -format '%w %h' "$picture")
    awk -v w="$w" -v h="$h" -v left=$((cx - w / 2)) -v top=$((cy - h / 2)) \
        -v verbose="${SHOW_PROBES:-}" '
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
                if (d > 300) {
                    mismatched++
                    if (verbose) printf "  picture (%d,%d) %s, screen %s\n", px, py, pic[px " " py], scr[(left + px) " " (top + py)]
                } else matched++
            }
            if (verbose) printf "  %d probe points match, %d do not\n", matched, mismatched
            exit !(mismatched == 0 && matched >= 6)
        }' "$(pixel_list "$picture")" "$(pixel_list "$screen")"
}
