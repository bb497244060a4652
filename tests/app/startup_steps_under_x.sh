#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Runs the start-up sequence (tests/app/startupsteps.cpp) on an X server of
# its own while xev records, in the server's own order, every window mapped,
# unmapped or destroyed on the screen and the marks that the sequence sets on
# the root window after each of its steps. Then reads the record:
#   - nothing is mapped before the main window has been built;
#   - splash: an override-redirect window is mapped once the main window is
#     built, and destroyed before the main window is mapped;
#   - no-splash: no override-redirect window is mapped at any time, and the
#     main window is mapped all the same.
#
# Usage: startup_steps_under_x.sh <startupsteps binary> <build ms> splash|no-splash
set -eu

binary=$1
build_ms=$2
expect=$3

. "$(dirname "$0")/../support/xserver.sh"
need Xvfb xev xprop

start_xserver "$work" 1920x1080
DISPLAY=$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM

xev -root -event substructure -event property >"$work/xev.log" 2>&1 &
pids="$pids $!"
# xev records once its own mark is in the record.
recording=""
for _ in $(seq 100); do
    xprop -root -f TERVALON_RECORDING 8s -set TERVALON_RECORDING yes
    if grep -q TERVALON_RECORDING "$work/xev.log"; then
        recording=yes
        break
    fi
    sleep 0.05
done
[ -n "$recording" ] || { echo "FAIL: xev does not record"; cat "$work/xev.log"; exit 1; }

# One line per event: "mark <STEP>", or "<Map|Unmap|Destroy>Notify <window> [override]".
events() {
    awk 'BEGIN { RS = "" }
        $1 == "PropertyNotify" {
            for (i = 1; i <= NF; i++)
                if ($i ~ /^\(TERVALON_/) { step = $i; gsub(/[(),]/, "", step); sub(/^TERVALON_/, "", step); print "mark", step }
        }
        $1 ~ /^(Map|Unmap|Destroy)Notify$/ {
            window = ""; override = ""
            for (i = 1; i < NF; i++) {
                if ($i == "window") { window = $(i + 1); sub(/,$/, "", window) }
                if ($i == "override") override = $(i + 1)
            }
            print $1, window, override
        }' "$work/xev.log"
}

"$binary" "$build_ms" >"$work/app.log" 2>&1 &
app_pid=$!
pids="$pids $app_pid"

# Waits for the main window: a window mapped without override-redirect.
started=$(date +%s)
until events | grep -q "^MapNotify .* NO$"; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "FAIL: the start-up sequence ended early"
        cat "$work/app.log"
        exit 1
    fi
    if [ $(($(date +%s) - started)) -gt 20 ]; then
        echo "FAIL: no main window mapped within 20 s"
        events
        exit 1
    fi
    sleep 0.1
done

events >"$work/events"
echo "--- what the X server did, in order:"
grep -v "^mark RECORDING" "$work/events"
awk -v expect="$expect" '
    function fail(why) { print "FAIL: " why; failed = 1; exit 1 }
    $1 == "mark" { marks = marks " " $2; if ($2 == "MAIN_BUILT") built = 1; next }
    $1 == "MapNotify" && !built { fail("window " $2 " mapped before the main window was built (marks so far:" marks ")") }
    $1 == "MapNotify" && $3 == "YES" {
        if (expect == "no-splash") fail("override-redirect window " $2 " mapped after a build that used up the splash time")
        splash = $2
        next
    }
    ($1 == "DestroyNotify" || $1 == "UnmapNotify") && $2 == splash { splash_gone = 1; next }
    $1 == "MapNotify" {
        if (expect == "splash" && splash == "") fail("the main window was mapped without a splash before it")
        if (splash != "" && !splash_gone) fail("the main window was mapped while the splash was")
        main_mapped = 1
        exit 0
    }
    END {
        if (failed) exit 1
        if (!built) { print "FAIL: the sequence never marked the main window built"; exit 1 }
        if (!main_mapped) { print "FAIL: the main window was not mapped"; exit 1 }
    }' "$work/events"
echo "PASS: $expect, with a build of at least $build_ms ms"
