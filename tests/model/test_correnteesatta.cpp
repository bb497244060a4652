// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correnteesatta.h"

#include "model/piccoesatto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

using modello::angolo_di_guasto_peggiore_deg;
using modello::CorrenteEsatta;
using modello::picco_calcolabile;
using modello::picco_esatto;
using modello::PiccoCorrente;

// The exact current, its peak on the continuous curve and the worst fault angle.

namespace {

constexpr double t_last = 0.09995;

struct Branch {
    std::string name;
    double V_eff = 20000;
    double f = 50;
    double R = 0.1;
    double L = 0.001;
    double phi_guasto_deg = 90;

    CorrenteEsatta current() const { return CorrenteEsatta({V_eff, f, R, L, phi_guasto_deg}); }
    double source(double t) const
    {
        return V_eff * std::numbers::sqrt2
            * std::sin(2 * std::numbers::pi * f * t + phi_guasto_deg * std::numbers::pi / 180);
    }
};

void PrintTo(const Branch &c, std::ostream *out)
{
    *out << c.name;
}

using ExactSolution = testing::TestWithParam<Branch>;

double brute_force_peak(const CorrenteEsatta &current, int points)
{
    double peak = 0;
    for (int n = 0; n <= points; ++n)
        peak = std::max(peak, std::fabs(current.valore(t_last * n / points)));
    return peak;
}

double absolute_peak(const Branch &b, double angle)
{
    const CorrenteEsatta current({b.V_eff, b.f, b.R, b.L, angle});
    return std::fabs(picco_esatto(current, t_last).valore);
}

} // namespace

TEST_P(ExactSolution, StartsAtZeroAndSolvesTheBranchEquation)
{
    const Branch &b = GetParam();
    const CorrenteEsatta current = b.current();
    const double scale
        = std::fabs(current.ampiezza_di_regime()) + std::fabs(current.componente_unidirezionale());
    const double slope_scale = std::fabs(current.ampiezza_di_regime()) * current.pulsazione()
        + std::fabs(current.componente_unidirezionale()) / current.costante_di_tempo();
    EXPECT_NEAR(current.valore(0), 0, 1e-12 * scale);
    for (int n = 1; n <= 200; ++n) {
        const double t = t_last * n / 200;
        // L di/dt + R i = v, with di/dt both as written and as a difference quotient.
        EXPECT_NEAR(b.L * current.derivata(t) + b.R * current.valore(t), b.source(t),
                    1e-9 * b.V_eff)
            << "at t = " << t;
        const double h = 1e-7;
        const double quotient = (current.valore(t + h) - current.valore(t - h)) / (2 * h);
        EXPECT_NEAR(current.derivata(t), quotient, 1e-6 * slope_scale) << "at t = " << t;
    }
}

TEST_P(ExactSolution, PeakIsTheLargestValueOfTheContinuousCurve)
{
    const CorrenteEsatta current = GetParam().current();
    const PiccoCorrente peak = picco_esatto(current, t_last);
    const double dense = brute_force_peak(current, 1'000'000);
    // Never below a dense sampling, and above it by no more than the curvature
    // allows between points 0.1 us apart.
    EXPECT_GE(std::fabs(peak.valore), dense);
    EXPECT_LE(std::fabs(peak.valore), dense * (1 + 1e-9));
    EXPECT_EQ(peak.valore, current.valore(peak.tempo));
}

// The steady part alone answers the source, the decaying part alone answers
// nothing (L di/dt + R i = 0) and falls by e over each time constant; together
// they are the current, which starts at zero.
TEST_P(ExactSolution, ComponentsAreTheSteadyAndTheFreeResponse)
{
    const Branch &b = GetParam();
    const CorrenteEsatta current = b.current();
    const double amplitude = std::fabs(current.ampiezza_di_regime());
    EXPECT_NEAR(current.alternata(0) + current.unidirezionale(0), 0, 1e-12 * amplitude);
    const double h = 1e-8;
    for (int n = 1; n <= 50; ++n) {
        const double t = t_last * n / 50;
        const double a = current.alternata(t);
        const double u = current.unidirezionale(t);
        EXPECT_EQ(a + u, current.valore(t)) << "at t = " << t;
        const double a_slope = (current.alternata(t + h) - current.alternata(t - h)) / (2 * h);
        const double u_slope
            = (current.unidirezionale(t + h) - current.unidirezionale(t - h)) / (2 * h);
        EXPECT_NEAR(b.L * a_slope + b.R * a, b.source(t), 1e-5 * b.V_eff) << "at t = " << t;
        EXPECT_NEAR(b.L * u_slope + b.R * u, 0, 1e-5 * b.V_eff) << "at t = " << t;
        EXPECT_NEAR(current.unidirezionale(t + current.costante_di_tempo()), u / std::numbers::e,
                    1e-12 * amplitude)
            << "at t = " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Model, ExactSolution,
    testing::Values(Branch{"defaults"}, Branch{.name = "phi_0", .phi_guasto_deg = 0},
                    Branch{.name = "f_60_phi_200", .f = 60, .phi_guasto_deg = 200},
                    Branch{.name = "f_400_phi_0", .f = 400, .phi_guasto_deg = 0},
                    Branch{.name = "f_0", .f = 0},
                    // Offset and sinusoid nearly cancel the slope: close crests.
                    Branch{.name = "x_over_r_0_3_phi_minus_60", .R = 1, .phi_guasto_deg = -60},
                    Branch{.name = "x_over_r_50", .R = 0.00628, .phi_guasto_deg = -30},
                    Branch{.name = "tau_10_us", .R = 1, .L = 10e-6}),
    [](const auto &info) { return info.param.name; });

using WorstFaultAngle = testing::TestWithParam<Branch>;

// The angle comes from the envelope of all the angles' currents; a direct scan
// over the full turn, and tenths of a degree around it, find nothing larger.
TEST_P(WorstFaultAngle, NoOtherAngleGivesALargerPeak)
{
    const Branch &b = GetParam();
    const double worst = angolo_di_guasto_peggiore_deg({b.V_eff, b.f, b.R, b.L}, t_last);
    EXPECT_GT(worst, -90);
    EXPECT_LE(worst, 90);
    const double largest = absolute_peak(b, worst);
    for (int angle = -180; angle < 180; ++angle)
        ASSERT_LE(absolute_peak(b, angle), largest * (1 + 1e-12)) << "angle " << angle;
    for (int tenths = -20; tenths <= 20; ++tenths)
        ASSERT_LE(absolute_peak(b, worst + tenths / 10.0), largest * (1 + 1e-12))
            << "angle " << worst + tenths / 10.0;
}

INSTANTIATE_TEST_SUITE_P(
    Model, WorstFaultAngle,
    testing::Values(Branch{.name = "x_over_r_1", .R = 0.314}, Branch{"defaults"},
                    Branch{.name = "x_over_r_50", .R = 0.00628},
                    Branch{.name = "x_over_r_0_1", .R = 3.0}, Branch{.name = "f_60", .f = 60},
                    Branch{.name = "f_400", .f = 400, .R = 1}, Branch{.name = "f_0", .f = 0}),
    [](const auto &info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    EitherSideOfHalfAPeriod, WorstFaultAngle,
    testing::Values(
        // Below half a period in the span the envelope is maximised in time...
        Branch{.name = "f_5_Hz_below_half_a_period", .f = 5.0},
        // ...from there on the proof gives 0 degrees.
        Branch{.name = "f_5_01_Hz_above_half_a_period", .f = 5.01},
        // Flat over the angles: 0 degrees is as bad as any, never a tie's chance.
        Branch{.name = "tau_10_us_flat_in_angle", .R = 1, .L = 10e-6}),
    [](const auto &info) { return info.param.name; });

// Wherever half a period fits in the span, the worst angle is 0 degrees.
TEST(WorstFaultAngleAt, ZeroDegreesOnceHalfAPeriodFits)
{
    for (const double f : {5.003, 16.7, 50.0, 400.0, 1e6, 1e300})
        EXPECT_EQ(angolo_di_guasto_peggiore_deg({.f = f, .R = 1, .L = 1e-5}, t_last), 0)
            << "f " << f;
    EXPECT_NE(angolo_di_guasto_peggiore_deg({.f = 1}, t_last), 0);
}

namespace {

struct Frequency {
    std::string name;
    double f;
    double L = 0.001;
};

void PrintTo(const Frequency &c, std::ostream *out)
{
    *out << c.name;
}

using BoundedPeakSearch = testing::TestWithParam<Frequency>;

} // namespace

// The search walks cells of a 400th of a period: beyond 1000 periods in the
// span it computes nothing, instead of taking seconds, or for ever where a
// cell is below half an ulp of the time.
TEST_P(BoundedPeakSearch, GivesNoFigureBeyondTheStudiedPeriods)
{
    const Frequency &c = GetParam();
    const PiccoCorrente peak = picco_esatto(CorrenteEsatta({.f = c.f, .L = c.L}), t_last);
    EXPECT_TRUE(std::isnan(peak.valore));
    EXPECT_TRUE(std::isnan(peak.tempo));
    EXPECT_FALSE(picco_calcolabile(c.f, t_last));
}

INSTANTIATE_TEST_SUITE_P(Model, BoundedPeakSearch,
                         testing::Values(Frequency{"f_11_kHz", 11e3}, Frequency{"f_1_MHz", 1e6},
                                         Frequency{"f_10_MHz", 1e7},
                                         Frequency{"f_3e14_Hz_cells_below_an_ulp", 3e14},
                                         Frequency{"f_1e300", 1e300},
                                         Frequency{"f_minus_1_MHz", -1e6}),
                         [](const auto &info) { return info.param.name; });

// Up to the limit the peak is found as on a fine grid; a time constant of a
// few subnormals still moves the search on.
TEST(BoundedPeakSearch, ComputesUpToTheLimit)
{
    const CorrenteEsatta at_10_kHz({.f = 10e3});
    EXPECT_TRUE(picco_calcolabile(10e3, t_last));
    const double peak = std::fabs(picco_esatto(at_10_kHz, t_last).valore);
    EXPECT_NEAR(peak, brute_force_peak(at_10_kHz, 4000000), 1e-6 * peak);
    const CorrenteEsatta subnormal_tau({.R = 1, .L = 1e-322});
    EXPECT_NEAR(std::fabs(picco_esatto(subnormal_tau, t_last).valore),
                std::fabs(subnormal_tau.ampiezza_di_regime()), 1e-9 * 28284);
}

TEST(WorstFaultAngleAt, ZeroFrequencyIsTheCrestOfTheConstantSource)
{
    // The step response V sqrt(2) sin(phi) (1 - e^(-t / tau)) / R is largest at 90 degrees.
    EXPECT_DOUBLE_EQ(angolo_di_guasto_peggiore_deg({20000, 0, 0.1, 0.001}, t_last), 90);
}
