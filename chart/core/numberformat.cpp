// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/core/numberformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// Enough for 17 significant digits: more tell no doubles apart.
constexpr int most_decimals = 17;

} // namespace

std::string shortest_text(double value)
{
    // std::to_chars writes the sign bit of a NaN, "-nan", which most programs that
    // read text do not read as a number at all.
    if (std::isnan(value))
        return "nan";
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), written.ptr};
}

std::string fixed_point_text(double value, int decimals)
{
    if (!std::isfinite(value))
        return shortest_text(value);
    // 1.8e308 written out in full needs 309 digits, a sign, a point and 17 decimals.
    std::array<char, 340> buffer{};
    const auto written
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                        std::chars_format::fixed, std::clamp(decimals, 0, most_decimals));
    if (written.ec != std::errc())
        return shortest_text(value);
    return {buffer.data(), written.ptr};
}

std::string distinct_text(double value, const std::vector<double> &others, int least)
{
    for (int decimals = least; decimals < most_decimals; ++decimals) {
        const std::string candidate = fixed_point_text(value, decimals);
        if (std::none_of(others.begin(), others.end(), [&](double other) {
                return other != value && fixed_point_text(other, decimals) == candidate;
            }))
            return candidate;
    }
    return fixed_point_text(value, most_decimals);
}
