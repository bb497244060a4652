// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/core/numberformat.h"
#include "model/testonumeri.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using modello::leggi_double;

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// A value to be written so that its text differs from those of `others`, and the text expected.
// Others equal to the value cannot be told from it and ask for no further decimals.
struct DistinctCase {
    std::string name;
    double value;
    std::vector<double> others;
    std::string text;
};

using DistinctText = testing::TestWithParam<DistinctCase>;

} // namespace

// Parses each text with the program's own reader and compares the doubles exactly.
// 13.950000000000001 needs all its 17 digits: one fewer reads back as a neighbour.
TEST(ShortestText, ReadsBackAsTheSameDoubleAndNamesWhatIsNoNumber)
{
    for (const double value : {0.0, 0.1, 13.950000000000001, -92.25, 1e300, 4.9e-324,
                               std::numeric_limits<double>::max()}) {
        const std::string text = shortest_text(value);
        double back = 0;
        // Fatal, so that `back` is not compared when nothing was read into it.
        ASSERT_EQ(leggi_double(text, back).ec, std::errc{}) << text;
        EXPECT_EQ(back, value) << text;
    }
    EXPECT_EQ(shortest_text(20000), "20000");
    // Checked as text, because -0.0 == 0.0 holds and reading it back would not show a lost sign.
    EXPECT_EQ(shortest_text(-0.0), "-0");
    EXPECT_EQ(shortest_text(infinity), "inf");
    EXPECT_EQ(shortest_text(-infinity), "-inf");
    // inf - inf has its sign bit set, which std::to_chars would write.
    volatile double huge = infinity;
    // Being volatile, `huge` makes the subtraction happen at run time, where the sign bit comes
    // from.
    EXPECT_EQ(shortest_text(huge - huge), "nan");
}

TEST(FixedText, RoundsTheExactValueTiesToEvenAndWritesEveryDigit)
{
    // 0.125 and 0.375 are exact in binary, so both are true ties and go to the even digit: 0.12
    // and 0.38. 2.675 is stored slightly below its decimal value and rounds down to 2.67.
    EXPECT_EQ(fixed_point_text(0.125, 2), "0.12");
    EXPECT_EQ(fixed_point_text(0.375, 2), "0.38");
    EXPECT_EQ(fixed_point_text(-0.001, 2), "-0.00");
    EXPECT_EQ(fixed_point_text(2.675, 2), "2.67");
    EXPECT_EQ(fixed_point_text(1.5e7, 6), "15000000.000000");
    // The largest double has 309 digits before the point, then come the point and 17 decimals.
    EXPECT_EQ(fixed_point_text(std::numeric_limits<double>::max(), 17).size(), 309u + 1 + 17);
    EXPECT_EQ(fixed_point_text(-infinity, 2), "-inf");
}

TEST(FixedText, IgnoresTheLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8"))
        GTEST_SKIP() << "it_IT.UTF-8 is not installed";
    const std::string text = fixed_point_text(0.5, 2);
    // Restored before the check, so that a failure leaves no Italian locale behind.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(text, "0.50");
}

TEST_P(DistinctText, HasTheFewestDecimalsThatTellItFromTheOthers)
{
    EXPECT_EQ(distinct_text(GetParam().value, GetParam().others), GetParam().text);
}

// Two decimals are the least. -92.2478 and -92.2461 both read -92.25 with two, so a third is
// added: -92.248 against -92.246. Two adjacent doubles at 1.0 first differ in the sixteenth
// decimal.
INSTANTIATE_TEST_SUITE_P(
    Chart, DistinctText,
    testing::Values(DistinctCase{"two_decimals_do", -92.2478, {-92.2401, -92.2352}, "-92.25"},
                    DistinctCase{"one_neighbour_close", -92.2478, {-92.2461, -80}, "-92.248"},
                    DistinctCase{"small_values", -0.0052347, {-0.0052301, -0.0052312}, "-0.005235"},
                    DistinctCase{"equal_others_need_no_more", 5, {5, 5}, "5.00"},
                    DistinctCase{"no_others", 3.14159, {}, "3.14"},
                    DistinctCase{"six_decimals", 15, {15.000004}, "15.000000"},
                    DistinctCase{"neighbours_a_bit_apart",
                                 1.0,
                                 {std::nextafter(1.0, 2.0)},
                                 "1.0000000000000000"}),
    [](const auto &info) { return info.param.name; });
