#!/usr/bin/env bash
# The tool that makes the user guide's pictures still makes every one of them
# from the programs as built: each scene writes a picture of its window, and
# the picture shows more than an empty area.
# Usage: guide_pictures_test.sh SOURCE_ROOT X64_TREE
set -uo pipefail
root=$1 tree=$2
. "$(dirname "$0")/release_common.sh"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# run LOCALE SCENE...: the scenes, with the programs of the build's bin folder.
run() {
    local locale=$1; shift
    env ${locale:+LC_ALL=$locale} "$root/scripts/wine-run" "$tree/wineprefix" "$tree/bin/guideshots.exe" \
        "$(windows_path "$tree/bin")" "$(windows_path "$out")" "$@"
}
run "" vistrel-main vistrel-messages vistrel-find vistrel-statistics vistrel-96dpi vistrel-192dpi serilo cursola || fail "guideshots failed"
# Tessaly's texts are Chinese in the ANSI code page: it runs as on a Chinese Windows.
run zh_CN.UTF-8 tessaly || fail "guideshots failed for Tessaly"

# Every picture the guide shows has its scene.
for picture in $(grep -o 'src="user-guide/[^"]*\.png"' "$root/docs/user-guide.html" | sed 's|^src="user-guide/||; s|\.png"$||'); do
    bmp="$out/$picture.bmp"
    [ -s "$bmp" ] || fail "no picture for $picture"
    # Below the title bar (which only a window manager or Wine draws) the
    # window shows at least its text on its background.
    colours=$(convert "$bmp" -crop +0+30 +repage -format '%k' info:) || fail "$picture is no picture"
    [ "$colours" -ge 2 ] || fail "$picture shows one colour only"
    echo "$picture: $(identify -format '%wx%h' "$bmp"), $colours colours"
done
echo "PASS"
