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

# Under C.UTF-8 as the deb target runs it: the Cyrillic file name of the
# teacher's guide cannot be archived in a POSIX locale.
LC_ALL=C.UTF-8 "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 fonts-liberation fonts-dejavu-core; do
    grep -q "\b$p\b" <<<"$depends" || fail "Depends lacks $p: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
for f in usr/bin/lesson-player usr/bin/lesson-setup usr/bin/lesson-pack usr/bin/lesson-collect \
         usr/share/applications/lesson-player.desktop \
         usr/share/icons/hicolor/scalable/apps/lesson-player.svg \
         usr/share/man/man1/lesson-player.1.gz usr/share/man/man1/lesson-setup.1.gz usr/share/man/man1/lesson-pack.1.gz \
         usr/share/man/man1/lesson-collect.1.gz \
         usr/share/doc/lesson-player/copyright usr/share/doc/lesson-player/changelog.gz; do
    [ -f "$root/$f" ] || fail "the package lacks /$f"
done
desktop="$root/usr/share/applications/lesson-player.desktop"
grep -qx 'Name=Електронен урок' "$desktop" || fail "menu entry name"
grep -qx 'Categories=Education;Qt;' "$desktop" || fail "menu entry category"

# No display at all: --help and --version must not need one.
for program in lesson-player lesson-setup lesson-pack lesson-collect; do
    for option in --help --version; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" "$option") \
            || fail "$program $option exits with $?"
        case $option in
            --help) grep -q '^Употреба: '"$program" <<<"$out" || fail "$program --help: $out" ;;
            --version) [ "$out" = "$program (Електронен урок) $(dpkg-deb -f "$deb" Version)" ] || fail "$program --version: $out" ;;
        esac
    done
done

# The installed lesson-collect gathers the folder of one computer into the table.
mkdir -p "$work/klas/pc1"
printf '2 A' >"$work/klas/pc1/OHM8_02.TXT"
"$root/usr/bin/lesson-collect" -o "$work" "$work/klas" >/dev/null || fail "lesson-collect exits with $?"
grep -q '"2 A"' "$work/отговори-OHM8.csv" || fail "lesson-collect wrote no table"

# Started with no display at all, the player says so in one line and ends.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/lesson-player" 2>&1) && code=0 || code=$?
[ "$code" -eq 1 ] || fail "lesson-player without a display exits with $code: $out"
[ "$out" = "lesson-player: няма екран (DISPLAY не е зададена): стартирайте урока от работния плот, а без екран с „xvfb-run -a lesson-player“" ] \
    || fail "lesson-player without a display: $out"
# A display that is named but cannot be reached ends as cleanly, with the
# same advice in its last line (Qt's own warnings come before it).
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4711 "$root/usr/bin/lesson-player" 2>&1) && code=0 || code=$?
[ "$code" -eq 1 ] || fail "lesson-player with an unreachable display exits with $code: $out"
[ "$(tail -n 1 <<<"$out")" = "lesson-player: екранът „:4711“ не може да се отвори: стартирайте урока от работния плот, а без екран с „xvfb-run -a lesson-player“" ] \
    || fail "lesson-player with an unreachable display: $out"

# A desktop entry's command as the desktop runs it, with the installed
# program, for a new user (its own home): %f is the file opened, or nothing
# when the entry is started from the menu; the installed paths lie under $root.
mkdir -p "$work/runtime"; chmod 700 "$work/runtime"
run_entry() { # ENTRY HOME [FILE]
    local exec_line word
    local -a command=()
    exec_line=$(sed -n 's/^Exec=//p' "$1")
    for word in $exec_line; do
        case $word in
            %f) [ $# -lt 3 ] || command+=("$3") ;;
            /usr/*) command+=("$root$word") ;;
            *) command+=("$word") ;;
        esac
    done
    mkdir -p "$2"
    (cd "$2" && env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$2" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
        LESSON_PLAYER_QUIT_AFTER_PAINT=1 timeout 60 "$root/usr/bin/${command[0]}" "${command[@]:1}")
}
# The lesson folder the player made for a base name: empty, since the
# teacher's configuration is read where the teacher keeps it.
check_folder() { # HOME BASE_NAME
    local folder="$1/Documents/Електронен урок/$2"
    [ -d "$folder" ] || fail "no lesson folder $2 in $1/Documents: $(ls -R "$1/Documents" 2>&1)"
    [ -z "$(ls -A "$folder")" ] || fail "the player wrote into $folder: $(ls -A "$folder")"
    [ "$(ls "$1/Documents/Електронен урок")" = "$2" ] || fail "other lesson folders beside $2: $(ls "$1/Documents/Електронен урок")"
}

# The menu entry: the lesson built into the program.
run_entry "$desktop" "$work/home" || fail "the installed player started from its menu entry exits with $?"
check_folder "$work/home" OHM8

# The project's lessons as files, each with its menu entry, and the file type
# whose double click runs the main entry on the file.
grep -qx 'MimeType=application/x-lesson-player-lesson;' "$desktop" || fail "the menu entry opens no lesson files"
mime="$root/usr/share/mime/packages/lesson-player.xml"
[ -f "$mime" ] || fail "the package lacks /usr/share/mime/packages/lesson-player.xml"
grep -q 'type="application/x-lesson-player-lesson"' "$mime" && grep -q 'pattern="\*.lesson"' "$mime" || fail "the lesson file type"
for lesson in ohm8:OHM8 power7:POWER7; do
    name=${lesson%%:*} base=${lesson#*:}
    file="$root/usr/share/lesson-player/lessons/$name.lesson"
    [ -f "$file" ] || fail "the package lacks /usr/share/lesson-player/lessons/$name.lesson"
    "$root/usr/bin/lesson-pack" --check "$file" | grep -qx "Име: $base" || fail "lesson-pack --check $name.lesson"
    entry="$root/usr/share/applications/lesson-player-$name.desktop"
    [ -f "$entry" ] || fail "the package lacks the menu entry of $name"
    grep -qx "Exec=lesson-player --user-folder /usr/share/lesson-player/lessons/$name.lesson" "$entry" || fail "$entry: $(grep Exec "$entry")"
    run_entry "$entry" "$work/home-$name" || fail "the installed player started from the menu entry of $name exits with $?"
    check_folder "$work/home-$name" "$base"
done
run_entry "$desktop" "$work/home-double-click" "$root/usr/share/lesson-player/lessons/power7.lesson" \
    || fail "the installed player opening power7.lesson through the main entry exits with $?"
check_folder "$work/home-double-click" POWER7
# The author with only the package: the guide, the format and the project's
# lessons are there to copy, a copied lesson packs with --strict and
# previews with the installed programs, and the preview writes nothing.
author="$root/usr/share/lesson-player/author"
for f in ръководство-за-автора.md lesson-format.md example-picture.svg lessons/ohm8/design.txt lessons/power7/pictures/01.svg; do
    [ -f "$author/$f" ] || fail "the package lacks /usr/share/lesson-player/author/$f"
done
env -u DISPLAY "$root/usr/bin/lesson-pack" --help | grep -q "/usr/share/lesson-player/author" \
    || fail "lesson-pack --help does not name the author's folder"
cp -r "$author/lessons/power7" "$work/moyat-urok"
cp "$author/example-picture.svg" "$work/moyat-urok/pictures/01.svg"
"$root/usr/bin/lesson-pack" --strict "$work/moyat-urok" "$work/moyat-urok.lesson" >/dev/null \
    || fail "a copy of the installed power7 with the example picture does not pack with --strict"
before=$(ls -lR "$work/moyat-urok")
mkdir -p "$work/home-author" "$work/tmp-author"
(cd "$work/home-author" && env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$work/home-author" XDG_RUNTIME_DIR="$work/runtime" \
    TMPDIR="$work/tmp-author" QT_QPA_PLATFORM=offscreen LESSON_PLAYER_QUIT_AFTER_PAINT=1 \
    timeout 60 "$root/usr/bin/lesson-pack" --preview "$work/moyat-urok" 2>"$work/preview.log") \
    || { cat "$work/preview.log" >&2; fail "lesson-pack --preview of the copied lesson exits with $?"; }
[ "$(ls -lR "$work/moyat-urok")" = "$before" ] || fail "the preview changed the lesson folder"
[ -z "$(ls -A "$work/home-author" "$work/tmp-author" | grep -v ':$' | grep -v '^$')" ] \
    || fail "the preview left files: $(ls -AR "$work/home-author" "$work/tmp-author")"

# Debian's own check of the package, where it is installed: no error, no
# warning (a Debug build is not optimised, so its missing fortified functions
# are only an information). Lintian leaves files in its temporary folder
# (mldbm-elf-*): it gets one of its own, removed with the rest.
if command -v lintian >/dev/null; then
    mkdir "$work/lintian-tmp"
    TMPDIR="$work/lintian-tmp" lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
        || { cat "$work/lintian.log" >&2; fail "lintian"; }
else
    echo "lintian is not installed: the package's Debian check is left out"
fi
echo "ok: $deb"
