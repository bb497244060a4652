// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/eulererrorbound.h"
#include "tools/validate/exactcurrent.h"
#include "tools/validate/exactpeak.h"
#include "tools/validate/iec60909peak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

// The references of the validation, checked without the model.

namespace {

constexpr double t_last = 0.09995;

struct BranchCase {
    std::string name;
    FaultParameters p;
};

using ExactSolution = testing::TestWithParam<BranchCase>;

double source(const FaultParameters &p, double t)
{
    return p.V_eff * std::numbers::sqrt2
        * std::sin(2 * std::numbers::pi * p.f * t + p.phi_guasto_deg * std::numbers::pi / 180);
}

double brute_force_peak(const ExactCurrent &current, int points)
{
    double peak = 0;
    for (int n = 0; n <= points; ++n)
        peak = std::max(peak, std::fabs(current.at(t_last * n / points)));
    return peak;
}

} // namespace

TEST_P(ExactSolution, StartsAtZeroAndSolvesTheBranchEquation)
{
    const FaultParameters &p = GetParam().p;
    const ExactCurrent current(p);
    const double scale = std::fabs(current.steady_amplitude()) + std::fabs(current.offset());
    const double slope_scale = std::fabs(current.steady_amplitude()) * current.angular_frequency()
        + std::fabs(current.offset()) / current.time_constant();
    EXPECT_NEAR(current.at(0), 0, 1e-12 * scale);
    for (int n = 1; n <= 200; ++n) {
        const double t = t_last * n / 200;
        // L di/dt + R i = v, with di/dt both as written and as a difference quotient.
        EXPECT_NEAR(p.L * current.derivative(t) + p.R * current.at(t), source(p, t), 1e-9 * p.V_eff)
            << "at t = " << t;
        const double h = 1e-7;
        const double quotient = (current.at(t + h) - current.at(t - h)) / (2 * h);
        EXPECT_NEAR(current.derivative(t), quotient, 1e-6 * slope_scale) << "at t = " << t;
    }
}

TEST_P(ExactSolution, PeakIsTheLargestValueOfTheContinuousCurve)
{
    const ExactCurrent current(GetParam().p);
    const Peak peak = exact_peak(current, t_last);
    const double dense = brute_force_peak(current, 1'000'000);
    // Never below a dense sampling, and above it by no more than the curvature
    // allows between points 0.1 us apart.
    EXPECT_GE(std::fabs(peak.value), dense);
    EXPECT_LE(std::fabs(peak.value), dense * (1 + 1e-9));
}

INSTANTIATE_TEST_SUITE_P(
    Validation, ExactSolution,
    testing::Values(BranchCase{"defaults", {}}, BranchCase{"phi_0", {.phi_guasto_deg = 0}},
                    BranchCase{"f_60_phi_200", {.f = 60, .phi_guasto_deg = 200}},
                    BranchCase{"f_0", {.f = 0}},
                    BranchCase{"x_over_r_50", {.R = 0.00628, .phi_guasto_deg = -30}},
                    BranchCase{"tau_10_us", {.R = 1, .L = 10e-6}}),
    [](const auto &info) { return info.param.name; });

TEST(WorstFaultAngle, NoWholeDegreeGivesALargerPeak)
{
    for (const double R : {0.314, 0.1, 0.00628, 3.0}) {
        FaultParameters p{.R = R};
        const double worst = worst_fault_angle_deg(p, t_last);
        EXPECT_GT(worst, -90);
        EXPECT_LE(worst, 90);
        p.phi_guasto_deg = worst;
        const double largest = std::fabs(exact_peak(ExactCurrent(p), t_last).value);
        for (int angle = -180; angle < 180; ++angle) {
            p.phi_guasto_deg = angle;
            ASSERT_LE(std::fabs(exact_peak(ExactCurrent(p), t_last).value), largest * (1 + 1e-12))
                << "R = " << R << ", angle " << angle;
        }
    }
}

TEST(EulerErrorBound, IsReachedForAConstantSource)
{
    // At f = 0 the recurrence has the closed form i_k = (V / R) (1 - q^k), and
    // every defect has the sign of the first: the bound is the error itself.
    const FaultParameters p{.f = 0};
    const double h = 5e-05;
    const double q = 1 - p.R * h / p.L;
    const double final_A = p.V_eff * std::numbers::sqrt2 / p.R;
    const ExactCurrent current(p);
    const std::vector<double> bounds = euler_error_bounds(p, h, 2000);
    for (std::size_t k = 0; k < bounds.size(); ++k) {
        const double euler = final_A * (1 - std::pow(q, static_cast<double>(k)));
        const double error = std::fabs(current.at(static_cast<double>(k) * h) - euler);
        ASSERT_GE(bounds[k], error) << "at sample " << k;
        ASSERT_LE(bounds[k], error * (1 + 1e-6) + 1e-6) << "at sample " << k;
    }
}

TEST(Iec60909Peak, IsCloseToTheExactWorstPeakOverXOverR)
{
    // kappa is a fit to the worst peak of this very transient.
    for (const double R : {0.314, 0.1, 0.0314, 0.0157, 0.00628}) {
        FaultParameters p{.R = R};
        p.phi_guasto_deg = worst_fault_angle_deg(p, t_last);
        const double exact = std::fabs(exact_peak(ExactCurrent(p), t_last).value);
        EXPECT_NEAR(iec60909_peak(p).i_p / exact, 1, 0.01) << "R = " << R;
    }
}
