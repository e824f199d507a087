#!/usr/bin/env bash
# The player listened to with the Orca screen reader: its own Xvfb with a
# window manager, its own D-Bus session, speech-dispatcher with a silent
# output, and Orca's debug log, which holds every utterance (orca_check.py).
#   test_orca.sh PLAYER SETUP_TOOL
# Exit status 77 (a skipped test) only when this machine lacks what Orca
# needs (scripts/install-deps.sh --tests installs it) or Orca does not start.
set -euo pipefail
player=$1
setup=$2
here=$(cd "$(dirname "$0")" && pwd)
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xprop >/dev/null || missing+=(x11-utils)
command -v dbus-run-session >/dev/null || missing+=(dbus)
command -v openbox >/dev/null || missing+=(openbox)
command -v orca >/dev/null || missing+=(orca)
command -v speech-dispatcher >/dev/null || missing+=(speech-dispatcher)
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
/usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null || missing+=(python3-pyatspi python3-speechd)
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: the Orca check needs ${missing[*]} (scripts/install-deps.sh --tests installs them)"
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
# Short times: the first point is read in about ten seconds, the first task
# has 12 s with its hint after 3 s, the second 12 s.
(cd "$work/lesson" && "$setup" default >/dev/null && "$setup" show OHM8.VFG |
    sed -E -e 's/^( +1 +)[0-9]+( +)[0-9]+( +)[0-9]+ *$/\1 0\2 12\3 3/' \
           -e 's/^( +2 +)[0-9]+( +)[0-9]+( +)[0-9]+ *$/\1 0\2 12\3 6/' \
           -e '/^\[четене\]/,$ s/^( +1 +)[0-9]+ *$/\1 1/' >settings.txt &&
    "$setup" write settings.txt OHM8.VFG >/dev/null)
Start_Xvfb "$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY LANGUAGE
# Orca's own words ("Screen reader on.", "tab") in one language whatever the
# machine's; the lesson's words are the lesson's.
export LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR="$work/runtime" HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules"
# Speech-dispatcher reads the user's configuration: one module, which says
# nothing. Orca logs what it says all the same.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "silent" "sd_generic" "silent.conf"
DefaultModule silent
CONF
echo 'GenericExecuteSynth "true"' >"$XDG_CONFIG_HOME/speech-dispatcher/modules/silent.conf"
status=0
timeout 150 dbus-run-session -- /usr/bin/python3 "$here/orca_check.py" "$player" "$work/lesson" "$work" \
    >"$work/check.log" 2>&1 || status=$?
grep -v 'dbus-daemon\|SpiRegistry\|X connection to' "$work/check.log" || true
[ "$status" -eq 124 ] && echo "the Orca check did not finish in 150 s"
# LESSON_ORCA_LOG=FILE keeps Orca's whole debug log.
[ -n "${LESSON_ORCA_LOG:-}" ] && cp "$work/orca.log" "$LESSON_ORCA_LOG" 2>/dev/null
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    echo "What Orca said:"
    grep -o "SPEECH OUTPUT: .*" "$work/orca.log" | cut -c1-200 || true
fi
exit "$status"
