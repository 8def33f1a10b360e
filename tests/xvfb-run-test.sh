#!/bin/sh
# Runs a test program on a virtual display; exits 77 (skipped) where there is none to start.
# usage: xvfb-run-test.sh PROGRAM [ARGS...]
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; skipping"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
