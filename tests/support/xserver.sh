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

# start_xserver <folder> <width>x<height> [Xvfb option...]: an X server whose
# display (":N") is written to <folder>/display. -displayfd lets the server
# pick a free display, so parallel runs do not collide.
start_xserver() {
    folder=$1
    size=$2
    shift 2
    mkdir -p "$folder"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" \
        3>"$folder/display" 2>"$folder/xvfb.log" &
    pids="$pids $!"
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        sleep 0.05
    done
    [ -s "$folder/display" ] || { echo "FAIL: Xvfb did not start"; cat "$folder/xvfb.log"; exit 1; }
    sed -i 's/^/:/' "$folder/display"
}
