#!/usr/bin/env bash
# Builds the Release configuration and runs the benchmarks; extra arguments go to every benchmark.
# The benchmarks that drive the programs against nginx on 127.0.0.1 are scripts of their own, run apart:
# bench/download-bench.sh (downloads) and bench/silent-install-bench.sh (the installer's silent install).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build/release}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRAMO_BUILD_TESTS=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"
for bench in "$BUILD_DIR"/bench/*Bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
echo "Script benchmarks, run apart: bash bench/download-bench.sh; bash bench/silent-install-bench.sh"
