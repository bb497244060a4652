// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The axis ticks of any two doubles, finite or not: between two and seven
// ticks, evenly spaced and ascending at a step of 1, 2, 2.5 or 5 times a power
// of ten, each label written with the same number of decimals, all labels
// different, each reading back as its tick, and the ends covering both values
// (taken in label units).

#include "chart/core/axisticks.h"
#include "fuzzcheck.h"
#include "model/testonumeri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

using modello::leggi_double;

namespace {

std::size_t decimals(const std::string &label)
{
    const std::size_t point = label.find('.');
    return point == std::string::npos ? 0 : label.size() - point - 1;
}

// Whether `step` is 1, 2, 2.5 or 5 times a power of ten, within rounding.
bool round_step(double step)
{
    const double power = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / power;
    constexpr std::array<double, 5> rounds{1.0, 2.0, 2.5, 5.0, 10.0};
    return std::any_of(rounds.begin(), rounds.end(),
                       [mantissa](double round) { return std::fabs(mantissa - round) < 1e-6; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<double, 2> ends{};
    std::memcpy(ends.data(), data, std::min(size, sizeof ends));
    const AxisTicks ticks = axis_ticks(ends[0], ends[1]);

    const std::size_t count = ticks.values.size();
    require(count >= 2 && count <= 7, "two to seven ticks");
    require(ticks.labels.size() == count, "one label per tick");
    require(ticks.exponent >= -324 && ticks.exponent <= 308, "the exponent of a double");
    const std::set<std::string> distinct(ticks.labels.begin(), ticks.labels.end());
    require(distinct.size() == count, "every label different");
    const double step = ticks.values[1] - ticks.values[0];
    require(step > 0 && std::isfinite(step), "a finite step");
    require(round_step(step), "a step of 1, 2, 2.5 or 5 times a power of ten");
    // Rounding allowed: a billionth of the step or of the ticks' magnitude.
    const double noise
        = std::max({step, std::fabs(ticks.values.front()), std::fabs(ticks.values.back())}) * 1e-9;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string &label = ticks.labels[k];
        require(decimals(label) == decimals(ticks.labels[0]), "the same decimals on every label");
        double read = 0;
        const auto result = leggi_double(label, read);
        require(result.ec == std::errc{} && result.ptr == label.data() + label.size(),
                "a label is a plain number");
        require(std::fabs(read - ticks.values[k]) <= noise, "a label reads as its tick");
        if (k > 0)
            require(std::fabs(ticks.values[k] - ticks.values[k - 1] - step) <= noise,
                    "evenly spaced ticks");
    }
    if (std::isfinite(ends[0]) && std::isfinite(ends[1])) {
        const double low = in_label_units(std::min(ends[0], ends[1]), ticks.exponent);
        const double high = in_label_units(std::max(ends[0], ends[1]), ticks.exponent);
        require(ticks.values.front() <= low + noise, "the first tick is at or below the low end");
        require(ticks.values.back() >= high - noise, "the last tick is at or above the high end");
    }
    return 0;
}
