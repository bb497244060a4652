#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# startupfaults.sh <case> <tervalon executable> [<value> [<VAR=value>...]]
#
# Starts the real program where the display is missing, unusable or goes
# away, and passes when the program ends by itself, soon, with a non-zero
# status that is not a signal (so no core dump either) and without a sanitizer
# report.
#   no-display       DISPLAY is not set at all
#   dead-display     DISPLAY names a display that no server serves
#   no-compositor    QT_QPA_PLATFORM=wayland, and no Wayland compositor runs
#   missing-platform QT_QPA_PLATFORM names a platform Qt does not have
#   eight-bit-screen an X server of the test's own, 8 bits per pixel
#   no-framebuffer   QT_QPA_PLATFORM=linuxfb with a framebuffer that does not
#                    exist: a platform that opens without a screen
#   silent-compositor  a Wayland socket that takes the connection and never
#                    answers, and no DISPLAY
#   silent-compositor-no-x  the same with QT_QPA_PLATFORM="wayland;xcb" and a
#                    DISPLAY nobody serves: the line names both
#   scale-factor     QT_SCALE_FACTOR=<value>, which is no number
#   scale            the variables given, which scale the screen out of range:
#                    <value> is the figure the line must give, the ratio
#                    ("7.29") or the text's resolution ("700 dpi")
#   server-dies      an X server of the test's own is killed under the window
# Each but the last must say what failed in one Italian line. The other way
# round, starts that work:
#   fifteen-bit-screen  the least depth Qt paints on shows the window
#   scale-accepted   the variables given, at a limit of the scale: the window
#                    shows
#   no-session-bus   no D-Bus session bus named or in the runtime folder, on an
#                    X server of the test's own: "Esci" ends the program with
#                    status 0 and nothing printed, and in the sanitizer build
#                    without a leak, the leak check run without its suppressions
#   silent-compositor-fallback  QT_QPA_PLATFORM="wayland;xcb", a silent
#                    compositor and an X server of the test's own: the window
#                    shows on X, and nothing is printed
#   wayland-fallback a Wayland session whose DISPLAY nobody serves: the window
#                    goes to the compositor, and Qt's lines about the X
#                    display it tried first are not printed
#   start-works      the offscreen platform, with its debug messages switched
#                    on, still shows Qt's platform messages, which are held
#                    back only until the platform is up
set -u
case_name=$1
program=$2
value=${3:-}
shift $(($# < 3 ? $# : 3))
opening="Tervalon non può aprire la sua finestra:"
. "$(dirname "$0")/../support/xserver.sh"
# An empty runtime folder of the test's own: no Wayland socket in it, and no
# warning from Qt that there is none.
mkdir -m 700 "$work/runtime"

fail() {
    echo "FAIL ($case_name): $*"
    echo "--- standard error of the program:"
    cat "$work/stderr"
    exit 1
}

# Runs the program in the background with the given environment settings.
start() {
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$program" >"$work/stdout" 2>"$work/stderr" &
    pid=$!
}

# Starts an X server of the test's own with the given depth; sets display.
start_server() {
    start_xserver "$work/server" "1280x1024x$1"
    display=$(cat "$work/server/display")
}

# A display number with neither a socket nor a lock file: nobody serves it.
unserved_display() {
    number=500
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    echo ":$number"
}

# Passes when standard error is exactly the one line given.
expect_line() {
    printf '%s\n' "$1" >"$work/expected"
    cmp -s "$work/stderr" "$work/expected" || fail "standard error is not the one line: $1"
}

# A Unix socket named $1 in the runtime folder that takes connections and
# never reads or answers, as a compositor that hangs.
start_silent_compositor() {
    need python3
    python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(8)
time.sleep(60)' "$work/runtime/$1" &
    pids="$pids $!"
    for _ in $(seq 100); do
        [ -S "$work/runtime/$1" ] && break
        sleep 0.05
    done
}

# Waits until the main window shows, then ends the program.
expect_window() {
    DISPLAY="$display" wait_for_window "^Tervalon" "$pid" || fail "the window did not appear"
    kill -0 "$pid" 2>/dev/null || fail "the program did not keep running"
}

# Waits at most $1 seconds for the program to end; sets status.
wait_for_end() {
    waited=0
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$waited" -ge $(($1 * 10)) ]; then
            kill -9 "$pid"
            wait "$pid" 2>/dev/null
            fail "still running after $1 s"
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    wait "$pid"
    status=$?
}

check_end() {
    [ "$status" -ne 0 ] || fail "exit status 0"
    [ "$status" -lt 128 ] || fail "ended by signal $((status - 128)) (status $status)"
    if grep -q -e "Sanitizer" -e "runtime error" "$work/stderr"; then
        fail "sanitizer report"
    fi
}

case "$case_name" in
    no-display | dead-display)
        if [ "$case_name" = dead-display ]; then
            start DISPLAY="$(unserved_display)"
        else
            start
        fi
        wait_for_end 30
        check_end
        expect_line "$opening nessun display grafico raggiungibile (controllare DISPLAY)."
        ;;
    no-compositor)
        start QT_QPA_PLATFORM=wayland
        wait_for_end 30
        check_end
        expect_line "$opening la piattaforma grafica «wayland» indicata da QT_QPA_PLATFORM non ha potuto aprire il display (Failed to create wl_display (No such file or directory))."
        ;;
    missing-platform)
        start QT_QPA_PLATFORM=nessuna
        wait_for_end 30
        check_end
        # Then the platforms this Qt has, in an order of its own.
        head -n 1 "$work/stderr" >"$work/first"
        cmp -s "$work/stderr" "$work/first" || fail "standard error is more than one line"
        grep -q "^$opening la piattaforma grafica «nessuna» indicata da QT_QPA_PLATFORM non esiste in questa installazione di Qt (disponibili: .*xcb.*)\.\$" \
            "$work/stderr" || fail "not the line for a missing platform"
        ;;
    eight-bit-screen)
        start_server 8
        start DISPLAY="$display"
        wait_for_end 30
        check_end
        [ "$status" -eq 1 ] || fail "exit status $status, not 1"
        expect_line "$opening lo schermo ha una profondità di colore di 8 bit, troppo bassa perché Qt possa disegnarvi (ne servono almeno 15)."
        ;;
    no-framebuffer)
        start QT_QPA_PLATFORM="linuxfb:fb=$work/no-framebuffer"
        wait_for_end 30
        check_end
        expect_line "$opening la piattaforma grafica «linuxfb» indicata da QT_QPA_PLATFORM non ha trovato nessuno schermo (Failed to open framebuffer $work/no-framebuffer (No such file or directory))."
        ;;
    silent-compositor)
        start_silent_compositor silent
        start WAYLAND_DISPLAY=silent XDG_SESSION_TYPE=wayland
        wait_for_end 30
        check_end
        expect_line "$opening il display grafico non ha risposto entro 5 s (controllare WAYLAND_DISPLAY e DISPLAY)."
        ;;
    silent-compositor-no-x)
        start_silent_compositor silent
        start WAYLAND_DISPLAY=silent QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$(unserved_display)"
        wait_for_end 30
        check_end
        expect_line "$opening la piattaforma grafica «wayland» indicata da QT_QPA_PLATFORM non ha risposto entro 2 s; nessun display grafico raggiungibile (controllare DISPLAY)."
        ;;
    silent-compositor-fallback)
        start_silent_compositor silent
        start_server 24
        start WAYLAND_DISPLAY=silent QT_QPA_PLATFORM="wayland;xcb" DISPLAY="$display"
        expect_window
        # Past the 5 s in which the start must have been done.
        sleep 5
        kill -0 "$pid" 2>/dev/null || fail "the program did not keep running"
        kill "$pid"
        wait "$pid"
        [ ! -s "$work/stderr" ] || fail "standard error is not empty"
        status=0
        ;;
    scale-factor)
        start QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR="$value"
        wait_for_end 30
        check_end
        expect_line "$opening QT_SCALE_FACTOR=«$value» non è un numero."
        ;;
    scale)
        start QT_QPA_PLATFORM=offscreen "$@"
        wait_for_end 30
        check_end
        settings=""
        for setting in "$@"; do
            settings="$settings${settings:+, }${setting%%=*}=«${setting#*=}»"
        done
        case $value in
            *dpi) expect_line "$opening lo schermo disegnerebbe il testo a $value, fuori dall'intervallo da 72 a 384 dpi ($settings)." ;;
            *) expect_line "$opening lo schermo ha un fattore di scala di $value, fuori dall'intervallo da 1 a 4 ($settings)." ;;
        esac
        ;;
    scale-accepted)
        start_server 24
        start DISPLAY="$display" "$@"
        expect_window
        kill "$pid"
        wait "$pid"
        status=0
        ;;
    wayland-fallback)
        need weston
        XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=compositor --no-config --idle-time=0 \
            >"$work/weston.log" 2>&1 &
        pids="$pids $!"
        for _ in $(seq 100); do
            [ -S "$work/runtime/compositor" ] && break
            sleep 0.05
        done
        [ -S "$work/runtime/compositor" ] || fail "weston did not start"
        # libwayland's protocol trace shows the window the compositor was given.
        start DISPLAY="$(unserved_display)" WAYLAND_DISPLAY=compositor XDG_SESSION_TYPE=wayland \
            WAYLAND_DEBUG=client
        tries=0
        until grep -q "set_app_id" "$work/stderr"; do
            tries=$((tries + 1))
            if [ "$tries" -gt 300 ] || ! kill -0 "$pid" 2>/dev/null; then
                kill -9 "$pid" 2>/dev/null
                fail "no window came onto the compositor"
            fi
            sleep 0.1
        done
        kill "$pid"
        wait "$pid"
        if grep -v '^\[' "$work/stderr" | grep -q -e "qt.qpa.xcb" -e 'plugin "xcb"'; then
            fail "Qt's lines about the X display it tried first were printed"
        fi
        status=0
        ;;
    fifteen-bit-screen)
        start_server 15
        start DISPLAY="$display"
        expect_window
        kill "$pid"
        wait "$pid"
        status=0
        ;;
    server-dies)
        start_server 24
        start DISPLAY="$display"
        expect_window
        kill -9 "$xserver_pid"
        wait "$xserver_pid" 2>/dev/null
        wait_for_end 30
        check_end
        ;;
    no-session-bus)
        start_server 24
        unset DBUS_SESSION_BUS_ADDRESS
        start DISPLAY="$display" LSAN_OPTIONS=
        expect_window
        # "Esci", the only entry of the menu "File", at the bar's left end.
        DISPLAY="$display" xdotool windowfocus --sync "$window" mousemove --window "$window" 15 10 \
            click 1
        sleep 0.5
        DISPLAY="$display" xdotool key Down Return
        wait_for_end 30
        [ "$status" -eq 0 ] || fail "exit status $status"
        [ ! -s "$work/stderr" ] || fail "standard error is not empty"
        ;;
    start-works)
        start QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.qpa.plugin.debug=true"
        tries=0
        until grep -q "Successfully loaded Qt platform plugin" "$work/stderr"; do
            tries=$((tries + 1))
            if [ "$tries" -gt 300 ] || ! kill -0 "$pid" 2>/dev/null; then
                kill -9 "$pid" 2>/dev/null
                fail "the platform's messages did not come"
            fi
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null || fail "the program did not keep running"
        kill "$pid"
        wait "$pid"
        grep -q "init_platform called" "$work/stderr" || fail "a message held back was lost"
        status=0
        ;;
    *)
        echo "unknown case $case_name"
        exit 2
        ;;
esac
echo "PASS ($case_name): status $status"
