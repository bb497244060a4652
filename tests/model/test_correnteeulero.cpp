// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correnteeulero.h"

#include "model/ramononvalido.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

using modello::calcola_corrente_eulero;
using modello::CurrentTrace;
using modello::dt;
using modello::RamoNonValido;

namespace {

namespace {

struct Parameters {
    double V_eff = 20000;
    double f = 50;
    double R = 0.1;
    double L = 0.001;
    double phi_guasto_deg = 90;
};

CurrentTrace run(const Parameters &p)
{
    return calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg);
}

std::size_t index_of_largest_magnitude(const CurrentTrace &trace)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < trace.i.size(); ++k)
        if (std::fabs(trace.i[k]) > std::fabs(trace.i[best]))
            best = k;
    return best;
}

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

} // namespace

// --- Refused parameters ------------------------------------------------------

struct RefusedCase {
    std::string name;
    double R;
    double L;
    bool R_refused;
    bool L_refused;
};

using RefusedParameters = testing::TestWithParam<RefusedCase>;

} // namespace

// The message is the same whichever is refused; the refusal says which, so that
// the window can point at that field.
TEST_P(RefusedParameters, FailWithTheItalianMessageNamingTheValuesAndNoTrace)
{
    const auto &c = GetParam();
    try {
        calcola_corrente_eulero(20000, 50, c.R, c.L, 90);
        FAIL() << "no failure for R = " << c.R << ", L = " << c.L;
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "R e L devono essere maggiori di zero.");
        const auto *branch = dynamic_cast<const RamoNonValido *>(&error);
        ASSERT_NE(branch, nullptr);
        EXPECT_EQ(branch->R_rifiutata(), c.R_refused);
        EXPECT_EQ(branch->L_rifiutata(), c.L_refused);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Model, RefusedParameters,
    testing::Values(RefusedCase{"R_zero", 0.0, 0.001, true, false},
                    RefusedCase{"L_zero", 0.1, 0.0, false, true},
                    RefusedCase{"both_zero", 0.0, 0.0, true, true},
                    RefusedCase{"R_negative", -0.1, 0.001, true, false},
                    RefusedCase{"L_negative", 0.1, -0.001, false, true},
                    RefusedCase{"R_negative_zero", -0.0, 0.001, true, false},
                    RefusedCase{"R_nan", not_a_number, 0.001, true, false},
                    RefusedCase{"L_nan", 0.1, not_a_number, false, true},
                    RefusedCase{"both_nan", not_a_number, not_a_number, true, true},
                    RefusedCase{"R_negative_L_nan", -1.0, not_a_number, true, true}),
    [](const auto &info) { return info.param.name; });

// The reference figures below solve the explicit step i[k+1] = a i[k] + b sin(theta k +
// phi), a = 1 - R dt / L, b = dt V_eff sqrt2 / L, theta = 2 pi f dt, in closed form:
// i[k] = Im(b e^(j phi) (e^(j theta k) - a^k) / (e^(j theta) - a)). Each was evaluated
// at 60 digits and checked against the recurrence run at that precision.
TEST(FaultCurrent, AcceptsAnySourceValueWithPositiveRAndL)
{
    CurrentTrace trace;
    // a = 1 - 5e-5, theta = -pi / 200, and -720 degrees is a whole number of turns.
    ASSERT_NO_THROW(trace = calcola_corrente_eulero(-1e6, -50, 1e-12, 1e-12, -720));
    EXPECT_NEAR(trace.i[1999], -427311270814023.48, 1e-9 * 427311270814023.48);
    ASSERT_NO_THROW(trace = calcola_corrente_eulero(0, 0, 1e300, 1e300, 1e9));
    for (const double value : trace.i)
        ASSERT_EQ(value, 0.0);
    // The same extreme branch with a source: theta = 0 and 1e9 degrees is 280 degrees
    // past whole turns, so i[k] = V_eff sqrt2 / R sin(280 deg) (1 - a^k). The angle in
    // radians is rounded to about 2e-9, hence the tolerance.
    ASSERT_NO_THROW(trace = calcola_corrente_eulero(20000, 0, 1e300, 1e300, 1e9));
    EXPECT_NEAR(trace.i[1999], -2.6495155228104777e-297, 1e-8 * 2.6495155228104777e-297);
}

// --- Shape of the trace ------------------------------------------------------

TEST(FaultCurrent, TraceHasEvenlySpacedTimesFromZeroAndStartsAtZeroCurrent)
{
    const CurrentTrace trace = run({});
    ASSERT_EQ(trace.t.size(), 2000u);
    ASSERT_EQ(trace.i.size(), 2000u);
    EXPECT_EQ(trace.t.front(), 0.0);
    EXPECT_EQ(trace.i.front(), 0.0);
    for (std::size_t k = 1; k < trace.t.size(); ++k)
        ASSERT_NEAR(trace.t[k] - trace.t[k - 1], 5e-05, 1e-15) << "at sample " << k;
    // One step short of the window's end: each sample's time is the time its update used.
    EXPECT_NEAR(trace.t.back(), 0.1 - 5e-05, 1e-15);
}

TEST(FaultCurrent, EqualArgumentsGiveEqualTraces)
{
    const CurrentTrace first = run({});
    const CurrentTrace second = run({});
    EXPECT_EQ(first.t, second.t);
    EXPECT_EQ(first.i, second.i);
    // And both are the defaults' trace. By hand: a = 0.995, b = 1000 sqrt2, i[1] = b
    // and i[2] = a b + b sin(pi / 200 + pi / 2).
    EXPECT_NEAR(first.i[2], 1000 * std::numbers::sqrt2 * (0.995 + std::cos(std::numbers::pi / 200)),
                1e-9);
    // From the closed form above AcceptsAnySourceValueWithPositiveRAndL.
    EXPECT_NEAR(first.i[279], -92247.343264635439, 1e-6);
    EXPECT_NEAR(first.i[1999], 24201.458901191174, 1e-6);
}

// --- Reference values --------------------------------------------------------

namespace {

struct PeakCase {
    std::string name;
    Parameters parameters;
    double low_kA; // bounds of the peak's magnitude
    double high_kA;
    int sign;
    std::size_t sample;
};

using ReferencePeaks = testing::TestWithParam<PeakCase>;

} // namespace

TEST_P(ReferencePeaks, LargestMagnitudeSignAndPlace)
{
    const auto &c = GetParam();
    const CurrentTrace trace = run(c.parameters);
    const std::size_t k = index_of_largest_magnitude(trace);
    EXPECT_EQ(k, c.sample);
    EXPECT_GE(std::fabs(trace.i[k]) / 1000, c.low_kA);
    EXPECT_LE(std::fabs(trace.i[k]) / 1000, c.high_kA);
    EXPECT_EQ(trace.i[k] > 0 ? 1 : -1, c.sign);
    EXPECT_NEAR(trace.t[k] * 1000, static_cast<double>(c.sample) * 0.05, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ReferencePeaks,
    testing::Values(PeakCase{"defaults", {}, 92.20, 92.25, -1, 279},
                    PeakCase{"phi_0", {.phi_guasto_deg = 0}, 119.79, 119.84, +1, 173}),
    [](const auto &info) { return info.param.name; });

namespace {

struct FirstUpdateCase {
    std::string name;
    double phi_guasto_deg;
    double expected_A;
};

using FirstUpdate = testing::TestWithParam<FirstUpdateCase>;

} // namespace

TEST_P(FirstUpdate, DependsOnlyOnTheAngle)
{
    const auto &c = GetParam();
    // Neither the frequency nor the times enter the first step.
    for (const double f : {50.0, 0.0, 1e6}) {
        const CurrentTrace trace = calcola_corrente_eulero(20000, f, 0.1, 0.001, c.phi_guasto_deg);
        EXPECT_NEAR(trace.i[1], c.expected_A, 1e-9) << "f = " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Model, FirstUpdate,
                         testing::Values(FirstUpdateCase{"phi_90", 90, 1000 * std::numbers::sqrt2},
                                         FirstUpdateCase{"phi_0", 0, 0.0},
                                         FirstUpdateCase{"phi_30", 30, 500 * std::numbers::sqrt2},
                                         FirstUpdateCase{"phi_minus_90", -90,
                                                         -1000 * std::numbers::sqrt2}),
                         [](const auto &info) { return info.param.name; });

TEST(FaultCurrent, NoVoltageGivesNoCurrent)
{
    for (const double value : run({.V_eff = 0}).i)
        ASSERT_EQ(value, 0.0);
}

TEST(FaultCurrent, NegatedVoltageNegatesEveryCurrentExactly)
{
    const CurrentTrace positive = run({});
    const CurrentTrace negative = run({.V_eff = -20000});
    for (std::size_t k = 0; k < positive.i.size(); ++k)
        ASSERT_EQ(negative.i[k], -positive.i[k]) << "at sample " << k;
}

TEST(FaultCurrent, AngleIsNotReducedButAFullTurnChangesOnlyRounding)
{
    const CurrentTrace base = run({});
    const CurrentTrace turned = run({.phi_guasto_deg = 450});
    for (std::size_t k = 0; k < base.i.size(); ++k)
        ASSERT_NEAR(turned.i[k], base.i[k], 1e-9) << "at sample " << k;
}

TEST(FaultCurrent, ZeroFrequencyFollowsTheGeometricClosedForm)
{
    const CurrentTrace trace = run({.f = 0});
    const double V_picco = 20000 * std::numbers::sqrt2;
    const double final_A = V_picco / 0.1;
    const double factor = 1 - 0.1 * 5e-05 / 0.001;
    for (std::size_t k = 0; k < trace.i.size(); ++k) {
        const double expected = final_A * (1 - std::pow(factor, static_cast<double>(k)));
        ASSERT_NEAR(trace.i[k], expected, 1e-9 * final_A) << "at sample " << k;
    }
    EXPECT_NEAR(trace.i[1999], 282830.13, 0.005);
    EXPECT_LT(trace.i[1999], 282842.71);
}

// --- Stability of the explicit step -------------------------------------------

TEST(FaultCurrent, AtTheStabilityLimitTheSamplesStayFinite)
{
    // R dt / L = 2: the transient alternates with constant amplitude.
    for (const double value : run({.R = 1, .L = 25e-6}).i)
        ASSERT_TRUE(std::isfinite(value));
}

TEST(FaultCurrent, BeyondTheStabilityLimitTheTraceDivergesWithoutFailure)
{
    // R dt / L = 5: each step multiplies the transient by -4.
    CurrentTrace trace;
    ASSERT_NO_THROW(trace = run({.R = 1, .L = 10e-6}));
    ASSERT_EQ(trace.i.size(), 2000u);
    for (std::size_t k = 100; k < 400; ++k)
        ASSERT_NEAR(trace.i[k + 1] / trace.i[k], -4.0, 0.01) << "at sample " << k;
    EXPECT_TRUE(std::isfinite(trace.i[497]));
    EXPECT_TRUE(std::isinf(trace.i[498]));
    for (std::size_t k = 499; k < trace.i.size(); ++k)
        ASSERT_TRUE(std::isnan(trace.i[k])) << "at sample " << k;
}

// --- Accuracy against the exact solution --------------------------------------

namespace {

using ClosedForm = testing::TestWithParam<double>;

} // namespace

// The exact current of the R-L branch switched on at angle phi: a steady
// sinusoid plus an offset that decays with tau = L / R.
TEST_P(ClosedForm, EulerErrorIsFirstOrderSmallButNotZero)
{
    const Parameters p{.phi_guasto_deg = GetParam()};
    const CurrentTrace trace = run(p);

    const double V_picco = p.V_eff * std::numbers::sqrt2;
    const double omega = 2 * std::numbers::pi * p.f;
    const double phi = p.phi_guasto_deg * std::numbers::pi / 180;
    const double Z = std::hypot(p.R, omega * p.L);
    const double theta = std::atan2(omega * p.L, p.R);
    const double tau = p.L / p.R;

    double largest_error = 0;
    for (std::size_t k = 0; k < trace.i.size(); ++k) {
        const double t = trace.t[k];
        const double exact = V_picco / Z
            * (std::sin(omega * t + phi - theta) - std::sin(phi - theta) * std::exp(-t / tau));
        largest_error = std::max(largest_error, std::fabs(trace.i[k] - exact));
    }

    // Global error of explicit Euler on di/dt = -a i + g(t) with 0 < a dt < 1:
    // e(k+1) = (1 - a dt) e(k) + d(k), |d(k)| <= dt^2 / 2 max|i''|, so
    // |e(k)| <= dt^2 / 2 max|i''| / (a dt) = dt max|i''| / (2 a).
    const double a = p.R / p.L;
    ASSERT_LT(a * dt, 1.0);
    const double max_second_derivative
        = V_picco / Z * (omega * omega + std::fabs(std::sin(phi - theta)) / (tau * tau));
    const double bound = dt * max_second_derivative / (2 * a);

    EXPECT_LT(largest_error, bound);
    // Far above rounding: the method is only first-order accurate.
    EXPECT_GT(largest_error, 1e-3 * bound);
}

INSTANTIATE_TEST_SUITE_P(Model, ClosedForm, testing::Values(0.0, 45.0, 90.0, 200.0),
                         [](const auto &info) {
                             return "phi_" + std::to_string(static_cast<int>(info.param));
                         });
