#!/usr/bin/env bash
# The real program's answers to its command line, with no display at all: help
# and the version print and end with status 0; anything not understood prints
# one line naming it and then the usage, and ends with status 2. A program
# that tried to open its window first would end with status 1 instead, for
# want of a display.
# A recording for --replay that is missing or bad is named in one line, and
# the program ends with status 2 before any window, nothing on standard output.
# Usage: command_line.sh GAME-BINARY RECORDINGS-DIR
set -u
game=$1
recordings=$2
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr
work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
# What the game keeps goes in the scratch folder, never the tester's own.
export XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config-home"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run ARGUMENTS...: sets status, out (standard output) and err (standard error).
# A program that hangs (on a FIFO, say) is stopped after a minute: status 124.
run() {
    timeout 60 "$game" "$@" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run --help
[ "$status" = 0 ] || fail "--help ended with status $status"
[ "$(head -n 1 <<<"$out")" = "Usage: trimarble [--scale N] [--fullscreen | --windowed] [--record FILE]" ] ||
    fail "--help printed no usage: $out"
[ -z "$err" ] || fail "--help wrote to standard error: $err"

run --version
[ "$status" = 0 ] && [[ "$out" == "trimarble "* ]] || fail "--version: status $status, $out"

# Arguments, then the line that must name what is wrong.
while IFS='|' read -r arguments line; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    run $arguments
    what="trimarble $arguments"
    [ "$status" = 2 ] || fail "$what ended with status $status (${err%%$'\n'*})"
    [ "$(head -n 1 <<<"$err")" = "$line" ] || fail "$what said: $(head -n 1 <<<"$err")"
    [ "$(sed -n 2p <<<"$err")" = "Usage: trimarble [--scale N] [--fullscreen | --windowed] [--record FILE]" ] ||
        fail "$what did not print the usage after the error"
    [ -z "$out" ] || fail "$what wrote to standard output"
done <<'CASES'
--bogus|trimarble: unknown option '--bogus'
--scale 1 --full|trimarble: unknown option '--full'
--scale 0|trimarble: --scale wants a whole number from 1 to 8, not '0'
--scale=9|trimarble: --scale wants a whole number from 1 to 8, not '9'
--scale|trimarble: --scale wants a whole number from 1 to 8 after it
--help --scale x|trimarble: --scale wants a whole number from 1 to 8, not 'x'
stray|trimarble: unexpected argument 'stray'
-- --bogus|trimarble: unexpected argument '--bogus'
-- foo|trimarble: unexpected argument 'foo'
foo --scale 2 bar|trimarble: unexpected arguments 'foo' 'bar'
--unpaced|trimarble: --unpaced goes only with --replay
--replay|trimarble: --replay wants a file after it
CASES

# Recordings that cannot be played, and the one line each gives.
cp "$recordings/good-short.replay" "$work/unreadable.replay"
chmod 000 "$work/unreadable.replay"
mkfifo "$work/fifo.replay"
ln -s /dev/null "$work/device.replay"
while IFS='|' read -r file reason; do
    run --replay "$file" --unpaced
    what="trimarble --replay $file"
    [ "$status" = 2 ] || fail "$what ended with status $status (${err%%$'\n'*})"
    [ "$err" = "trimarble: $file: $reason" ] || fail "$what said: $err"
    [ -z "$out" ] || fail "$what wrote to standard output: $out"
done <<CASES
$work/missing.replay|No such file or directory
$work|it is a folder, not a regular file
$work/fifo.replay|it is a FIFO, not a regular file
$work/device.replay|it is a character device, not a regular file
$recordings/magic-text.replay|not a Trimarble recording
$recordings/magic-version0.replay|not a Trimarble recording
$recordings/newer-version3.replay|a recording from a newer Trimarble
$recordings/truncated-body.replay|truncated
$recordings/checksum-flipped.replay|damaged (bad checksum)
$recordings/lengths-absurd-frames.replay|impossible lengths
$recordings/values-nan-dt.replay|impossible values
CASES
# Root reads any file, so the unreadable one is tried only for others.
if [ "$(id -u)" != 0 ]; then
    run --replay "$work/unreadable.replay"
    [ "$status" = 2 ] && [ "$err" = "trimarble: $work/unreadable.replay: Permission denied" ] ||
        fail "an unreadable recording: status $status, $err"
fi

# A file --record cannot write is named before the game, not after it.
touch "$work/read-only.rec"
chmod 444 "$work/read-only.rec"
while IFS='|' read -r file cause; do
    run --record "$file"
    what="trimarble --record $file"
    [ "$status" = 2 ] || fail "$what ended with status $status (${err%%$'\n'*})"
    [ "$err" = "trimarble: cannot record into $file ($cause)" ] || fail "$what said: $err"
done <<CASES
$work|$work is a folder, not a regular file
/dev/null|/dev/null is a character device, not a regular file
$work/read-only.rec|$work/read-only.rec: Permission denied
$work/no-folder/game.rec|$work/no-folder: No such file or directory
CASES
[ -c /dev/null ] && [ "$(stat -c %a "$work/read-only.rec")" = 444 ] ||
    fail "a refused --record changed what stood at its path"

# Saved files that are FIFOs are named and left alone: the program neither
# waits on them nor replaces them, and goes on as far as the window.
mkdir -p "$work/fifo-config/trimarble" "$work/fifo-data/trimarble"
for fifo in fifo-config/trimarble/settings fifo-data/trimarble/scores fifo-data/trimarble/best-game; do
    mkfifo "$work/$fifo"
done
XDG_CONFIG_HOME="$work/fifo-config" XDG_DATA_HOME="$work/fifo-data" run --scale 1
[ "$status" = 1 ] && [[ "$err" == *"cannot open a window"* ]] ||
    fail "FIFOs for saved files: status $status, $err"
for fifo in fifo-config/trimarble/settings fifo-data/trimarble/scores fifo-data/trimarble/best-game; do
    [ "$(grep -c "$work/$fifo is a FIFO, not a regular file" <<<"$err")" = 1 ] ||
        fail "the FIFO $fifo was not named once: $err"
    [ -p "$work/$fifo" ] || fail "the FIFO $fifo was replaced"
done

# A good recording gets as far as the window.
run --replay "$recordings/good-short.replay" --unpaced
[ "$status" = 1 ] && [[ "$err" == *"cannot open a window"* ]] ||
    fail "a good recording did not reach the window: status $status, $err"

# Good options get as far as the window, which has no display to open on.
run --scale 3 --fullscreen
[ "$status" = 1 ] && [[ "$err" == *"cannot open a window"* ]] ||
    fail "good options did not reach the window: status $status, $err"
# They hold for that run only: nothing is saved.
[ ! -e "$work/config-home" ] && [ ! -e "$work/data-home" ] ||
    fail "the command line's options were saved: $(find "$work"/*-home)"

[ "$failures" = 0 ] && echo "all command lines answered as they should"
exit $((failures > 0))
