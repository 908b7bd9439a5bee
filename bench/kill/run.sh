#!/usr/bin/env bash
# Kills rallydesk-cli at random moments of its work (kill -9) and checks what
# it left: the competition opens, every table file is old or new as a whole,
# an import is absent or complete, the change flags never say "up to date"
# for data that changed, a reader ("check") finishes a cut-short save but
# leaves temporary files alone, and the next writer clears them.
# Usage: bench/kill/run.sh BUILD_DIR [RUNS_PER_COMMAND]
set -u
build=$(cd "${1:-build}" && pwd)
runs=${2:-50}
cli="$build/bin/rallydesk-cli"
course_file=$(cd "$(dirname "$0")/../.." && pwd)/examples/course.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cli" new "$work" Base >/dev/null 2>&1
awk 'BEGIN { print "Jmeno;AK;Typ;Imatr;PVR"; for (i = 1; i <= 3000; i++) printf "Crew %d;Club %d;C-152;OK-%04d;%d\n", i, i % 40, i, 80 + i % 60 }' > "$work/crews.csv"
# A course of 2,000 rows besides the real one, so that the import takes a while.
{ cat "$course_file"; awk 'BEGIN { for (i = 0; i < 2000; i++) printf "%d,%d,4,TP%d,49.%06d,15.%06d,\n", i % 3 + 2, i % 20 + 1, i % 100, i, i }'; } > "$work/course.txt"

setting() { "$cli" settings "$1" | grep "^$2=" | cut -d= -f2; }
rows() { "$cli" table-show "$1" "$2" | tail -n +2 | wc -l; }

# The base for the settings case: a computed RED course, so the KML is redrawn.
cp -r "$work/Base" "$work/WithCourse"
"$cli" import-course "$work/WithCourse" "$course_file" --route RED >/dev/null 2>&1
course_rows=$(rows "$work/WithCourse" cdsTrat)
# What a complete import gives.
cp -r "$work/Base" "$work/Imported"
"$cli" import-course "$work/Imported" "$work/course.txt" --route RED >/dev/null 2>&1
imported_rows=$(rows "$work/Imported" cdsTrat)

declare -A seen
check() { # case dir -> outcome word, or "FAULT: ..."
  local kind=$1 dir=$2
  if ! "$cli" check "$dir" >/dev/null 2>&1; then echo "FAULT: does not open"; return; fi
  if [ -e "$dir/7Save.journal" ]; then echo "FAULT: a reader left the save unfinished"; return; fi
  # A writer that changes nothing: its opening clears what killed writers left.
  "$cli" crews "$dir" delete "No such crew" "NONE" >/dev/null 2>&1
  if find "$dir" -name '*.rdtmp-*' | grep -q .; then echo "FAULT: leftovers after a writer's opening"; return; fi
  case $kind in
    import-course)
      local n; n=$(rows "$dir" cdsTrat)
      if [ "$n" -eq 0 ]; then echo absent; return; fi
      if [ "$n" -ne "$imported_rows" ]; then echo "FAULT: $n course rows"; return; fi
      for r in 2 3 4; do [ "$(setting "$dir" GZmTr$r)" = 1 ] || { echo "FAULT: GZmTr$r clear"; return; }; done
      if [ "$(setting "$dir" GZmTr1)" = 0 ] && ! "$cli" course "$dir" RED | awk 'NR > 1 && $6 > 0 { found = 1 } END { exit !found }'; then
        echo "FAULT: RED marked computed without legs"; return
      fi
      echo complete ;;
    table-import)
      local n; n=$(rows "$dir" cdsJm)
      if [ "$n" -eq 0 ]; then echo absent; return; fi
      [ "$n" -eq 3000 ] || { echo "FAULT: $n crews"; return; }
      for r in 1 2 3 4; do
        [ "$(setting "$dir" GZmVitr$r)" = 1 ] && [ "$(setting "$dir" GZmCasy$r)" = 1 ] || { echo "FAULT: flags of route $r clear"; return; }
      done
      echo complete ;;
    settings)
      case $(setting "$dir" GSirBrLet) in
        1.00) echo old ;;
        3.00) echo new ;;
        *) echo "FAULT: GSirBrLet $(setting "$dir" GSirBrLet)" ;;
      esac
      [ "$(rows "$dir" cdsTrat)" -eq "$course_rows" ] || echo "FAULT: course rows lost" ;;
  esac
}

run_case() { # kind base maxdelay-ms command...
  local kind=$1 base=$2 max=$3; shift 3
  local i outcome
  for ((i = 0; i < runs; i++)); do
    rm -rf "$work/t"; cp -r "$work/$base" "$work/t"
    local args=("${@//@DIR@/$work/t}")
    "$cli" "${args[@]}" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % max)))"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    outcome=$(check "$kind" "$work/t")
    seen["$kind $outcome"]=$((${seen["$kind $outcome"]:-0} + 1))
  done
}

run_case import-course Base 350 import-course @DIR@ "$work/course.txt" --route RED
run_case table-import Base 150 table-import @DIR@ cdsJm "$work/crews.csv"
run_case settings WithCourse 120 settings @DIR@ set GSirBrLet 3.00

faults=0
for key in "${!seen[@]}"; do
  printf '%-60s %d\n' "$key" "${seen[$key]}"
  case $key in *FAULT*) faults=$((faults + ${seen[$key]})) ;; esac
done | sort
for key in "${!seen[@]}"; do case $key in *FAULT*) exit 1 ;; esac; done
exit 0
