#!/bin/sh
# Runs a test program under a virtual X server with Qt's xcb platform; where
# xvfb-run is missing, offscreen with QUELVOR_NO_XVFB set, and the tests
# skip themselves with a message. The X11 platform's own libraries keep a
# few allocations to the end: lsan.supp beside this script names them.
# The software OpenGL renderer draws on the calling thread: no rasterizer
# thread per core for LeakSanitizer to stop at the exit's leak check (its
# tracer crashed once stopping them during a full parallel test run) and
# none competing with the other tests.
here=$(dirname "$0")
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp"
export LSAN_OPTIONS
LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
export LP_NUM_THREADS
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"
fi
QUELVOR_NO_XVFB=1 QT_QPA_PLATFORM=offscreen exec "$@"
