#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program, writing one CSV per program to
# bench/results/<machine>/ (machine: the first argument, default the host name), so that a
# regression shows in a diff.
set -euo pipefail
cd "$(dirname "$0")/.."
machine="${1:-$(hostname)}"

./tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
out="bench/results/$machine"
mkdir -p "$out"
for program in build/release/bench/bench_*; do
  name="$(basename "$program")"
  json="$(mktemp)"
  "$program" --benchmark_min_time=0.3 --benchmark_out="$json" --benchmark_out_format=json >/dev/null
  # Programs whose benchmarks report different counters do not fit the library's own CSV
  # writer, so the CSV is made here with the union of the counters as columns.
  python3 - "$json" "$out/$name.csv" <<'PY'
import csv, json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
fixed = ["name", "iterations", "real_time", "cpu_time", "time_unit"]
skip = set(fixed) | {"family_index", "per_family_instance_index", "run_name", "run_type",
                     "repetitions", "repetition_index", "threads", "aggregate_name",
                     "aggregate_unit", "error_occurred", "error_message", "label"}
counters = sorted({k for r in runs for k in r if k not in skip})
with open(sys.argv[2], "w", newline="") as f:
    w = csv.writer(f)
    w.writerow(fixed + counters)
    for r in runs:
        w.writerow([r.get(k, "") for k in fixed + counters])
PY
  rm -f "$json"
  echo "$name -> $out/$name.csv"
done
