#!/usr/bin/env bash
# The real game plays each version-1 recording (key codes, made before the
# game recorded actions) back to the score and well its README lists, and
# exits 0, which it does only when they are the ones stored in the file.
# Usage: replay_v1.sh TRIMARBLE RECORDINGS_FOLDER
set -euo pipefail
game=$1
folder=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# file, score, well: as tests/game/data/replays/v1/README.md has them.
cases=(
    "v1-arrows-pause-focus.replay 5 82f355a954fa7737"
    "v1-keypad-controller-card.replay 7 b3052bc3e03cb16b"
    "v1-uneven-frames-quit.replay 7 50d1300875134024"
)
for line in "${cases[@]}"; do
    read -r file score well <<<"$line"
    status=0
    XDG_DATA_HOME=$out/data XDG_CONFIG_HOME=$out/config SDL_AUDIODRIVER=dummy \
        TRIMARBLE_MESSAGE_BOXES=stderr timeout 300 "$game" --replay "$folder/$file" --unpaced \
        >"$out/replay.out" 2>"$out/replay.err" || status=$?
    if [ "$status" != 0 ] ||
        [ "$(grep '^score ' "$out/replay.out")" != "score $score" ] ||
        [ "$(grep '^well ' "$out/replay.out")" != "well $well" ]; then
        echo "$file: status $status, wanted 0, score $score and well $well; the game said:" >&2
        cat "$out/replay.out" "$out/replay.err" >&2
        exit 1
    fi
done
echo "ok"
