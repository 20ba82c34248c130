#!/usr/bin/env bash
# Start-up time of the game, from the launch of the process to its first drawn
# frame on the screen, over several launches. Prints each run and the median.
# Usage: startup.sh PATH-TO-startup_timing [RUNS]   (needs a display: xvfb-run)
set -euo pipefail
tool=$1
runs=${2:-15}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} TRIMARBLE_UNPACED=1
results=()
for ((i = 0; i < runs; i++)); do
    launched=$(date +%s%N)
    out=$("$tool")
    presented=$(awk '/presented_at_ns/ {print $2}' <<<"$out")
    total=$(awk -v a="$launched" -v b="$presented" 'BEGIN {printf "%.1f", (b - a) / 1e6}')
    echo "run $i: launch to first frame ${total} ms; inside: $(tail -n 1 <<<"$out")"
    results+=("$total")
done
printf '%s\n' "${results[@]}" | sort -n | awk '{v[NR] = $1} END {printf "median launch to first frame: %.1f ms over %d runs (min %.1f, max %.1f)\n", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), NR, v[1], v[NR]}'
