#!/usr/bin/env bash
# Builds Jetroad and runs it: in a window at the start scene where a display exists, otherwise
# headless (level 1 driven by its autopilot timeline, printing each checkpoint reached with its
# game time, the win and the time taken). Extra arguments go to `jetroad play` or `jetroad run`.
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
echo "run: no display: level 1 headless, driven by its autopilot; \`jetroad play\` opens the window"
exec "$exe" run --scene 1 --seconds 120 --input tests/autopilot/1.json --progress "$@"
