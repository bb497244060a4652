// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/core/logticks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// As on a linear axis: the fewest ticks that cut the axis into at most six intervals.
constexpr double most_intervals = 6;
// Rounding allowed when a decade is placed against a tick, in decades.
constexpr double noise = 1e-9;
// The steps of whole powers of ten, in decades: from least_decade to most_decade
// every one of them falls on a whole number of steps, so no tick leaves those decades.
constexpr std::array<double, 7> decade_steps{1, 2, 5, 10, 20, 50, 100};

std::string integer_text(long long value)
{
    std::array<char, 24> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), written.ptr};
}

// "⁻¹²": the exponent in superscript digits, as a label sets it after its 10.
std::string superscript(int exponent)
{
    static constexpr std::array<const char *, 10> digits{"⁰", "¹", "²", "³", "⁴",
                                                         "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    for (const char digit : integer_text(std::abs(exponent)))
        text += digits[static_cast<std::size_t>(digit - '0')];
    return text;
}

// "10⁻³" for mantissa 1, "2×10⁻³" for the others.
std::string power_label(const std::string &mantissa, int exponent)
{
    return (mantissa == "1" ? std::string() : mantissa + "×") + "10" + superscript(exponent);
}

// The decade of an end of the range, within the decades of the axis; none for
// an end that is not a finite number above zero.
std::optional<double> end_decade(double value)
{
    if (!std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return std::clamp(std::log10(value), least_decade, most_decade);
}

std::size_t inside(const AxisTicks &ticks, double low, double high)
{
    return static_cast<std::size_t>(
        std::count_if(ticks.values.begin(), ticks.values.end(), [&](double decade) {
            return decade >= low - noise && decade <= high + noise;
        }));
}

// Whole powers of ten, every so many decades; none unless two whole powers of
// ten lie in the range.
std::optional<AxisTicks> decade_ticks(double low, double high)
{
    if (std::floor(high + noise) - std::ceil(low - noise) < 1)
        return std::nullopt;
    for (const double every : decade_steps) {
        // The rounding allowed is in decades, whatever the step.
        const double first = std::floor((low + noise) / every);
        const double last = std::ceil((high - noise) / every);
        if (last - first > most_intervals)
            continue;
        AxisTicks ticks;
        for (double k = first; k <= last; ++k) {
            ticks.values.push_back(k * every);
            ticks.labels.push_back(power_label("1", static_cast<int>(k * every)));
        }
        if (inside(ticks, low, high) >= 2)
            return ticks;
        break;
    }
    return std::nullopt;
}

// 1, 2 and 5 times each power of ten from the last at or below the range to the
// first at or above it; none unless two of them lie in the range.
std::optional<AxisTicks> mantissa_ticks(double low, double high)
{
    static const std::array<std::pair<const char *, double>, 3> mantissas{
        {{"1", 0.0}, {"2", std::log10(2.0)}, {"5", std::log10(5.0)}}};
    AxisTicks all;
    for (int power = static_cast<int>(std::floor(low)) - 1; power <= std::ceil(high); ++power)
        for (const auto &[text, offset] : mantissas) {
            all.values.push_back(power + offset);
            all.labels.emplace_back(power_label(text, power));
        }
    // The last tick at or below `low` and the first at or above `high`, with those between.
    std::size_t first = 0;
    while (first + 1 < all.values.size() && all.values[first + 1] <= low + noise)
        ++first;
    std::size_t last = first;
    while (last + 1 < all.values.size() && all.values[last] < high - noise)
        ++last;
    AxisTicks ticks;
    ticks.values.assign(all.values.begin() + static_cast<std::ptrdiff_t>(first),
                        all.values.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    ticks.labels.assign(all.labels.begin() + static_cast<std::ptrdiff_t>(first),
                        all.labels.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    if (inside(ticks, low, high) < 2 || ticks.values.size() > most_intervals + 1)
        return std::nullopt;
    return ticks;
}

// The linear ticks of the values themselves, at their decades: over so narrow a
// range the axis is all but linear, and its labels are those of a linear axis.
AxisTicks linear_ticks(double low, double high)
{
    const AxisTicks linear = axis_ticks(std::pow(10.0, low), std::pow(10.0, high));
    AxisTicks ticks;
    for (std::size_t k = 0; k < linear.values.size(); ++k) {
        const double value = from_label_units(linear.values[k], linear.exponent);
        // Never the case over less than a factor of 2.5, where every tick is above
        // half the low end; kept off the axis all the same.
        if (!(value > 0))
            continue;
        ticks.values.push_back(std::log10(value));
        ticks.labels.push_back(linear.exponent == 0
                                   ? linear.labels[k]
                                   : linear.labels[k] + "×10" + superscript(linear.exponent));
    }
    return ticks;
}

} // namespace

double log_axis_decade(double value)
{
    if (!std::isfinite(value) || !(value > 0))
        return std::numeric_limits<double>::quiet_NaN();
    const double decade = std::log10(value);
    return decade >= least_decade && decade <= most_decade
        ? decade
        : std::numeric_limits<double>::quiet_NaN();
}

AxisTicks log_axis_ticks(double low, double high)
{
    std::optional<double> from = end_decade(low);
    std::optional<double> to = end_decade(high);
    if (!from && !to) {
        from = 0.0;
        to = 1.0;
    }
    double a = from.value_or(*to);
    double b = to.value_or(*from);
    if (a > b)
        std::swap(a, b);
    if (std::optional<AxisTicks> ticks = decade_ticks(a, b))
        return *ticks;
    if (std::optional<AxisTicks> ticks = mantissa_ticks(a, b))
        return *ticks;
    return linear_ticks(a, b);
}

int log_axis_power(double value)
{
    // The power a linear axis reaching the value would leave out of its labels.
    return label_exponent(value);
}
