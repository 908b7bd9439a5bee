#!/bin/sh
# Scoring a route of 99 crews x 37 points (both route files saved) and its
# 99 debriefing forms to PDF, as whole processes.
# Usage: bench/scoring/run.sh BUILD_DIR
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
"$build/bench-bin/make_scoring_bench" "$work"
echo "score RED:"
"$here/../median.sh" 11 "$build/bin/rallydesk-cli" score "$work/Bench" RED
echo "99 debriefing forms to PDF:"
"$here/../median.sh" 5 "$build/bin/rallydesk-cli" report debriefing "$work/Bench" RED --pdf "$work/forms.pdf"
rm -rf "$work"
