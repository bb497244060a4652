#!/bin/sh
# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT
#
# runbounded.sh <fuzz target> <libFuzzer arguments>...
#
# Fuzzes for TERVALON_FUZZ_SECONDS seconds or TERVALON_FUZZ_RUNS executions,
# whichever comes first: 20 s and 200000 unless set, -1 runs for no limit. The
# test preset fuzz-long sets both for the long run.
set -eu
target=$1
shift
exec "$target" -max_total_time="${TERVALON_FUZZ_SECONDS:-20}" \
    -runs="${TERVALON_FUZZ_RUNS:-200000}" "$@"
