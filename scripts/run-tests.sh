#!/usr/bin/env bash
# Builds the Debug configuration (AddressSanitizer + UBSan) and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build/debug}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAMO_BUILD_BENCHMARKS=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"
# A test that runs the real programs takes a minute or two on a busy machine; the limit only ends a real hang.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 900 "$@"
