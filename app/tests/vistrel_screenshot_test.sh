#!/usr/bin/env bash
# Vistrel on a fresh private display: the PNG must show the main frame with
# its toolbar pictures, the docking bars' captions and the status bar.
set -uo pipefail
. "$(dirname "$0")/../../scripts/lib/pixels.sh"
tree=$1
out="$tree/screenshots/vistrel.png"
shot_take "$tree" "$tree/bin/Vistrel.exe" Vistrel-main "$out" || { echo "FAIL: no screenshot"; exit 1; }

expect_at_least() {
    local got; got=$(shot_count "$out" "$2")
    if [ "$got" -lt "$3" ]; then echo "FAIL: $1: $got pixels of rgb($2), expected at least $3"; exit 1; fi
    echo "$1: $got pixels"
}
expect_at_least "the pin of the always-on-top button" 200,0,0 20
expect_at_least "the pane of the transparency button" 0,0,160 20
# The window log and the welcome page are white lists and pages; the bars'
# captions, tabs, the quick info's labels and the status bar keep the face colour.
expect_at_least "the docking bars and the status bar (button face)" 245,245,245 50000
expect_at_least "the window log's list and the welcome page (window colour)" 255,255,255 100000
echo "PASS"
