#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# selectionrequests.sh <tervalon executable> <selectionrequest client> <list> <answer>
#
# Starts the real program on an X server of the test's own and has it own the
# CLIPBOARD selection as a user does: the peak current's result selected with
# the keyboard and copied. Then another X client asks for a MULTIPLE
# conversion with the given list (see selectionrequest.cpp). The answer must
# be <answer> ("refused", or "served" with the result's text), and the program
# must keep running and keep serving its clipboard, with no sanitizer report.
set -u
program=$1
client=$2
list=$3
answer=$4
. "$(dirname "$0")/../support/xserver.sh"
need Xvfb xdotool xclip

fail() {
    echo "FAIL ($list): $*"
    echo "--- standard error of the program:"
    cat "$work/stderr"
    exit 1
}

start_xserver "$work/server" 1280x1024
DISPLAY=$(cat "$work/server/display")
export DISPLAY
"$program" >"$work/stdout" 2>"$work/stderr" &
pid=$!
pids="$pids $pid"
timeout 60 xdotool search --sync --onlyvisible --name "^Tervalon" windowfocus --sync \
    >/dev/null || fail "the window did not appear"
# The five fields, the button, then the peak current: selected whole and copied.
xdotool key Tab Tab Tab Tab Tab Tab ctrl+a ctrl+c
result="Corrente di Picco Ip (kA): 92.25"
copied=""
for _ in $(seq 100); do
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [ "$copied" = "$result" ] && break
    sleep 0.1
done
[ "$copied" = "$result" ] || fail "the result was not copied (clipboard: $copied)"

got=$("$client" "$list")
kill -0 "$pid" 2>/dev/null || fail "the program ended after the request (answer: $got)"
case $answer in
    served) expected="served $result" ;;
    *) expected=$answer ;;
esac
[ "$got" = "$expected" ] || fail "the answer was \"$got\", not \"$expected\""
copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
[ "$copied" = "$result" ] || fail "the clipboard no longer gives the result (got: $copied)"
if grep -q -e "Sanitizer" -e "runtime error" "$work/stderr"; then
    fail "sanitizer report"
fi
echo "PASS ($list): $got"
