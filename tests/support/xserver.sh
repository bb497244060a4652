# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Sourced by the tests that start the real program on display servers of their
# own. Makes the folder $work, removed at the end with every process in $pids.

fail() {
    echo "FAIL: $*"
    exit 1
}

# need <tool>...: skips the test unless every tool is installed.
need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is needed (scripts/install-deps installs it)"
            exit 77
        fi
    done
}

work=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# start_xserver <folder> <width>x<height>[x<depth>] [Xvfb option...]: an X
# server, of 24 bits per pixel unless a depth is given, whose display (":N") is
# written to <folder>/display and whose process is $xserver_pid. -displayfd
# lets the server pick a free display, so parallel runs do not collide.
start_xserver() {
    xserver_folder=$1
    case $2 in
        *x*x*) xserver_screen=$2 ;;
        *) xserver_screen=$2x24 ;;
    esac
    shift 2
    mkdir -p "$xserver_folder"
    Xvfb -displayfd 3 -screen 0 "$xserver_screen" -nolisten tcp "$@" \
        3>"$xserver_folder/display" 2>"$xserver_folder/xvfb.log" &
    xserver_pid=$!
    pids="$pids $xserver_pid"
    for _ in $(seq 200); do
        [ -s "$xserver_folder/display" ] && break
        sleep 0.05
    done
    [ -s "$xserver_folder/display" ] || {
        echo "FAIL: Xvfb did not start"
        cat "$xserver_folder/xvfb.log"
        exit 1
    }
    sed -i 's/^/:/' "$xserver_folder/display"
}

# wait_for_window <title> [<pid>]: waits at most 30 s until a window whose
# title matches <title> (an extended regular expression, ignoring case, as
# xdotool reads it) is mapped on $DISPLAY, and sets $window to its id. Returns
# 1, saying why on standard error, when none comes in time or process <pid>
# ends first.
wait_for_window() {
    window=""
    found=$work/window-search
    : >"$found"
    timeout 30 xdotool search --sync --onlyvisible --name "$1" >"$found" 2>/dev/null &
    search=$!
    pids="$pids $search"
    waited=0
    until [ -s "$found" ]; do
        if [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null; then
            echo "the program ended before a window \"$1\" was mapped" >&2
            return 1
        fi
        if [ "$waited" -ge 620 ]; then
            echo "no window \"$1\" was mapped on $DISPLAY within 30 s" >&2
            return 1
        fi
        sleep 0.05
        waited=$((waited + 1))
    done
    wait "$search" 2>/dev/null || true
    window=$(head -n 1 "$found")
}
