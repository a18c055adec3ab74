#!/usr/bin/env bash
# Runs the serial-line tests over a real line: socat makes a connected pty
# pair and the Wine prefix sees its two ends as COM5 (Serilo) and COM6 (the test).
# Usage: serial_test.sh BUILD_TREE
set -uo pipefail
tree=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/lib/wine.sh"
suite_test_desktop "$tree"
suite_wine_env "$SUITE_TEST_PREFIX"
suite_wine_prefix

work=$(mktemp -d)
dosdevices="$WINEPREFIX/dosdevices"
socat_pid=""
cleanup() {
    [ -n "$socat_pid" ] && kill "$socat_pid" 2>/dev/null && wait "$socat_pid" 2>/dev/null
    rm -f "$dosdevices/com5" "$dosdevices/com6"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

socat pty,raw,echo=0,link="$work/serilo" pty,raw,echo=0,link="$work/far" </dev/null >/dev/null 2>"$work/socat.log" &
socat_pid=$!
for _ in $(seq 50); do
    [ -e "$work/serilo" ] && [ -e "$work/far" ] && break
    sleep 0.1
done
[ -e "$work/serilo" ] || { echo "FAIL: socat made no pty pair"; cat "$work/socat.log"; exit 1; }

ln -sfn "$work/serilo" "$dosdevices/com5"
ln -sfn "$work/far" "$dosdevices/com6"
rm -f "$dosdevices/com17"   # the port that does not exist

cd "$SUITE_TEST_BIN" || exit 1
if [ -n "$SUITE_DESKTOP_LOCK" ]; then
    "$SUITE_WINE64" "$SUITE_TEST_BIN/serilo_serial_tests.exe" "${@:2}" {SUITE_DESKTOP_LOCK}>&-
else
    "$SUITE_WINE64" "$SUITE_TEST_BIN/serilo_serial_tests.exe" "${@:2}"
fi
