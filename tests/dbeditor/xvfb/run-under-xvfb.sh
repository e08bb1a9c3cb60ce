#!/bin/sh
# Runs a test program under a virtual X server with Qt's xcb platform; where
# xvfb-run is missing, offscreen with QUELVOR_NO_XVFB set, and the tests
# skip themselves with a message. The X11 platform's own libraries keep a
# few allocations to the end: lsan.supp beside this script names them.
here=$(dirname "$0")
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp"
export LSAN_OPTIONS
if command -v xvfb-run >/dev/null 2>&1; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"
fi
QUELVOR_NO_XVFB=1 QT_QPA_PLATFORM=offscreen exec "$@"
