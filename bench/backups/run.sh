#!/bin/sh
# A backup and a restore of the largest competition (99 crews, four routes).
# Usage: bench/backups/run.sh BUILD_DIR
set -e
build=${1:-build}
work=$(mktemp -d)
"$build/bench-bin/store_bench" prepare "$work" >/dev/null
"$build/bench-bin/backup_bench" "$work" 21
rm -rf "$work"
