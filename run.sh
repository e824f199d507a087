#!/usr/bin/env bash
# Builds the lesson player (Release) and starts it in its lesson folder.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session or under xvfb-run." >&2
    exit 1
fi
scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLESSON_BUILD_TESTS=OFF -DLESSON_BUILD_BENCH=OFF >/dev/null
cmake --build build-release
folder="$PWD/build-release/lesson-folder"
mkdir -p "$folder"
cd "$folder"
# A newcomer gets the lesson's default configuration, every activity open.
if ! ls ./*.VFG >/dev/null 2>&1; then
    ../tools/lesson-setup default
fi
echo "Lesson folder: $folder"
exec ../lesson-player
