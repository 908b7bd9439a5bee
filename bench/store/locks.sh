#!/usr/bin/env bash
# One writer at a time, readers beside it, as whole processes.
#  1. What the locks add to a command: paired runs of "check" (a reader) and
#     of a writer that changes nothing, against a baseline rallydesk-cli
#     without locks when one is given (BASELINE_CLI).
#  2. Two writers at once (penalties and landing on two crews, each with
#     --wait), and a writer beside a reader loop: every round both entries
#     are there, no reader ever fails or sees half a save, nothing is left.
# Usage: bench/store/locks.sh BUILD_DIR [ROUNDS] [BASELINE_CLI]
set -u
build=$(cd "${1:-build}" && pwd)
rounds=${2:-100}
baseline=${3:-}
cli="$build/bin/rallydesk-cli"
example="$build/DATA_RallyDesk/Example"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -f "$example/7GR.dat" ] || { echo "build the example competition first (target example_competition)"; exit 2; }

now_ms() { date +%s%3N; }
# Median wall time in ms of RUNS runs of a command, interleaved with a second one.
paired() { # runs label-a label-b -- cmd-a... -- cmd-b...
  local runs=$1; shift
  local a=() b=() in=a
  for arg in "$@"; do
    if [ "$arg" = "--" ]; then [ ${#a[@]} -gt 0 ] && in=b; continue; fi
    if [ $in = a ]; then a+=("$arg"); else b+=("$arg"); fi
  done
  local ta=() tb=() t0 i
  for ((i = 0; i < runs; i++)); do
    t0=$(now_ms); "${a[@]}" >/dev/null 2>&1; ta+=($(($(now_ms) - t0)))
    t0=$(now_ms); "${b[@]}" >/dev/null 2>&1; tb+=($(($(now_ms) - t0)))
  done
  local ma mb
  ma=$(printf '%s\n' "${ta[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  mb=$(printf '%s\n' "${tb[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  echo "$ma $mb"
}

echo "== lock cost"
"$build/bench-bin/store_bench" locks "$work" 2>/dev/null || true
if [ -n "$baseline" ]; then
  cp -r "$example" "$work/paired"
  read -r new old < <(paired 41 -- "$cli" check "$work/paired" -- "$baseline" check "$work/paired")
  echo "check: median ${new} ms with locks, ${old} ms without (difference $((new - old)) ms)"
  cp -r "$example" "$work/paired-old"
  read -r new old < <(paired 41 -- "$cli" penalties "$work/paired" RED 4 --observation 10,0,0 \
                           -- "$baseline" penalties "$work/paired-old" RED 4 --observation 10,0,0)
  echo "penalties (a writer): median ${new} ms with locks and save counter, ${old} ms without (difference $((new - old)) ms)"
fi

echo "== two writers at once, $rounds rounds"
lost=0 half=0 left=0 failed=0
for ((i = 0; i < rounds; i++)); do
  rm -rf "$work/t"; cp -r "$example" "$work/t"
  obs=$((i % 9 * 10 + 10))
  "$cli" --wait 30 penalties "$work/t" RED 4 --observation "$obs,0,0" >/dev/null 2>"$work/p.err" & p=$!
  "$cli" --wait 30 landing "$work/t" RED 6 D >/dev/null 2>"$work/l.err" & l=$!
  wait $p || failed=$((failed + 1))
  wait $l || failed=$((failed + 1))
  detail=$("$cli" table-show "$work/t" cdsE1)
  # The crew rows hold the judges' entries: both must be there.
  echo "$detail" | awk -F';' -v obs="$obs" 'NR == 1 { for (f = 1; f <= NF; f++) col[$f] = f; next }
       $col["PorSt"] == 4 && $col["TrbFotoCP"] == obs { p = 1 }
       $col["PorSt"] == 6 && $col["AreaLetter1"] == "D" { l = 1 }
       END { exit !(p && l) }' || lost=$((lost + 1))
  "$cli" check "$work/t" >/dev/null 2>&1 || half=$((half + 1))
  [ -e "$work/t/7Save.journal" ] && half=$((half + 1))
  find "$work/t" -name '*.rdtmp-*' | grep -q . && left=$((left + 1))
done
echo "failed commands $failed, lost entries $lost, half saves $half, leftovers $left"

echo "== a writer beside a reader loop, $rounds rounds"
rm -rf "$work/t"; cp -r "$example" "$work/t"
reader_fail=0 writer_fail=0 lost=0
( while [ ! -e "$work/stop" ]; do "$cli" check "$work/t" >/dev/null 2>>"$work/r.err" || echo x >>"$work/r.fail"; done ) &
reader=$!
for ((i = 0; i < rounds; i++)); do
  obs=$((i % 9 * 10 + 10))
  "$cli" --wait 30 penalties "$work/t" RED 4 --observation "$obs,0,0" >/dev/null 2>>"$work/w.err" || writer_fail=$((writer_fail + 1))
  "$cli" table-show "$work/t" cdsE1 | awk -F';' -v obs="$obs" 'NR == 1 { for (f = 1; f <= NF; f++) col[$f] = f; next }
       $col["PorSt"] == 4 && $col["TrbFotoCP"] == obs { p = 1 } END { exit !p }' || lost=$((lost + 1))
done
touch "$work/stop"; wait $reader
[ -f "$work/r.fail" ] && reader_fail=$(wc -l < "$work/r.fail")
left=$(find "$work/t" -name '*.rdtmp-*' | wc -l)
echo "writer failures $writer_fail, reader failures $reader_fail, lost entries $lost, leftovers $left"
[ -s "$work/r.err" ] && { echo "reader said:"; sort -u "$work/r.err" | head -5; }
[ -s "$work/w.err" ] && { echo "writer said:"; sort -u "$work/w.err" | head -5; }
exit 0
