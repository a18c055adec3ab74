#!/usr/bin/env bash
# The demo page on a real screen: a PNG in the build tree, then pixel probes
# where the page's fixed first row puts each colour, picture and text.
set -uo pipefail
. "$(dirname "$0")/../../../scripts/lib/pixels.sh"
tree=$1
out="$tree/screenshots/marklet-demo-page.png"
shot_take "$tree" "$tree/bin/MarkletDemo.exe" MarkletDemoWindow "$out" || { echo "FAIL: no screenshot"; exit 1; }

pixel() { shot_pixel "$out" "$1" "$2"; }
failed=0
check() {
    local got; got=$(pixel "$1" "$2")
    if [ "$got" != "$3" ]; then echo "FAIL: $4: pixel ($1,$2) is $got, expected $3"; failed=1
    else echo "ok: $4: pixel ($1,$2) = $got"; fi
}
check 50 4 255,0,0 "red cell"
check 216 16 255,0,255 "bitmap resource"
check 316 16 255,128,0 "raw-data BMP resource"
check 610 10 255,255,0 "yellow table background in the cell spacing"
check 620 20 0,255,255 "cyan row"
check 900 4 240,240,255 "body colour"

# The gradient runs from blue on the left to green on the right.
left=$(pixel 102 4) right=$(pixel 197 4)
IFS=, read -r lr lg lb <<<"$left"; IFS=, read -r rr rg rb <<<"$right"
if [ "$lb" -gt 200 ] && [ "$lg" -lt 40 ] && [ "$rg" -gt 200 ] && [ "$rb" -lt 40 ]; then echo "ok: gradient $left .. $right"
else echo "FAIL: gradient $left .. $right"; failed=1; fi

# Bold text covers clearly more pixels than the same text in the plain font.
dark() { convert "$out" -crop "100x30+$1+0" -colorspace Gray -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:; }
bold=$(dark 400) plain=$(dark 500)
if [ "$plain" -gt 20 ] && [ $((bold * 100)) -gt $((plain * 115)) ]; then echo "ok: bold $bold dark pixels, plain $plain"
else echo "FAIL: bold $bold dark pixels, plain $plain"; failed=1; fi

[ $failed -eq 0 ] && echo PASS
exit $failed
