#!/usr/bin/env bash
# Builds everything with the tests (Debug) and runs them headless, the replay
# of the fuzz corpora included; then builds and runs the whole suite again
# under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --tests
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLESSON_BUILD_TESTS=ON
cmake --build build
(cd build && ctest --output-on-failure)

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLESSON_BUILD_TESTS=ON -DLESSON_SANITIZE=ON \
    -DLESSON_BUILD_BENCH=OFF
cmake --build build-sanitize
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --output-on-failure)
