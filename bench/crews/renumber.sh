#!/bin/sh
# Renumbering one crew after the evaluation, until the files are stored: a
# route of 99 crews x 37 points flown with penalties of every kind, crew 99
# withdrawn first so that its number is free; each run renumbers crew 50 to
# 99 on a fresh copy (the copy alone is timed too), which moves its row, its
# 37 passage rows and its judges' entries.
# Usage: bench/crews/renumber.sh BUILD_DIR
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
cli=$(cd "$build/bin" && pwd)/rallydesk-cli
"$build/bench-bin/make_scoring_bench" "$work" >/dev/null
"$cli" crews "$work/Bench" set "Crew 99" "" --route RED --start 0 --force >/dev/null 2>&1
echo "copy the competition:"
"$here/../median.sh" 11 sh -c "rm -rf '$work/run' && cp -r '$work/Bench' '$work/run'"
echo "copy and renumber crew 50 to 99:"
"$here/../median.sh" 11 sh -c "rm -rf '$work/run' && cp -r '$work/Bench' '$work/run' && '$cli' crews '$work/run' set 'Crew 50' '' --route RED --start 99"
rm -rf "$work"
