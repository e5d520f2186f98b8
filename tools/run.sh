#!/usr/bin/env bash
# Builds Jetroad and runs it: in a window where a display exists, otherwise headless (the
# demo drive, with a trace of the car on standard output). Extra arguments go to `jetroad run`.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target jetroad
exe=build/release/app/jetroad

if [ -n "${DISPLAY:-}" ] && "$exe" play --check-display >/dev/null 2>&1; then
  exec "$exe" play "$@"
fi
exec "$exe" run --scene drive_demo --seconds 16 --input assets/timelines/drive_demo.json \
  --trace "Car.position,Car:CarControllerV2.Speed,Car:CarControllerV2.CurrentGear" --every 30 "$@"
