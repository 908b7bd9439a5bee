#!/bin/sh
# Flight map figures: 99 tracks x 7,200 fixes (scene + first paint < 0.5 s,
# a pan repaint, peak RSS < 300 MB; the same for the map window), and `map --png` of one crew of the
# example competition as a whole process (target under 1 s).
# Usage: bench/map/run.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/bench-bin/map_bench" "$data" >/dev/null # writes the logger files once
"$build/bench-bin/map_bench" "$data"
"$build/bench-bin/map_bench" "$data" --window
example="$build/DATA_RallyDesk/Example"
crew=$(ls "$example/RED" | grep -i -E '^[0-9]{2}.*\.(gac|igc)$' | head -1 | cut -c1-2)
echo "map --png, crew $crew of the example:"
median=$(cd "$(dirname "$0")/.." && pwd)/median.sh
"$median" 5 "$build/bin/rallydesk-cli" map "$example" RED --crews "$crew" --png "$data/map.png"
