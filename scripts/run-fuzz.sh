#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz, core libraries and fuzz/ only) and runs each for
# SECONDS (default 60) over its seed corpus in fuzz/corpus/<target>. New inputs collect in
# build/fuzz/corpus/<target>; a crash, a hang over 10 s, more than 2 GiB or a sanitizer report stops that
# target, leaves its input in build/fuzz/findings/<target>/ and makes the script fail.
#
#   FUZZ_JOBS     targets run side by side (default 4)
#   FUZZ_TARGETS  blank-separated target names to run instead of all (e.g. "json_document archive")
#   TMPDIR        where the targets make their scratch folders (default /dev/shm when it exists: the
#                 archive and signature targets write files for every input)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${1:-60}"
BUILD_DIR="${FUZZ_BUILD_DIR:-build/fuzz}"
JOBS="${FUZZ_JOBS:-4}"

CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" \
  -DBRAMO_BUILD_FUZZ=ON -DBRAMO_BUILD_TESTS=OFF -DBRAMO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS_BUILD:-$(nproc)}"

TARGETS="${FUZZ_TARGETS:-$(cat "$BUILD_DIR/fuzz/targets.txt")}"
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=/dev/shm
fi
export BUILD_DIR SECONDS_PER_TARGET TMPDIR

run_target() {
  local target="$1"
  local dictionary=""
  case "$target" in
    *_manifest | json_document) dictionary="-dict=fuzz/dictionaries/manifest.dict" ;;
    *_command_line) dictionary="-dict=fuzz/dictionaries/command_line.dict" ;;
  esac
  local work="$BUILD_DIR/corpus/$target" findings="$BUILD_DIR/findings/$target"
  mkdir -p "$work" "$findings"
  # Leaks are faults like any other, except under Qt's JavaScript engine: it keeps its objects in a
  # collected heap of its own that the leak checker cannot see into, so everything it holds looks lost.
  local leaks=1
  [ "$target" = condition ] && leaks=0
  if ASAN_OPTIONS="detect_leaks=$leaks" "$BUILD_DIR/fuzz/fuzz_$target" -detect_leaks=$leaks \
      -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" $dictionary "$work" "fuzz/corpus/$target" \
      >"$BUILD_DIR/findings/$target.log" 2>&1; then
    local log="$BUILD_DIR/findings/$target.log"
    echo "fuzz_$target: clean for ${SECONDS_PER_TARGET}s:" \
      "$(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$log" | cut -d' ' -f2) runs," \
      "$(grep -m1 -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | tr -s ' ' | cut -d' ' -f2) exec/s," \
      "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)"
  else
    echo "fuzz_$target: FAILED, see $BUILD_DIR/findings/$target.log and $findings/"
    grep -m3 -E 'ERROR|SUMMARY|Test unit written' "$BUILD_DIR/findings/$target.log" || true
    return 1
  fi
}
export -f run_target

# shellcheck disable=SC2086
printf '%s\n' $TARGETS | xargs -P "$JOBS" -I{} bash -c 'run_target "$@"' _ {}
