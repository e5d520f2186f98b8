#!/usr/bin/env bash
# Builds Jetroad and runs the whole test suite: ./tools/test.sh [debug|release|asan|clang]
# (default debug; asan builds with AddressSanitizer and UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"

./tools/setup.sh
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ASAN_OPTIONS="detect_leaks=0:${ASAN_OPTIONS:-}" UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}" \
  ctest --preset "$preset" -j "$jobs"
