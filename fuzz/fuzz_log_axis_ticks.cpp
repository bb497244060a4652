// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The ticks of a logarithmic axis for any two doubles, finite or not: between
// two and seven, ascending and labelled apart, every one a decade a double
// reaches, and taking in the ends that have a place on the axis.

#include "chart/core/logticks.h"
#include "fuzzcheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<double, 2> ends{};
    std::memcpy(ends.data(), data, std::min(size, sizeof ends));
    const AxisTicks ticks = log_axis_ticks(ends[0], ends[1]);

    const std::size_t count = ticks.values.size();
    require(count >= 2 && count <= 7, "two to seven ticks");
    require(ticks.labels.size() == count, "one label per tick");
    require(ticks.exponent == 0, "no power of ten left out of the labels");
    const std::set<std::string> distinct(ticks.labels.begin(), ticks.labels.end());
    require(distinct.size() == count, "every label different");
    for (std::size_t k = 0; k < count; ++k) {
        require(std::isfinite(ticks.values[k]), "finite decades");
        require(ticks.values[k] >= least_decade - 1 && ticks.values[k] <= most_decade + 1,
                "decades that a double reaches");
        require(std::pow(10.0, ticks.values[k]) > 0, "ticks above zero");
        if (k > 0)
            require(ticks.values[k] > ticks.values[k - 1], "ascending ticks");
    }
    // The ends with a place on the axis, clamped to its decades, are taken in.
    for (const double end : ends)
        if (std::isfinite(end) && end > 0) {
            const double decade = std::clamp(std::log10(end), least_decade, most_decade);
            require(ticks.values.front() <= decade + 1e-9, "the first tick at or below an end");
            require(ticks.values.back() >= decade - 1e-9, "the last tick at or above an end");
        }
    return 0;
}
