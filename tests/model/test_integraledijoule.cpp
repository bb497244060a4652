// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/integraledijoule.h"

#include "model/analisiguasto.h"
#include "model/correntetermica.h"
#include "model/correnteeulero.h"
#include "model/piccoiec60909.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>

using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::calcola_corrente_eulero;
using modello::corrente_termica_iec60909;
using modello::CorrenteTermica;
using modello::CurrentTrace;
using modello::FaultParameters;
using modello::integrale_di_joule;
using modello::integrale_di_joule_esatto;
using modello::N_steps;
using modello::picco_iec60909;
using modello::PiccoIec60909;
using modello::T_end;

// The Joule integrals of a run and the thermal current of IEC 60909 beside them.

namespace {

struct Branch {
    std::string name;
    FaultParameters p;
};

void PrintTo(const Branch &b, std::ostream *out)
{
    *out << b.name;
}

// The integral of the exact current's square over [0, T] in closed form:
// i = I sin(wt + a) - D e^(-t / tau), D = I sin(a).
double closed_form(const FaultParameters &p, double T)
{
    const double omega = 2 * std::numbers::pi * p.f;
    const double X = omega * p.L;
    const double I = p.V_eff * std::numbers::sqrt2 / std::hypot(p.R, X);
    const double a = p.phi_guasto_deg * std::numbers::pi / 180 - std::atan2(X, p.R);
    const double D = I * std::sin(a);
    const double s = p.R / p.L;
    const double sines = omega == 0
        ? T * std::sin(a) * std::sin(a)
        : T / 2 - (std::sin(2 * omega * T + 2 * a) - std::sin(2 * a)) / (4 * omega);
    const double cross = (s * (std::sin(a) - std::exp(-s * T) * std::sin(omega * T + a))
                          + omega * (std::cos(a) - std::exp(-s * T) * std::cos(omega * T + a)))
        / (s * s + omega * omega);
    const double decay = (1 - std::exp(-2 * s * T)) / (2 * s);
    return I * I * sines - 2 * I * D * cross + D * D * decay;
}

using ExactJouleIntegral = testing::TestWithParam<Branch>;

} // namespace

TEST_P(ExactJouleIntegral, IsTheClosedForm)
{
    const FaultParameters &p = GetParam().p;
    const double integral = integrale_di_joule_esatto(p, T_end);
    EXPECT_NEAR(integral, closed_form(p, T_end), 1e-10 * integral);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ExactJouleIntegral,
    testing::Values(Branch{"defaults", {}}, Branch{"phi_0", {.phi_guasto_deg = 0}},
                    Branch{"f_0", {.f = 0}}, Branch{"f_400_x_over_r_50", {.f = 400, .R = 0.05}},
                    Branch{"tau_10_us", {.R = 1, .L = 10e-6}}, Branch{"f_10_kHz", {.f = 10000}}),
    [](const auto &info) { return info.param.name; });

TEST(JouleIntegral, OfTheSamplesHoldsEachOverItsStep)
{
    CurrentTrace trace;
    trace.i.assign(N_steps, 2.0);
    // 2000 samples of 2 A held 50 us each: 4 A^2 over 0.1 s.
    EXPECT_DOUBLE_EQ(integrale_di_joule(trace), 0.4);
    trace.i[7] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(integrale_di_joule(trace)));
    // The model's own samples come close to the exact integral at the defaults.
    const FaultParameters p;
    const double samples
        = integrale_di_joule(calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg));
    EXPECT_NEAR(samples / integrale_di_joule_esatto(p, T_end), 1, 0.01);
}

// Bounded work: beyond the periods the peak search looks through, no figure.
TEST(JouleIntegral, IsNotComputedForTooManyPeriods)
{
    EXPECT_TRUE(std::isnan(integrale_di_joule_esatto({.f = 1e15}, T_end)));
    EXPECT_TRUE(std::isfinite(integrale_di_joule_esatto({.f = 1e4}, T_end)));
}

// m is the heat of a decaying part of sqrt(2) I''k that falls by kappa - 1 in
// half a period, over I''k^2 T_k.
TEST(ThermalCurrent, MIsTheHeatOfTheDecayingPart)
{
    for (const double x_over_r : {0.5, 4.0, 14.0, 100.0}) {
        const FaultParameters p{.R = 2 * std::numbers::pi * 50 * 0.001 / x_over_r};
        const PiccoIec60909 iec = picco_iec60909(p).value();
        const CorrenteTermica thermal = corrente_termica_iec60909(iec, 50, 0.1);
        double heat = 0;
        const int steps = 200000;
        for (int k = 0; k < steps; ++k) {
            const double t = (k + 0.5) * 0.1 / steps;
            const double decaying = std::numbers::sqrt2 * std::pow(iec.kappa - 1, 2 * 50 * t);
            heat += decaying * decaying * 0.1 / steps;
        }
        EXPECT_NEAR(thermal.m, heat / 0.1, 1e-6) << "X/R " << x_over_r;
        EXPECT_EQ(thermal.n, 1);
        EXPECT_NEAR(thermal.I_th, iec.I_k * std::sqrt(thermal.m + 1), 1e-9 * thermal.I_th);
        EXPECT_NEAR(thermal.integrale, thermal.I_th * thermal.I_th * 0.1, 1e-9 * thermal.integrale);
    }
    // Where kappa is 2 the decaying part does not decay: m = 2.
    const PiccoIec60909 lossless{.kappa = 2, .I_k = 1000, .i_p = 2000 * std::numbers::sqrt2};
    EXPECT_DOUBLE_EQ(corrente_termica_iec60909(lossless, 50, 0.1).m, 2);
}

// The standard's I_th^2 T_k is a close and safe estimate of the simulated
// window's heat: above the exact integral at 0 degrees, by less than 3 %.
TEST(ThermalCurrent, BoundsTheExactHeatFromAbove)
{
    for (const double x_over_r : {0.1, 0.5, 1.0, 4.0, 10.0, 20.0, 50.0, 100.0}) {
        const AnalisiGuasto a = analizza_guasto(
            {.R = 2 * std::numbers::pi * 50 * 0.001 / x_over_r, .phi_guasto_deg = 0});
        ASSERT_TRUE(a.termica);
        const double over = a.termica->integrale / a.joule_esatto - 1;
        EXPECT_GT(over, 0) << "X/R " << x_over_r;
        EXPECT_LT(over, 0.03) << "X/R " << x_over_r;
    }
}
