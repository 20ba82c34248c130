#!/usr/bin/env bash
# A failed check stops the soak runner with status 1 and names a file holding
# the game so far; that file reads back as a recording of exactly the updates
# the game had played, so `trimarble --replay` starts from the right place.
#
#   soak_failure.sh GAME_SOAK
set -euo pipefail
soak=$1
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
    rm -f "$file"
done
echo "ok"
