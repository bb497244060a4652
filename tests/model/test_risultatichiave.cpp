// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/risultatichiave.h"

#include "model/correnteeulero.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CurrentTrace;
using modello::rapporto_x_r;

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Builds a trace from currents alone: every time is zero, so the peak checks using it rest on the
// sample values only, with t and i kept the same length.
CurrentTrace with_currents(std::vector<double> currents)
{
    CurrentTrace trace;
    // The size has to be read before the next line moves the vector away.
    trace.t.assign(currents.size(), 0.0);
    trace.i = std::move(currents);
    return trace;
}

} // namespace

TEST(KeyFigures, PeakIsTheLargestMagnitudeWithoutSign)
{
    // The negative sample wins: |-7.5| exceeds 3, and the result comes back positive.
    EXPECT_EQ(corrente_di_picco(with_currents({0, 3, -7.5, 2})), 7.5);
    EXPECT_EQ(corrente_di_picco(with_currents({0, 0, 0})), 0.0);
}

TEST(KeyFigures, OneNaNAnywhereMakesThePeakNaN)
{
    // std::max-style scans keep or drop a NaN depending on where it stands.
    for (const std::vector<double> &currents : {std::vector<double>{not_a_number, 1, 2},
                                                {1, not_a_number, 2},
                                                {1, 2, not_a_number},
                                                {-not_a_number, 5},
                                                {infinity, not_a_number}}) {
        // NaN must win even over an infinity, and whatever its sign bit.
        EXPECT_TRUE(std::isnan(corrente_di_picco(with_currents(currents))));
    }
}

TEST(KeyFigures, AnInfiniteSampleMakesThePeakInfinite)
{
    EXPECT_EQ(corrente_di_picco(with_currents({0, 1, infinity, 3})), infinity);
    EXPECT_EQ(corrente_di_picco(with_currents({0, -infinity, 3})), infinity);
}

TEST(KeyFigures, PeakOfADivergedIntegrationIsNaN)
{
    // L / R = 0.001 / 100 = 10 us; explicit Euler is unstable once its step exceeds twice that, 20
    // us.
    EXPECT_TRUE(std::isnan(corrente_di_picco(calcola_corrente_eulero(20000, 50, 100, 0.001, 90))));
}

TEST(KeyFigures, RatioXOverR)
{
    // 2 pi * 50 * 0.001 / 0.1 = pi.
    EXPECT_DOUBLE_EQ(rapporto_x_r(50, 0.1, 0.001), std::numbers::pi);
    EXPECT_EQ(rapporto_x_r(0, 0.1, 0.001), 0.0);
    // The ratio keeps the sign of the frequency.
    EXPECT_DOUBLE_EQ(rapporto_x_r(-50, 0.1, 0.001), -std::numbers::pi);
    EXPECT_DOUBLE_EQ(rapporto_x_r(60, 1, 0.01), 2 * std::numbers::pi * 0.6);
}
