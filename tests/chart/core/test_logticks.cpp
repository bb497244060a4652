// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/core/logticks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// One range, in data units, and its labels from the lowest tick up. There is no exponent to
// expect: a logarithmic label carries its own power of ten, as in "2×10⁻⁴", so the axis leaves
// none out.
struct LogTicksCase {
    std::string name;
    double low;
    double high;
    std::vector<std::string> labels;
};

using LogTicks = testing::TestWithParam<LogTicksCase>;

} // namespace

// Compares the labels exactly, superscripts included. The positions are only counted here; the
// test over every width below checks where they lie.
TEST_P(LogTicks, LabelsAsAPlottingLibraryWritesThem)
{
    const AxisTicks ticks = log_axis_ticks(GetParam().low, GetParam().high);
    EXPECT_EQ(ticks.exponent, 0);
    EXPECT_EQ(ticks.labels, GetParam().labels);
    ASSERT_EQ(ticks.values.size(), ticks.labels.size());
}

// The rows go by the width of the range. Two decades or more get whole powers of ten, thinned when
// there are many: 3.1e-7 to 42 covers about -6.5 to 1.6 and is marked every second decade from
// 10⁻⁸ to 10². Narrower ones add 2 and 5 times a power, and the narrowest take the steps of a
// linear axis. Ranges with nothing to show fall back on 10⁰ and 10¹.
INSTANTIATE_TEST_SUITE_P(
    Chart, LogTicks,
    testing::Values(
        // The steps of an order plot in ms and their errors in kA.
        LogTicksCase{"steps_of_an_order_plot", 0.00244, 0.625, {"10⁻³", "10⁻²", "10⁻¹", "10⁰"}},
        LogTicksCase{"errors_of_an_order_plot",
                     3.1e-7,
                     42.0,
                     {"10⁻⁸", "10⁻⁶", "10⁻⁴", "10⁻²", "10⁰", "10²"}},
        LogTicksCase{"fifteen_decades", 1e-12, 1e3, {"10⁻¹⁵", "10⁻¹⁰", "10⁻⁵", "10⁰", "10⁵"}},
        LogTicksCase{"exactly_two_decades", 0.01, 1, {"10⁻²", "10⁻¹", "10⁰"}},
        LogTicksCase{"ends_in_either_order", 1, 0.01, {"10⁻²", "10⁻¹", "10⁰"}},
        LogTicksCase{"less_than_two_decades", 3e-4, 2e-3, {"2×10⁻⁴", "5×10⁻⁴", "10⁻³", "2×10⁻³"}},
        LogTicksCase{
            "across_one_power_of_ten", 40, 300, {"2×10¹", "5×10¹", "10²", "2×10²", "5×10²"}},
        // Under a factor of 2.5 the axis is all but linear, and labelled so.
        LogTicksCase{"narrower_than_a_factor_of_two_and_a_half",
                     1.01e-5,
                     1.19e-5,
                     {"1.00×10⁻⁵", "1.05×10⁻⁵", "1.10×10⁻⁵", "1.15×10⁻⁵", "1.20×10⁻⁵"}},
        LogTicksCase{
            "narrow_and_plain", 3.1, 3.7, {"3.1", "3.2", "3.3", "3.4", "3.5", "3.6", "3.7"}},
        LogTicksCase{"flat", 5, 5, {"4.7", "4.8", "4.9", "5.0", "5.1", "5.2", "5.3"}},
        LogTicksCase{"every_double_it_can_show",
                     1e-300,
                     1e300,
                     {"10⁻³⁰⁰", "10⁻²⁰⁰", "10⁻¹⁰⁰", "10⁰", "10¹⁰⁰", "10²⁰⁰", "10³⁰⁰"}},
        LogTicksCase{"beyond_the_decades_it_shows",
                     std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::max(),
                     {"10⁻³⁰⁰", "10⁻²⁰⁰", "10⁻¹⁰⁰", "10⁰", "10¹⁰⁰", "10²⁰⁰", "10³⁰⁰"}},
        LogTicksCase{"nothing_above_zero", 0, -3, {"10⁰", "10¹"}},
        LogTicksCase{"not_a_number", not_a_number, infinity, {"10⁰", "10¹"}},
        // One end above zero: the range is that end alone.
        LogTicksCase{"one_end_at_zero", 0, 5, {"4.7", "4.8", "4.9", "5.0", "5.1", "5.2", "5.3"}}),
    [](const auto &info) { return info.param.name; });

// Over ranges of every width and place: two to seven ticks, ascending and
// labelled apart, that take in both ends, with two at least inside the range
// (an axis shown over exactly that range keeps two labels), every one a decade
// that a double reaches.
TEST(LogTicks, CoverTheRangeWithTwoInsideOverEveryWidth)
{
    // Both loops count in decades: `from` is the exponent of the low end, and the width grows by
    // 37 % at a time, from a thousandth of a decade (1 to about 1.0023) to almost 600.
    for (double from = -299.7; from < 299; from += 3.31)
        for (double width = 0.001; width < 600; width *= 1.37) {
            // Cut at the last decade the axis shows. Without it, 10 to the sum would overflow to
            // infinity for many of the wider ranges.
            const double to = std::min(from + width, most_decade);
            const double low = std::pow(10.0, from);
            const double high = std::pow(10.0, to);
            const AxisTicks ticks = log_axis_ticks(low, high);
            const std::string range = std::to_string(from) + " .. " + std::to_string(to);
            // Fatal, since front() and back() are read below.
            ASSERT_GE(ticks.values.size(), 2u) << range;
            ASSERT_LE(ticks.values.size(), 7u) << range;
            ASSERT_EQ(ticks.labels.size(), ticks.values.size()) << range;
            EXPECT_TRUE(std::is_sorted(ticks.values.begin(), ticks.values.end())) << range;
            // The set drops repeats, so equal sizes mean labels that all differ.
            EXPECT_EQ(std::set<std::string>(ticks.labels.begin(), ticks.labels.end()).size(),
                      ticks.labels.size())
                << range;
            // The ticks' values are decades, not data: a tick at 1000 has the value 3. They are
            // compared with log10 of the ends as passed in, because pow() may have rounded `from`
            // and `to`.
            EXPECT_LE(ticks.values.front(), std::log10(low) + 1e-9) << range;
            EXPECT_GE(ticks.values.back(), std::log10(high) - 1e-9) << range;
            const auto inside
                = std::count_if(ticks.values.begin(), ticks.values.end(), [&](double d) {
                      // The tolerance counts a tick that lies on an end as inside, whichever way
                      // log10 rounded.
                      return d >= std::log10(low) - 1e-9 && d <= std::log10(high) + 1e-9;
                  });
            EXPECT_GE(inside, 2) << range;
            // Rounding outwards may go past the decades the axis shows, but by no more than one.
            EXPECT_GE(ticks.values.front(), least_decade - 1) << range;
            EXPECT_LE(ticks.values.back(), most_decade + 1) << range;
        }
}

TEST(LogTicks, DecadesOfTheValuesTheAxisShows)
{
    // Whole powers of ten are compared exactly: a decade that came out as 2.9999999999999996 would
    // fail.
    EXPECT_EQ(log_axis_decade(1000), 3);
    EXPECT_DOUBLE_EQ(log_axis_decade(2e-4), std::log10(2e-4));
    EXPECT_EQ(log_axis_decade(1e-300), -300);
    EXPECT_EQ(log_axis_decade(1e300), 300);
    // Values without a logarithm and those outside 1e-300 to 1e300 both give NaN, which equals
    // nothing, itself included, hence isnan().
    for (const double none : {0.0, -1.0, 1e-301, 1e301, infinity, not_a_number})
        EXPECT_TRUE(std::isnan(log_axis_decade(none))) << none;
}

// The limits are those of label_exponent(): plain from 10^-4 up to below 10^6, and otherwise the
// power of the leading digit, whatever the sign, so that 9.99e-5 gives -5. Zero and what is not
// finite give 0.
TEST(LogTicks, PowersOfTenOfTheNumbersAsALinearAxisLeavesThemOut)
{
    EXPECT_EQ(log_axis_power(3.2e-7), -7);
    EXPECT_EQ(log_axis_power(-3.2e-7), -7);
    EXPECT_EQ(log_axis_power(9.99e-5), -5);
    EXPECT_EQ(log_axis_power(1e-4), 0);
    EXPECT_EQ(log_axis_power(42), 0);
    EXPECT_EQ(log_axis_power(999999), 0);
    EXPECT_EQ(log_axis_power(1e6), 6);
    EXPECT_EQ(log_axis_power(1e300), 300);
    EXPECT_EQ(log_axis_power(0), 0);
    EXPECT_EQ(log_axis_power(not_a_number), 0);
    EXPECT_EQ(log_axis_power(infinity), 0);
}
