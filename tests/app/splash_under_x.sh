#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Starts the real program on an X server of its own and watches its windows
# from outside: an override-redirect 400 x 200 splash centred on an odd-sized
# screen, no main window mapped while it is there, then the main window alone,
# no sooner than 3 s after the program started, telling the window manager of
# no minimum and no maximum size.
#
# Usage: splash_under_x.sh <tervalon binary>
set -eu

binary=$1
screen_width=1365
screen_height=768
# Centred, rounded down: (1365 - 400) / 2 = 482.5 and (768 - 200) / 2 = 284.
splash="yes 400x200+482+284"
main_title="Tervalon (Metodo di Eulero)"

. "$(dirname "$0")/../support/xserver.sh"
need Xvfb xwininfo xprop

start_xserver "$work" "${screen_width}x${screen_height}"
DISPLAY=$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM

# One line per mapped top-level window: override-redirect flag, geometry, title.
mapped_windows() {
    for id in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ {print $1}'); do
        xwininfo -id "$id" 2>/dev/null | awk '
            /^xwininfo: Window id:/ { title = $0; sub(/^[^"]*"/, "", title); sub(/"$/, "", title) }
            /Absolute upper-left X:/ { x = $NF }
            /Absolute upper-left Y:/ { y = $NF }
            /^ +Width:/ { w = $NF }
            /^ +Height:/ { h = $NF }
            /Map State:/ { state = $NF }
            /Override Redirect State:/ { override = $NF }
            END { if (state == "IsViewable") printf "%s %sx%s+%s+%s %s\n", override, w, h, x, y, title }'
    done
}

started=$(now_ms)
"$binary" >"$work/app.log" 2>&1 &
app_pid=$!
pids="$pids $app_pid"

splash_seen=""
main_seen=""
both_polls=0
while [ $(($(now_ms) - started)) -lt 15000 ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "FAIL: the program ended early"
        cat "$work/app.log"
        exit 1
    fi
    windows=$(mapped_windows)
    has_splash=""
    has_main=""
    echo "$windows" | grep -q "^$splash " && has_splash=yes
    echo "$windows" | grep -q " $main_title\$" && has_main=yes
    # One snapshot queries the windows one after another, so a single poll can
    # straddle the moment the splash goes and the main window comes; two in a
    # row cannot.
    if [ -n "$has_splash" ] && [ -n "$has_main" ]; then
        both_polls=$((both_polls + 1))
        if [ "$both_polls" -ge 2 ]; then
            echo "FAIL: the main window is mapped while the splash is on the screen"
            echo "$windows"
            exit 1
        fi
        sleep 0.05
        continue
    fi
    both_polls=0
    if [ -n "$has_main" ] && [ -z "$splash_seen" ]; then
        echo "FAIL: the main window came before any splash"
        echo "$windows"
        exit 1
    fi
    if [ -n "$has_splash" ] && [ -z "$splash_seen" ]; then
        splash_seen=$(($(now_ms) - started))
    fi
    if [ -n "$has_main" ]; then
        main_seen=$(($(now_ms) - started))
        break
    fi
    sleep 0.05
done

if [ -z "$splash_seen" ]; then
    echo "FAIL: no override-redirect 400x200 window at (482, 284) appeared"
    exit 1
fi
if [ -z "$main_seen" ]; then
    echo "FAIL: the main window \"$main_title\" was never mapped"
    mapped_windows
    exit 1
fi
if [ "$main_seen" -lt 3000 ]; then
    echo "FAIL: the main window came after $main_seen ms, before the splash's 3000 ms"
    exit 1
fi
# The splash is destroyed, not just hidden, once the main window is there.
if mapped_windows | grep -q "^$splash "; then
    echo "FAIL: the splash is still mapped beside the main window"
    exit 1
fi
main_id=$(xwininfo -root -children | awk -v title="\"$main_title\":" 'index($0, title) { print $1 }')
hints=$(xprop -id "$main_id" WM_NORMAL_HINTS)
if echo "$hints" | grep -q -e "minimum size" -e "maximum size"; then
    echo "FAIL: the main window has a size limit"
    echo "$hints"
    exit 1
fi
echo "splash mapped after $splash_seen ms, main window alone after $main_seen ms"
echo "$hints"
