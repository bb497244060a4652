// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/integratori.h"

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

// The three integrators: explicit Euler against the main model, the amplification
// factors against the samples, the step and the span, and what is refused.

using modello::calcola_corrente_eulero;
using modello::CurrentTrace;
using modello::DatoStudio;
using modello::DatoStudioNonValido;
using modello::dt;
using modello::FaultParameters;
using modello::MetodoNumerico;
using modello::rapporto_di_passo;
using modello::T_end;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// L of a branch of resistance R with the ratio X/R at 50 Hz.
double inductance(double R, double x_r)
{
    // From X = 2 pi f L with X = R x_r. For R = 0.1 and x_r = 10, X is 1 ohm and L is 1 / 314.16,
    // about 3.18 mH.
    return R * x_r / (2 * std::numbers::pi * 50);
}

std::vector<std::uint64_t> bits(const std::vector<double> &values)
{
    std::vector<std::uint64_t> b;
    for (const double v : values)
        b.push_back(std::bit_cast<std::uint64_t>(v));
    return b;
}

// The name becomes the suffix of the test's name, so it has to be unique within its suite and made
// of letters, digits and underscores only.
struct Branch {
    std::string name;
    FaultParameters g;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failure would print the parameter as raw bytes.
void PrintTo(const Branch &b, std::ostream *out)
{
    *out << b.name;
}

using SameAsTheModel = testing::TestWithParam<Branch>;

} // namespace

// Bit for bit, NaNs and infinities included: the study's explicit Euler at the
// model's step is the main window's curve.
TEST_P(SameAsTheModel, ExplicitEulerAtTheModelsStepGivesTheModelsSamples)
{
    const FaultParameters &g = GetParam().g;
    const CurrentTrace model = calcola_corrente_eulero(g.V_eff, g.f, g.R, g.L, g.phi_guasto_deg);
    const CurrentTrace study = modello::integra(MetodoNumerico::eulero_esplicito, g, dt, T_end);
    // Vector equality compares the lengths too. Equal bits ask for the same floating-point
    // operations in the same order in both functions: an algebraically equal rearrangement of the
    // update or of the times would fail here.
    EXPECT_EQ(bits(study.t), bits(model.t));
    EXPECT_EQ(bits(study.i), bits(model.i));
}

// With dt = 50 us, 25 uH and 1 ohm give a ratio of 2 and a factor of 1 - 2 = -1. With 17 uH the
// factor is about -1.94, so a transient of some 28 kA passes the largest double after roughly 1050
// of the 2000 steps, and the rest of the trace compares infinities and NaNs.
INSTANTIATE_TEST_SUITE_P(
    Integratori, SameAsTheModel,
    testing::Values(Branch{"defaults", {}}, Branch{"angle_0", {20000, 50, 0.1, 0.001, 0}},
                    Branch{"x_r_10_at_230_V", {230, 50, 0.1, inductance(0.1, 10), 0}},
                    Branch{"negative_voltage_60_Hz", {-400, 60, 0.2, 0.003, 37.5}},
                    Branch{"direct_current", {100, 0, 1, 0.01, 90}},
                    Branch{"ratio_2_constant_amplitude", {20000, 50, 1, 25e-6, 90}},
                    // R dt / L = 2.94: the samples overflow into infinities and NaNs.
                    Branch{"ratio_2_94_overflows", {20000, 50, 1, 17e-6, 90}}),
    [](const auto &info) { return info.param.name; });

namespace {

// A constant source (f = 0, phi = 90) drives the current towards I = V sqrt(2) / R;
// i - I obeys the source-free equation, so each method multiplies it by its factor
// g at every step: i_k = I (1 - g^k).
struct FactorCase {
    std::string name;
    MetodoNumerico metodo;
    double r;
    // Kept as a literal in the table, not computed with fattore_di_amplificazione, so that the
    // function and the samples are both checked against an independent figure.
    double g; // the factor, written out
};

void PrintTo(const FactorCase &c, std::ostream *out)
{
    *out << c.name;
}

// L / R is 5 ms and the steady current 100 sqrt(2) / 2, about 70.7 A. A ratio r therefore means a
// step of 5 r ms.
const FaultParameters constant_source{100, 0, 2, 0.01, 90};

// Holds only for f = 0 and phi = 90 degrees, where the source stays at its crest V sqrt(2).
// Another angle would need the factor sin(phi).
double steady(const FaultParameters &g)
{
    return g.V_eff * std::numbers::sqrt2 / g.R;
}

using AmplificationFactor = testing::TestWithParam<FactorCase>;

} // namespace

// Checks the factor in two ways: the value the function returns, then the samples that integra
// produces with the step belonging to the same ratio.
TEST_P(AmplificationFactor, IsTheRatioOfSuccessiveSourceFreeParts)
{
    const FactorCase &c = GetParam();
    EXPECT_NEAR(modello::fattore_di_amplificazione(c.metodo, c.r), c.g, 1e-15);

    const FaultParameters &g = constant_source;
    const double passo = modello::passo_dal_rapporto(g.R, g.L, c.r);
    // The span is open at its end, so 40 steps' length gives samples 0 to 39. The size is asserted
    // before the loop because a different count would mean the step or the span was read
    // differently.
    const CurrentTrace trace = modello::integra(c.metodo, g, passo, 40 * passo);
    ASSERT_EQ(trace.i.size(), 40U);
    const double I = steady(g);
    for (std::size_t k = 0; k < trace.i.size(); ++k) {
        const double free_part = -I * std::pow(c.g, static_cast<double>(k));
        const double tolerance = 1e-13 * I * static_cast<double>(k + 1)
            * std::max(1.0, std::pow(std::fabs(c.g), static_cast<double>(k)));
        EXPECT_NEAR(trace.i[k] - I, free_part, tolerance) << "sample " << k;
    }
}

// The literals follow 1 - r for explicit Euler, 1 / (1 + r) for implicit Euler and (1 - r / 2) /
// (1 + r / 2) for the trapezoidal rule. At r = 3 the last is -0.5 / 2.5 = -0.2.
INSTANTIATE_TEST_SUITE_P(
    Integratori, AmplificationFactor,
    testing::Values(FactorCase{"explicit_0_3", MetodoNumerico::eulero_esplicito, 0.3, 0.7},
                    FactorCase{"explicit_1_5", MetodoNumerico::eulero_esplicito, 1.5, -0.5},
                    FactorCase{"explicit_2_5", MetodoNumerico::eulero_esplicito, 2.5, -1.5},
                    FactorCase{"implicit_0_3", MetodoNumerico::eulero_implicito, 0.3, 1 / 1.3},
                    FactorCase{"implicit_1", MetodoNumerico::eulero_implicito, 1, 0.5},
                    FactorCase{"implicit_3", MetodoNumerico::eulero_implicito, 3, 0.25},
                    FactorCase{"trapezoidal_0_3", MetodoNumerico::trapezi, 0.3, 0.85 / 1.15},
                    FactorCase{"trapezoidal_1", MetodoNumerico::trapezi, 1, 1.0 / 3},
                    FactorCase{"trapezoidal_3", MetodoNumerico::trapezi, 3, -0.2}),
    [](const auto &info) { return info.param.name; });

namespace {

// What the part that the source does not sustain does from step to step.
enum class Behaviour {
    decays, // same sign, smaller
    vanishes, // zero after the first step: the samples are then the steady current
    oscillates, // alternating in sign, smaller
    constant, // alternating in sign, as large
    grows, // alternating in sign, larger
};

struct BehaviourCase {
    std::string name;
    MetodoNumerico metodo;
    double r;
    Behaviour behaviour;
};

void PrintTo(const BehaviourCase &c, std::ostream *out)
{
    *out << c.name;
}

using StepBehaviour = testing::TestWithParam<BehaviourCase>;

} // namespace

// Exact, stable or unstable, read off the samples of the constant source alone.
TEST_P(StepBehaviour, ShowsInTheSamples)
{
    const BehaviourCase &c = GetParam();
    const FaultParameters &g = constant_source;
    const double passo = modello::passo_dal_rapporto(g.R, g.L, c.r);
    const CurrentTrace trace = modello::integra(c.metodo, g, passo, 12 * passo);
    const double I = steady(g);
    ASSERT_EQ(trace.i.size(), 12U);
    // Starts at 1 because each sample is judged against the one before it. At k = 1 the part
    // before is the whole -I, since the trace starts at zero.
    for (std::size_t k = 1; k < trace.i.size(); ++k) {
        const double before = trace.i[k - 1] - I;
        const double now = trace.i[k] - I;
        // A part that has died away below the rounding of I shows nothing more.
        if (std::fabs(before) < 1e-9 * I && c.behaviour != Behaviour::vanishes)
            break;
        switch (c.behaviour) {
        case Behaviour::decays:
            EXPECT_GT(now / before, 0) << "step " << k;
            EXPECT_LT(std::fabs(now), std::fabs(before)) << "step " << k;
            break;
        case Behaviour::vanishes:
            EXPECT_NEAR(trace.i[k], I, 1e-12 * I) << "step " << k;
            break;
        case Behaviour::oscillates:
            EXPECT_LT(now / before, 0) << "step " << k;
            EXPECT_LT(std::fabs(now), std::fabs(before)) << "step " << k;
            break;
        case Behaviour::constant:
            EXPECT_NEAR(now, -before, 1e-12 * I) << "step " << k;
            break;
        case Behaviour::grows:
            EXPECT_LT(now / before, 0) << "step " << k;
            EXPECT_GT(std::fabs(now), std::fabs(before)) << "step " << k;
            break;
        }
    }
}

// The expected behaviour follows from the factor: explicit Euler has 0.5, 0, -0.25, -1, -1.1 and
// -2 for its ratios from 0.5 to 3. Implicit Euler's 1 / (1 + r) stays positive, so it only decays,
// and the trapezoidal factor changes sign at r = 2 but remains smaller than 1 in size.
INSTANTIATE_TEST_SUITE_P(
    Integratori, StepBehaviour,
    testing::Values(
        BehaviourCase{"explicit_0_5_decays", MetodoNumerico::eulero_esplicito, 0.5,
                      Behaviour::decays},
        BehaviourCase{"explicit_1_is_exact_after_one_step", MetodoNumerico::eulero_esplicito, 1,
                      Behaviour::vanishes},
        BehaviourCase{"explicit_1_25_oscillates", MetodoNumerico::eulero_esplicito, 1.25,
                      Behaviour::oscillates},
        BehaviourCase{"explicit_2_keeps_its_amplitude", MetodoNumerico::eulero_esplicito, 2,
                      Behaviour::constant},
        BehaviourCase{"explicit_2_1_grows", MetodoNumerico::eulero_esplicito, 2.1,
                      Behaviour::grows},
        BehaviourCase{"explicit_3_grows", MetodoNumerico::eulero_esplicito, 3, Behaviour::grows},
        BehaviourCase{"implicit_0_5_decays", MetodoNumerico::eulero_implicito, 0.5,
                      Behaviour::decays},
        BehaviourCase{"implicit_2_decays", MetodoNumerico::eulero_implicito, 2, Behaviour::decays},
        BehaviourCase{"implicit_3_decays", MetodoNumerico::eulero_implicito, 3, Behaviour::decays},
        BehaviourCase{"trapezoidal_1_5_decays", MetodoNumerico::trapezi, 1.5, Behaviour::decays},
        BehaviourCase{"trapezoidal_2_is_exact_after_one_step", MetodoNumerico::trapezi, 2,
                      Behaviour::vanishes},
        BehaviourCase{"trapezoidal_2_1_oscillates", MetodoNumerico::trapezi, 2.1,
                      Behaviour::oscillates},
        BehaviourCase{"trapezoidal_3_oscillates", MetodoNumerico::trapezi, 3,
                      Behaviour::oscillates}),
    [](const auto &info) { return info.param.name; });

namespace {

struct SineCase {
    std::string name;
    MetodoNumerico metodo;
    double r;
    bool bounded;
};

void PrintTo(const SineCase &c, std::ostream *out)
{
    *out << c.name;
}

using UnderTheSine = testing::TestWithParam<SineCase>;

} // namespace

// With the sine source over the longest span: the implicit methods stay within a few
// times the exact peak at any ratio up to 3, explicit Euler beyond 2 leaves every bound.
TEST_P(UnderTheSine, StaysBoundedOrDiverges)
{
    const SineCase &c = GetParam();
    // L / R = 0.5 ms: at r = 2.5 some 1600 steps in the 2 s.
    const FaultParameters g{230, 50, 1, 0.5e-3, 0};
    // The amplitude of the steady sinusoid, about 321 A here. The decaying offset of the exact
    // current is at most as large, which is why the bounded cases are compared with twice this
    // figure.
    const double peak
        = g.V_eff * std::numbers::sqrt2 / std::hypot(g.R, 2 * std::numbers::pi * 50 * g.L);
    const double passo = modello::passo_dal_rapporto(g.R, g.L, c.r);
    const CurrentTrace trace = modello::integra(c.metodo, g, passo, modello::durata_massima);
    double largest = 0;
    // std::max(largest, NaN) would return largest and hide the NaN, so a NaN counts as infinite.
    // Once infinite, largest stays so, whatever follows.
    for (const double i : trace.i)
        largest = std::isnan(i) ? inf : std::max(largest, std::fabs(i));
    // At r = 2.5 the factor is -1.5, and 1.5^1600 is about 1e282: far beyond 1e100 times the peak,
    // yet within the range of a double.
    if (c.bounded)
        EXPECT_LT(largest, 2 * peak);
    else
        EXPECT_GT(largest, 1e100 * peak);
}

// Explicit Euler at 1.9 is close to its limit but bounded: its factor is -0.9, so the transient
// alternates in sign and still dies out.
INSTANTIATE_TEST_SUITE_P(
    Integratori, UnderTheSine,
    testing::Values(SineCase{"explicit_1_9", MetodoNumerico::eulero_esplicito, 1.9, true},
                    SineCase{"explicit_2_5", MetodoNumerico::eulero_esplicito, 2.5, false},
                    SineCase{"implicit_3", MetodoNumerico::eulero_implicito, 3, true},
                    SineCase{"trapezoidal_3", MetodoNumerico::trapezi, 3, true}),
    [](const auto &info) { return info.param.name; });

TEST(Integratori, TheStepAndTheRatioGiveEachOther)
{
    for (const double R : {1e-3, 0.1, 7.0, 1e4}) {
        for (const double L : {1e-7, 0.001, 0.3}) {
            for (const double r : {modello::rapporto_minimo, 0.005, 1.0, 2.0, 2.9999999, 3.0}) {
                const double passo = modello::passo_dal_rapporto(R, L, r);
                const double back = modello::rapporto_dal_passo(R, L, passo);
                EXPECT_NEAR(back, r, 4e-16 * r) << R << " " << L << " " << r;
                // The ends of the range are compared without tolerance. A step made from the ratio
                // 3 that came back as 3 plus one rounding error would lie outside the range its
                // own ratio was accepted in.
                EXPECT_LE(back, modello::rapporto_massimo);
                EXPECT_GE(back, modello::rapporto_minimo);
            }
        }
    }
    // By hand: r L / R = 0.005 * 0.001 / 0.1 = 5e-5 s.
    EXPECT_DOUBLE_EQ(modello::passo_dal_rapporto(0.1, 0.001, 0.005), 5e-5);
    EXPECT_DOUBLE_EQ(modello::rapporto_dal_passo(0.1, 0.001, dt), rapporto_di_passo(0.1, 0.001));
}

namespace {

struct SpanCase {
    std::string name;
    double passo;
    double durata;
    std::size_t samples;
};

void PrintTo(const SpanCase &c, std::ostream *out)
{
    *out << c.name;
}

using SamplesInTheSpan = testing::TestWithParam<SpanCase>;

} // namespace

TEST_P(SamplesInTheSpan, AreTheTimesBeforeItsEnd)
{
    const SpanCase &c = GetParam();
    const std::size_t n = modello::numero_di_campioni(c.passo, c.durata);
    EXPECT_EQ(n, c.samples);
    // Together the two bounds say that n is the first index whose time reaches the end. They use
    // the product k * passo and not a quotient, so they check the count against the sample times
    // themselves. Were n zero, n - 1 would wrap to a huge number and this line would fail.
    EXPECT_LT(static_cast<double>(n - 1) * c.passo, c.durata);
    EXPECT_GE(static_cast<double>(n) * c.passo, c.durata);
}

// Quotient and product round separately, so a plain ceil(durata / passo) can miss the count by
// one. A step of 0.032 s gives the times 0, 0.032, 0.064 and 0.096, hence 4 samples; a step as
// long as the span or longer leaves only the sample at zero.
INSTANTIATE_TEST_SUITE_P(Integratori, SamplesInTheSpan,
                         testing::Values(SpanCase{"the_models_step", 5e-5, 0.1, 2000},
                                         SpanCase{"quotient_rounded_up_past_the_count", 0.1 / 253,
                                                  0.1, 253},
                                         // 19 dt is 0.09999999999999999, still inside the span.
                                         SpanCase{"product_short_of_the_end", 0.1 / 19, 0.1, 20},
                                         SpanCase{"step_that_does_not_divide", 0.032, 0.1, 4},
                                         SpanCase{"step_as_long_as_the_span", 0.1, 0.1, 1},
                                         SpanCase{"step_longer_than_the_span", 0.25, 0.1, 1},
                                         SpanCase{"longest_span", 2e-5, 2, 100000}),
                         [](const auto &info) { return info.param.name; });

namespace {

struct Refusal {
    std::string name;
    FaultParameters g;
    double passo;
    double durata;
    DatoStudio dato;
    std::string named; // the words of the message that name the datum
};

void PrintTo(const Refusal &c, std::ostream *out)
{
    *out << c.name;
}

using RefusedStudyDatum = testing::TestWithParam<Refusal>;

// May be const without an initialiser only because the members of FaultParameters have default
// values.
const FaultParameters defaults;

// Changes one member and leaves the others at their defaults, so that a refusal can be put down to
// that member alone.
FaultParameters with(double FaultParameters::*member, double value)
{
    FaultParameters g;
    g.*member = value;
    return g;
}

} // namespace

// Every integrator refuses before it allocates, with an Italian sentence that starts
// by naming the datum.
TEST_P(RefusedStudyDatum, NamesTheDatum)
{
    const Refusal &c = GetParam();
    for (const MetodoNumerico m : modello::metodi_numerici) {
        try {
            modello::integra(m, c.g, c.passo, c.durata);
            // Not a fatal failure, so the remaining methods are still tried. An exception of
            // another type is not caught below and fails the test as well.
            ADD_FAILURE() << "accepted by " << modello::nome_del_metodo(m);
        } catch (const DatoStudioNonValido &refusal) {
            EXPECT_EQ(refusal.dato(), c.dato);
            // Position 0 means that the message begins with these words; finding them further on,
            // or not at all, fails.
            EXPECT_EQ(std::string(refusal.what()).find(c.named), 0U) << refusal.what();
        }
    }
}

// Some rows need their figures. L / R = 0.001 / 1e-12 is 1e9 s and is reported against L. The step
// of 0.0300001 s gives a ratio of 3.00001. In step_ratio_too_small the ratio is 1e-16, while the
// short span keeps the count at 10000 steps, so the count is not what is refused. A step of
// 1.99e-5 s over 2 s asks for about 100503 steps, and one of 1e-300 s for 2e300, which fits no
// integer type and has to be judged as a double.
INSTANTIATE_TEST_SUITE_P(
    Integratori, RefusedStudyDatum,
    testing::Values(
        Refusal{"voltage_nan", with(&FaultParameters::V_eff, not_a_number), dt, 0.1,
                DatoStudio::V_eff, "V_eff deve"},
        Refusal{"voltage_too_large", with(&FaultParameters::V_eff, -2e9), dt, 0.1,
                DatoStudio::V_eff, "V_eff deve"},
        Refusal{"frequency_infinite", with(&FaultParameters::f, inf), dt, 0.1, DatoStudio::f,
                "f deve"},
        Refusal{"frequency_negative", with(&FaultParameters::f, -50), dt, 0.1, DatoStudio::f,
                "f deve"},
        Refusal{"frequency_too_large", with(&FaultParameters::f, 2e6), dt, 0.1, DatoStudio::f,
                "f deve"},
        Refusal{"resistance_zero", with(&FaultParameters::R, 0), dt, 0.1, DatoStudio::R, "R deve"},
        Refusal{"resistance_infinite", with(&FaultParameters::R, inf), dt, 0.1, DatoStudio::R,
                "R deve"},
        Refusal{"inductance_negative", with(&FaultParameters::L, -1e-3), dt, 0.1, DatoStudio::L,
                "L deve"},
        Refusal{"inductance_nan", with(&FaultParameters::L, not_a_number), dt, 0.1, DatoStudio::L,
                "L deve"},
        Refusal{"time_constant_too_long", with(&FaultParameters::R, 1e-12), dt, 0.1, DatoStudio::L,
                "L/R deve"},
        Refusal{"angle_infinite", with(&FaultParameters::phi_guasto_deg, -inf), dt, 0.1,
                DatoStudio::phi_guasto_deg, "phi_g deve"},
        Refusal{"angle_too_large", with(&FaultParameters::phi_guasto_deg, 1e7), dt, 0.1,
                DatoStudio::phi_guasto_deg, "phi_g deve"},
        Refusal{"step_zero", defaults, 0, 0.1, DatoStudio::passo, "Il passo dt"},
        Refusal{"step_negative", defaults, -dt, 0.1, DatoStudio::passo, "Il passo dt"},
        Refusal{"step_nan", defaults, not_a_number, 0.1, DatoStudio::passo, "Il passo dt"},
        Refusal{"step_infinite", defaults, inf, 0.1, DatoStudio::passo, "Il passo dt"},
        Refusal{"step_ratio_above_3", defaults, 0.0300001, 0.1, DatoStudio::passo, "Il passo dt"},
        Refusal{"step_ratio_too_small", with(&FaultParameters::R, 1e-9), 1e-10, 1e-6,
                DatoStudio::passo, "Il passo dt"},
        Refusal{"too_many_steps", defaults, 1.99e-5, 2, DatoStudio::passo, "Il passo dt"},
        Refusal{"far_too_many_steps", defaults, 1e-300, 2, DatoStudio::passo, "Il passo dt"},
        Refusal{"span_zero", defaults, dt, 0, DatoStudio::durata, "L'intervallo"},
        Refusal{"span_nan", defaults, dt, not_a_number, DatoStudio::durata, "L'intervallo"},
        Refusal{"span_above_2_s", defaults, dt, 2.0000001, DatoStudio::durata, "L'intervallo"}),
    [](const auto &info) { return info.param.name; });

TEST(Integratori, TheRatioIsRefusedOutsideItsRange)
{
    // The finite values lie at zero, below it, under the minimum and just over 3. NaN has its own
    // place because it compares false with both limits, so a check for being outside them would
    // let it through.
    for (const double r : {0.0, -1.0, 1e-16, 3.0000001, not_a_number, inf}) {
        try {
            modello::passo_dal_rapporto(0.1, 0.001, r);
            ADD_FAILURE() << "accepted " << r;
        } catch (const DatoStudioNonValido &refusal) {
            EXPECT_EQ(refusal.dato(), DatoStudio::rapporto) << r;
            // The middle dot is not ASCII, and find compares bytes: this file and the model's
            // message must keep the same encoding.
            EXPECT_EQ(std::string(refusal.what()).find("R·dt/L deve"), 0U) << refusal.what();
        }
    }
}

// The largest request allowed, passi_massimi steps over the longest span, and the
// next step count refused.
TEST(Integratori, TheStepCountIsCappedAtTheLargestRequest)
{
    // As a double, so that the divisions of the span below are done in floating point.
    const double most = static_cast<double>(modello::passi_massimi);
    const double span = modello::durata_massima;
    const CurrentTrace trace
        = modello::integra(MetodoNumerico::trapezi, FaultParameters{}, span / (most + 1), span);
    // One sample more than the steps, as the sample at time zero takes no step: span / (most + 1)
    // puts samples 0 to most before the end of the span.
    EXPECT_EQ(trace.i.size(), modello::passi_massimi + 1);
    EXPECT_TRUE(std::isfinite(trace.i.back()));
    // One more sample means one step above the cap, so this and the call above fix the limit from
    // both sides.
    EXPECT_THROW(
        modello::integra(MetodoNumerico::trapezi, FaultParameters{}, span / (most + 2), span),
        DatoStudioNonValido);
}
