#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a temporary root
# and checks what a user of the installed package meets: the programs answer
# --help and --version without a display, and the player started as the menu
# entry starts it comes up, creates its lesson folder with the default
# configuration, and ends cleanly.
#   test_package.sh BUILD_DIR CPACK
set -euo pipefail
build=$1
cpack=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-liberation fonts-dejavu-core; do
    grep -q "\b$p\b" <<<"$depends" || fail "Depends lacks $p: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/lesson-player usr/bin/lesson-setup usr/bin/lesson-pack \
         usr/share/applications/lesson-player.desktop \
         usr/share/icons/hicolor/scalable/apps/lesson-player.svg \
         usr/share/man/man1/lesson-player.1.gz usr/share/man/man1/lesson-setup.1.gz usr/share/man/man1/lesson-pack.1.gz \
         usr/share/doc/lesson-player/copyright usr/share/doc/lesson-player/changelog.gz; do
    [ -f "$root/$f" ] || fail "the package lacks /$f"
done
desktop="$root/usr/share/applications/lesson-player.desktop"
grep -qx 'Name=Електронен урок' "$desktop" || fail "menu entry name"
grep -qx 'Categories=Education;Qt;' "$desktop" || fail "menu entry category"

# No display at all: --help and --version must not need one.
for program in lesson-player lesson-setup lesson-pack; do
    for option in --help --version; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" "$option") \
            || fail "$program $option exits with $?"
        case $option in
            --help) grep -q '^Употреба: '"$program" <<<"$out" || fail "$program --help: $out" ;;
            --version) [ "$out" = "$program (Електронен урок) $(dpkg-deb -f "$deb" Version)" ] || fail "$program --version: $out" ;;
        esac
    done
done

# Started with no display at all, the player says so in one line and ends.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/lesson-player" 2>&1) && code=0 || code=$?
[ "$code" -eq 1 ] || fail "lesson-player without a display exits with $code: $out"
[ "$out" = "lesson-player: няма екран (DISPLAY не е зададена): стартирайте урока от работния плот, а без екран с „xvfb-run -a lesson-player“" ] \
    || fail "lesson-player without a display: $out"

# The menu entry's command, with the installed program, for a new user.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
read -r -a command <<<"$exec_line"
home="$work/home"
mkdir -p "$home" "$work/runtime"; chmod 700 "$work/runtime"
(cd "$home" && env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    LESSON_PLAYER_QUIT_AFTER_PAINT=1 timeout 60 "$root/usr/bin/${command[0]}" "${command[@]:1}") \
    || fail "the installed player started from its menu entry exits with $?"
config=$(ls "$home"/Documents/"Електронен урок"/*/*.VFG 2>/dev/null) || fail "no lesson folder with a configuration in $home/Documents"
[ "$(stat -c %s "$config")" -eq 600 ] || fail "$config is not 600 bytes"
# Debian's own check of the package, where it is installed: no error, no
# warning (a Debug build is not optimised, so its missing fortified functions
# are only an information).
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
        || { cat "$work/lintian.log" >&2; fail "lintian"; }
else
    echo "lintian is not installed: the package's Debian check is left out"
fi
echo "ok: $deb"
