#!/usr/bin/env bash
# Installs what is missing, builds every target with warnings as errors and
# with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
# BUILD_DIR (default build) and JOBS (default: all cores) can be set.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

bash scripts/install-deps.sh

build="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DQUELVOR_SANITIZE=ON -DQUELVOR_WERROR=ON -DQUELVOR_TESTS=ON -DQUELVOR_BENCH=ON
fi
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
