#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# pastecost.sh <tervalon executable> <bytes>...
#
# What a huge paste costs the real program: for each size, starts it under an
# Xvfb of its own, puts "0.000…1" of that many bytes on the clipboard (xclip),
# clicks into the first field and presses Ctrl+A, Ctrl+V (xdotool), then
# samples the process's CPU time every 50 ms for 5 s.
# Prints one line per size: when a box "Testo troppo lungo" showed, the CPU
# time used in the first second and in the four seconds after, and the peak
# resident memory of the whole run (VmHWM). No test: docs/reliability.md keeps
# the figures.
set -eu
program=$1
shift
. "$(dirname "$0")/../tests/support/xserver.sh"
need Xvfb xdotool xclip python3
app=""

# Ends every process of one size's run.
stop_all() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    pids=""
}

hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$app/status"; }

for bytes in "$@"; do
    start_xserver "$work/$bytes" 1280x1024
    DISPLAY=$(cat "$work/$bytes/display")
    export DISPLAY
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" >"$work/app.log" 2>&1 &
    app=$!
    pids="$app $pids"
    wait_for_window '^Tervalon \(' "$app" || exit 1
    sleep 1

    python3 -c 'import sys; n = int(sys.argv[1]); sys.stdout.write("0." + "0" * (n - 3) + "1")' \
        "$bytes" >"$work/text"
    # -quiet keeps xclip in the foreground, serving the clipboard until stopped.
    xclip -selection clipboard -quiet -i <"$work/text" >/dev/null 2>&1 &
    pids="$! $pids"
    sleep 0.5
    # The first field, V_eff, in the window's own coordinates.
    xdotool mousemove --window "$window" 272 84 click 1
    sleep 0.5

    start=$(now_ms)
    ticks0=$(cpu_ticks)
    xdotool key --window "$window" ctrl+a ctrl+v
    box=""
    ticks1=""
    for step in $(seq 1 100); do
        sleep 0.05
        if [ -z "$box" ] && xdotool search --onlyvisible --name '^Testo troppo lungo$' \
            >/dev/null 2>&1; then
            box=$(($(now_ms) - start))
        fi
        if [ "$step" -eq 20 ]; then
            ticks1=$(cpu_ticks)
            time1=$(now_ms)
        fi
    done
    ticks2=$(cpu_ticks)
    time2=$(now_ms)
    peak=$(peak_kb)
    printf '%s bytes: box after %s ms; CPU %d ms in the first %d ms, %d ms in the %d ms after; ' \
        "$bytes" "${box:-(none)}" $(((ticks1 - ticks0) * 1000 / hz)) $((time1 - start)) \
        $(((ticks2 - ticks1) * 1000 / hz)) $((time2 - time1))
    printf 'peak RSS %d MiB\n' $((peak / 1024))

    stop_all
done
