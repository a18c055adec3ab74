#!/usr/bin/env bash
# The x64 zip, unpacked into a new folder and run in a new Wine prefix:
# Vistrel opens the messages view of a helper's window by --messages and
# shows its rows. The helper and the test program lie in a folder of their
# own, so nothing but the zip can supply what Vistrel and its hook library need.
# Usage: zip_runs_test.sh SOURCE_ROOT X64_TREE X64_ZIP
set -uo pipefail
root=$1 tree=$2 zip64=$3
. "$(dirname "$0")/release_common.sh"
. "$root/scripts/lib/wine.sh"

[ -f "$zip64" ] || fail "no x64 zip at $zip64"
work=$(mktemp -d)
cleanup() {
    # Only the server of this test's own prefix.
    [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && "$SUITE_WINESERVER" -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

unpack_zip "$zip64" "$work/unpacked"
product=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)
[ "$(echo "$product" | wc -l)" = 1 ] || fail "the zip does not hold one folder"
mkdir "$work/tester"
cp "$tree/bin/release_tests.exe" "$tree/bin/WindowHelper.exe" "$work/tester/" || fail "test programs not built"

suite_wine_env "$work/prefix" || fail "no Wine"
suite_wine_prefix
suite_wine_boot
RELEASE_X64_DIR=$(windows_path "$product") \
    "$SUITE_WINE64" "$work/tester/release_tests.exe" --gtest_filter='UnpackedRelease.*' || fail "Vistrel from the zip"
echo "PASS"
