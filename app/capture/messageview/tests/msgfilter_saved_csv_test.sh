#!/usr/bin/env bash
# Messages saved as CSV by the real program, with commas, quotes, line breaks
# and Chinese text in their fields, must read back with Python's csv module:
# the header, every record, every field exactly.
set -uo pipefail
tree=$1
here=$(cd "$(dirname "$0")" && pwd)
saved="$tree/bin/msgfilter_saved.csv"
expected="$tree/bin/msgfilter_saved_csv.json"
rm -f "$saved" "$expected"
(cd "$tree/bin" && "$here/../../../../scripts/wine-run" "$tree/wineprefix" ./msgfilter_run_tests.exe \
    --gtest_filter=msgfilterRun.SavedCsvHoldsEveryFieldOfEveryRecord) || { echo "FAIL: saving the messages"; exit 1; }
[ -s "$saved" ] || { echo "FAIL: no file written"; exit 1; }
python3 "$here/msgfilter_check_saved_csv.py" "$saved" "$expected" && echo "PASS"
