#!/usr/bin/env bash
# Installs what is missing, builds the headless year run optimised (without
# sanitizers, without the user interface and the tests) in build-year/ and
# runs "quelvor_year" on the shipped data the build makes; extra arguments
# go to the program (for example --system r404a-mt or --csv). BUILD_DIR and
# JOBS choose another build folder and the number of parallel jobs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
build="${BUILD_DIR:-build-year}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELVOR_SANITIZE=OFF \
        -DQUELVOR_WERROR=ON -DQUELVOR_TESTS=OFF -DQUELVOR_BENCH=OFF -DQUELVOR_GUI=OFF "${launcher[@]}"
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target quelvor_year
"$build/tools/yearrun/quelvor_year" "$@"
