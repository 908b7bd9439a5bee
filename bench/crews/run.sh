#!/bin/sh
# Medians of rallydesk-cli over 99 crews with ten shared aircraft on a
# 37-row route, each until its files are stored: the timetable (legs up to
# date), 99 real-time flight plans to PDF, and the automatic starting list.
# Usage: bench/crews/run.sh BUILD_DIR
set -e
build=${1:-build}
here=$(dirname "$0")
work=$(mktemp -d)
cli="$build/bin/rallydesk-cli"
"$build/bench-bin/crews_bench" make "$work"
echo "timetable:"
"$here/../median.sh" 11 "$cli" timetable "$work/Bench/" RED
echo "99 real-time flight plans to PDF:"
"$here/../median.sh" 5 "$cli" report flightplan-real "$work/Bench/" RED --leg-times --pdf "$work/plans.pdf"
echo "automatic starting list:"
"$here/../median.sh" 11 "$cli" startlist "$work/Bench/" RED --auto
rm -rf "$work"
