#!/usr/bin/env bash
# Takes the README's pictures of every window into docs/: builds the test-only
# screenshot driver (tests/screenshot_driver.cpp), which opens the real
# windows with the built lesson under its own Xvfb and saves each as PNG.
#   scripts/screenshots.sh [BUILD_FOLDER]     default: build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scripts/install-deps.sh --tests
cmake -S . -B "$build" -G Ninja -DLESSON_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target screenshot-driver
source scripts/xvfb.sh
work=$(mktemp -d)
cleanup() {
    Stop_Xvfb
    rm -rf "$work"
}
trap cleanup EXIT
Start_Xvfb "$work"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
    timeout 120 "$build/tests/screenshot-driver" docs "$work/Документи/Електронен урок/OHM8"
