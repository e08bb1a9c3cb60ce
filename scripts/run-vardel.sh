#!/usr/bin/env bash
# Installs what is missing, builds the database editor "Vardel" optimised
# (without sanitizers and tests) in build-vardel/ and starts it on the
# default master database the build makes (its CommonData/ is the program
# folder's). Without a display it runs under xvfb-run and closes itself once
# the database is loaded and drawn ("--quit-after-load"). "--screenshot <png>"
# saves the main window once the database has loaded and ends the program;
# other arguments go to the program. BUILD_DIR and JOBS choose another build
# folder and the number of parallel jobs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
build="${BUILD_DIR:-build-vardel}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELVOR_SANITIZE=OFF \
        -DQUELVOR_WERROR=ON -DQUELVOR_TESTS=OFF -DQUELVOR_BENCH=OFF -DQUELVOR_GUI=ON "${launcher[@]}"
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target Vardel
build="$(cd "$build" && pwd)"
export QUELVOR_PROGRAM_FILES_DIR="$build"
args=()
while [ $# -gt 0 ]; do
    if [ "$1" = "--screenshot" ] && [ $# -gt 1 ]; then
        args+=("--screenshot" "$(realpath -m "$2")")
        shift 2
    else
        args+=("$1")
        shift
    fi
done
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No user to close the window: it closes itself once the database is
    # loaded and drawn, and the script ends.
    echo "No display: running Vardel on a virtual display until the database is loaded."
    exec xvfb-run -a "$build/Vardel" --quit-after-load "${args[@]}"
fi
exec "$build/Vardel" "${args[@]}"
