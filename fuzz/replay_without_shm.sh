#!/usr/bin/env bash
# The lesson_source corpus replayed where /dev/shm exists but cannot be
# written (a chroot, a sandbox): the replay must fall back to the system's
# temporary folder (TMPDIR), and where no folder can be written either, stop
# with a message that says so. A private mount namespace (unshare) puts
# read-only file systems over /dev/shm and over a fresh temporary folder for
# this process alone; only that folder is covered, so the replay and its
# corpus stay in sight wherever the project lies (under /tmp too).
#   replay_without_shm.sh REPLAY CORPUS
set -uo pipefail
replay=$1
corpus=$2
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)
sandbox() { unshare -r -m sh -c "$1" sh "$replay" "$corpus" "$tmp"; }
if ! command -v unshare >/dev/null || ! sandbox 'mount -t tmpfs -o ro none /dev/shm' 2>/dev/null; then
    echo "skipped: no private mount namespace here (unshare -r -m)"
    exit 77
fi
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(sandbox 'mount -t tmpfs -o ro none /dev/shm && TMPDIR="$3" "$1" "$2"' 2>&1) \
    || fail "with a read-only /dev/shm the replay exits with $?: $out"
grep -q 'inputs replayed' <<<"$out" || fail "with a read-only /dev/shm: $out"

out=$(sandbox 'mount -t tmpfs -o ro none /dev/shm && mount -t tmpfs -o ro none "$3" && TMPDIR="$3" "$1" "$2"' 2>&1)
code=$?
[ "$code" -eq 1 ] || fail "with no writable folder the replay exits with $code: $out"
[ "$out" = "lesson_source: no folder for the lesson files could be made in /dev/shm or $tmp; set TMPDIR to a writable folder" ] \
    || fail "with no writable folder: $out"
echo ok
