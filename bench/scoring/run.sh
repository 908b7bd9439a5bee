#!/bin/sh
# Scoring a route of 99 crews x 37 points (both route files saved) and its
# 99 debriefing forms to PDF, as whole processes.
# Usage: bench/scoring/run.sh BUILD_DIR
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
"$build/bench-bin/make_scoring_bench" "$work"
# Each run scores a fresh copy, so both route files are written every time;
# the copy alone is timed too.
cli=$(cd "$build/bin" && pwd)/rallydesk-cli
echo "copy the competition:"
"$here/../median.sh" 11 sh -c "rm -rf '$work/run' && cp -r '$work/Bench' '$work/run'"
echo "copy and score RED:"
"$here/../median.sh" 11 sh -c "rm -rf '$work/run' && cp -r '$work/Bench' '$work/run' && '$cli' score '$work/run' RED"
echo "99 debriefing forms to PDF:"
"$here/../median.sh" 5 "$build/bin/rallydesk-cli" report debriefing "$work/Bench" RED --pdf "$work/forms.pdf"
rm -rf "$work"
