// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/vectorstate.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

namespace {

// The attribute admits AVX code in this function alone; a processor without AVX would fault here,
// so callers check first.
__attribute__((target("avx"))) void zero_upper()
{
    __builtin_ia32_vzeroupper();
}

} // namespace

void clear_upper_vector_state()
{
    if (__builtin_cpu_supports("avx"))
        zero_upper();
}

#else

void clear_upper_vector_state() { }

#endif
