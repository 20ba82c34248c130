# Shell helpers for tests that run the real game and look at its window:
# holding keys, waiting for a condition or for the game to end, taking
# screenshots and asking the picture finder about them. Sourced, not run.
# Needs $work, a scratch folder; the picture checks need
# TRIMARBLE_PICTURE_FINDER, the path of the picture_finder program (the test's
# environment names it).

# The game keeps its scores and settings in the scratch folder, never in the
# tester's own.
if [ -n "${work:-}" ]; then
    export XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config-home"
fi

picture_finder() {
    "${TRIMARBLE_PICTURE_FINDER:?names the picture_finder program}" "$@"
}

# press_until KEY SECONDS COMMAND [ARGUMENTS...]: holds the key down until
# the command succeeds (see wait_for), then lets it go; status 0 when it
# succeeded. On a loaded machine a frame can outlast any fixed tap, and a key
# that goes down and up between two frames is never seen; held until its
# effect shows, a key always counts.
press_until() {
    local key=$1
    shift
    xdotool keydown "$key"
    wait_for "$@"
    local seen=$?
    xdotool keyup "$key"
    return $seen
}

# tap_until KEY SECONDS COMMAND [ARGUMENTS...]: presses the key and lets it go
# in turn, each a second or more, until the command succeeds; status 0 when it
# did. For a key that counts only after the game has seen it up (a confirm
# key that was held as the screen came in).
tap_until() {
    local key=$1 limit=$2
    shift 2
    local deadline=$((SECONDS + limit))
    while true; do
        press_until "$key" 1 "$@" && return 0
        wait_for 1 "$@" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
    done
}

# wait_for SECONDS COMMAND [ARGUMENTS...]: runs the command again and again
# until it succeeds or SECONDS have passed; status 0 when it succeeded. The
# deadline is generous: it only bounds how long a broken game keeps a test.
wait_for() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    while true; do
        "$@" && return 0
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

# game_window SECONDS: waits for the game's window to show and prints its id;
# status 1 when none showed in time. xdotool gives up on an X error when
# another program's window goes while it walks the window tree (the other
# tests open and close windows all the time), so each look is a fresh one.
game_window() {
    local deadline=$((SECONDS + $1)) id
    while true; do
        id=$(xdotool search --onlyvisible --name '^Trimarble$' 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

process_ended() {
    ! kill -0 "$1" 2>/dev/null
}

# wait_exit PID SECONDS: waits for the game to end and sets status to its exit
# status (124 when it had to be stopped). Before it, the game need not have
# ended; press_until KEY SECONDS process_ended PID holds a key until it does.
wait_exit() {
    local pid=$1
    if wait_for "$2" process_ended "$pid"; then
        wait "$pid"
        status=$?
        return
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    status=124
}

# screenshot WINDOW-ID FILE.png
screenshot() {
    xwd -id "$1" -silent >"$work/shot.xwd" && /usr/bin/convert "$work/shot.xwd" "$2"
    local made=$?
    rm -f "$work/shot.xwd"
    return $made
}

# "r g b a" of one pixel of a picture.
pixel() {
    picture_finder pixel "$1" "$2" "$3"
}

# shows_picture SCREEN PICTURE CX CY: whether the screenshot shows the
# picture drawn white at its own size centred at window point (cx, cy). Set
# SHOW_PROBES=1 to print the probe points that do not match.
shows_picture() {
    picture_finder shows "$1" "$2" "$3" "$4"
}
