#!/usr/bin/env bash
# Builds Mervik with the suite added to another project as a subdirectory (tests/subproject), and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR="${BUILD_DIR:-build/subproject}"
JOBS="${JOBS:-$(nproc)}"

cmake -S tests/subproject -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$BUILD_DIR" -j "$JOBS" --target Mervik
mervik="$BUILD_DIR/bramo/bin/Mervik"
status=0
"$mervik" --help >"$BUILD_DIR/mervik-help.txt" 2>&1 || status=$?
echo "Mervik built inside another project: $mervik --help ended with $status"
