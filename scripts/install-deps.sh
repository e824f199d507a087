#!/usr/bin/env bash
# Installs the Debian packages the build needs, once; does nothing when they
# are all present. Uses sudo when not run as root.
set -euo pipefail
packages=(qt6-base-dev qt6-svg-dev qt6-translations-l10n fonts-liberation cmake ninja-build g++)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
