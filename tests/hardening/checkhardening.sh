#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# checkhardening.sh <tervalon executable> <fortify probe executable>
#
# Reads the built binaries with readelf: position-independent executable,
# read-only relocations bound at start-up (full RELRO, -z now), the stack
# protector, every unit compiled with optimisation and -fstack-protector-strong
# (recorded by -frecord-gcc-switches), and fortified libc calls.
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

header=$(readelf -h -W "$program")
dynamic=$(readelf -d -W "$program")
segments=$(readelf -l -W "$program")
symbols=$(readelf --dyn-syms -W "$program")
switches=$(readelf -p .GCC.command.line "$program" | grep "GNU C++")

check "position-independent executable" \
    'echo "$header" | grep -q "Type: *DYN" && echo "$dynamic" | grep -q "FLAGS_1.*PIE"'
check "relocations read-only after start-up (GNU_RELRO)" 'echo "$segments" | grep -q GNU_RELRO'
check "symbols bound at start-up (BIND_NOW)" 'echo "$dynamic" | grep -q -e "(BIND_NOW)" -e "FLAGS.*BIND_NOW"'
check "stack protector in use" 'echo "$symbols" | grep -q " __stack_chk_fail"'
check "compile options recorded in the binary" '[ -n "$switches" ]'
check "every unit built with -fstack-protector-strong" \
    '! echo "$switches" | grep -v -q -e "-fstack-protector-strong"'
# _FORTIFY_SOURCE does nothing without optimisation.
check "every unit optimised" '! echo "$switches" | grep -v -q -e "-O[23s]"'
check "libc calls fortified (_FORTIFY_SOURCE=2)" \
    'readelf --dyn-syms -W "$probe" | grep -q " __memcpy_chk"'
exit $failed
