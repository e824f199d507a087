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
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
# 96 DPI, the design's 15 twips to a pixel.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
    timeout 120 "$build/tests/screenshot-driver" docs "$work/Документи/Електронен урок/OHM8"
