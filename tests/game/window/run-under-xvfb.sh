#!/bin/sh
# usage: run-under-xvfb.sh TEST_PROGRAM [ARGS...]: the program on a virtual 1280x720 display.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; skipping the window tests"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
