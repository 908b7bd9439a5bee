#!/bin/sh
# Importing large files through rallydesk-cli, each until the files are
# stored: course files of 1,000 and 10,000 rows, and 3,000 crews.
# Usage: bench/import/run.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cli="$build/bin/rallydesk-cli"

# A course file: the four routes in turn, two take-offs and an SP, then
# turning points on legs 1..20 and an FP.
course() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++) {
      route = i % 4 + 1; k = int(i / 4)
      lat = 49.5 + (k % 400) * 0.001; lon = 15.0 + (k % 300) * 0.001
      if (k < 2) printf "%d,0,1,T/O,%.6f,%.6f,\n", route, lat, lon
      else if (k == 2) printf "%d,0,2,SP,%.6f,%.6f,0,500,3000,\n", route, lat, lon
      else printf "%d,%d,4,TP%d,%.6f,%.6f,0,500,3000,\n", route, (k - 3) % 20 + 1, k % 100, lat, lon
    }
    for (route = 1; route <= 4; route++) printf "%d,20,5,FP,49.9,15.3,\n", route
  }'
}
course 1000 > "$work/course1000.txt"
course 10000 > "$work/course10000.txt"
awk 'BEGIN { print "Jmeno;AK;Typ;Imatr;PVR"; for (i = 1; i <= 3000; i++) printf "Crew %d;Club %d;C-152;OK-%04d;%d\n", i, i % 40, i, 80 + i % 60 }' > "$work/crews.csv"

fresh() {
  rm -rf "$work/c"; mkdir "$work/c"
  "$cli" new "$work/c" Bench >/dev/null 2>&1
}

time_of() {
  label=$1; shift
  i=0; : > "$work/times"
  while [ $i -lt "$runs" ]; do
    fresh
    /usr/bin/time -f "%e" -a -o "$work/times" "$@" >/dev/null 2>&1 || true
    i=$((i + 1))
  done
  grep -E '^[0-9.]+$' "$work/times" | sort -n | awk -v label="$label" '{ t[NR] = $1 } END { printf "%-34s median %.3f s over %d runs\n", label, t[int((NR + 1) / 2)], NR }'
}

time_of "import 1,000 course rows" "$cli" import-course "$work/c/Bench" "$work/course1000.txt" --route RED
time_of "import 10,000 course rows" "$cli" import-course "$work/c/Bench" "$work/course10000.txt" --route RED
time_of "import 3,000 crews" "$cli" table-import "$work/c/Bench" cdsJm "$work/crews.csv"
