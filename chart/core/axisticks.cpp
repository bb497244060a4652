// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/core/axisticks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The most intervals an axis is cut into: the smallest round step that needs no
// more is taken, so the data fill most of the axis and the ticks stay readable.
constexpr std::int64_t most_intervals = 6;
// Magnitudes from 10^6 up and below 10^-4 take their power of ten out of the labels.
constexpr int plain_up_to_exponent = 5;
constexpr int plain_from_exponent = -4;
// A span this small against the magnitude of its values is treated as flat: the
// labels would need more digits than a double holds, and the chart cannot scale
// it.
constexpr double flat_span = 1e-7;
// Rounding noise allowed when a value is placed among the steps.
constexpr double step_noise = 1e-9;

double power_of_ten(int exponent)
{
    return std::pow(10.0, exponent);
}

// A round step: mantissa times 10^exponent, with 2.5 written as 25 times a
// power of ten one lower, so that every label is a whole count of that power.
struct Round {
    std::int64_t mantissa;
    int exponent;
};

// The round steps of one decade, in increasing order.
constexpr std::array<Round, 4> decade{{{1, 0}, {2, 0}, {25, -1}, {5, 0}}};

// count · 10^exponent, exact wherever the result is (dividing by an exact power
// of ten rounds once, multiplying by an inexact 10^-k would round twice).
double scaled(double count, int exponent)
{
    return exponent < 0 ? count / power_of_ten(-exponent) : count * power_of_ten(exponent);
}

// `value` in steps of `step`.
double in_steps(double value, Round step)
{
    return scaled(value, -step.exponent) / static_cast<double>(step.mantissa);
}

// count · 10^exponent written out with max(0, -exponent) decimals.
std::string decimal_text(std::int64_t count, int exponent)
{
    std::array<char, 24> buffer{};
    const std::int64_t magnitude = count < 0 ? -count : count;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string digits(buffer.data(), result.ptr);
    if (exponent >= 0) {
        if (count != 0)
            digits.append(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto decimals = static_cast<std::size_t>(-exponent);
        if (digits.size() <= decimals)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, 1, '.');
    }
    return count < 0 ? "-" + digits : digits;
}

// The first and the last tick of `step` that take in low .. high.
std::pair<std::int64_t, std::int64_t> ends_in_steps(double low, double high, Round step)
{
    const auto first = static_cast<std::int64_t>(std::floor(in_steps(low, step) + step_noise));
    // The span is never flat here, so two ticks at least; max() only guards the noise.
    const auto last = std::max(
        first + 1, static_cast<std::int64_t>(std::ceil(in_steps(high, step) - step_noise)));
    return {first, last};
}

// The ticks over low .. high (finite, in order) with the labels in units of
// 10^exponent.
AxisTicks ticks_in_units(double low_value, double high_value, int exponent)
{
    AxisTicks ticks;
    ticks.exponent = exponent;
    double low = in_label_units(low_value, exponent);
    double high = in_label_units(high_value, exponent);

    const double label_magnitude = std::max(std::fabs(low), std::fabs(high));
    if (high - low <= label_magnitude * flat_span) {
        const double middle = low / 2 + high / 2;
        const double half = middle == 0.0 ? 1.0 : std::fabs(middle) * 0.05;
        low = middle - half;
        high = middle + half;
    }

    // From a step of a tenth of the span's decade or less, which always needs
    // more than the most intervals, up through 1, 2, 2.5 and 5 times each power
    // of ten: the first step that needs no more than the most intervals.
    int power = static_cast<int>(std::floor(std::log10(high - low))) - 1;
    Round step{1, power};
    std::pair<std::int64_t, std::int64_t> ends{};
    for (bool found = false; !found; ++power)
        for (const Round &round : decade) {
            step = {round.mantissa, power + round.exponent};
            ends = ends_in_steps(low, high, step);
            if (ends.second - ends.first <= most_intervals) {
                found = true;
                break;
            }
        }
    for (std::int64_t k = ends.first; k <= ends.second; ++k) {
        const std::int64_t count = k * step.mantissa;
        ticks.values.push_back(scaled(static_cast<double>(count), step.exponent));
        ticks.labels.push_back(decimal_text(count, step.exponent));
    }
    return ticks;
}

} // namespace

double in_label_units(double value, int exponent)
{
    // In two halves: 10^-323 is not a normal double and 10^323 not a double at all.
    const int half = exponent / 2;
    return value / power_of_ten(half) / power_of_ten(exponent - half);
}

double from_label_units(double value, int exponent)
{
    const int half = exponent / 2;
    return value * power_of_ten(half) * power_of_ten(exponent - half);
}

int label_exponent(double magnitude)
{
    magnitude = std::fabs(magnitude);
    if (!(magnitude > 0.0) || !std::isfinite(magnitude))
        return 0;
    const int order = static_cast<int>(std::floor(std::log10(magnitude)));
    return order > plain_up_to_exponent || order < plain_from_exponent ? order : 0;
}

AxisTicks axis_ticks(double low, double high)
{
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = 0.0;
        high = 1.0;
    }
    if (low > high)
        std::swap(low, high);

    const int exponent = label_exponent(std::max(std::fabs(low), std::fabs(high)));
    AxisTicks ticks = ticks_in_units(low, high, exponent);
    // Values just below 10^6 may round up to a tick of 10^6 or more.
    const double top_tick
        = std::max(std::fabs(ticks.values.front()), std::fabs(ticks.values.back()));
    if (exponent == 0 && top_tick >= power_of_ten(plain_up_to_exponent + 1))
        ticks = ticks_in_units(low, high, plain_up_to_exponent + 1);
    return ticks;
}
