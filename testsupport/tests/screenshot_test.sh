#!/usr/bin/env bash
# The screenshot plumbing: a small window on a private display, a PNG of the
# screen, and pixel probes that find the window's known picture in it.
set -uo pipefail
tree=$1
out="$tree/screenshots/demo-window.png"
mkdir -p "$(dirname "$out")"
rm -f "$out"
SUITE_X64="$tree" "$(dirname "$0")/../../scripts/screenshot" "$tree/bin/DemoWindow.exe" SuiteDemoWindow "$out" || {
    echo "FAIL: the screenshot script failed"; exit 1; }
[ -s "$out" ] || { echo "FAIL: no PNG written"; exit 1; }

pixel() { convert "$out" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }
check() {
    local got; got=$(pixel "$1" "$2")
    if [ "$got" != "$3" ]; then echo "FAIL: pixel ($1,$2) is $got, expected $3"; exit 1; fi
    echo "pixel ($1,$2) = $got"
}
check 170 170 0,0,220      # the blue square at client (20..120) of a window at (100,100)
check 400 300 220,0,0      # the red field
[ "$(pixel 5 5)" != "220,0,0" ] || { echo "FAIL: the window covers the whole screen"; exit 1; }
echo "PASS"
