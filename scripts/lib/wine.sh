# Wine in a quiet prefix private to one build tree. Source this file.
# Usage: suite_wine_env PREFIX_DIR  -> finds Wine and exports the environment it needs.

# Looks the Wine programs up now: Wine may have been installed since this file
# was sourced, so nothing is resolved at source time.
suite_wine_tools() {
    SUITE_WINE64=/usr/lib/wine/wine64
    SUITE_WINESERVER=/usr/lib/wine/wineserver
    [ -x "$SUITE_WINE64" ] || SUITE_WINE64=$(command -v wine64 || command -v wine || true)
    [ -x "$SUITE_WINESERVER" ] || SUITE_WINESERVER=$(command -v wineserver || true)
    if [ -z "$SUITE_WINE64" ] || [ -z "$SUITE_WINESERVER" ]; then
        echo "Wine is not installed (no wine64 or wineserver found)" >&2
        return 1
    fi
}

suite_wine_env() {
    suite_wine_tools || return 1
    export WINEARCH=win64
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    # No Mono or Gecko install prompts; no debugger, so a crash ends the program at once.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
    export WINELOADER="$SUITE_WINE64"
}

# Debian's Wine looks for its own fonts in a folder it never reads, so a prefix
# lacks Marlett and draws caption buttons as letters. A font in the prefix's own
# Fonts folder is found, as on Windows. Only Marlett is copied: Wine's Tahoma and
# MS Sans Serif have no fallback to a Chinese font here, so ANSI Chinese labels
# would show as boxes.
suite_wine_fonts() {
    local from=/usr/share/wine/fonts/marlett.ttf to="$WINEPREFIX/drive_c/windows/Fonts"
    [ -f "$from" ] || { echo "Wine's fonts are not installed ($from is missing)" >&2; return 1; }
    mkdir -p "$to"
    [ -e "$to/marlett.ttf" ] || { cp "$from" "$to/" && echo "Copied Marlett into $to" >&2; }
}

# Creates the prefix once; several callers may race here, so a lock guards it.
suite_wine_prefix() {
    [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ] && return 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/system.reg" ]; then
            echo "Creating the Wine prefix $WINEPREFIX" >&2
            DISPLAY= "$SUITE_WINE64" wineboot -i >/dev/null 2>&1
            "$SUITE_WINESERVER" -w
        fi
        suite_wine_fonts
    ) 9>"$WINEPREFIX.lock"
}

# Starts the prefix's background services now, detached from our output: the
# first Wine program of a session starts them otherwise, and they keep its
# standard output open, so whoever reads that pipe (ctest) would wait forever.
suite_wine_boot() {
    "$SUITE_WINE64" wineboot </dev/null >/dev/null 2>&1 || true
}

# True while a wineserver serves this prefix: the server works in a folder that
# Wine names after the prefix's device and inode (its parent differs by version).
suite_wineserver_running() {
    local name pid
    name=$(stat -c '%d %i' "$WINEPREFIX" 2>/dev/null | { read -r d i; printf 'server-%x-%x' "$d" "$i"; })
    for pid in $(pgrep -f wineserver); do
        [ "$(basename "$(readlink "/proc/$pid/cwd" 2>/dev/null)")" = "$name" ] && return 0
    done
    return 1
}

# Takes a free test desktop (scripts/test makes SUITE_TEST_DESKTOPS of them;
# see suite_desktops_start) and holds it while this shell lives: a lock file
# per desktop, so that two tests running side by side never share one.
# Desktop 0 is the build tree's own prefix and bin/, desktop N has its own in
# TREE/desktopN, and each desktop its own display. Tests that run alone find
# desktop 0 free; a shell that holds a desktop passes it on to what it starts.
# Without test desktops it is desktop 0, unlocked. Programs started meanwhile
# must not inherit the lock: start them with {SUITE_DESKTOP_LOCK}>&-.
# Usage: suite_test_desktop TREE -> SUITE_TEST_PREFIX, SUITE_TEST_BIN; exports DISPLAY.
suite_test_desktop() {
    local tree=$1 count=${SUITE_TEST_DESKTOPS:-0} id=${SUITE_DESKTOP_ID:-}
    SUITE_DESKTOP_LOCK=
    while [ -z "$id" ] && [ "$count" -gt 0 ]; do
        local candidate
        for ((candidate = 0; candidate < count; candidate++)); do
            exec {SUITE_DESKTOP_LOCK}>"$tree/desktop$candidate.lock" || return 1
            if flock -n "$SUITE_DESKTOP_LOCK"; then
                id=$candidate
                break
            fi
            exec {SUITE_DESKTOP_LOCK}>&-
        done
        [ -n "$id" ] || sleep 0.2
    done
    id=${id:-0}
    export SUITE_DESKTOP_ID=$id
    SUITE_TEST_PREFIX=$tree/wineprefix
    SUITE_TEST_BIN=$tree/bin
    if [ "$id" != 0 ]; then
        SUITE_TEST_PREFIX=$tree/desktop$id/wineprefix
        SUITE_TEST_BIN=$tree/desktop$id/bin
    fi
    local display=SUITE_DISPLAY_$id
    if [ -n "${!display:-}" ]; then export DISPLAY=${!display}; fi
    return 0
}
