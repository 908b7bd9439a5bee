#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, then configures
# and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev
          libgtest-dev libsqlite3-dev libquazip1-qt6-dev libxml2-utils fonts-dejavu-core xvfb xauth)
source scripts/install_missing.sh
install_missing "${packages[@]}"

# A compiler cache, where the machine has one, makes a fresh clone build fast.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}"
cmake --build build -j"$(nproc)"
