#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# checkhardening.sh <tervalon executable> <fortify probe executable>
#
# Debian's hardening-check (devscripts) reads the built binaries: the program
# must be a position-independent executable with the stack protector and
# read-only relocations (RELRO) bound at start-up (BIND_NOW), and the probe must
# call the fortified libc functions. The program's memcpy, memmove and memset
# calls write into buffers of a size the compiler does not know, so they stay
# plain calls, which hardening-check counts against fortification: it is looked
# for in the probe alone. Control-flow protection is not part of the build's
# hardening. What hardening-check cannot see is read from the options that
# -frecord-gcc-switches keeps: every unit compiled with optimisation and with
# -fstack-protector-strong, where hardening-check only finds that some function
# is protected.
set -u
program=$1
probe=$2
failed=0

check() {
    if eval "$2"; then
        echo "ok: $1"
    else
        echo "FAIL: $1"
        failed=1
    fi
}

if ! command -v hardening-check >/dev/null; then
    echo "FAIL: hardening-check not found (Debian package devscripts, see scripts/install-deps)"
    exit 1
fi
check "position-independent, stack protector, RELRO and BIND_NOW (hardening-check)" \
    'hardening-check --nofortify --nocfprotection "$program"'
check "libc calls fortified, in the probe (hardening-check)" \
    'hardening-check --nopie --nostackprotector --norelro --nobindnow --nocfprotection "$probe"'

switches=$(readelf -p .GCC.command.line "$program" | grep "GNU C++")
check "compile options recorded in the binary" '[ -n "$switches" ]'
check "every unit built with -fstack-protector-strong" \
    '! echo "$switches" | grep -v -q -e "-fstack-protector-strong"'
# _FORTIFY_SOURCE does nothing without optimisation.
check "every unit optimised" '! echo "$switches" | grep -v -q -e "-O[23s]"'
exit $failed
