# Wine in a quiet prefix private to one build tree. Source this file.
# Usage: suite_wine_env PREFIX_DIR  -> exports the environment Wine needs.

SUITE_WINE64=/usr/lib/wine/wine64
SUITE_WINESERVER=/usr/lib/wine/wineserver
[ -x "$SUITE_WINE64" ] || SUITE_WINE64=$(command -v wine64 || command -v wine)
[ -x "$SUITE_WINESERVER" ] || SUITE_WINESERVER=$(command -v wineserver)

suite_wine_env() {
    export WINEARCH=win64
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    # No Mono or Gecko install prompts; no debugger, so a crash ends the program at once.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
    export WINELOADER="$SUITE_WINE64"
}

# Creates the prefix once; several callers may race here, so a lock guards it.
suite_wine_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "Creating the Wine prefix $WINEPREFIX" >&2
            DISPLAY= "$SUITE_WINE64" wineboot -i >/dev/null 2>&1
            "$SUITE_WINESERVER" -w
        fi
    ) 9>"$WINEPREFIX.lock"
}

# Starts the prefix's background services now, detached from our output: the
# first Wine program of a session starts them otherwise, and they keep its
# standard output open, so whoever reads that pipe (ctest) would wait forever.
suite_wine_boot() {
    "$SUITE_WINE64" wineboot </dev/null >/dev/null 2>&1 || true
}
