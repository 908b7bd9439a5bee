#!/bin/sh
# Medians of importing and computing a 35-row route (37 with its landing
# rows), evaluator run included, and of opening the course window on it.
# Usage: bench/course/run.sh BUILD_DIR
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
"$build/bench-bin/course_bench" make "$work"
echo "import and compute:"
"$here/../median.sh" 11 "$build/bench-bin/course_bench" import "$work/Bench/"
echo "open the course window:"
QT_QPA_PLATFORM=offscreen "$here/../median.sh" 11 "$build/bench-bin/course_window_bench" "$work/Bench/"
rm -rf "$work"
