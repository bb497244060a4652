#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# The splash test of splash_under_x.sh, run in a Wayland session: a headless
# Weston beside the X server, with WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland
# set. The splash must still be the override-redirect window at the centre of
# the X display, which a Wayland client could not be. First the compositor is
# shown to take the program's windows where the user asks for Wayland, with the
# desktop entry's name as application id: so the splash test would see nothing
# if the program followed the session to Wayland.
#
# Usage: splash_in_a_wayland_session.sh <splash_under_x.sh> <tervalon binary>
#                                       <Qt plugin directory> <application id>
set -eu

splash_test=$1
binary=$2
plugins=$3
app_id=$4

. "$(dirname "$0")/../support/xserver.sh"
need weston
if ! ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
    echo "SKIP: Qt's Wayland platform is needed (qt6-wayland; scripts/install-deps installs it)"
    exit 77
fi

# Wayland keeps its sockets in the user's private runtime folder, which a CI run
# as root may not have.
XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
WAYLAND_DISPLAY=tervalon-test
XDG_SESSION_TYPE=wayland
export XDG_RUNTIME_DIR WAYLAND_DISPLAY XDG_SESSION_TYPE
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --no-config --idle-time=0 \
    >"$work/weston.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { cat "$work/weston.log"; fail "weston did not start"; }

# libwayland's protocol trace shows the window the compositor was given.
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$binary" >"$work/wayland.log" 2>&1 &
app_pid=$!
pids="$pids $app_pid"
for _ in $(seq 200); do
    grep -q 'set_app_id' "$work/wayland.log" && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.05
done
grep -q "set_app_id(\"$app_id\")" "$work/wayland.log" || {
    grep -v '^\[' "$work/wayland.log" | head -20
    grep 'set_app_id' "$work/wayland.log"
    fail "with QT_QPA_PLATFORM=wayland no window named $app_id came onto the compositor"
}
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
echo "QT_QPA_PLATFORM=wayland: the window is on the compositor as $app_id"

sh "$splash_test" "$binary"
