#!/usr/bin/env bash
# The real game with a scores file it cannot read: the title comes up all the
# same, the file is set aside with its bytes as they were, one line on stderr
# says so, and Escape ends the game. A run with --scale 1 writes no settings
# file, and leaves one that is there as it was; a later run with a good table
# keeps it and leaves the file set aside before alone.
#
# Usage: scores_file.sh GAME-BINARY SCREENSHOT-DIR
# (TRIMARBLE_PICTURE_FINDER names the picture finder.)
set -u
game=$1
shots=$2
data=$(dirname "$game")/data/images
mkdir -p "$shots"
rm -f "$shots"/*.png
export SDL_AUDIODRIVER=dummy TRIMARBLE_MESSAGE_BOXES=stderr TRIMARBLE_SEED=2

work=$(mktemp -d "${TMPDIR:-/tmp}/trimarble-scores.XXXXXX")
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# Sets XDG_DATA_HOME and XDG_CONFIG_HOME to fresh folders in $work.
. "$(dirname "$0")/e2e_checks.sh"
scores=$XDG_DATA_HOME/trimarble/scores
settings=$XDG_CONFIG_HOME/trimarble/settings

# run_to_title NAME: starts the game at --scale 1, waits for the title and
# ends the game with Escape.
run_to_title() {
    start_game --scale 1
    judge "$1: the title came up" wait_for 30 title_is_shown "$1-title"
    press_until Escape 30 process_ended "$pid"
    wait_exit "$pid" 10
    pid=
    judge "$1: Escape ended the game with status 0 (status $status)" test "$status" = 0
}

# A table cut short before its end line, with a byte no text file holds.
mkdir -p "$(dirname "$scores")"
printf 'trimarble scores 1\n4200 3 51 2026-12-14\n\001\377' >"$scores"
cp "$scores" "$work/original"

run_to_title cut-short
aside=("$scores".bad-*)
judge "the bad file was set aside as scores.bad-* (${aside[*]##*/})" \
    test "${#aside[@]}" = 1 -a -f "${aside[0]}"
judge "the set-aside file keeps the original bytes" cmp -s "$work/original" "${aside[0]}"
judge "no scores file is left in its place" test ! -e "$scores"
said=$(grep -c "^trimarble: the scores file $scores .*; kept as ${aside[0]}; starting a fresh table$" \
    "$shots/game.log")
judge "one line on stderr says so ($said)" test "$said" = 1
[ "$said" = 1 ] || cat "$shots/game.log"
judge "--scale 1 wrote no settings file" test ! -e "$settings"

# The player's own settings stay as they were after a run the command line
# overrode. A good table is in place this time: it is read and stays, and the
# file set aside before is left alone, the only one, with its bytes.
mkdir -p "$(dirname "$settings")"
printf 'scale = 2\nmusic-volume = 40\n' >"$settings"
cp "$settings" "$work/settings-before"
printf 'trimarble scores 1\n4200 3 51 2026-12-14\nend\n' >"$scores"
cp "$scores" "$work/good"
run_to_title own-settings
judge "the settings file is as it was" cmp -s "$work/settings-before" "$settings"
again=("$scores".bad-*)
judge "the set-aside file was not set aside again (${again[*]##*/})" \
    test "${again[*]}" = "${aside[*]}"
judge "the set-aside file still keeps the original bytes" cmp -s "$work/original" "${aside[0]}"
judge "the good scores file was read and left as it was" cmp -s "$work/good" "$scores"
said_nothing_of_scores() {
    ! grep -q 'scores file' "$shots/game.log"
}
judge "nothing was said about the scores file" said_nothing_of_scores

report_checks
