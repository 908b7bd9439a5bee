#!/bin/sh
# Opening base maps (a sparse 4 GB file included) and panning over tiles.
# Usage: bench/basemap/run.sh BUILD_DIR
set -e
build=${1:-build}
work=$(mktemp -d)
for run in 1 2 3; do
  QT_QPA_PLATFORM=offscreen "$build/bench-bin/basemap_bench" "$work"
done
rm -rf "$work"
