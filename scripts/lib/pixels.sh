# Screenshot tests: take a PNG of a program's window on a private display and
# read single pixels from it. Source this file.

# shot_take TREE PROGRAM.exe WINDOW_CLASS OUT.png [ARGS...]: false when no PNG was written.
shot_take() {
    local tree=$1 program=$2 class=$3 out=$4
    shift 4
    mkdir -p "$(dirname "$out")"
    rm -f "$out"
    SUITE_X64="$tree" "$(dirname "${BASH_SOURCE[0]}")/../screenshot" "$program" "$class" "$out" "$@" && [ -s "$out" ]
}

# shot_pixel OUT.png X Y: "R,G,B" in 0..255.
shot_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# shot_count OUT.png R,G,B [WxH+X+Y]: how many pixels have exactly this
# colour, inside the region or in the whole picture.
shot_count() {
    local crop=()
    [ -n "${3:-}" ] && crop=(-crop "$3" +repage)
    convert "$1" "${crop[@]}" -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}
