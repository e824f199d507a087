#!/usr/bin/env bash
# Installs the Debian packages the build needs, once; does nothing when they
# are all present. Uses sudo when not run as root.
#   scripts/install-deps.sh              what run.sh and test.sh need to build
#   scripts/install-deps.sh --headless   also Xvfb, to run the lesson without a screen
#   scripts/install-deps.sh --tests      also what the tests need: Xvfb and D-Bus for
#                                        the screen-reader tests and the screenshots,
#                                        Orca, speech-dispatcher and openbox for the
#                                        one that listens, lintian for the package test
#   scripts/install-deps.sh --all        everything above, once (as root, for a user
#                                        without sudo)
set -euo pipefail
# fonts-liberation holds the lesson's design fonts (Times New Roman and Arial
# metrics), but it has no proportional sans-serif of its own name: with it
# alone, the menus' sans-serif resolves to Liberation Mono. DejaVu Sans is
# Debian's usual sans-serif and has the Cyrillic letters.
packages=(qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation fonts-dejavu-core cmake ninja-build g++)
headless=(xvfb xauth)
# The screen-reader tests: AT-SPI for the accessibility tree; Orca with
# speech-dispatcher and a window manager to hear the lesson as a student does.
tests=(xvfb xauth x11-utils dbus at-spi2-core python3-pyatspi orca speech-dispatcher python3-speechd openbox lintian)
case "${1:-}" in
    --headless) packages+=("${headless[@]}") ;;
    --tests) packages+=("${tests[@]}") ;;
    --all) packages+=("${tests[@]}") ;;
    "") ;;
    *) echo "usage: scripts/install-deps.sh [--headless | --tests | --all]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root_hint="run this once as root:  su -c '$(cd "$(dirname "$0")" && pwd)/install-deps.sh --all'"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "sudo is not installed: $as_root_hint" >&2
        exit 1
    fi
    # sudo drops the caller's environment, so the variable goes through env.
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
if ! "${apt_get[@]}" update || ! "${apt_get[@]}" install -y "${missing[@]}"; then
    echo "Installing failed. Without sudo rights, $as_root_hint" >&2
    exit 1
fi
