#!/bin/sh
# Converting a two-hour track (7200 points; target under 0.1 s), the same
# flight as two overlapping tracks (joined in time order; under 0.1 s), and a file
# of about 200 MB (1 million points: time, and peak memory, which must
# stay flat), as whole processes.
# Usage: bench/gpx2gac/run.sh BUILD_DIR [DATA_DIR]
set -eu
build=$(cd "${1:-build}" && pwd)
if [ $# -ge 2 ]; then
  data=$2
else
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
fi
mkdir -p "$data"
median=$(cd "$(dirname "$0")/.." && pwd)/median.sh
[ -f "$data/flight.gpx" ] || "$build/bench-bin/gpx2gac_bench_data" "$data/flight.gpx" 7200
[ -f "$data/two-tracks.gpx" ] || "$build/bench-bin/gpx2gac_bench_data" "$data/two-tracks.gpx" 7200 overlap
[ -f "$data/huge.gpx" ] || "$build/bench-bin/gpx2gac_bench_data" "$data/huge.gpx" 1000000
echo "7200 points ($(du -h "$data/flight.gpx" | cut -f1)):"
"$median" 11 "$build/bin/gpx2gac" "$data/flight.gpx"
echo "7200 points in two overlapping tracks ($(du -h "$data/two-tracks.gpx" | cut -f1)):"
"$median" 11 "$build/bin/gpx2gac" "$data/two-tracks.gpx"
echo "1 million points ($(du -h "$data/huge.gpx" | cut -f1)):"
"$median" 3 "$build/bin/gpx2gac" "$data/huge.gpx"
