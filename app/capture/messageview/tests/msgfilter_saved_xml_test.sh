#!/usr/bin/env bash
# Messages saved as XML by the real program, with markup and non-ASCII text in
# their names and lines, must read back with Python's XML reader: every record,
# in order, with its name, lines, posted/sent, return flag and time.
set -uo pipefail
tree=$1
here=$(cd "$(dirname "$0")" && pwd)
saved="$tree/bin/msgfilter_saved.xml"
expected="$tree/bin/msgfilter_saved.json"
rm -f "$saved" "$expected"
(cd "$tree/bin" && "$here/../../../../scripts/wine-run" "$tree/wineprefix" ./msgfilter_run_tests.exe \
    --gtest_filter=msgfilterRun.SavedXmlHoldsEveryRecordWithItsMarkup) || { echo "FAIL: saving the messages"; exit 1; }
[ -s "$saved" ] || { echo "FAIL: no file written"; exit 1; }
python3 "$here/msgfilter_check_saved_xml.py" "$saved" "$expected" && echo "PASS"
