#!/bin/sh
# Importing a 23-point KMZ route through rallydesk-cli until it is stored
# (whole process; target under 0.2 s), each run into a fresh competition.
# Usage: bench/route_files/run.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli="$build/bin/rallydesk-cli"
"$build/bench-bin/route_kmz_bench_data" "$work/route.kmz" 23

i=0
: > "$work/times"
while [ "$i" -lt "$runs" ]; do
  rm -rf "$work/c"; mkdir "$work/c"
  "$cli" new "$work/c" Bench >/dev/null 2>&1
  /usr/bin/time -f "%e %M" -a -o "$work/times" "$cli" import-course "$work/c/Bench" "$work/route.kmz" --route RED >/dev/null
  i=$((i + 1))
done
sort -n "$work/times" | awk '{ t[NR] = $1; if ($2 > rss) rss = $2 }
  END { printf "import a 23-point KMZ: median %.3f s over %d runs, peak %.1f MiB\n", t[int((NR + 1) / 2)], NR, rss / 1024 }'
