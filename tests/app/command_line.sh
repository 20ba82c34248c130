#!/usr/bin/env bash
# The real program's answers to its command line, with no display at all: help
# and the version print and end with status 0; anything not understood prints
# one line naming it and then the usage, and ends with status 2. A program
# that tried to open its window first would end with status 1 instead, for
# want of a display.
# Usage: command_line.sh GAME-BINARY
set -u
game=$1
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
[ "$(head -n 1 <<<"$out")" = "Usage: trimarble [--scale N] [--fullscreen | --windowed]" ] ||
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
    [ "$(sed -n 2p <<<"$err")" = "Usage: trimarble [--scale N] [--fullscreen | --windowed]" ] ||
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
CASES

# Good options get as far as the window, which has no display to open on.
run --scale 3 --fullscreen
[ "$status" = 1 ] && [[ "$err" == *"cannot open a window"* ]] ||
    fail "good options did not reach the window: status $status, $err"
# They hold for that run only: nothing is saved.
[ ! -e "$work/config-home" ] && [ ! -e "$work/data-home" ] ||
    fail "the command line's options were saved: $(find "$work"/*-home)"

[ "$failures" = 0 ] && echo "all command lines answered as they should"
exit $((failures > 0))
