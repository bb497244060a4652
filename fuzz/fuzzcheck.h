// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// A property of a fuzz target that does not hold: libFuzzer (and the replay
// driver) report an abort as a crash and keep the input that caused it.
inline void require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

// The code points of a text, or nothing when it is not valid UTF-8 (overlong forms,
// surrogates and values beyond U+10FFFF included).
inline std::optional<std::u32string> code_points(std::string_view text)
{
    std::u32string decoded;
    for (std::size_t k = 0; k < text.size();) {
        const auto lead = static_cast<unsigned char>(text[k]);
        const std::size_t length = lead < 0x80 ? 1
            : (lead >> 5) == 0x6               ? 2
            : (lead >> 4) == 0xE               ? 3
            : (lead >> 3) == 0x1E              ? 4
                                               : 0;
        if (length == 0 || k + length > text.size())
            return std::nullopt;
        char32_t code_point = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t c = 1; c < length; ++c) {
            const auto next = static_cast<unsigned char>(text[k + c]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code_point = (code_point << 6) | (next & 0x3F);
        }
        constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
        if (code_point < smallest[length] || code_point > 0x10FFFF
            || (code_point >= 0xD800 && code_point <= 0xDFFF))
            return std::nullopt;
        decoded += code_point;
        k += length;
    }
    return decoded;
}
