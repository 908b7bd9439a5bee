#!/usr/bin/env bash
# Sets up, builds and starts RallyDesk on the bundled example competition.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# A fresh settings file makes the first start open DATA_RallyDesk/Example.
exec ./build/bin/rallydesk "$@"
