#!/bin/sh
# Saving and loading the largest competition, as whole processes.
# Usage: bench/store/run.sh BUILD_DIR
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
"$build/bench-bin/store_bench" prepare "$work"
echo "save all eleven tables:"
"$here/../median.sh" 11 "$build/bench-bin/store_bench" save "$work"
echo "load all eleven tables:"
"$here/../median.sh" 11 "$build/bench-bin/store_bench" load "$work"
"$build/bench-bin/store_bench" load "$work"
rm -rf "$work"
