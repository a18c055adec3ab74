#!/usr/bin/env bash
# A properties page saved by the real program (with a window title full of
# markup) must read as well-formed HTML with a real parser: every element
# closed in order, the title shown as text, and no link but the page's own.
set -uo pipefail
tree=$1
here=$(cd "$(dirname "$0")" && pwd)
page="$tree/bin/props_saved_page.html"
rm -f "$page"
(cd "$tree/bin" && "$here/../../../../scripts/wine-run" "$tree/wineprefix" ./props_run_tests.exe \
    --gtest_filter=props_run.saved_page_is_written_as_html) || { echo "FAIL: saving the page"; exit 1; }
[ -s "$page" ] || { echo "FAIL: no page written"; exit 1; }
python3 "$here/props_check_html.py" "$page" \
    "<b>& \"quoted\" <a href='copy-classname'>link</a>" && echo "PASS"
