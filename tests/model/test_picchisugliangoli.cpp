// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/picchisugliangoli.h"

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/risultatichiave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::dt;
using modello::FaultParameters;
using modello::picchi_di_eulero_sugli_angoli;
using modello::PicchiSugliAngoli;

// The model's peak over every fault angle, from two integrations and a hull,
// against the model run at each angle of a fine scan.

namespace {

struct Branch {
    std::string name;
    FaultParameters p;
};

void PrintTo(const Branch &b, std::ostream *out)
{
    *out << b.name;
}

double model_peak(const FaultParameters &p, double angle)
{
    return corrente_di_picco(calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, angle));
}

using PeaksOverTheAngles = testing::TestWithParam<Branch>;

} // namespace

// The largest peak is the largest of a scan and no angle of it gives more; the
// smallest is below every peak of the scan and within what the scan's step
// can miss of its smallest.
TEST_P(PeaksOverTheAngles, AreThoseOfTheModelRunAtEachAngle)
{
    const FaultParameters &p = GetParam().p;
    const PicchiSugliAngoli peaks = picchi_di_eulero_sugli_angoli(p);
    EXPECT_GT(peaks.angolo_del_massimo, -90);
    EXPECT_LE(peaks.angolo_del_massimo, 90);
    EXPECT_NEAR(model_peak(p, peaks.angolo_del_massimo), peaks.massimo, 1e-12 * peaks.massimo);
    double largest = 0;
    double smallest = peaks.massimo;
    const double step = 0.05;
    for (int n = 0; n < 3600; ++n) {
        const double peak = model_peak(p, -90 + n * step);
        largest = std::fmax(largest, peak);
        smallest = std::fmin(smallest, peak);
        ASSERT_GE(peak, peaks.minimo * (1 - 1e-12)) << "angle " << -90 + n * step;
    }
    EXPECT_LE(largest, peaks.massimo * (1 + 1e-12));
    EXPECT_GE(largest, peaks.massimo * (1 - 1e-6));
    // The peak changes with the angle by at most the largest peak per radian.
    const double half_step = step / 2 * std::numbers::pi / 180;
    EXPECT_LE(smallest, peaks.minimo + peaks.massimo * half_step);
}

INSTANTIATE_TEST_SUITE_P(
    Model, PeaksOverTheAngles,
    testing::Values(Branch{"defaults", {}},
                    // Below X/R 0.1 every angle gives the same peak within 0.01 %.
                    Branch{"x_over_r_0_03", {.R = 1, .L = 1e-4}},
                    Branch{"oscillating", {.R = 1, .L = 40e-6}},
                    Branch{"f_400", {.f = 400, .R = 1}}, Branch{"x_over_r_50", {.R = 0.00628}}),
    [](const auto &info) { return info.param.name; });

TEST(PeaksOverTheAngles, HaveNoFiguresAfterAnOverflow)
{
    const PicchiSugliAngoli peaks = picchi_di_eulero_sugli_angoli({.R = 1, .L = 10e-6});
    EXPECT_TRUE(std::isnan(peaks.massimo));
    EXPECT_TRUE(std::isnan(peaks.minimo));
    EXPECT_TRUE(std::isnan(peaks.angolo_del_massimo));
}

// At f = 0 the source is V sqrt(2) sin(phi): no current at 0, the most at 90.
TEST(PeaksOverTheAngles, ConstantSourceGivesNothingAtZeroDegrees)
{
    const PicchiSugliAngoli peaks = picchi_di_eulero_sugli_angoli({.f = 0});
    EXPECT_EQ(peaks.minimo, 0);
    EXPECT_DOUBLE_EQ(peaks.angolo_del_massimo, 90);
    EXPECT_DOUBLE_EQ(peaks.massimo, model_peak({.f = 0}, 90));
    const PicchiSugliAngoli none = picchi_di_eulero_sugli_angoli({.V_eff = 0});
    EXPECT_EQ(none.massimo, 0);
    EXPECT_EQ(none.minimo, 0);
}

namespace {

struct WorstCase {
    std::string name;
    FaultParameters p;
    // Of the model's largest peak, and how far above the exact peak there it
    // lies, to a hundredth; none where the peak is flat.
    double angle;
    double above_exact_percent;
    bool flat; // every angle within 0.01 %
};

void PrintTo(const WorstCase &c, std::ostream *out)
{
    *out << c.name;
}

using ModelsWorstAngle = testing::TestWithParam<WorstCase>;

} // namespace

// The analysis sets the model's own worst angle beside the exact current's:
// in the oscillating band it is the crest of the voltage, a quarter turn from
// the exact current's.
TEST_P(ModelsWorstAngle, IsTheModelsOwn)
{
    const WorstCase &c = GetParam();
    const AnalisiGuasto a = analizza_guasto(c.p);
    if (!c.flat) {
        EXPECT_NEAR(a.angolo_peggiore_eulero.phi_guasto_deg, c.angle, 0.005);
        EXPECT_NEAR(a.angolo_peggiore_eulero.scarto_relativo * 100, c.above_exact_percent, 0.005);
    }
    EXPECT_GE(a.angolo_peggiore_eulero.picco_eulero, a.angolo_peggiore.picco_eulero);
    EXPECT_EQ(a.angolo_peggiore.phi_guasto_deg, 0);
    EXPECT_EQ(a.dispersione_sugli_angoli <= 1e-4, c.flat) << a.dispersione_sugli_angoli;
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelsWorstAngle,
    testing::Values(WorstCase{"defaults", {}, 0.54, 0.17, false},
                    WorstCase{"oscillating_R_1_L_40_uH", {.R = 1, .L = 40e-6}, 90, 25.01, false},
                    WorstCase{"unit_step_ratio_is_flat", {.R = 1, .L = 50e-6}, 0, 0, true},
                    WorstCase{"x_over_r_0_1_is_flat", {.R = 3.1416}, 0, 0, true},
                    WorstCase{"x_over_r_0_3_is_not", {.R = 1.0472}, 0.44, 0.21, false}),
    [](const auto &info) { return info.param.name; });
