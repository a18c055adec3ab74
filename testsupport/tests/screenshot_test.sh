#!/usr/bin/env bash
# The screenshot plumbing: a small window on a private display, a PNG of the
# screen, and pixel probes that find the window's known picture in it.
set -uo pipefail
. "$(dirname "$0")/../../scripts/lib/pixels.sh"
tree=$1
out="$tree/screenshots/demo-window.png"
shot_take "$tree" "$tree/bin/DemoWindow.exe" SuiteDemoWindow "$out" || { echo "FAIL: no screenshot"; exit 1; }

pixel() { shot_pixel "$out" "$1" "$2"; }
check() {
    local got; got=$(pixel "$1" "$2")
    if [ "$got" != "$3" ]; then echo "FAIL: pixel ($1,$2) is $got, expected $3"; exit 1; fi
    echo "pixel ($1,$2) = $got"
}
check 170 170 0,0,220      # the blue square at client (20..120) of a window at (100,100)
check 400 300 220,0,0      # the red field
[ "$(pixel 5 5)" != "220,0,0" ] || { echo "FAIL: the window covers the whole screen"; exit 1; }
echo "PASS"
