#!/usr/bin/env bash
# The sound keys of the real binary, heard through SDL's disk audio driver:
# the title music is in the mixed output; M held until the game acts on it
# (its note shows in captures taken meanwhile) turns the music off, and a
# stretch of output mixed after that is silent; once the note has faded, M
# again brings the music back. Minus and plus show their note too.
#
# Silence is judged by positions in the mixed file, never by the clock: the
# file's size when the note was seen marks the change, and the samples
# judged are those written a few buffers past it, waited for as they come.
#
# Usage: music_keys.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png "$shots/mixed.raw"

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-music-keys.XXXXXX")
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
. "$(dirname "$0")/e2e_checks.sh"

# Fresh places for what the game keeps, so no earlier run's settings count.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
export TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=2
mixed=$shots/mixed.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$mixed

music_is_heard() {
    [ "$(loudest 0 "$(mixed_size)")" -gt 500 ]
}

# --- the note ---

# The note stands on a black plate 128 units wide and 28 high, centred at
# view (0, 184): window point (144, 24) at this scale. The plate's top margin,
# ten units above the middle of its letters, is black across its middle
# whatever the note says.
shows_note() {
    local x r g b
    for x in 104 124 144 164 184; do
        read -r r g b _ < <(pixel "$1" "$x" 14)
        [ "$r" -le 8 ] && [ "$g" -le 8 ] && [ "$b" -le 8 ] || return 1
    done
}
note_shown() {
    shot "$1" && shows_note "$shots/$1.png"
}
note_gone() {
    shot "$1" && ! shows_note "$shots/$1.png"
}

now_ms() {
    local t=${EPOCHREALTIME/./}
    echo $((t / 1000))
}

# The settings file as it stands ("none" before the game keeps one).
settings_now() {
    cat "$XDG_CONFIG_HOME/trimarble/settings" 2>/dev/null || echo none
}
settings_changed_from() {
    [ "$(settings_now)" != "$1" ]
}

# press_showing_note KEY NAME: holds KEY until the game writes its settings,
# which it does in the frame the key acts, capturing the window back to back
# meanwhile and for a few captures after; status 0 when one of the captures
# from the change on shows the note. The captures are only taken while the
# key is held (raw, unconverted, so they come quickly) and judged once all are
# in: the note shows for a second and a half, and on a loaded machine one
# converted screenshot and its checks can take longer than that.
press_showing_note() {
    local key=$1 name=$2 before first=0 taken=0 until_ms=0 i
    before=$(settings_now)
    local deadline=$((SECONDS + 30))
    xdotool keydown "$key"
    # After the change: eight captures, over at least 0.6 s, so the frame the
    # key acted in has been drawn whatever the load; well inside the note's
    # second and a half.
    while [ "$first" = 0 ] || [ "$taken" -lt $((first + 8)) ] || [ "$(now_ms)" -lt "$until_ms" ]; do
        taken=$((taken + 1))
        xwd -id "$wid" -silent >"$work/$name-$taken.xwd"
        if [ "$first" = 0 ] && settings_changed_from "$before"; then
            first=$taken
            until_ms=$(($(now_ms) + 600))
        fi
        if [ "$first" = 0 ] && [ "$SECONDS" -ge "$deadline" ]; then
            break
        fi
    done
    xdotool keyup "$key"
    local seen=1
    if [ "$first" != 0 ]; then
        # The capture just before the change may already show the new frame.
        for ((i = first > 1 ? first - 1 : 1; i <= taken; i++)); do
            /usr/bin/convert "$work/$name-$i.xwd" "$shots/$name-$i.png" &&
                shows_note "$shots/$name-$i.png" && seen=0 && break
        done
    fi
    rm -f "$work/$name"-*.xwd
    return $seen
}

# The settings file says music is as given; false when the game kept none.
settings_say_music() {
    grep -qsE "^[[:space:]]*music[[:space:]]*=[[:space:]]*$1[[:space:]]*$" \
        "$XDG_CONFIG_HOME/trimarble/settings"
}

start_game --scale 1
xdotool mousemove --window "$wid" 144 208
judge "the title came up" wait_for 30 title_is_shown 01-title
judge "the title music is heard" wait_for 30 music_is_heard
judge "no note shows before a sound key" note_gone 02-no-note

# --- M turns the music off ---

if press_showing_note m 03-music-off; then
    pass "M showed its note"
    mark=$(mixed_size)
    if stretch_after "$mark"; then
        judge "the output after M is silent (peak $peak)" test "$peak" -le 8
    else
        fail "the mixer wrote no second of output after M"
    fi
else
    fail "M showed no note"
fi
judge "the settings file keeps the music off ($(settings_now | paste -sd " "))" settings_say_music off

judge "the note faded away" wait_for 30 note_gone 04-faded

# --- M again brings it back ---

if press_showing_note m 05-music-on; then
    pass "M again showed its note"
    mark=$(mixed_size)
    if stretch_after "$mark"; then
        judge "the music is heard again (peak $peak)" test "$peak" -gt 500
    else
        fail "the mixer wrote no second of output after M again"
    fi
else
    fail "M again showed no note"
fi
judge "the settings file has the music on again ($(settings_now | paste -sd " "))" settings_say_music on

# --- minus and plus reach the game ---

judge "the note went before minus" wait_for 30 note_gone 06-before-minus
judge "minus showed its note" press_showing_note minus 07-minus
judge "the note went before plus" wait_for 30 note_gone 08-before-plus
judge "plus (the = key) showed its note" press_showing_note equal 09-plus

press_until Escape 30 process_ended "$pid"
wait_exit "$pid" 1
judge "Escape ended the game with status 0 (status $status)" test "$status" = 0

report_checks
