#!/bin/sh
# Usage: run.sh BUILD_DIR DATA_DIR
set -eu
build=$(cd "$1" && pwd)
data=$2
mkdir -p "$data"
[ -f "$data/files.txt" ] || "$build/bench-bin/gateeval_bench_data" "$data"
[ -f "$data/huge.igc" ] || "$build/bench-bin/gateeval_bench_data" "$data" --huge
median=$(cd "$(dirname "$0")/.." && pwd)/median.sh
cd "$data"
export QT_QPA_PLATFORM=offscreen
echo "99 files x 7200 fixes:"
"$median" 5 "$build/bin/gateeval" --files files.txt 2,R,GPS_OUTR.TXT,GPS_INR.TXT
echo "the same files counted by grep (the yardstick: reading them at all):"
# Into a file: GNU grep stops at the first match when it writes to /dev/null.
"$median" 5 sh -c "grep -c '^B' \$(cat files.txt) >grep_counts.txt"
echo "1 GiB file of one line:"
"$median" 3 "$build/bin/gateeval" --files huge.txt 2,R,GPS_OUTR.TXT,GPS_INH.TXT
