#!/usr/bin/env bash
# Builds the Debian package lesson-player_VERSION_ARCH.deb (Release, without
# tests) in build-deb/ and prints its path. Install it with
#   sudo apt install ./build-deb/lesson-player_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DLESSON_BUILD_TESTS=OFF -DLESSON_BUILD_BENCH=OFF >/dev/null
cmake --build build-deb --target deb
ls "$PWD"/build-deb/lesson-player_*.deb
