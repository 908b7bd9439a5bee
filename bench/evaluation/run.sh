#!/bin/sh
# The evaluation run of 99 two-hour logger files on a 20-point route,
# evaluator included, until its results are stored (target under 1 s), and
# the flown-track KML of the same 99 files, line and times (target under
# 3 s), as whole processes.
# Usage: bench/evaluation/run.sh BUILD_DIR [DATA_DIR]
set -eu
build=$(cd "${1:-build}" && pwd)
if [ $# -ge 2 ]; then
  data=$2
else
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
fi
mkdir -p "$data/loggers"
[ -f "$data/loggers/files.txt" ] || "$build/bench-bin/gateeval_bench_data" "$data/loggers"
if [ ! -d "$data/Bench" ]; then
  "$build/bench-bin/evaluation_bench_data" "$build/bin" "$data/loggers" "$data"
  # The route tables before any run: each timed run starts from them, so
  # that it stores its results anew.
  mkdir -p "$data/before"
  cp "$data/Bench/7E1R.dat" "$data/Bench/7E1DR.dat" "$data/before/"
fi
median=$(cd "$(dirname "$0")/.." && pwd)/median.sh
export QT_QPA_PLATFORM=offscreen
echo "evaluate: 99 files, 20 points, results stored (the two table files put back first):"
"$median" 5 sh -c 'cp "$1"/before/7E1R.dat "$1"/before/7E1DR.dat "$1"/Bench/ && "$2" evaluate "$1"/Bench RED' \
  run "$data" "$build/bin/rallydesk-cli"
echo "kml-tracks: 99 files, line and times:"
"$median" 5 "$build/bin/rallydesk-cli" kml-tracks "$data/Bench" RED
