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
run() {
    "$game" "$@" >"$work/out" 2>"$work/err"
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
--unpaced|trimarble: --unpaced goes only with --replay
--replay|trimarble: --replay wants a file after it
CASES

# Recordings that cannot be played, and the one line each gives.
cp "$recordings/good-short.replay" "$work/unreadable.replay"
chmod 000 "$work/unreadable.replay"
while IFS='|' read -r file reason; do
    run --replay "$file" --unpaced
    what="trimarble --replay $file"
    [ "$status" = 2 ] || fail "$what ended with status $status (${err%%$'\n'*})"
    [ "$err" = "trimarble: $file: $reason" ] || fail "$what said: $err"
    [ -z "$out" ] || fail "$what wrote to standard output: $out"
done <<CASES
$work/missing.replay|No such file or directory
$work|Is a directory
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
