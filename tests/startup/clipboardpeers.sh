#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# clipboardpeers.sh <tervalon> <selectionrequest> <clipboardmanager> <case> [<list>]
#
# Starts the real program on an X server of the test's own and has it own the
# CLIPBOARD selection as a user does: the peak current's result selected with
# the keyboard and copied. Then another X client deals with it:
#   multiple <list>  asks for a MULTIPLE conversion with the given list (see
#                    selectionrequest.cpp). Lists of whole pairs must be
#                    served with the result's text, and a pair whose target
#                    cannot be converted marked so, 64 pairs of one target
#                    each given the same; the others, and a list of 400
#                    pairs, refused; the race must have every attempt
#                    answered; the answer to a MULTIPLE request must agree
#                    with the targets' own requests. A list whose name ends
#                    in -image is asked for with the chart's image copied
#                    ("Copia immagine" of the chart's menu). The program must
#                    keep running and keep serving its clipboard.
#   manager-silent   a clipboard manager that never answers runs while "Esci"
#                    is chosen: the program must end with status 0 and print
#                    nothing about the manager.
#   manager-saving   a clipboard manager that works: at "Esci" it must get the
#                    result's text, and the program must end with status 0.
# In each case standard error must hold no sanitizer report.
set -u
program=$1
requester=$2
manager=$3
case_name=$4
list=${5:-}
. "$(dirname "$0")/../support/xserver.sh"
need Xvfb xdotool xclip

fail() {
    echo "FAIL ($case_name $list): $*"
    echo "--- standard error of the program:"
    cat "$work/stderr"
    exit 1
}

start_xserver "$work/server" 1280x1024
DISPLAY=$(cat "$work/server/display")
export DISPLAY
case $case_name in
    manager-*)
        "$manager" "${case_name#manager-}" >"$work/manager" &
        pids="$pids $!"
        for _ in $(seq 100); do
            grep -q ready "$work/manager" && break
            sleep 0.05
        done
        grep -q ready "$work/manager" || fail "the clipboard manager did not start"
        ;;
esac

"$program" >"$work/stdout" 2>"$work/stderr" &
pid=$!
pids="$pids $pid"
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^Tervalon" | head -n 1)
[ -n "$window" ] || fail "the window did not appear"
xdotool windowfocus --sync "$window"
# The five fields, the button, then the peak current: selected whole and copied.
xdotool key Tab Tab Tab Tab Tab Tab ctrl+a ctrl+c
result="Corrente di Picco Ip (kA): 92.25"
copied=""
for _ in $(seq 100); do
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [ "$copied" = "$result" ] && break
    sleep 0.1
done
[ "$copied" = "$result" ] || fail "the result was not copied (clipboard: $copied)"

case $list in
    *-image)
        # The chart's menu, opened on the chart, then its second entry.
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove --window "$window" $((WIDTH * 3 / 4)) $((HEIGHT / 2)) click 3
        sleep 0.5
        xdotool key Down Down Return
        for _ in $(seq 100); do
            timeout 5 xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q "^image/png\$" \
                && break
            sleep 0.1
        done
        timeout 5 xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q "^image/png\$" \
            || fail "the chart's image was not copied"
        result=$(timeout 5 xclip -o -selection clipboard -t image/png | cksum)
        ;;
esac

case $case_name in
    multiple)
        got=$("$requester" "${list%-image}")
        kill -0 "$pid" 2>/dev/null || fail "the program ended after the request (answer: $got)"
        case $list in
            pairs) expected="served $result" ;;
            unknown) expected="served $result with UTF8_STRING TERVALON_TEST_FIRST TERVALON_TEST_NO_SUCH_TARGET None" ;;
            most-image) expected="served 64 pairs, 64 of them alike" ;;
            race) expected="answered 100 attempts:*" ;;
            agree*) expected="agree on *" ;;
            *) expected=refused ;;
        esac
        # shellcheck disable=SC2254
        case $got in
            $expected) ;;
            *) fail "the answer was \"$got\", not \"$expected\"" ;;
        esac
        case $list in
            *-image) copied=$(timeout 5 xclip -o -selection clipboard -t image/png | cksum) ;;
            *) copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) ;;
        esac
        [ "$copied" = "$result" ] || fail "the clipboard no longer gives what was copied (got: $copied)"
        ;;
    manager-*)
        # "Esci", the only entry of the menu "File", at the bar's left end.
        xdotool mousemove --window "$window" 15 10 click 1
        sleep 0.5
        xdotool key Down Return
        chosen=$(now_ms)
        for _ in $(seq 300); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && fail "still running 30 s after Esci"
        wait "$pid"
        status=$?
        got="ended after $(($(now_ms) - chosen)) ms"
        [ "$status" -eq 0 ] || fail "exit status $status"
        if grep -q -i "clipboard" "$work/stderr"; then
            fail "a line about the clipboard was printed"
        fi
        if [ "$case_name" = manager-saving ]; then
            saved=$(cat "$work/manager")
            [ "$saved" = "ready
saved $result" ] || fail "the manager did not get the result: $saved"
        fi
        ;;
esac
if grep -q -e "Sanitizer" -e "runtime error" "$work/stderr"; then
    fail "sanitizer report"
fi
echo "PASS ($case_name $list): $got"
