#!/usr/bin/env bash
# Runs a command RUNS times after one warm-up and prints the median wall time
# and the largest peak resident size (GNU time, Debian package "time").
# Usage: bench/median.sh RUNS COMMAND [ARG...]
set -euo pipefail
runs=$1
shift
"$@" >/dev/null 2>&1 || true
results=$(mktemp)
for _ in $(seq "$runs"); do
  /usr/bin/time -f "%e %M" -a -o "$results" "$@" >/dev/null 2>&1
done
sort -n "$results" | awk -v n="$runs" '
  { wall[NR] = $1; if ($2 > rss) rss = $2 }
  END { printf "median wall %.3f s over %d runs, peak %.1f MiB\n", wall[int((n + 1) / 2)], n, rss / 1024 }'
rm -f "$results"
