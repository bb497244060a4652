#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# startupfaults.sh <case> <tervalon executable>
#
# Starts the real program where the display is missing or goes away, and
# passes when the program ends by itself, soon, with a non-zero status that is
# no signal (so no core dump either) and without a sanitizer report.
#   no-display     DISPLAY is not set at all
#   dead-display   DISPLAY names a display that no server serves
#   server-dies    an X server of the test's own is killed under the window
# and, the other way round, that a start that works still shows Qt's platform
# messages, which are held back only until the platform is up:
#   start-works    the offscreen platform, with its debug messages switched on
set -u
case_name=$1
program=$2
line="Tervalon non può aprire la sua finestra: nessun display grafico raggiungibile (controllare DISPLAY)."
work=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill -9 "$server" 2>/dev/null; fi; rm -rf "$work"' EXIT

fail() {
    echo "FAIL ($case_name): $*"
    echo "--- standard error of the program:"
    cat "$work/stderr"
    exit 1
}

# Runs the program in the background with the given environment settings.
start() {
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u DISPLAY "$@" "$program" \
        >"$work/stdout" 2>"$work/stderr" &
    pid=$!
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
            # A number with neither a socket nor a lock file: nobody serves it.
            number=500
            while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
                number=$((number + 1))
            done
            start DISPLAY=":$number"
        else
            start
        fi
        wait_for_end 30
        check_end
        printf '%s\n' "$line" >"$work/expected"
        cmp -s "$work/stderr" "$work/expected" || fail "standard error is not the one line expected"
        ;;
    server-dies)
        # -displayfd lets the server take the first free display number, so
        # tests running side by side never share one.
        Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$work/display" \
            >"$work/xvfb.log" 2>&1 &
        server=$!
        tries=0
        until [ -s "$work/display" ]; do
            tries=$((tries + 1))
            [ "$tries" -le 100 ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
            sleep 0.1
        done
        display=":$(cat "$work/display")"
        start DISPLAY="$display"
        DISPLAY="$display" timeout 60 xdotool search --sync --onlyvisible --name "^Tervalon" \
            >/dev/null || fail "the window did not appear"
        kill -9 "$server"
        wait "$server" 2>/dev/null
        server=""
        wait_for_end 30
        check_end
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
