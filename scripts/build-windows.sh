#!/usr/bin/env bash
# The lesson player for 64-bit Windows, cross-built on Debian with MinGW-w64.
#
# Today this script prepares Qt for Windows: Qt's Core, Gui, Widgets and Test
# built from Debian's own qt6-base source package, once, into a cache folder
# outside the repository. Building the programs themselves for Windows is not
# done yet (see README, "Build options").
#
#   scripts/build-windows.sh               install the tools, build Qt once (25+ minutes
#                                          on 2 cores the first time), print its folder
#   scripts/build-windows.sh --qt-source   only fetch and unpack Qt's source into the cache
#
# Environment:
#   LESSON_WINDOWS_CACHE   the cache folder (default ~/.cache/lesson-player/qt-windows)
#   LESSON_QT_WINDOWS      a Qt for Windows installed already (its prefix, holding
#                          bin/qt-cmake): used as it is, nothing is built
#   LESSON_JOBS            parallel build jobs (default: the number of processors)
#
# Nothing is downloaded from outside Debian's archive: the source comes through
# apt from the archive that serves the installed qt6-base-dev, at its exact
# version, so that Debian's own Qt tools (moc, rcc, uic) match the libraries.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cache="${LESSON_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lesson-player/qt-windows}"
jobs="${LESSON_JOBS:-$(nproc)}"
toolchain="$repo/packaging/windows/mingw-toolchain.cmake"

mode=all
case "${1:-}" in
    --qt-source) mode=source ;;
    "") ;;
    *) echo "usage: scripts/build-windows.sh [--qt-source]" >&2; exit 2 ;;
esac

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Debian's MinGW-w64 compilers (the posix flavour: std::thread and std::mutex
# need it), Wine to run the Windows programs, NSIS for the installer, and
# Debian's Qt tools for the host side of the cross build.
install_tools() {
    local packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine64 nsis
                    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n dpkg-dev xz-utils cmake ninja-build)
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing ${missing[*]}"
        as_root apt-get install -y -q "${missing[@]}"
    fi
}

qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev
}

# Fetches qt6-base's source at the installed version into $cache/source. apt
# serves sources only with a deb-src entry; one is added for the archive and
# suites the installed qt6-base-dev came from, and removed again afterwards,
# also when the fetch fails.
fetch_source() {
    local version entry list uri suites components keyring
    version="$(qt_version)"
    if [ -f "$cache/source/.version" ] && [ "$(cat "$cache/source/.version")" = "$version" ]; then
        return
    fi
    # "500 http://deb.debian.org/debian bookworm/main amd64 Packages" lines
    # under the installed version in apt's policy.
    list="$(apt-cache policy qt6-base-dev | awk -v v="$version" '
        substr($0, 6, 1) != " " && (substr($0, 1, 5) == " *** " || substr($0, 1, 5) == "     ") {
            inside = (($1 == "***") ? $2 : $1) == v; next }
        inside && $2 ~ /^https?:/ { print $2, $3 }')"
    if [ -z "$list" ]; then
        echo "build-windows: no archive in apt's sources serves qt6-base-dev $version" >&2
        exit 1
    fi
    uri="$(echo "$list" | awk 'NR == 1 { print $1 }')"
    suites="$(echo "$list" | awk -v u="$uri" '$1 == u { split($2, s, "/"); print s[1] }' | sort -u | tr '\n' ' ')"
    components="$(echo "$list" | awk -v u="$uri" '$1 == u { split($2, s, "/"); print s[2] }' | sort -u | tr '\n' ' ')"
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    entry=/etc/apt/sources.list.d/lesson-player-qt-source.sources
    {
        echo "Types: deb-src"
        echo "URIs: $uri"
        echo "Suites: $suites"
        echo "Components: $components"
        [ -f "$keyring" ] && echo "Signed-By: $keyring"
    } | as_root tee "$entry" >/dev/null
    trap 'as_root rm -f "'"$entry"'"; as_root apt-get update -q >/dev/null || true' EXIT
    as_root apt-get update -q >/dev/null
    rm -rf "$cache/source" && mkdir -p "$cache/source"
    (cd "$cache/source" && apt-get source -q "qt6-base=$version")
    as_root rm -f "$entry"
    as_root apt-get update -q >/dev/null
    trap - EXIT
    echo "$version" > "$cache/source/.version"
}

# What Qt is configured with: Core, Gui, Widgets and Test, no OpenGL, D-Bus,
# ICU, network or SQL. The Windows platform plugin needs direct2d left on;
# tablet events need wintab.h, which Debian's cleaned source does not carry.
qt_configure_options() {
    echo -xplatform win32-g++ -qt-host-path /usr -release -shared -nomake examples -nomake tests \
        -no-opengl -no-dbus -no-icu -no-pkg-config -no-zstd -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg \
        -no-freetype -qt-harfbuzz -no-feature-network -no-feature-sql -no-feature-printsupport \
        -no-feature-concurrent -no-feature-vulkan -no-feature-tabletevent
}

# Builds and installs Qt into $cache/install, unless the install there was
# made from the same version with the same options. The build folder goes
# once the install is complete; the stamp is written last, so that a build
# that stopped half way is done again.
build_qt() {
    local stamp want src
    stamp="$cache/install/.lesson-qt"
    want="$(qt_version) $(qt_configure_options)"
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
        return
    fi
    fetch_source
    src="$(find "$cache/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)"
    rm -rf "$cache/build" "$cache/install"
    mkdir -p "$cache/build"
    # Qt's install remembers its toolchain file: a copy in the cache keeps it
    # working wherever the repository moves.
    cp "$toolchain" "$cache/mingw-toolchain.cmake"
    echo "Building Qt for Windows in $cache (25 minutes or more on 2 cores; logs in $cache/*.log)"
    # shellcheck disable=SC2046
    (cd "$cache/build" && "$src/configure" -prefix "$cache/install" $(qt_configure_options) \
        -- -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-toolchain.cmake" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) \
        > "$cache/configure.log" 2>&1 || { tail -n 30 "$cache/configure.log" >&2; exit 1; }
    cmake --build "$cache/build" --parallel "$jobs" > "$cache/build.log" 2>&1 \
        || { tail -n 30 "$cache/build.log" >&2; exit 1; }
    cmake --install "$cache/build" > "$cache/install.log" 2>&1 \
        || { tail -n 30 "$cache/install.log" >&2; exit 1; }
    rm -rf "$cache/build"
    echo "$want" > "$stamp"
}

# A Qt for Windows holds its own qt-cmake and Windows DLLs.
check_qt() {
    local qt="$1" m
    for m in Core Gui Widgets Test; do
        if [ ! -f "$qt/lib/cmake/Qt6$m/Qt6${m}Config.cmake" ] || [ ! -f "$qt/bin/Qt6$m.dll" ]; then
            echo "build-windows: $qt is not a Qt for Windows with Qt $m (no lib/cmake/Qt6$m or bin/Qt6$m.dll)" >&2
            exit 1
        fi
    done
    if [ ! -f "$qt/plugins/platforms/qwindows.dll" ]; then
        echo "build-windows: $qt has no Windows platform plugin (plugins/platforms/qwindows.dll)" >&2
        exit 1
    fi
}

mkdir -p "$cache"
if [ -n "${LESSON_QT_WINDOWS:-}" ]; then
    qt="$LESSON_QT_WINDOWS"
    [ "$mode" = source ] && { echo "build-windows: LESSON_QT_WINDOWS is set: no source is needed" >&2; exit 2; }
else
    install_tools
    if [ "$mode" = source ]; then
        fetch_source
        ls -d "$cache"/source/qt6-base-*/
        exit 0
    fi
    build_qt
    qt="$cache/install"
fi
check_qt "$qt"
echo "Qt for Windows: $qt"
echo "Configure a build with: $qt/bin/qt-cmake -S $repo -B BUILD-FOLDER -G Ninja"
echo "The programs themselves are not built for Windows yet."
