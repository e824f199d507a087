#!/usr/bin/env bash
# Runs the fuzz targets with libFuzzer, each for the given time, one after the
# other, starting from (and adding to) their corpora in fuzz/corpus. A crash,
# a hang or a sanitizer report stops the run; libFuzzer writes the input as
# crash-*, timeout-* or oom-* into build-fuzz/findings/NAME: add it to the
# corpus once the fault is fixed, so the replay tests keep it fixed.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]    (default: 60, all four)
#
# Needs clang and libFuzzer (scripts/install-fuzz-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(unpack config_text lesson_source config_file)

scripts/install-fuzz-deps.sh
export QT_QPA_PLATFORM=offscreen
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLESSON_FUZZ=ON -DLESSON_BUILD_TESTS=OFF -DLESSON_BUILD_BENCH=OFF
cmake --build build-fuzz --target "${targets[@]/#/fuzz_}"

# No allocation stacks: recording them took most of the time (replay a finding
# with the default options to see them).
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=0:malloc_context_size=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for t in "${targets[@]}"; do
    findings=build-fuzz/findings/$t
    work=build-fuzz/corpus/$t   # new inputs; merge into fuzz/corpus by hand
    mkdir -p "$findings" "$work"
    echo "== fuzz_$t for ${seconds}s"
    build-fuzz/fuzz/fuzz_"$t" "$work" "fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/"
done
