// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/axisticks.h"
#include "model/testonumeri.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using modello::da_unita_di_etichetta;
using modello::in_unita_di_etichetta;
using modello::leggi_double;
using modello::tacche_asse;
using modello::TaccheAsse;

namespace {

// Serves both as an input end of a range and as the starting value of a label being read.
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double largest = std::numeric_limits<double>::max();

// A range and what tacche_asse must make of it. The labels are to be read times ten to the power
// of `exponent`, so "5" with -324 stands for 5e-324.
struct TicksCase {
    std::string name;
    double low;
    double high;
    int exponent;
    std::vector<std::string> labels;
};

using AxisTicks = testing::TestWithParam<TicksCase>;

// The decimals after the point of a label, 0 without a point.
std::size_t decimals(const std::string &label)
{
    // "0.25" has its point at index 1 of 4 characters, which leaves 4 - 1 - 1 = 2 decimals.
    const std::size_t point = label.find('.');
    return point == std::string::npos ? 0 : label.size() - point - 1;
}

} // namespace

// Fixes the exact texts; the next test ties these texts to the numeric positions in valori.
TEST_P(AxisTicks, LabelsAsAPlottingLibraryWritesThem)
{
    const TaccheAsse ticks = tacche_asse(GetParam().low, GetParam().high);
    EXPECT_EQ(ticks.esponente, GetParam().exponent);
    EXPECT_EQ(ticks.etichette, GetParam().labels);
}

// Checks on the same cases the properties that must hold for any range, so a new entry in the
// table is covered by both tests.
TEST_P(AxisTicks, TicksAreRoundDistinctAndCoverTheRange)
{
    const TaccheAsse ticks = tacche_asse(GetParam().low, GetParam().high);
    // The loop below uses one index for both vectors, so their sizes have to agree before it runs.
    ASSERT_EQ(ticks.valori.size(), ticks.etichette.size());
    // valori[1] is read for the step, hence an assertion that ends the test.
    ASSERT_GE(ticks.valori.size(), 2u);
    EXPECT_LE(ticks.valori.size(), 11u);
    // A set drops repeats, so a smaller size means that two ticks were rounded to the same label.
    const std::set<std::string> distinct(ticks.etichette.begin(), ticks.etichette.end());
    EXPECT_EQ(distinct.size(), ticks.etichette.size());
    // In label units, like valori, so the tolerances derived from it work for every exponent.
    const double step = ticks.valori[1] - ticks.valori[0];
    for (std::size_t k = 0; k < ticks.valori.size(); ++k) {
        const std::string &label = ticks.etichette[k];
        // "0.0" beside "0.5", not "0": the labels of one axis share their number of decimals.
        EXPECT_EQ(decimals(label), decimals(ticks.etichette.front())) << label;
        // The label reads as the tick's own position.
        double read = not_a_number;
        // `read` starts as NaN, so if nothing is written to it the comparison below fails.
        leggi_double(label, read);
        EXPECT_NEAR(read, ticks.valori[k], step * 1e-9) << label;
        if (k > 0) {
            // Ticks such as 0.2 and 0.4 have no exact double, so equal spacing is checked only to
            // a billionth of the step.
            EXPECT_NEAR(ticks.valori[k] - ticks.valori[k - 1], step, step * 1e-9);
        }
    }
    // The ends may come in either order. fmin and fmax pass over a NaN, so the range NaN to 1 is
    // checked as 1 to 1; the infinite one is left out by the test below.
    const double low = std::fmin(GetParam().low, GetParam().high);
    const double high = std::fmax(GetParam().low, GetParam().high);
    if (std::isfinite(low) && std::isfinite(high)) {
        // The ends are converted to label units first: 4.94e-324 with exponent -324 becomes 4.94,
        // below the last tick 5.
        EXPECT_LE(ticks.valori.front(), in_unita_di_etichetta(low, ticks.esponente));
        EXPECT_GE(ticks.valori.back(), in_unita_di_etichetta(high, ticks.esponente));
    }
}

// The exponent depends on the ticks, not on the data: 999999 stays below a million, but its last
// tick is 1000000 and so takes exponent 6, while 450000 ends at 500000 and stays plain. At the
// small end 1e-4 is plain and 1e-5 is not. A range without width is widened, 282.8 to 260...300,
// and one with NaN or infinity falls back to 0...1. For the whole range of doubles the last tick
// means 2e308, which no double holds, so only label units can carry it.
INSTANTIATE_TEST_SUITE_P(
    Model, AxisTicks,
    testing::Values(
        TicksCase{"time_window", 0, 99.95, 0, {"0", "20", "40", "60", "80", "100"}},
        TicksCase{"default_current", -92.25, 86.0, 0, {"-100", "-50", "0", "50", "100"}},
        TicksCase{"halves", 0.4, 1.6, 0, {"0.0", "0.5", "1.0", "1.5", "2.0"}},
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
        TicksCase{"diverged_run", -1.9e301, 4.7e300, 301, {"-2", "-1", "0", "1"}},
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

// The calls in between have very different exponents and their results are dropped: they matter
// only if they leave something behind. Equality is exact, doubles included.
TEST(AxisTicks, SameRangeSameTicksWhateverCameBefore)
{
    const TaccheAsse first = tacche_asse(-92.25, 86.0);
    tacche_asse(-1e300, 1e300);
    tacche_asse(-1e-300, 1e-300);
    tacche_asse(0, 0);
    const TaccheAsse again = tacche_asse(-92.25, 86.0);
    EXPECT_EQ(again.esponente, first.esponente);
    EXPECT_EQ(again.valori, first.valori);
    EXPECT_EQ(again.etichette, first.etichette);
}

TEST(AxisTicks, LabelsIgnoreTheLocale)
{
    // With a null pointer setlocale only reports the current locale. The text it returns may be
    // overwritten by the next call, so it is copied before the locale changes.
    const char *previous = std::setlocale(LC_ALL, nullptr);
    const std::string restore = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8"))
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    const TaccheAsse ticks = tacche_asse(0.4, 1.6);
    // Restored before the check, so that later tests in the process run under the original locale
    // whatever its outcome.
    std::setlocale(LC_ALL, restore.c_str());
    // The Italian locale writes a decimal comma, so a label that followed it would read "0,5".
    EXPECT_EQ(ticks.etichette[1], "0.5");
}

// At -324 the power of ten itself underflows to 0 in a double, so one plain division by it cannot
// give the result.
TEST(AxisTicks, LabelUnitsKeepTheValueForEveryExponent)
{
    EXPECT_EQ(in_unita_di_etichetta(92.25, 0), 92.25);
    EXPECT_DOUBLE_EQ(in_unita_di_etichetta(-4.6e-15, -15), -4.6);
    EXPECT_DOUBLE_EQ(in_unita_di_etichetta(largest, 308), 1.7976931348623157);
    // A wide tolerance, since a subnormal this small has a single significant bit.
    EXPECT_NEAR(in_unita_di_etichetta(std::numeric_limits<double>::denorm_min(), -324), 4.94, 0.01);
}

// The inverse of the conversion above, on the same four values.
TEST(AxisTicks, LabelUnitsGoBackToTheValueForEveryExponent)
{
    EXPECT_EQ(da_unita_di_etichetta(92.25, 0), 92.25);
    EXPECT_DOUBLE_EQ(da_unita_di_etichetta(-4.6, -15), -4.6e-15);
    EXPECT_DOUBLE_EQ(da_unita_di_etichetta(1.7976931348623157, 308), largest);
    // Exact equality: multiplying by 1e-324, which is 0 as a double, would lose the value
    // altogether.
    EXPECT_EQ(da_unita_di_etichetta(4.9406564584124654, -324),
              std::numeric_limits<double>::denorm_min());
}
