#!/usr/bin/env bash
# Installs what is missing, builds the program Quelvor optimised (without
# sanitizers and tests) in build-app/ and starts it with the sample project
# "Example.qvrprj" open (the start-up provides it in the user's Projects
# folder). Extra arguments go to the program instead of the sample project.
#
# With a display the window stays until the user closes it. Without one
# (no DISPLAY or WAYLAND_DISPLAY) the program runs on a virtual display
# (xvfb-run) and closes itself once it has loaded and drawn the project
# (--quit-after-load), so the script ends by itself. BUILD_DIR and JOBS
# choose another build folder and the number of parallel jobs.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
bash scripts/install-deps.sh
build="${BUILD_DIR:-build-app}"
if [ ! -f "$build/CMakeCache.txt" ]; then
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELVOR_SANITIZE=OFF \
        -DQUELVOR_WERROR=ON -DQUELVOR_TESTS=OFF -DQUELVOR_BENCH=OFF -DQUELVOR_GUI=ON "${launcher[@]}"
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target Quelvor

program="$here/$build/Quelvor"
args=("$@")
if [ ${#args[@]} -eq 0 ]; then
    documents="${XDG_DOCUMENTS_DIR:-$HOME/Documents}"
    args=("$documents/Zav/Quelvor/Projects/Example.qvrprj")
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "${args[@]}"
fi
echo "No display: running Quelvor on a virtual display until the project is loaded."
exec xvfb-run -a "$program" --quit-after-load "${args[@]}"
