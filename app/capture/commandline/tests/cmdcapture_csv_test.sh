#!/usr/bin/env bash
# Messages captured from the command line into a CSV file by the real
# program must read back with Python's csv module: the header, and each of
# the five messages the helper sent, with its return value.
set -uo pipefail
tree=$1
here=$(cd "$(dirname "$0")" && pwd)
saved="$tree/bin/cmdcapture_saved.csv"
rm -f "$saved"
(cd "$tree/bin" && "$here/../../../../scripts/wine-run" "$tree/wineprefix" ./cmdcapture_run_tests.exe \
    --gtest_filter=CmdCaptureRun.WritesEachFormatForATwoSecondCapture) || { echo "FAIL: capturing"; exit 1; }
[ -s "$saved" ] || { echo "FAIL: no file written"; exit 1; }
python3 "$here/cmdcapture_check_csv.py" "$saved" && echo "PASS"
