#!/usr/bin/env bash
# A failed check stops the soak runner with status 1 and names a file holding
# the game so far; that file reads back as a recording of exactly the updates
# the game had played. Given the game too, the game plays each file back to
# the score and well the runner stopped at (its window takes no input).
#
#   soak_failure.sh GAME_SOAK [TRIMARBLE]
set -euo pipefail
soak=$1
game=${2:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A game's first update, and one well into a game.
for at in 1 700; do
    status=0
    "$soak" --frames 200000 --seed 31 --draw-every 0 --fail-at-frame "$at" --out "$out" \
        >"$out/stdout" 2>"$out/stderr" || status=$?
    if [ "$status" != 1 ]; then
        echo "failing at update $at: exit status $status, wanted 1" >&2
        cat "$out/stdout" "$out/stderr" >&2
        exit 1
    fi
    file=$(grep -o "$out/soak-failure-31-[0-9]*\.replay" "$out/stderr" || true)
    if [ -z "$file" ] || [ ! -s "$file" ]; then
        echo "failing at update $at: no recording named or written" >&2
        cat "$out/stderr" >&2
        exit 1
    fi
    read_back=$("$soak" --read-replay "$file")
    if ! grep -q "^seed [0-9]* frames $at changes [0-9]*$" <<<"$read_back"; then
        echo "failing at update $at: the recording reads back as: $read_back" >&2
        exit 1
    fi
    if [ -n "$game" ]; then
        status=0
        XDG_DATA_HOME=$out/data XDG_CONFIG_HOME=$out/config SDL_AUDIODRIVER=dummy \
            TRIMARBLE_MESSAGE_BOXES=stderr timeout 300 "$game" --replay "$file" --unpaced \
            >"$out/replay.out" 2>"$out/replay.err" || status=$?
        if [ "$status" != 0 ] || ! grep -q "^score [0-9]*$" "$out/replay.out"; then
            echo "failing at update $at: the game played the recording back with status $status" >&2
            cat "$out/replay.out" "$out/replay.err" >&2
            exit 1
        fi
    fi
    rm -f "$file"
done
echo "ok"
