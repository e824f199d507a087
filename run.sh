#!/usr/bin/env bash
# Builds the lesson player (Release) and starts it in its lesson folder.
#   ./run.sh              on a desktop (X, or XWayland in a Wayland session)
#   ./run.sh --headless   without a screen: installs Xvfb and runs it there
set -euo pipefail
cd "$(dirname "$0")"
headless=
case "${1:-}" in
    --headless) headless=--headless ;;
    "") ;;
    *) echo "usage: ./run.sh [--headless]" >&2; exit 2 ;;
esac
# Qt's per-user runtime folder, in the build folder when the session has none
# (a console, Xvfb): no warning at every start, nothing left in /tmp.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$PWD/build-release/runtime"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
fi
if [ -z "${DISPLAY:-}" ]; then
    if [ -n "$headless" ]; then
        scripts/install-deps.sh --headless
        # xvfb-run's own temporary folder for the X authority stays behind in
        # /tmp when the run is stopped; the build folder keeps the file instead.
        mkdir -p build-release
        exec xvfb-run -a -f "$PWD/build-release/Xauthority" "$0" --headless
    fi
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        # The player runs on X (Debian's Qt brings the X plugin with
        # libqt6gui6; the Wayland plugin is a separate, untested package).
        echo "run.sh: the lesson runs on X; this Wayland session has no XWayland (DISPLAY is unset). Log in to an X session (\"GNOME on Xorg\") or enable XWayland." >&2
    else
        echo "run.sh: no display (DISPLAY is unset); start it from a desktop session, or run ./run.sh --headless to run it under Xvfb." >&2
    fi
    exit 1
fi
scripts/install-deps.sh $headless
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
