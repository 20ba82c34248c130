#!/usr/bin/env bash
# The installed manual page renders without a single warning and tells the
# controls, the environment variables and the files.
# Usage: man_page.sh BUILD-DIR
set -u
. "$(dirname "$0")/checks.sh"
build=$1
prefix=$work/usr
install_into "$build" "$prefix"
page=$(find "$prefix/share/man/man6" -name 'trimarble.6*' 2>/dev/null | head -n 1)
if [ -z "$page" ]; then
    fail "no trimarble.6 in share/man/man6"
    finish
fi
pass "the man page is installed in section 6 ($(basename "$page"))"

MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt"
status=$?
check "man -l renders it (exit status $status)" test "$status" -eq 0
if [ -s "$work/warnings.txt" ]; then
    fail "man --warnings printed: $(cat "$work/warnings.txt")"
else
    pass "man --warnings printed nothing"
fi
text=$(col -b <"$work/page.txt")
# Justification spreads words with spaces and tabs, and phrases wrap.
flat=$(tr -s '[:space:]' ' ' <<<"$text")
says() { grep -Fq -- "$1" <<<"$flat"; }
check "the page is TRIMARBLE(6)" says "TRIMARBLE(6)"
for heading in NAME SYNOPSIS DESCRIPTION OPTIONS CONTROLS ENVIRONMENT FILES; do
    check "section $heading" grep -q "^$heading" <<<"$text"
done
for key in Escape Space Enter "Keypad 2" "Keypad 4" "Keypad 5" "Keypad 6" "Keypad 8" Left Right Down; do
    check "control: $key" says "$key"
done
for variable in VIEWING_GAMMA TRIMARBLE_MESSAGE_BOXES TRIMARBLE_UNPACED TRIMARBLE_SEED \
    TRIMARBLE_FRAME_COUNTS SDL_AUDIODRIVER \
    SDL_VIDEODRIVER XDG_DATA_HOME XDG_CONFIG_HOME; do
    check "environment: $variable" says "$variable"
done
for key in "M turn the music off" "Keypad -" "Keypad +"; do
    check "control: $key" says "$key"
done
check "the volume keys' rule" says "the larger of the two volumes"
check "option: --version" says "--version"
for option in "--record FILE" "--replay FILE" "--unpaced" "--versus LEVEL" "--two-players"; do
    check "option: $option" says "$option"
done
check "files: a recording's magic" says "TMBLRPLY"
check "environment: the viewing gamma's range" says "g from 0.1 to 10"
check "files: the data folder" says "/usr/lib/games/trimarble/data/"
check "files: the scores" says "~/.local/share/trimarble/scores"
check "files: the settings" says "~/.config/trimarble/settings"
check "files: the scores file's first line" says "trimarble scores 2"
check "files: the older scores file's first line" says "trimarble scores 1"
check "files: the time-attack table's line" says "time attack"
check "files: the best time-attack game" says "best-time-attack"
check "options: --time-attack" says "--time-attack"
check "files: a bad scores file is set aside" says "scores.bad-yyyymmdd-hhmmss"
check "files: the versus tally's first line" says "trimarble versus 1"
check "the title's lesson" says "HOW TO PLAY is a lesson of five short steps"
check "control: the lesson's skip" says "Tab, controller X skip the step"
for key in "A, D" "W swap"; do
    check "control: player 2's $key" says "$key"
done
finish
