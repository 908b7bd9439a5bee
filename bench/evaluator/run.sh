#!/bin/sh
# Usage: run.sh BIN_DIR DATA_DIR
set -eu
bin=$1
data=$2
mkdir -p "$data"
[ -f "$data/files.txt" ] || "$bin/gateeval_bench_data" "$data"
[ -f "$data/huge.igc" ] || "$bin/gateeval_bench_data" "$data" --huge
cd "$data"
export QT_QPA_PLATFORM=offscreen
echo "99 files x 7200 fixes:"
/usr/bin/time -v "$bin/gateeval" --files files.txt 2,R,GPS_OUTR.TXT,GPS_INR.TXT 2>&1 | grep -E 'Elapsed|Maximum resident'
echo "1 GiB file of one line:"
/usr/bin/time -v "$bin/gateeval" --files huge.txt 2,R,GPS_OUTR.TXT,GPS_INH.TXT 2>&1 | grep -E 'Elapsed|Maximum resident'
