#!/usr/bin/env bash
# Vistrel on a fresh private display: the window list bar must show the
# picker strip with its target, the tree with a picture per window and the
# two tabs with theirs.
set -uo pipefail
. "$(dirname "$0")/../../../../scripts/lib/pixels.sh"
tree=$1
out="$tree/screenshots/tree.png"
shot_take "$tree" "$tree/bin/Vistrel.exe" Vistrel-main "$out" || { echo "FAIL: no screenshot"; exit 1; }

expect() {  # what, colour, region, at least, at most
    local got; got=$(shot_count "$out" "$2" "$3")
    if [ "$got" -lt "$4" ] || [ "$got" -gt "$5" ]; then
        echo "FAIL: $1: $got pixels of rgb($2) in $3, expected $4 to $5"; exit 1
    fi
    echo "$1: $got pixels"
}
left_bar=300x500+0+90        # the "Window List" bar, docked on the left
strip=300x45+0+110           # its picker strip
elsewhere=980x1024+300+0     # everything right of it
expect "the target picture in the picker strip" 220,0,0 "$strip" 10 200
expect "the generic window pictures of the tree items" 0,50,150 "$left_bar" 100 100000
expect "no window pictures outside the window list" 0,50,150 "$elsewhere" 0 0
expect "the process picture of the Process tab" 250,200,0 "$left_bar" 5 200
echo "PASS"
