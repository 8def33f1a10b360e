#!/bin/sh
# Runs the game in a window on a virtual display and checks what its screenshot shows.
# usage: window-test.sh GREENPLOT PNG_CHECK
set -u
game="$1"
check="$2"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed; skipping the window test"
    exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/script.txt" <<'SCRIPT'
# a few frames of real input, then the picture
frames 5
key tap E
click 640 360
hold W 0.1
screenshot shot.png
quit
SCRIPT
cd "$dir" || exit 1
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --script script.txt --seed 1
status=$?
if [ "$status" -ne 0 ]; then
    echo "the game exited with status $status"
    exit 1
fi
# Nothing is drawn yet but the sky: every pixel is the clear colour.
"$check" shot.png 1280 720 135 190 235
