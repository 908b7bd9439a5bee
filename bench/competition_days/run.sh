#!/bin/sh
# Random sequences of the competition day's edits (renumber, swap, withdraw,
# add, delete, rename, loggers read again, judges' entries, wind, a moved
# point, a save cut short, reopening), each step's route results checked
# against a competition rebuilt from the same inputs with the real
# evaluator. Prints every sequence's first difference, then the number of
# steps and sequences that ran without one, and the wall time.
# Usage: bench/competition_days/run.sh BUILD_DIR [SEQUENCES] [SEED] [STEPS]
set -eu
build=$(cd "${1:-build}" && pwd)
sequences=${2:-50}
seed=${3:-1}
steps=${4:-12}
export QT_QPA_PLATFORM=offscreen
# Every step saves with fsync: a memory file system keeps the run short.
[ -d /dev/shm ] && [ -z "${TMPDIR:-}" ] && export TMPDIR=/dev/shm
start=$(date +%s)
status=0
"$build/bench-bin/competition_days_bench" "$build/bin" "$sequences" "$seed" "$steps" || status=$?
echo "wall time: $(( $(date +%s) - start )) s"
exit $status
