# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# TERVALON_HARDENING applies Debian's usual hardening to every target: fortified
# libc calls, stack protector, position-independent executables and a fully
# read-only relocation table bound at start-up. -frecord-gcc-switches keeps each
# translation unit's options in the binary, so that the check of the built
# program can see that every unit was compiled this way.
option(TERVALON_HARDENING "Build with the distribution's hardening flags" OFF)

if(TERVALON_HARDENING)
    # Some toolchains predefine _FORTIFY_SOURCE at another level.
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong
        -frecord-gcc-switches)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
