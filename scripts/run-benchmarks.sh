#!/usr/bin/env bash
# Builds the Release configuration and runs the benchmarks; extra arguments go to every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build/release}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMO_BUILD_TESTS=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"
for bench in "$BUILD_DIR"/bench/*Bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
