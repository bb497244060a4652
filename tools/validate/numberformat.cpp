// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/numberformat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

std::string to_text(double value, std::chars_format format, int precision)
{
    // to_chars keeps the sign of a NaN.
    if (std::isnan(value))
        return "nan";
    // Room for the 309 digits of the largest double in fixed form.
    std::array<char, 400> buffer{};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return {buffer.data(), result.ptr};
}

} // namespace

std::string fixed_text(double value, int decimals)
{
    return to_text(value, std::chars_format::fixed, decimals);
}

std::string significant_text(double value, int digits)
{
    return to_text(value, std::chars_format::general, digits);
}

std::string scientific_text(double value, int digits)
{
    return to_text(value, std::chars_format::scientific, digits - 1);
}

std::string integer_text(std::size_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}
