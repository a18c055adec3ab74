#!/usr/bin/env bash
# The release zips hold exactly what the build marks as shipped: the x64 and
# x86 zips list the same files, every product file is there, no test program
# or helper is, and every binary carries the one version.
# Usage: zip_contents_test.sh SOURCE_ROOT X64_TREE X64_ZIP X86_ZIP VERSION
set -uo pipefail
root=$1 tree=$2 zip64=$3 zip86=$4 version=$5
. "$(dirname "$0")/release_common.sh"
folder="Vistrel-$version"

[ -f "$zip64" ] || fail "no x64 zip at $zip64"
[ -f "$zip86" ] || fail "no x86 zip at $zip86 (scripts/test builds the x86 tree first)"
list64=$(zip_files "$zip64") || fail "unzip cannot list $zip64"
list86=$(zip_files "$zip86") || fail "unzip cannot list $zip86"

# Both architectures ship the same files.
diff <(echo "$list64") <(echo "$list86") >/dev/null ||
    fail "the x86 zip's files differ from the x64 zip's: $(diff <(echo "$list64") <(echo "$list86") | grep '^[<>]' | tr '\n' ' ')"
echo "x64 and x86 zips list the same $(echo "$list64" | wc -l) files"

# The zip holds what the build marks as shipped, and nothing else.
marked=$(cut -d'|' -f2 "$tree/release/manifest.txt" | grep -v '^$' | LC_ALL=C sort)
[ "$marked" = "$list64" ] || fail "the zip differs from the build's manifest: $(diff <(echo "$marked") <(echo "$list64") | grep '^[<>]' | tr '\n' ' ')"

# What a user runs: the four programs, the hook library and the outside components, no other binary.
binaries=$(echo "$list64" | grep -iE '\.(exe|dll)$' | sed "s|^$folder/||" | LC_ALL=C sort)
expected=$(printf '%s\n' Vistrel.exe Serilo.exe Tessaly.exe Cursola.exe VistrelHookU.dll \
    log.dll MarkletU.dll bs.dll FormFitU.dll CVMessageBoxU.dll | LC_ALL=C sort)
[ "$binaries" = "$expected" ] || fail "the zip's programs and DLLs are not the product's: $(echo $binaries)"

# Data, templates, help and guide beside the programs.
required=(xml-files/styles.xml Properties.HTML TrackTip.HTML WindowInfo.HTML serilo.chm user-guide.html)
for file in "${required[@]}"; do
    echo "$list64" | grep -qxF "$folder/$file" || fail "$file is missing from the zip"
done
for pattern in 'class-icons/[^/]*\.ico' 'user-guide/[^/]*\.png'; do
    echo "$list64" | grep -qx "$folder/$pattern" || fail "no $pattern in the zip"
done
# Every picture the guide shows is in the zip.
unzip -p "$zip64" "$folder/user-guide.html" | grep -o 'src="[^"]*"' | sed 's/^src="//; s/"$//' | while read -r picture; do
    echo "$list64" | grep -qxF "$folder/$picture" || { echo "FAIL: the guide shows $picture, which the zip lacks"; exit 1; }
done || exit 1

# No test program, test DLL, benchmark or helper the build makes.
while read -r name; do
    [ -n "$name" ] || continue
    echo "$list64" | grep -qixF "$folder/$name" && fail "$name, which is no product file, is in the zip"
done <"$tree/release/unshipped.txt"
echo "no test program among the zip's files ($(grep -c . "$tree/release/unshipped.txt") checked)"

# The version resource of every binary in both zips, read on Windows.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unpack_zip "$zip64" "$work/x64"
unpack_zip "$zip86" "$work/x86"
RELEASE_X64_DIR=$(windows_path "$work/x64/$folder") RELEASE_X86_DIR=$(windows_path "$work/x86/$folder") \
RELEASE_VERSION=$version \
    "$root/scripts/wine-run" "$tree/wineprefix" "$tree/bin/release_tests.exe" --gtest_filter='ShippedBinaries.*' ||
    fail "version resources"
echo "PASS"
