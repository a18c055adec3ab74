#!/usr/bin/env bash
# Packs the release zip from the build's manifest: copies each shipped file
# under its name in the zip, strips the binaries of their symbols and debugging
# information and zips the folder. The zip appears whole or not at all.
# Usage: pack-zip.sh MANIFEST STAGE_DIR OUT.zip STRIP_PROGRAM
set -euo pipefail
manifest=$1 stage=$2 out=$3 strip=$4

command -v zip >/dev/null || { echo "pack-zip: the zip program is missing (Debian package zip)" >&2; exit 1; }
rm -rf "$stage"
mkdir -p "$stage" "$(dirname "$out")"
while IFS='|' read -r source name; do
    [ -n "$source" ] || continue
    [ -f "$source" ] || { echo "pack-zip: $source is missing" >&2; exit 1; }
    mkdir -p "$stage/$(dirname "$name")"
    cp "$source" "$stage/$name"
    case "$name" in
        *.exe|*.dll) "$strip" --strip-all "$stage/$name" ;;
    esac
done <"$manifest"

partial="$out.partial"
rm -f "$partial"
# Sorted names and no Unix extras (-X): the same files make the same listing.
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | zip -q -X -9 "$partial" -@)
mv -f "$partial" "$out"
