#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Starts the real program on an X server of its own and reads, with xprop, what
# a panel or a task switcher reads from its main window: the window's own icon
# (_NET_WM_ICON, drawn from the project's SVG) and the window class that ties
# it to the menu entry (WM_CLASS, matched against the entry's StartupWMClass).
#
# Usage: window_identity.sh <tervalon binary> <desktop entry>
set -eu

binary=$1
desktop=$2
main_title="Tervalon (Metodo di Eulero)"
main_pattern="Tervalon \\(Metodo di Eulero\\)"

. "$(dirname "$0")/../support/xserver.sh"
need Xvfb xdotool xprop

start_xserver "$work" 1280x1024
DISPLAY=$(cat "$work/display")
export DISPLAY
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE

"$binary" >"$work/app.log" 2>&1 &
app_pid=$!
pids="$pids $app_pid"
# The main window is mapped when the splash has gone, 3 s after the start.
wait_for_window "^$main_pattern\$" "$app_pid" || {
    cat "$work/app.log"
    fail "the main window \"$main_title\" was never mapped"
}

xprop -id "$window" _NET_WM_ICON WM_CLASS >"$work/properties"
icons=$(grep -o 'Icon ([0-9]* x [0-9]*)' "$work/properties" | tr '\n' ' ')
echo "_NET_WM_ICON: $icons"
[ -n "$icons" ] || fail "the main window has no _NET_WM_ICON"
# Panels ask for the size they show; a scalable icon is handed over at several.
largest=$(echo "$icons" | grep -o '[0-9]* x' | tr -d ' x' | sort -n | tail -n 1)
[ "$largest" -ge 64 ] || fail "the largest icon is $largest px, too small for a task switcher"

wm_class=$(sed -n 's/^WM_CLASS(STRING) = //p' "$work/properties")
echo "WM_CLASS: $wm_class"
startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
instance=$(echo "$wm_class" | sed 's/^"\([^"]*\)".*/\1/')
[ -n "$startup_class" ] || fail "the menu entry has no StartupWMClass"
[ "$instance" = "$startup_class" ] \
    || fail "WM_CLASS \"$instance\" is not the entry's StartupWMClass \"$startup_class\""
echo "the main window carries its icon and the class of its menu entry"
