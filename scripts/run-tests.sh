#!/usr/bin/env bash
# Builds the Debug configuration (AddressSanitizer + UBSan) and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build/debug}"
JOBS="${JOBS:-$(nproc)}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRAMO_BUILD_BENCHMARKS=OFF
cmake --build "$BUILD_DIR" -j "$JOBS"
# Most tests spend part of their time waiting for the programs they run: half as many jobs again as there
# are cores keep the cores busy. A test that runs the real programs takes a minute or two on a busy machine;
# the limit only ends a real hang.
TEST_JOBS="${TEST_JOBS:-$((JOBS + (JOBS + 1) / 2))}"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$TEST_JOBS" --timeout 900 "$@"
