#!/usr/bin/env bash
# Runs each Qt test program whole, in one process, in shuffled order with
# two seeds: a test that leaves the process changed (the unit system,
# settings, a global store, a splash, a thread) fails a later one here,
# while CTest runs every test in a process of its own. Expects a build made
# by scripts/test.sh. BUILD_DIR (default build) and JOBS (default: all
# cores) can be set; SEEDS (default "7 11") gives the seeds. Each run's
# output goes to <build>/shuffled/<program>-<seed>.log; a failing run's
# last lines are printed and the script exits non-zero.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

build="${BUILD_DIR:-build}"
jobs="${JOBS:-$(nproc)}"
seeds="${SEEDS:-7 11}"
programs=(ui_controls_tests ui_plot_tests ui_input_tests ui_results_tests ui_rating_tests reporting_tests
          app_tests dbeditor_tests)

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

logs="$build/shuffled"
mkdir -p "$logs"
runs=()
for p in "${programs[@]}"; do
    if [ ! -x "$build/$p" ]; then
        echo "Missing test program $build/$p" >&2
        exit 1
    fi
    for s in $seeds; do
        runs+=("$p $s")
    done
done

# One run: the program with its seed, at most 20 minutes.
run_one() {
    local program="$1" seed="$2" log="$logs/$1-$2.log"
    if timeout 1200 "$build/$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1; then
        echo "passed  $program (seed $seed)"
    else
        echo "FAILED  $program (seed $seed), rc $?: $log"
        grep -E '^\[  FAILED  \]|^[^ ]*ERROR: |Failure$' "$log" | tail -20 || true
        tail -5 "$log"
        return 1
    fi
}
export -f run_one
export build logs

printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
