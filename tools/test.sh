#!/usr/bin/env bash
# Builds Jetroad and runs the whole test suite: ./tools/test.sh [debug|release|asan|clang]
# (default debug, g++; asan builds with clang++ under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer, and also builds the fuzz programs).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"

./tools/setup.sh
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
# Leak detection is on: a leak in our code fails the suite. Leaks that system libraries keep
# for the life of the process are listed in tools/lsan.supp.
ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" \
  LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}" \
  UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
  ctest --preset "$preset" -j "$jobs"
