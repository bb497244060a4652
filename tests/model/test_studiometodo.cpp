// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/studiometodo.h"

#include "model/correnteesatta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

// The orders of convergence measured against the exact current, and the figures of
// one step that a window plots.

using modello::CorrenteEsatta;
using modello::CurrentTrace;
using modello::FaultParameters;
using modello::MetodoNumerico;

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

double inductance(double R, double x_r, double f = 50)
{
    return R * x_r / (2 * std::numbers::pi * f);
}

CorrenteEsatta exact(const FaultParameters &g)
{
    return CorrenteEsatta(g);
}

// Largest |error| over the first 100 ms, from the samples and the closed form.
double largest_error(MetodoNumerico m, const FaultParameters &g, double passo)
{
    const CurrentTrace trace = modello::integra(m, g, passo, 0.1);
    const CorrenteEsatta current = exact(g);
    double largest = 0;
    for (std::size_t k = 0; k < trace.i.size(); ++k)
        largest = std::max(largest, std::fabs(trace.i[k] - current.valore(trace.t[k])));
    return largest;
}

// Least-squares slope of log(error) on log(dt), written out here.
double fitted_slope(const std::vector<double> &steps, const std::vector<double> &errors)
{
    const double n = static_cast<double>(steps.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const double x = std::log10(steps[k]);
        const double y = std::log10(errors[k]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

struct Branch {
    std::string name;
    FaultParameters g;
};

void PrintTo(const Branch &b, std::ostream *out)
{
    *out << b.name;
}

const std::vector<Branch> branches{
    {"defaults", {}},
    {"defaults_angle_0", {20000, 50, 0.1, 0.001, 0}},
    {"x_r_10_at_230_V_angle_0", {230, 50, 0.1, inductance(0.1, 10), 0}},
    {"x_r_10_at_230_V_angle_90", {230, 50, 0.1, inductance(0.1, 10), 90}},
    {"x_r_100", {230, 50, 0.01, inductance(0.01, 100), 0}},
    {"x_r_1", {230, 50, 1, inductance(1, 1), 0}},
    {"x_r_5_at_60_Hz", {400, 60, 0.2, inductance(0.2, 5, 60), 30}},
    {"direct_current", {100, 0, 1, 0.01, 90}},
};

using Convergence = testing::TestWithParam<Branch>;

} // namespace

// Over 100 ms with 100 to 25600 steps, from a tenth of the period of 50 Hz to a
// 256th of it: errors fitted on log-log axes fall with slopes 1, 1 and 2.
TEST_P(Convergence, OrdersMeasuredAgainstTheExactCurrentAre_1_1_2)
{
    const FaultParameters &g = GetParam().g;
    std::vector<double> steps;
    for (int n = 100; n <= 25600; n *= 2)
        steps.push_back(0.1 / n);
    const double orders[] = {1, 1, 2};
    for (const MetodoNumerico m : modello::metodi_numerici) {
        std::vector<double> errors;
        for (const double passo : steps)
            errors.push_back(largest_error(m, g, passo));
        EXPECT_NEAR(fitted_slope(steps, errors), orders[static_cast<int>(m)], 0.1)
            << modello::nome_del_metodo(m);
    }
}

// The data of the order plot: each point is the largest error of an integration
// against the closed form, the slopes are within 0.1 of the orders, and the whole
// study keeps within its budget of steps.
TEST_P(Convergence, TheOrderPlotsDataAreTheErrorsOfEachStep)
{
    const FaultParameters &g = GetParam().g;
    const modello::Convergenza c = modello::convergenza(g);
    ASSERT_EQ(c.passi.size(), modello::livelli_convergenza);
    std::size_t steps = 0;
    for (std::size_t j = 0; j < c.passi.size(); ++j) {
        if (j > 0) {
            EXPECT_DOUBLE_EQ(c.passi[j], c.passi[j - 1] / 2);
        }
        steps += modello::numero_di_campioni(c.passi[j], 0.1) - 1;
        for (const MetodoNumerico m : modello::metodi_numerici)
            EXPECT_DOUBLE_EQ(c.errore(m)[j], largest_error(m, g, c.passi[j]))
                << modello::nome_del_metodo(m) << " at " << c.passi[j];
    }
    EXPECT_EQ(c.passi_integrati, 3 * steps);
    EXPECT_LE(c.passi_integrati, 245280U);
    const double orders[] = {1, 1, 2};
    for (const MetodoNumerico m : modello::metodi_numerici) {
        const auto k = static_cast<std::size_t>(m);
        EXPECT_NEAR(c.ordine[k], orders[k], 0.1) << modello::nome_del_metodo(m);
        EXPECT_NEAR(c.ordine[k], fitted_slope(c.passi, c.errore(m)), 1e-12);
    }

    // The reference lines have their slopes and start at half an error at the finest step.
    EXPECT_NEAR(modello::pendenza_log_log(c.passi, c.pendenza_1), 1, 1e-12);
    EXPECT_NEAR(modello::pendenza_log_log(c.passi, c.pendenza_2), 2, 1e-12);
    const double first_order = std::min(c.errore(MetodoNumerico::eulero_esplicito).back(),
                                        c.errore(MetodoNumerico::eulero_implicito).back());
    EXPECT_DOUBLE_EQ(c.pendenza_1.back(), first_order / 2);
    EXPECT_DOUBLE_EQ(c.pendenza_2.back(), c.errore(MetodoNumerico::trapezi).back() / 2);
}

INSTANTIATE_TEST_SUITE_P(StudioMetodo, Convergence, testing::ValuesIn(branches),
                         [](const auto &info) { return info.param.name; });

namespace {

struct Extreme {
    std::string name;
    FaultParameters g;
};

void PrintTo(const Extreme &e, std::ostream *out)
{
    *out << e.name;
}

using BoundedWork = testing::TestWithParam<Extreme>;

} // namespace

// Whatever the branch, the order plot takes at most its budget of steps, and points
// where a method overflows are left for the plot to skip, not thrown.
TEST_P(BoundedWork, TheOrderPlotKeepsToItsBudget)
{
    const modello::Convergenza c = modello::convergenza(GetParam().g);
    EXPECT_LE(c.passi_integrati, 245280U);
    EXPECT_GE(c.passi.front(), 0.1 / 160);
    EXPECT_LE(c.passi.front(), 0.1 / 10);
}

INSTANTIATE_TEST_SUITE_P(StudioMetodo, BoundedWork,
                         testing::Values(Extreme{"time_constant_1_ns", {230, 50, 1, 1e-9, 0}},
                                         Extreme{"time_constant_1e6_s_direct_current",
                                                 {230, 0, 1e-6, 1, 90}},
                                         Extreme{"highest_frequency", {230, 1e6, 0.1, 0.001, 0}},
                                         Extreme{"largest_voltage", {1e9, 50, 0.1, 0.001, 90}}),
                         [](const auto &info) { return info.param.name; });

TEST(StudioMetodo, OverflowAndZeroErrorsAreLeftOutOfTheFit)
{
    // L / R = 1 ns: explicit Euler at every step of the plot has r far above 2.
    const modello::Convergenza fast = modello::convergenza({230, 50, 1, 1e-9, 0});
    for (const double e : fast.errore(MetodoNumerico::eulero_esplicito))
        EXPECT_FALSE(std::isfinite(e) && e < 1e100) << e;
    EXPECT_TRUE(std::isnan(fast.ordine[0]));

    const modello::Convergenza none = modello::convergenza({0, 50, 0.1, 0.001, 90});
    for (const MetodoNumerico m : modello::metodi_numerici)
        for (const double e : none.errore(m))
            EXPECT_EQ(e, 0);
    EXPECT_TRUE(std::isnan(none.ordine[2]));
    EXPECT_TRUE(none.pendenza_1.empty());
    EXPECT_TRUE(none.pendenza_2.empty());
}

TEST(StudioMetodo, LogLogSlopeOfAPowerLaw)
{
    const std::vector<double> x{1e-5, 3e-5, 1e-4, 0.02};
    std::vector<double> y;
    for (const double v : x)
        y.push_back(7 * std::pow(v, 1.5));
    EXPECT_NEAR(modello::pendenza_log_log(x, y), 1.5, 1e-12);

    // Points that a log axis cannot show are skipped, not fitted.
    std::vector<double> holes = y;
    holes.insert(holes.begin() + 1, {0.0, not_a_number, -1.0});
    std::vector<double> at = x;
    at.insert(at.begin() + 1, {1e-3, 2e-3, 3e-3});
    EXPECT_NEAR(modello::pendenza_log_log(at, holes), 1.5, 1e-12);

    EXPECT_TRUE(std::isnan(modello::pendenza_log_log({1e-3}, {2.0})));
    EXPECT_TRUE(std::isnan(modello::pendenza_log_log({1e-3, 1e-3}, {2.0, 3.0})));
}

namespace {

// The lecturer's branch: X/R 10 at 230 V, angle 0.
const FaultParameters lecture{230, 50, 0.1, inductance(0.1, 10), 0};

} // namespace

TEST(StudioMetodo, OneStepGivesEachMethodItsSamplesErrorsAndFactor)
{
    const double r = 1.25;
    const double passo = modello::passo_dal_rapporto(lecture.R, lecture.L, r);
    const modello::StudioDelPasso s = modello::studia_passo(lecture, passo, 0.5);
    EXPECT_EQ(s.passo, passo);
    EXPECT_NEAR(s.rapporto, r, 1e-15);
    EXPECT_NEAR(s.passi_per_periodo, 1 / (50 * passo), 1e-12);
    const CorrenteEsatta current = exact(lecture);
    for (const MetodoNumerico m : modello::metodi_numerici) {
        const modello::MetodoStudiato &studied = s.metodo(m);
        EXPECT_EQ(studied.campioni.t, modello::integra(m, lecture, passo, 0.5).t);
        EXPECT_EQ(studied.campioni.i, modello::integra(m, lecture, passo, 0.5).i);
        ASSERT_EQ(studied.errore.size(), studied.campioni.i.size());
        double largest = 0;
        for (std::size_t k = 0; k < studied.errore.size(); ++k) {
            EXPECT_EQ(studied.errore[k],
                      studied.campioni.i[k] - current.valore(studied.campioni.t[k]));
            largest = std::max(largest, std::fabs(studied.errore[k]));
        }
        EXPECT_EQ(studied.errore_massimo, largest);
        EXPECT_EQ(studied.fattore, modello::fattore_di_amplificazione(m, s.rapporto));
        EXPECT_EQ(studied.primo_non_finito, studied.campioni.i.size());
    }
}

// The exact curve spans the whole interval, finer than 200 points a period.
TEST(StudioMetodo, TheExactCurveIsFinerThanTheSteps)
{
    for (const double span : {0.001, 0.1, 2.0}) {
        const modello::StudioDelPasso s = modello::studia_passo(lecture, 5e-5, span);
        const CurrentTrace &curve = s.esatta;
        ASSERT_EQ(curve.t.size(), modello::punti_curva_esatta(50, span));
        EXPECT_GE(curve.t.size(), modello::punti_curva_esatta_minimi);
        EXPECT_EQ(curve.t.front(), 0);
        EXPECT_EQ(curve.t.back(), span);
        const CorrenteEsatta current = exact(lecture);
        for (std::size_t j = 1; j < curve.t.size(); ++j) {
            ASSERT_LE(curve.t[j] - curve.t[j - 1], 0.02 / 200 * (1 + 1e-9)) << j;
            ASSERT_EQ(curve.i[j], current.valore(curve.t[j]));
        }
    }
    EXPECT_EQ(modello::punti_curva_esatta(1e6, 2), modello::punti_curva_esatta_massimi);
    EXPECT_EQ(modello::campiona_corrente_esatta(exact(lecture), 0, 1, 1u << 30).t.size(),
              modello::punti_curva_esatta_massimi);
    const CurrentTrace one = modello::campiona_corrente_esatta(exact(lecture), 0.25, 1, 0);
    ASSERT_EQ(one.t.size(), 1U);
    EXPECT_EQ(one.t[0], 0.25);
}

// r = 3 with L / R = 0.2 ms over 2 s: explicit Euler overflows, the first sample that
// is no longer a finite number is found and the largest error says NaN.
TEST(StudioMetodo, AnOverflowIsMarkedWhereItStarts)
{
    const FaultParameters fast{20000, 50, 1, 0.0002, 0};
    const modello::StudioDelPasso s = modello::studia_passo(fast, 0.0006, 2);
    const modello::MetodoStudiato &explicit_euler = s.metodo(MetodoNumerico::eulero_esplicito);
    const std::size_t k = explicit_euler.primo_non_finito;
    ASSERT_LT(k, explicit_euler.campioni.i.size());
    EXPECT_TRUE(std::isfinite(explicit_euler.campioni.i[k - 1]));
    EXPECT_FALSE(std::isfinite(explicit_euler.campioni.i[k]));
    EXPECT_TRUE(std::isnan(explicit_euler.errore_massimo));
    for (const MetodoNumerico m : {MetodoNumerico::eulero_implicito, MetodoNumerico::trapezi}) {
        EXPECT_EQ(s.metodo(m).primo_non_finito, s.metodo(m).campioni.i.size());
        EXPECT_TRUE(std::isfinite(s.metodo(m).errore_massimo));
    }
}

TEST(StudioMetodo, RefusesWhatTheIntegratorsRefuse)
{
    EXPECT_THROW(modello::studia_passo(lecture, 5e-5, 3), modello::DatoStudioNonValido);
    EXPECT_THROW(modello::studia_passo(lecture, 1, 0.1), modello::DatoStudioNonValido);
    EXPECT_THROW(modello::convergenza({230, 50, 0, 0.001, 0}), modello::DatoStudioNonValido);
    EXPECT_THROW(modello::convergenza({230, not_a_number, 0.1, 0.001, 0}),
                 modello::DatoStudioNonValido);
}
