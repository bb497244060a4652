// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/core/axisticks.h"
#include "model/testonumeri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using modello::leggi_double;

namespace {

// Also the starting value of `read` in the test of the tick positions: should the parser leave it
// unwritten, EXPECT_NEAR fails on the NaN, where a 0 would pass for the tick at 0.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
// The range from -largest to largest is wider than any double: high - low overflows to infinity,
// so its row passes only if the ticks come from some other sum.
constexpr double largest = std::numeric_limits<double>::max();

// One range and the ticks expected over it. Both TEST_P bodies below run on every row: the first
// compares exponent and labels with the row, the second uses only the two ends and checks the
// properties that all ticks share. The ends may come in either order, and may be equal, infinite
// or NaN.
struct TicksCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    std::string name;
    double low;
    double high;
    // The power of ten left out of the labels: with 6, the label "0.2" stands for 200000. With 0
    // the labels are the plain values.
    int exponent;
    // From the lowest tick up, compared character by character, so trailing zeros count: "0.0"
    // beside "2.5", not "0".
    std::vector<std::string> labels;
};

using Ticks = testing::TestWithParam<TicksCase>;

// The decimals after the point of a label, 0 without a point.
std::size_t decimals(const std::string &label)
{
    // For "1.25" the point is at index 1 of 4 characters, which leaves 4 - 1 - 1 = 2.
    const std::size_t point = label.find('.');
    return point == std::string::npos ? 0 : label.size() - point - 1;
}

} // namespace

TEST_P(Ticks, LabelsAsAPlottingLibraryWritesThem)
{
    const AxisTicks ticks = axis_ticks(GetParam().low, GetParam().high);
    EXPECT_EQ(ticks.exponent, GetParam().exponent);
    EXPECT_EQ(ticks.labels, GetParam().labels);
}

TEST_P(Ticks, TicksAreRoundDistinctAndCoverTheRange)
{
    const AxisTicks ticks = axis_ticks(GetParam().low, GetParam().high);
    // Fatal, like the next check: the loop reads labels[k] for each value, and the step needs
    // values[1].
    ASSERT_EQ(ticks.values.size(), ticks.labels.size());
    ASSERT_GE(ticks.values.size(), 2u);
    EXPECT_LE(ticks.values.size(), 11u);
    // The set drops repeats, so equal sizes mean that no two ticks read alike, as they would with
    // too few decimals.
    const std::set<std::string> distinct(ticks.labels.begin(), ticks.labels.end());
    EXPECT_EQ(distinct.size(), ticks.labels.size());
    // In label units, like all of `values`. The tolerances below are fractions of it, so they are
    // as strict for femtoamperes as for 1e308.
    const double step = ticks.values[1] - ticks.values[0];
    for (std::size_t k = 0; k < ticks.values.size(); ++k) {
        const std::string &label = ticks.labels[k];
        EXPECT_EQ(decimals(label), decimals(ticks.labels.front())) << label;
        // The label reads as the tick's own position.
        double read = not_a_number;
        leggi_double(label, read);
        EXPECT_NEAR(read, ticks.values[k], step * 1e-9) << label;
        if (k > 0) {
            EXPECT_NEAR(ticks.values[k] - ticks.values[k - 1], step, step * 1e-9);
        }
    }
    // fmin and fmax order the ends and pass over a NaN: for the row (NaN, 1) both give 1, and the
    // ticks from 0.0 to 1.0 are still checked to take it in.
    const double low = std::fmin(GetParam().low, GetParam().high);
    const double high = std::fmax(GetParam().low, GetParam().high);
    // No finite tick can lie beyond an infinite end, so that row skips the check of coverage.
    if (std::isfinite(low) && std::isfinite(high)) {
        EXPECT_LE(ticks.values.front(), in_label_units(low, ticks.exponent));
        EXPECT_GE(ticks.values.back(), in_label_units(high, ticks.exponent));
    }
}

// The prefix names this suite Chart/Ticks, apart from the plain TEST(Ticks, ...) cases below. In
// these rows the exponent goes by the outermost tick, not by the data: 0 to 999999 in steps of
// 200000 ends at a million and gets 6, though label_exponent(999999) is 0.
INSTANTIATE_TEST_SUITE_P(
    Chart, Ticks,
    testing::Values(
        TicksCase{"time_window", 0, 99.95, 0, {"0", "20", "40", "60", "80", "100"}},
        TicksCase{"default_current", -92.25, 86.0, 0, {"-100", "-50", "0", "50", "100"}},
        // The defaults with the fault at the zero crossing of the voltage: the
        // data fill the axis to 150, not 200.
        TicksCase{
            "fault_at_zero_crossing", -85.98, 119.84, 0, {"-100", "-50", "0", "50", "100", "150"}},
        TicksCase{
            "steps_of_two_tenths", 0.4, 1.6, 0, {"0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6"}},
        TicksCase{"steps_of_two_and_a_half",
                  0,
                  14,
                  0,
                  {"0.0", "2.5", "5.0", "7.5", "10.0", "12.5", "15.0"}},
        TicksCase{"steps_of_twenty_five", 3, 140, 0, {"0", "25", "50", "75", "100", "125", "150"}},
        TicksCase{"steps_of_a_quarter",
                  -0.3,
                  0.9,
                  0,
                  {"-0.50", "-0.25", "0.00", "0.25", "0.50", "0.75", "1.00"}},
        TicksCase{"tenths_beside_a_large_value",
                  282.0,
                  282.83,
                  0,
                  {"282.0", "282.2", "282.4", "282.6", "282.8", "283.0"}},
        TicksCase{"negative_only", -170, -3, 0, {"-200", "-150", "-100", "-50", "0"}},
        TicksCase{"ends_in_either_order", 99.95, 0, 0, {"0", "20", "40", "60", "80", "100"}},
        TicksCase{"no_current", 0, 0, 0, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        TicksCase{"flat_line", 282.8, 282.8, 0, {"260", "270", "280", "290", "300"}},
        TicksCase{"flat_to_the_last_digits",
                  1.0,
                  1.0 + 1e-12,
                  0,
                  {"0.94", "0.96", "0.98", "1.00", "1.02", "1.04", "1.06"}},
        TicksCase{"hundred_thousands_still_plain",
                  0,
                  450000,
                  0,
                  {"0", "100000", "200000", "300000", "400000", "500000"}},
        TicksCase{
            "rounded_up_to_a_million", 0, 999999, 6, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        TicksCase{"a_million", 0, 1e6, 6, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        TicksCase{"ten_thousandths_still_plain",
                  0,
                  1e-4,
                  0,
                  {"0.00000", "0.00002", "0.00004", "0.00006", "0.00008", "0.00010"}},
        TicksCase{"hundred_thousandths", 0, 1e-5, -5, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        // The current of V_eff = 1e-12 V with the other defaults, in kA.
        TicksCase{"femtoamperes", -4.6e-15, 4.3e-15, -15, {"-6", "-4", "-2", "0", "2", "4", "6"}},
        TicksCase{
            "diverged_run", -1.9e301, 4.7e300, 301, {"-2.0", "-1.5", "-1.0", "-0.5", "0.0", "0.5"}},
        TicksCase{
            "tiny_currents", -4.6e-303, 4.3e-303, -303, {"-6", "-4", "-2", "0", "2", "4", "6"}},
        TicksCase{"whole_range_of_doubles", -largest, largest, 308, {"-2", "-1", "0", "1", "2"}},
        TicksCase{"smallest_subnormal",
                  0,
                  std::numeric_limits<double>::denorm_min(),
                  -324,
                  {"0", "1", "2", "3", "4", "5"}},
        TicksCase{"not_a_number", not_a_number, 1, 0, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        TicksCase{"infinite",
                  -std::numeric_limits<double>::infinity(),
                  0,
                  0,
                  {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}}),
    [](const auto &info) { return info.param.name; });

// The locator's rule over ranges of every size and place: the step is the
// smallest of 1, 2, 2.5 and 5 times a power of ten that cuts the axis into at
// most six intervals, so that the data fill most of it.
TEST(Ticks, TheSmallestRoundStepOfAtMostSixIntervals)
{
    // In ascending order, because the next smaller step is taken from the entry before the one
    // found.
    const std::vector<double> rounds{1, 2, 2.5, 5, 10};
    double worst_fill = 1;
    // 81 places by 25 widths: ranges from 1.13 to about 110 wide, with ends within about ±1550.
    // That is well below a million, hence the exponent 0 asserted for each of them.
    for (int a = -40; a <= 40; ++a)
        for (int b = 1; b <= 97; b += 4) {
            const double low = a * 0.37 * b;
            const double high = low + b * 1.13;
            const AxisTicks ticks = axis_ticks(low, high);
            ASSERT_EQ(ticks.exponent, 0);
            const std::size_t intervals = ticks.values.size() - 1;
            EXPECT_LE(intervals, 6u) << low << " .. " << high;
            const double step = ticks.values[1] - ticks.values[0];
            // The 1e-9 keeps a step of exactly a power of ten from falling to the power below when
            // log10 comes out a hair short. A step of 25 gives the power 10 and the round number
            // 2.5.
            const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
            const auto round = std::find_if(rounds.begin(), rounds.end(), [&](double r) {
                return std::fabs(step / power - r) < 1e-9;
            });
            // Fatal, since the iterator is dereferenced next.
            ASSERT_NE(round, rounds.end()) << step;
            // The round step before it needs more than six intervals.
            const double smaller = round == rounds.begin() ? power / 2 : *(round - 1) * power;
            // The intervals an axis of the smaller step would have, each end rounded outwards. The
            // 1e-9 keeps an end that lies on a tick from adding one. For 0 to 14, steps of 2 need
            // 7 - 0 = 7, too many, while steps of 2.5 need ceil(5.6) = 6.
            const double needed
                = std::ceil(high / smaller - 1e-9) - std::floor(low / smaller + 1e-9);
            EXPECT_GT(needed, 6) << low << " .. " << high << " at " << smaller;
            worst_fill
                = std::min(worst_fill, (high - low) / (ticks.values.back() - ticks.values.front()));
        }
    // Over these ranges the data fill 64 % of the axis at the least.
    EXPECT_GT(worst_fill, 0.6) << worst_fill;
}

// Extreme ranges and an empty one come between two equal calls, and the results are compared
// exactly: a value kept from one call to the next would show here.
TEST(Ticks, SameRangeSameTicksWhateverCameBefore)
{
    const AxisTicks first = axis_ticks(-92.25, 86.0);
    axis_ticks(-1e300, 1e300);
    axis_ticks(-1e-300, 1e-300);
    axis_ticks(0, 0);
    const AxisTicks again = axis_ticks(-92.25, 86.0);
    EXPECT_EQ(again.exponent, first.exponent);
    EXPECT_EQ(again.values, first.values);
    EXPECT_EQ(again.labels, first.labels);
}

TEST(Ticks, LabelsIgnoreTheLocale)
{
    // The text returned may be overwritten by the next setlocale(), so it is copied before the
    // locale changes.
    const char *previous = std::setlocale(LC_ALL, nullptr);
    const std::string restore = previous ? previous : "C";
    // A null result leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8"))
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    const AxisTicks ticks = axis_ticks(0.4, 1.6);
    // Restored before the check, so that a failure cannot leave the Italian locale to later tests.
    // Under it the C library would write "0,6".
    std::setlocale(LC_ALL, restore.c_str());
    EXPECT_EQ(ticks.labels[1], "0.6");
}

TEST(Ticks, LabelUnitsKeepTheValueForEveryExponent)
{
    EXPECT_EQ(in_label_units(92.25, 0), 92.25);
    EXPECT_DOUBLE_EQ(in_label_units(-4.6e-15, -15), -4.6);
    EXPECT_DOUBLE_EQ(in_label_units(largest, 308), 1.7976931348623157);
    // 1e-324 is no double, it rounds to 0: dividing by that power in one step would give infinity
    // instead of 4.94.
    EXPECT_NEAR(in_label_units(std::numeric_limits<double>::denorm_min(), -324), 4.94, 0.01);
}

TEST(Ticks, LabelUnitsGoBackToTheValueForEveryExponent)
{
    EXPECT_EQ(from_label_units(92.25, 0), 92.25);
    EXPECT_DOUBLE_EQ(from_label_units(-4.6, -15), -4.6e-15);
    // The way back must not pass the largest double, nor, in the next check, round the smallest
    // one down to 0.
    EXPECT_DOUBLE_EQ(from_label_units(1.7976931348623157, 308), largest);
    EXPECT_EQ(from_label_units(4.9406564584124654, -324),
              std::numeric_limits<double>::denorm_min());
}

TEST(Ticks, LabelExponentIsTheAxissPowerOfTen)
{
    // Plain from 10^-4 up to below 10^6, as the labels of axis_ticks() are.
    EXPECT_EQ(label_exponent(92.25), 0);
    // The sign plays no part, and 10^-4 itself still counts as plain.
    EXPECT_EQ(label_exponent(-1e-4), 0);
    EXPECT_EQ(label_exponent(999999), 0);
    EXPECT_EQ(label_exponent(1e6), 6);
    EXPECT_EQ(label_exponent(-9.9e-5), -5);
    EXPECT_EQ(label_exponent(1.234e300), 300);
    EXPECT_EQ(label_exponent(std::numeric_limits<double>::denorm_min()), -324);
    // Zero, infinity and NaN have no power of ten to leave out and get 0.
    EXPECT_EQ(label_exponent(0), 0);
    EXPECT_EQ(label_exponent(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(label_exponent(std::nan("")), 0);
    // Tops whose axis ends at a tick of the same power of ten. One such as 999999 would not do:
    // its axis ends at a million.
    for (const double top : {1e-9, 0.5, 3e5, 2e6, 1e300})
        EXPECT_EQ(label_exponent(top), axis_ticks(0, top).exponent) << top;
}
