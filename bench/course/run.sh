#!/bin/sh
# Medians of importing and computing a 35-row route (37 with its landing
# rows), evaluator run included, and of opening the course window on it.
# Usage: bench/course/run.sh BUILD_DIR
set -e
build=${1:-build}
work=$(mktemp -d)
"$build/bench-bin/course_bench" make "$work"
farm-bench -n 11 -- "$build/bench-bin/course_bench" import "$work/Bench/"
QT_QPA_PLATFORM=offscreen farm-bench -n 11 -- "$build/bench-bin/course_window_bench" "$work/Bench/"
rm -rf "$work"
