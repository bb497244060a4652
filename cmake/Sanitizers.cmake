# SPDX-FileCopyrightText: 2026 Tervalon developers
# SPDX-License-Identifier: MIT

# TERVALON_SANITIZE builds every target with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer. A finding ends the process with a
# non-zero status instead of a report that a passing test would hide.
option(TERVALON_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(TERVALON_SANITIZE)
    add_compile_options(
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
