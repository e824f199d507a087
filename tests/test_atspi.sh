#!/usr/bin/env bash
# The player as a screen reader sees it: starts it under its own Xvfb and
# D-Bus session with Qt's accessibility bridge on, and reads it through
# AT-SPI (atspi_check.py).
#   test_atspi.sh PLAYER SETUP_TOOL
# Exit status 77 (a skipped test) only when this machine lacks what the check
# needs (scripts/install-deps.sh --tests installs it).
set -euo pipefail
player=$1
setup=$2
here=$(cd "$(dirname "$0")" && pwd)
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xprop >/dev/null || missing+=(x11-utils)
command -v dbus-run-session >/dev/null || missing+=(dbus)
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: the AT-SPI check needs ${missing[*]} (scripts/install-deps.sh --tests installs them)"
    exit 77
fi
source "$here/../scripts/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    Stop_Xvfb
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/lesson"
(cd "$work/lesson" && "$setup" default >/dev/null)
Start_Xvfb "$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The session bus starts the accessibility bus and its registry on demand.
Run_Check() {
    status=0
    timeout 90 dbus-run-session -- /usr/bin/python3 "$here/atspi_check.py" "$player" "$work/lesson" \
        >"$work/check.log" 2>&1 || status=$?
}
Run_Check
# A player the X server refused (seen once on a loaded machine) says nothing
# about accessibility: try once more on a fresh server.
if [ "$status" -ne 0 ] && grep -q 'could not connect to display' "$work/check.log"; then
    echo "the X server refused the player; trying once more on a fresh server"
    Stop_Xvfb
    Start_Xvfb "$work"
    Run_Check
fi
# The buses' own chatter is left out.
grep -v 'dbus-daemon\|SpiRegistry\|X connection to' "$work/check.log" || true
[ "$status" -eq 124 ] && echo "the AT-SPI check did not finish in 90 s"
exit "$status"
