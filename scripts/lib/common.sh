# Shared steps of scripts/run and scripts/test. Source this file.
SUITE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
SUITE_BUILD=${SUITE_BUILD:-$SUITE_ROOT/build}
# The tree whose programs run and whose tests run (the x64 build).
SUITE_X64=${SUITE_X64:-$SUITE_BUILD/x64}
. "$SUITE_ROOT/scripts/lib/wine.sh"

SUITE_PACKAGES=(wine wine64 g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools
    cmake ninja-build xvfb xauth googletest imagemagick fonts-wqy-microhei fonts-wine socat
    fp-utils python3 procps zip unzip ccache)

say() { echo "== $*" >&2; }

# apt-get only what is missing; quiet when nothing is.
suite_install() {
    local missing=()
    for p in "${SUITE_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "Installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# suite_build x64|x86: configures (again each time, so that folders that
# gained a CMakeLists.txt since the last run take part), then builds incrementally.
suite_build() {
    local arch=$1 dir="$SUITE_BUILD/$1"
    if [ ! -f "$dir/build.ninja" ]; then
        say "Configuring the $arch tree in $dir"
        cmake -S "$SUITE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DCMAKE_TOOLCHAIN_FILE="$SUITE_ROOT/cmake/toolchain-$arch.cmake" \
            -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
    else
        cmake "$dir" >/dev/null || { say "Configuring the $arch tree failed"; return 1; }
    fi
    say "Building the $arch tree"
    # Paths below the source folder are hashed relative to it, so a second
    # checkout (another branch beside this one) reuses what this one compiled.
    # Debug information then names the folder that compiled a file first.
    export CCACHE_BASEDIR="$SUITE_ROOT" CCACHE_NOHASHDIR=1
    local log="$dir/build.log" status
    cmake --build "$dir" -- -j"$(nproc)" >"$log" 2>&1
    status=$?
    # Ninja's progress lines say nothing once the build is through.
    grep -v -E '^\[[0-9]+/[0-9]+\] ' "$log" | grep -v '^ninja: ' || true
    [ $status -eq 0 ] || { say "The $arch build failed"; return 1; }
}

# Starts Xvfb on a free display and exports DISPLAY; remembers exactly that
# process (each call starts one more display).
SUITE_XVFB_PIDS=()
suite_xvfb_start() {
    local fifo display pid
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    pid=$!
    SUITE_XVFB_PIDS+=("$pid")
    read -r -t 20 display <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$display" ]; then
        say "Xvfb did not start"
        return 1
    fi
    export DISPLAY=":$display"
    say "Private display $DISPLAY (Xvfb pid $pid)"
}

suite_xvfb_stop() {
    local pid
    for pid in "${SUITE_XVFB_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    SUITE_XVFB_PIDS=()
}

# One wineserver kept alive for a run makes each Wine start cheap.
# suite_wineserver_start [PREFIX]: the x64 tree's own prefix by default.
SUITE_PREFIXES=()
suite_wineserver_start() {
    suite_wine_env "${1:-$SUITE_X64/wineprefix}"
    suite_wine_prefix
    SUITE_PREFIXES+=("$WINEPREFIX")
    "$SUITE_WINESERVER" -p 2>/dev/null || true
    suite_wine_boot
    suite_wineserver_check || return 1
    suite_desktop_keeper_start
}

# Wine closes the desktop a second after the last program with a window ends,
# and makes it again (over a second) for the next: one program holds it open
# for the whole run. The server's end (suite_wineserver_stop) ends it too.
suite_desktop_keeper_start() {
    local keeper="$SUITE_X64/bin/DesktopKeeper.exe"
    [ -f "$keeper" ] || return 0
    "$SUITE_WINE64" "$keeper" </dev/null >/dev/null 2>&1 &
    disown
}

# Every Wine start of a run is cheap only while the kept wineservers live;
# without one each test pays a cold start, so say so loudly and stop.
suite_wineserver_check() {
    local prefix
    for prefix in "${SUITE_PREFIXES[@]:-$WINEPREFIX}"; do
        WINEPREFIX=$prefix suite_wineserver_running && continue
        say "No wineserver is running for $prefix: Wine was not found or the server died"
        return 1
    done
}

suite_wineserver_stop() {
    local prefix
    for prefix in "${SUITE_PREFIXES[@]:-${WINEPREFIX:-}}"; do
        [ -n "$prefix" ] && WINEPREFIX=$prefix "$SUITE_WINESERVER" -k 2>/dev/null || true
    done
}

# Test desktops: tests run side by side, each on a desktop of its own, which
# is a display, a Wine prefix with its kept server, and a bin/ folder (the
# programs write their settings beside themselves). Desktop 0 is the x64
# tree's own prefix and bin/; desktop N lives in $SUITE_X64/desktopN, its
# prefix copied from the first once and its bin/ renewed from the tree's on
# every run: programs and data as hard links, the files beside them copied.
# Exports SUITE_TEST_DESKTOPS and SUITE_DISPLAY_N for wine-run.
suite_desktops_start() {
    local count=$1 id dir
    for ((id = 0; id < count; id++)); do
        suite_xvfb_start || return 1
        export "SUITE_DISPLAY_$id=$DISPLAY"
        if [ "$id" -eq 0 ]; then
            suite_wineserver_start || return 1
            continue
        fi
        dir="$SUITE_X64/desktop$id"
        if [ ! -f "$dir/wineprefix/system.reg" ]; then
            say "Copying the Wine prefix for test desktop $id"
            mkdir -p "$dir"
            rm -rf "$dir/wineprefix"
            cp -a "$SUITE_X64/wineprefix" "$dir/wineprefix" || return 1
        fi
        rm -rf "$dir/bin"
        cp -al "$SUITE_X64/bin" "$dir/bin" || return 1
        find "$SUITE_X64/bin" -maxdepth 1 -type f ! -name '*.exe' ! -name '*.dll' \
            -exec cp --remove-destination -t "$dir/bin" {} + || return 1
        suite_wineserver_start "$dir/wineprefix" || return 1
    done
    export DISPLAY=$SUITE_DISPLAY_0 SUITE_TEST_DESKTOPS=$count
    suite_wine_env "$SUITE_X64/wineprefix"
}
