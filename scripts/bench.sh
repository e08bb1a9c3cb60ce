#!/usr/bin/env bash
# Builds the benchmarks in an optimised build without sanitizers, with
# warnings as errors, and runs them; extra arguments go to the benchmark
# program (for example --benchmark_filter=PDewT). With --build-only as the
# first argument it builds and runs nothing (CI uses that to catch a build
# break). With --peak-memory it builds the headless year run instead and
# prints the peak memory (resident set, KB) of one year of each example
# system, and of the benchmark program running the booster's year with
# standard profiles and with loads that change every hour (their own
# counters kept_MB and peak_MB say what a year keeps and holds on the heap).
# ccache is used when it is installed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build_only=0
peak_memory=0
if [ "${1:-}" = "--build-only" ]; then
    build_only=1
    shift
elif [ "${1:-}" = "--peak-memory" ]; then
    peak_memory=1
    shift
fi
bash scripts/install-deps.sh
build="${BUILD_DIR:-build-bench}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELVOR_SANITIZE=OFF \
        -DQUELVOR_WERROR=ON -DQUELVOR_TESTS=OFF -DQUELVOR_BENCH=ON "${launcher[@]}"
fi
if [ "$peak_memory" = 1 ]; then
    cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quelvor_year quelvor_bench
    for system in r744-booster r404a-mt; do
        peak="$(/usr/bin/time -f %M "$build/tools/yearrun/quelvor_year" --system "$system" 2>&1 >/dev/null | tail -n 1)"
        echo "quelvor_year --system $system: peak $peak KB"
    done
    for bench in BM_YearR744Booster/ BM_YearR744BoosterProfiles/; do
        peak="$(/usr/bin/time -f %M "$build/bench/quelvor_bench" --benchmark_filter="$bench" 2>&1 >/dev/null | tail -n 1)"
        echo "quelvor_bench --benchmark_filter=$bench: peak $peak KB"
    done
    exit 0
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quelvor_bench
if [ "$build_only" = 1 ]; then
    exit 0
fi
"$build/bench/quelvor_bench" "$@"
