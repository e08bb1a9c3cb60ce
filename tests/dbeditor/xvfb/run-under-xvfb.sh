#!/bin/sh
# Runs a test program under a virtual X server of its own with Qt's xcb
# platform; where Xvfb is missing, offscreen with QUELVOR_NO_XVFB set, and
# the tests skip themselves with a message.
#
# The server picks a free display itself and names it (-displayfd): many of
# these programs start at the same moment in a parallel test run, and a
# display number chosen beforehand from the lock files can be taken by
# another server in between, leaving the program on a display it may not use.
#
# The X11 platform's own libraries keep a few allocations to the end:
# lsan.supp beside this script names them.
# The software OpenGL renderer draws on the calling thread: no rasterizer
# thread per core for LeakSanitizer to stop at the exit's leak check and none
# competing with the other tests.
# The OpenGL driver and its libraries, opened at run time, keep thread-local
# blocks that the C library allocates on the heap. The sanitizers' guess of
# where such a block starts (from a header it expects before a block at a
# certain offset in a page) reads any other block at that offset as a
# header; scanning the range it read crashed the leak check's tracer at a
# program's exit now and then ("Tracer caught signal 11"). Without the
# interception of __tls_get_addr the blocks are ordinary heap blocks, found
# from the thread's vector of blocks like any other.
here=$(dirname "$0")
LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan.supp"
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}intercept_tls_get_addr=0"
export LSAN_OPTIONS ASAN_OPTIONS
LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
export LP_NUM_THREADS

if ! command -v Xvfb >/dev/null 2>&1; then
    QUELVOR_NO_XVFB=1 QT_QPA_PLATFORM=offscreen exec "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quelvor-xvfb-XXXXXX") || exit 1
server=""
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkfifo "$work/display" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/server.log" 2>&1 &
server=$!
# The server writes its display number once it accepts connections; if it
# cannot start, the pipe closes empty.
read -r display <"$work/display"
case "$display" in
    '' | *[!0-9]*)
        echo "run-under-xvfb.sh: the virtual X server did not start:" >&2
        cat "$work/server.log" >&2
        exit 1
        ;;
esac

DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
status=$?
exit $status
