#!/usr/bin/env bash
# Builds Jetroad and runs it: in a window where a display exists, otherwise headless (the
# demo drive, with a trace of the car on standard output). Extra arguments go to `jetroad run`.
# One line per stage; the build's own output goes to build/run-build.log, shown on failure.
set -euo pipefail
cd "$(dirname "$0")/.."

./tools/setup.sh
mkdir -p build
log=build/run-build.log
echo "run: building the release preset (log: $log)"
if ! { cmake --preset release && cmake --build --preset release -j "$(nproc)" --target jetroad; } \
    >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "run: the build failed; the full log is $log" >&2
  exit 1
fi
exe=build/release/app/jetroad

if [ -n "${DISPLAY:-}" ] && "$exe" play --check-display >/dev/null 2>&1; then
  echo "run: opening the game window (jetroad play)"
  exec "$exe" play "$@"
fi
echo "run: no display: driving the demo car headless; \`jetroad play\` opens the window"
exec "$exe" run --scene drive_demo --seconds 16 --input assets/timelines/drive_demo.json \
  --trace "Car.position,Car:CarControllerV2.Speed,Car:CarControllerV2.CurrentGear" --every 30 "$@"
