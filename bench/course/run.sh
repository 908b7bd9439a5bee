#!/bin/sh
# Median time of importing and computing a 35-row route (37 with its landing rows).
# Usage: bench/course/run.sh BUILD_DIR
set -e
build=${1:-build}
work=$(mktemp -d)
"$build/bench-bin/course_bench" make "$work"
farm-bench -n 11 -- "$build/bench-bin/course_bench" import "$work/Bench/"
rm -rf "$work"
