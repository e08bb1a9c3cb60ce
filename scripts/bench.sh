#!/usr/bin/env bash
# Builds the benchmarks in an optimised build without sanitizers and runs
# them; extra arguments go to the benchmark program (for example
# --benchmark_filter=PDewT).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
build="${BUILD_DIR:-build-bench}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELVOR_SANITIZE=OFF \
        -DQUELVOR_TESTS=OFF -DQUELVOR_BENCH=ON
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quelvor_bench
"$build/bench/quelvor_bench" "$@"
