#!/usr/bin/env bash
# Builds the libFuzzer targets in the asan preset (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer; the sanitizer test suite shares that build) and runs each from its
# seeds: the game's own files of that kind, taken from assets/ at the start of every run, and the
# handmade seeds and minimised crash inputs in fuzz/corpus/<target>/:
# ./tools/fuzz.sh [--long] [target ...]
# Default: JETROAD_FUZZ_SECONDS (60) seconds per target, leaks checked after every input.
# --long: 1,000,000 executions per target, spread over one job per core; the per-input leak
# check is left to the bounded runs, since it makes the targets that build a world much
# slower.
# A crash, a leak or a timeout fails the run; the input that caused it is kept under
# build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

long=0
targets=()
for arg in "$@"; do
  case "$arg" in
    --long) long=1 ;;
    *) targets+=("$arg") ;;
  esac
done

if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

fuzz_programs=()
for target in "${targets[@]}"; do fuzz_programs+=("fuzz_$target"); done

./tools/setup.sh
log=build/fuzz-build.log
mkdir -p build
if ! { cmake --preset asan && cmake --build --preset asan -j "$(nproc)" --target "${fuzz_programs[@]}"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "fuzz: the build failed; the full log is $log" >&2
  exit 1
fi

# The assets each target reads as the game does: a folder of them or one file. A target that
# is not here starts from its handmade seeds alone.
declare -A asset_seeds=(
  [scene_file]="assets/scenes"
  [template_file]="assets/templates"
  [build_list]="assets/build.json"
  [input_timeline]="assets/timelines"
  [settings]="assets/settings.json"
)

# A scratch folder of the target's seeds as they are now (libFuzzer reads folders, and their
# folders, only).
asset_seed_folder() {
  local target="$1" folder="build/fuzz/seeds/$1"
  rm -rf "$folder"
  mkdir -p "$folder"
  local source="${asset_seeds[$target]:-}"
  if [ -d "$source" ]; then
    cp -r "$source"/. "$folder"/
  elif [ -f "$source" ]; then
    cp "$source" "$folder"/
  fi
  echo "$folder"
}

seconds="${JETROAD_FUZZ_SECONDS:-60}"
status=0
for target in "${targets[@]}"; do
  exe="build/asan/fuzz/fuzz_$target"
  # New inputs go to a scratch corpus, so the committed seeds stay as they are.
  work="build/fuzz/corpus/$target"
  findings="build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  seeds=("$(asset_seed_folder "$target")")
  if [ -d "fuzz/corpus/$target" ]; then seeds+=("fuzz/corpus/$target"); fi
  limits=(-max_total_time="$seconds")
  if [ "$long" -eq 1 ]; then
    jobs="$(nproc)"
    limits=(-runs=$(((1000000 + jobs - 1) / jobs)) -jobs="$jobs" -workers="$jobs" -detect_leaks=0)
  fi
  out="build/fuzz/$target.log"
  if "$exe" "${limits[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$findings/" -print_final_stats=1 "$work" "${seeds[@]}" >"$out" 2>&1; then
    # With --long the main log repeats every job's statistics; the executions are their sum.
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out" |
      grep -o '[0-9]*$' | awk '{ total += $1 } END { print total + 0 }' || true)"
    rm -f fuzz-*.log
    echo "fuzz: $target: $runs executions, no crash"
  else
    tail -n 30 "$out" fuzz-*.log >&2 2>/dev/null || true
    rm -f fuzz-*.log
    echo "fuzz: $target FAILED; the input is under $findings/, the log is $out" >&2
    status=1
  fi
done
exit "$status"
