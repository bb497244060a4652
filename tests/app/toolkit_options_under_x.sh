#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# Starts the real program twice at the same time, each on an X server of its
# own: once as it is, once with the given command-line arguments or
# environment setting, and compares the two main windows from outside: class,
# title, geometry, size hints and the pixels of the menu bar.
#
#   same <argument>...      the program takes no arguments, so Qt's own options
#                           (-reverse, -style, -name, -platform, -display...)
#                           must leave the main window exactly as it is
#   differs <VAR=value>     the environment variables that Qt reads still apply
#
# Usage: toolkit_options_under_x.sh <tervalon binary> same|differs <setting>...
set -eu

binary=$1
mode=$2
shift 2
main_pattern="Tervalon \\(Metodo di Eulero\\)"
# Rows of the screen compared, from the main window's top: the menu bar.
menu_rows=16

. "$(dirname "$0")/../support/xserver.sh"
need Xvfb xdotool xwininfo xprop od cksum

# start_server <name>: an X server whose screen Xvfb also keeps as an XWD file
# in $work/<name>/Xvfb_screen0, the pixels the test compares.
start_server() {
    start_xserver "$work/$1" 1920x1080 -fbdir "$work/$1"
    # The top of the screen before any window is there.
    screen_rows "$work/$1/Xvfb_screen0" 0 "$menu_rows" >"$work/$1/bare"
}

# start_program <name> [VAR=value...] [-- argument...]
start_program() {
    name=$1
    shift
    settings=""
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        settings="$settings $1"
        shift
    done
    [ $# -gt 0 ] && shift
    # shellcheck disable=SC2086 # the settings are words for env, one each
    env -u QT_QPA_PLATFORM DISPLAY="$(cat "$work/$name/display")" $settings \
        "$binary" "$@" >"$work/$name/app.log" 2>&1 &
    pids="$pids $!"
    echo $! >"$work/$name/pid"
}

# An unsigned big-endian 32-bit field of file $1 at byte offset $2.
field32() {
    od -An -tu1 -j "$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'
}

# Checksum of $3 rows of the screen file $1 from row $2 on.
screen_rows() {
    header=$(field32 "$1" 0)
    bytes_per_line=$(field32 "$1" 48)
    colours=$(field32 "$1" 76)
    start=$((header + colours * 12 + $2 * bytes_per_line))
    tail -c +$((start + 1)) "$1" | head -c $(($3 * bytes_per_line)) | cksum
}

# fingerprint <name>: what the test compares of the main window on that server.
fingerprint() {
    display=$(cat "$work/$1/display")
    DISPLAY=$display wait_for_window "^$main_pattern\$" "$(cat "$work/$1/pid")" || {
        echo "FAIL: no main window ($1) on its X server" >&2
        cat "$work/$1/app.log" >&2
        return 1
    }
    id=$window
    started=$(now_ms)
    top=$(DISPLAY=$display xwininfo -id "$id" | awk '/Absolute upper-left Y:/ { print $NF }')
    # Painted once the menu bar's rows differ from the bare screen and then
    # stay the same for a while.
    bare=$(cat "$work/$1/bare")
    before=""
    stable=0
    while [ "$stable" -lt 2 ]; do
        sleep 0.3
        now=$(screen_rows "$work/$1/Xvfb_screen0" "$top" "$menu_rows")
        if [ "$now" = "$before" ] && [ "$now" != "$bare" ]; then
            stable=$((stable + 1))
        else
            stable=0
        fi
        before=$now
        if [ $(($(now_ms) - started)) -gt 20000 ]; then
            echo "FAIL: the menu bar ($1) was not painted" >&2
            return 1
        fi
    done
    DISPLAY=$display xprop -id "$id" WM_CLASS WM_NAME WM_NORMAL_HINTS
    DISPLAY=$display xwininfo -id "$id" | grep -E "Absolute upper-left|Width:|Height:"
    echo "menu bar pixels: $now"
}

start_server plain
start_server other
start_program plain
case "$mode" in
    same) start_program other -- "$@" ;;
    differs) start_program other "$@" ;;
    *) echo "unknown mode $mode"; exit 2 ;;
esac

fingerprint plain >"$work/plain.txt"
fingerprint other >"$work/other.txt"
if ! grep -q '"tervalon", "tervalon"' "$work/plain.txt"; then
    echo "FAIL: the main window's class is not tervalon"
    cat "$work/plain.txt"
    exit 1
fi

case "$mode" in
    same)
        if ! diff -u "$work/plain.txt" "$work/other.txt"; then
            echo "FAIL: the main window started with \"$*\" is not the same"
            exit 1
        fi
        echo "with \"$*\" the main window is the same:"
        cat "$work/other.txt"
        ;;
    differs)
        if diff -q "$work/plain.txt" "$work/other.txt" >/dev/null; then
            echo "FAIL: the main window started with $* is the same as without"
            cat "$work/other.txt"
            exit 1
        fi
        diff -u "$work/plain.txt" "$work/other.txt" || true
        ;;
esac
