// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/analisiguasto.h"

#include "model/correnteeulero.h"
#include "model/testonumeri.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::calcola_corrente_eulero;
using modello::creste;
using modello::CurrentTrace;
using modello::durata_campioni;
using modello::formatta_due_decimali;
using modello::leggi_numero;
using modello::picco_iec60909;
using modello::rapporto_di_passo;
using modello::regime_del_passo;
using modello::RegimeDelPasso;

namespace {

// One run and the figures published for it, as printed: in the window's lines
// (three or four digits) or in docs/validation.md (five decimals of kA). An
// empty text is a figure not published for that run; "nan" one that must be NaN.
struct PublishedRun {
    // Becomes the test's name through the lambda that closes the table, so GoogleTest needs it
    // unique in the suite and made of letters, digits and underscores.
    std::string name;
    // SI units: 20 kV, 50 Hz, 0.1 Ohm, 1 mH and 90 degrees. An entry that leaves one of these
    // inputs out is computed with its default, so changing a default moves the figures of each
    // entry that relies on it.
    double V_eff = 20000;
    double f = 50;
    double R = 0.1;
    double L = 0.001;
    double phi_guasto_deg = 90;
    // Compared in every run, unlike the texts below, so an entry whose step ratio reaches 1 has to
    // set it.
    RegimeDelPasso regime = RegimeDelPasso::stabile;
    // The views point at string literals, which live as long as the program, so copies of an entry
    // stay valid.
    std::string_view impedance_ohm = {};
    std::string_view time_constant_ms = {};
    std::string_view step_ratio = {};
    std::string_view I_k_kA = {};
    std::string_view kappa = {};
    std::string_view i_p_kA = {};
    std::string_view euler_kA = {}; // at the typed angle
    std::string_view exact_kA = {}; // with its sign
    std::string_view exact_ms = {};
    // In per cent of the exact peak: (92.24734 - 92.21928) / 92.21928 gives 0.0304.
    std::string_view gap_percent = {};
    // The angle the analysis reports as the worst, which need not be the typed one: the defaults
    // have 90 typed and 0.00 here.
    std::string_view worst_deg = {};
    std::string_view worst_euler_kA = {};
    std::string_view worst_exact_kA = {};
    std::string_view worst_gap_percent = {};
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PublishedRun. A failure then shows the run's name instead of a dump of its bytes.
void PrintTo(const PublishedRun &c, std::ostream *out)
{
    *out << c.name;
}

// Holds `actual` to the printed text: within half a unit of its last digit.
void expect_printed(double actual, std::string_view printed, const char *what)
{
    // An unpublished figure gives nothing to compare with, so the check passes whatever `actual`
    // is.
    if (printed.empty())
        return;
    // NaN needs its own branch because it lies within no distance of any number: EXPECT_NEAR would
    // fail even for NaN against NaN.
    if (printed == "nan") {
        EXPECT_TRUE(std::isnan(actual)) << what << " is " << actual;
        return;
    }
    // The tolerance follows from the decimals printed: "60.66" has its point at index 2 of 5
    // characters, so 5 - 2 - 1 = 2 decimals and a half unit of 0.005. Trailing zeros count, so
    // "10.00" is stricter than "10" would be. A text without a point, like the step ratio "5",
    // accepts 4.5 to 5.5.
    const std::size_t point = printed.find('.');
    const int decimals
        = point == std::string_view::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    // The factor 1 + 1e-9 widens the band by a hair, so that a value on the rounding boundary is
    // not refused for its last bits.
    const double half_unit = 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
    EXPECT_NEAR(actual, leggi_numero(printed, what), half_unit) << what;
}

using PublishedFigures = testing::TestWithParam<PublishedRun>;

} // namespace

// Runs the analysis once per table entry. The result is in SI units while the texts are in ms, kA
// and per cent, hence the factors 1e3 and 100. The EXPECT checks go on after a failure, so one run
// can report several wrong figures.
TEST_P(PublishedFigures, AnalysisGivesEveryFigureAsPrinted)
{
    const PublishedRun &r = GetParam();
    // Positional: the order V_eff, f, R, L, angle has to be kept, since all five are doubles and a
    // swap would still compile.
    const AnalisiGuasto a = analizza_guasto({r.V_eff, r.f, r.R, r.L, r.phi_guasto_deg});
    EXPECT_EQ(a.regime, r.regime);
    expect_printed(a.modulo_impedenza, r.impedance_ohm, "|Z|");
    // 0.001 H / 0.1 Ohm = 0.01 s, printed as "10.00" ms.
    expect_printed(a.costante_di_tempo * 1e3, r.time_constant_ms, "L/R");
    // With the model's step of 50 µs the defaults give 0.1 * 50e-6 / 0.001 = 0.005.
    expect_printed(a.rapporto_di_passo, r.step_ratio, "R dt/L");
    // Without this check a missing optional would only skip the block below, and the run would
    // still pass.
    ASSERT_EQ(a.iec.has_value(), r.f != 0);
    if (a.iec) {
        // 20000 V / 0.3297 Ohm gives 60.66 kA.
        expect_printed(a.iec->I_k / 1e3, r.I_k_kA, "I''k");
        expect_printed(a.iec->kappa, r.kappa, "kappa");
        expect_printed(a.iec->i_p / 1e3, r.i_p_kA, "i_p");
    }
    // The typed angle must come back unchanged, hence exact equality.
    EXPECT_EQ(a.angolo_dato.phi_guasto_deg, r.phi_guasto_deg);
    // A magnitude: the trace of the defaults reaches -92.25 kA and "92.25" is expected here,
    // whereas the exact peak keeps its sign.
    expect_printed(a.angolo_dato.picco_eulero / 1e3, r.euler_kA, "peak of the model");
    expect_printed(a.angolo_dato.esatto.valore / 1e3, r.exact_kA, "exact peak");
    expect_printed(a.angolo_dato.esatto.tempo * 1e3, r.exact_ms, "time of the exact peak");
    // NaN for a diverged run: without a model peak there is no gap either, while the exact peak is
    // still a number.
    expect_printed(a.angolo_dato.scarto_relativo * 100, r.gap_percent, "model vs exact");
    expect_printed(a.angolo_peggiore.phi_guasto_deg, r.worst_deg, "worst angle");
    expect_printed(a.angolo_peggiore.picco_eulero / 1e3, r.worst_euler_kA, "model, worst angle");
    // The worst-angle texts are magnitudes, so the sign is dropped here only.
    expect_printed(std::fabs(a.angolo_peggiore.esatto.valore) / 1e3, r.worst_exact_kA,
                   "exact, worst angle");
    expect_printed(a.angolo_peggiore.scarto_relativo * 100, r.worst_gap_percent,
                   "model vs exact, worst angle");
}

// Designated initialisers must follow the order in which PublishedRun declares its fields. The
// defaults appear twice, as the window rounds them and with the page's five decimals. With f = 0
// the current climbs towards 20000 * sqrt(2) / 0.1 = 282.84 kA without reaching it, so the exact
// peak falls on the last instant, 99.95 ms. The two diverged runs share the step ratio 5, from 100
// * 50e-6 / 0.001 and from 1 * 50e-6 / 10e-6.
INSTANTIATE_TEST_SUITE_P(Model, PublishedFigures,
                         testing::Values(
                             // The window's lines at the defaults.
                             PublishedRun{.name = "window_lines_at_the_defaults",
                                          .impedance_ohm = "0.3297",
                                          .time_constant_ms = "10.00",
                                          .step_ratio = "0.005",
                                          .I_k_kA = "60.66",
                                          .kappa = "1.397",
                                          .i_p_kA = "119.86",
                                          .euler_kA = "92.25",
                                          .exact_kA = "-92.22",
                                          .gap_percent = "0.03",
                                          .worst_deg = "0.00",
                                          .worst_euler_kA = "119.84",
                                          .worst_exact_kA = "119.64",
                                          .worst_gap_percent = "0.16"},
                             // The peaks table of docs/validation.md.
                             PublishedRun{.name = "page_defaults",
                                          .step_ratio = "0.005",
                                          .i_p_kA = "119.861",
                                          .euler_kA = "92.24734",
                                          .exact_kA = "-92.21928",
                                          .exact_ms = "13.943",
                                          .gap_percent = "0.0304"},
                             PublishedRun{.name = "page_phi_0",
                                          .phi_guasto_deg = 0,
                                          .i_p_kA = "119.861",
                                          .euler_kA = "119.83772",
                                          .exact_kA = "119.64123",
                                          .exact_ms = "8.610",
                                          .gap_percent = "0.164"},
                             PublishedRun{.name = "page_R_0_5",
                                          .R = 0.5,
                                          .step_ratio = "0.025",
                                          .i_p_kA = "49.253",
                                          .euler_kA = "48.17213",
                                          .exact_kA = "-48.01069",
                                          .exact_ms = "11.774",
                                          .gap_percent = "0.336"},
                             PublishedRun{.name = "page_f_60_phi_0",
                                          .f = 60,
                                          .phi_guasto_deg = 0,
                                          .i_p_kA = "106.037",
                                          .euler_kA = "105.86980",
                                          .exact_kA = "105.68463",
                                          .exact_ms = "7.318",
                                          .gap_percent = "0.175"},
                             PublishedRun{.name = "page_f_0_no_iec_figures",
                                          .f = 0,
                                          .euler_kA = "282.83013",
                                          .exact_kA = "282.82981",
                                          .exact_ms = "99.950",
                                          .worst_deg = "90.00",
                                          .worst_exact_kA = "282.82981"},
                             // The worst-angle table: X/R 1, 10, 20 and 50.
                             PublishedRun{.name = "page_x_over_r_1_worst",
                                          .R = 0.314,
                                          .step_ratio = "0.0157",
                                          .kappa = "1.0689",
                                          .i_p_kA = "68.063",
                                          .worst_deg = "0.00",
                                          .worst_euler_kA = "68.29062",
                                          .worst_exact_kA = "68.10475",
                                          .worst_gap_percent = "0.273"},
                             PublishedRun{.name = "page_x_over_r_10_worst",
                                          .R = 0.0314,
                                          .kappa = "1.7461",
                                          .i_p_kA = "156.426",
                                          .worst_deg = "0.00",
                                          .worst_euler_kA = "155.70229",
                                          .worst_exact_kA = "155.59927",
                                          .worst_gap_percent = "0.0662"},
                             PublishedRun{.name = "page_x_over_r_20_worst",
                                          .R = 0.0157,
                                          .kappa = "1.8636",
                                          .i_p_kA = "167.570",
                                          .worst_euler_kA = "167.01057",
                                          .worst_exact_kA = "166.95232"},
                             PublishedRun{.name = "page_x_over_r_50_worst",
                                          .R = 0.00628,
                                          .kappa = "1.9430",
                                          .i_p_kA = "174.893",
                                          .worst_euler_kA = "174.60680",
                                          .worst_exact_kA = "174.58105",
                                          .worst_gap_percent = "0.0148"},
                             // X/R 1.44 at 0 degrees: the model lies 0.64 % above i_p.
                             PublishedRun{.name = "x_over_r_1_44_phi_0",
                                          .R = 0.218166,
                                          .phi_guasto_deg = 0,
                                          .i_p_kA = "84.45",
                                          .euler_kA = "84.99"},
                             PublishedRun{.name = "page_unit_step_ratio",
                                          .R = 1,
                                          .L = 50e-6,
                                          .regime = RegimeDelPasso::un_passo,
                                          .step_ratio = "1",
                                          .euler_kA = "28.28427",
                                          .exact_kA = "-28.28078"},
                             // A diverged run keeps its step ratio and its exact figures.
                             PublishedRun{.name = "diverged_R_100",
                                          .R = 100,
                                          .regime = RegimeDelPasso::instabile,
                                          .time_constant_ms = "0.01",
                                          .step_ratio = "5",
                                          .euler_kA = "nan",
                                          .gap_percent = "nan"},
                             PublishedRun{.name = "page_diverged_R_1_L_10_uH",
                                          .R = 1,
                                          .L = 10e-6,
                                          .regime = RegimeDelPasso::instabile,
                                          .step_ratio = "5",
                                          .euler_kA = "nan",
                                          .exact_kA = "-28.28413",
                                          .exact_ms = "10.010"}),
                         [](const auto &info) { return info.param.name; });

// An input without a meaningful circuit must raise the exception. A diverging step ratio is
// different: it is accepted and comes back as a result whose regime is instabile.
TEST(FaultAnalysis, RefusesWhatTheModelRefuses)
{
    // R = 0 leaves L/R without a finite value.
    EXPECT_THROW(analizza_guasto({20000, 50, 0, 0.001, 90}), std::invalid_argument);
    EXPECT_THROW(analizza_guasto({20000, 50, 0.1, -0.001, 90}), std::invalid_argument);
}

// For R = 0 picco_iec60909 answers with an empty optional where analizza_guasto throws, so a
// caller has to look before reading I_k, kappa or i_p.
TEST(FaultAnalysis, Iec60909HasNoFiguresWithoutAReactance)
{
    // 2 pi f L is 0 here, so the circuit has no X to relate R to.
    EXPECT_FALSE(picco_iec60909({20000, 0, 0.1, 0.001}).has_value());
    EXPECT_FALSE(picco_iec60909({20000, -50, 0.1, 0.001}).has_value());
    EXPECT_FALSE(picco_iec60909({20000, 50, 0, 0.001}).has_value());
    // NaN compares false with everything, so a guard written as R <= 0 would let it through; this
    // case catches that.
    EXPECT_FALSE(
        picco_iec60909({20000, 50, std::numeric_limits<double>::quiet_NaN(), 0.001}).has_value());
}

namespace {

// One value of R dt/L and the band it belongs to. The entries are positional, so the order of the
// fields matters.
struct StepRatioCase {
    std::string name;
    double ratio;
    RegimeDelPasso regime;
};

// Makes a failing case print its name; it must stay in the same namespace as StepRatioCase.
void PrintTo(const StepRatioCase &c, std::ostream *out)
{
    *out << c.name;
}

using StepRegime = testing::TestWithParam<StepRatioCase>;

} // namespace

// Drives the classification alone, without a model run, so that ratios a few bits away from a
// limit can be given directly.
TEST_P(StepRegime, BandsMeetAtOneAndTwo)
{
    EXPECT_EQ(regime_del_passo(GetParam().ratio), GetParam().regime);
}

// The limits have a tolerance, since R dt/L in floating point may miss them by the last bits. The
// cases bracket it: 1 + 5e-10 still counts as 1, 1 + 2e-9 no longer does. Near 2 the last double
// below the limit is already instabile, while 2 - 5e-9 is oscillante. NaN has to land in instabile
// too, although it compares false with both limits.
INSTANTIATE_TEST_SUITE_P(
    Model, StepRegime,
    testing::Values(
        StepRatioCase{"small", 0.005, RegimeDelPasso::stabile},
        StepRatioCase{"below_1_by_more_than_the_tolerance", 1 - 2e-9, RegimeDelPasso::stabile},
        StepRatioCase{"just_below_1", std::nextafter(1.0, 0.0), RegimeDelPasso::un_passo},
        StepRatioCase{"one", 1, RegimeDelPasso::un_passo},
        StepRatioCase{"one_within_the_tolerance", 1 + 5e-10, RegimeDelPasso::un_passo},
        StepRatioCase{"above_1_by_more_than_the_tolerance", 1 + 2e-9, RegimeDelPasso::oscillante},
        StepRatioCase{"below_2_by_more_than_the_tolerance", 2 - 5e-9, RegimeDelPasso::oscillante},
        // Within the tolerance 2 is the limit, from either side.
        StepRatioCase{"just_below_2", std::nextafter(2.0, 0.0), RegimeDelPasso::instabile},
        StepRatioCase{"two", 2, RegimeDelPasso::instabile},
        StepRatioCase{"five", 5, RegimeDelPasso::instabile},
        StepRatioCase{"nan", std::numeric_limits<double>::quiet_NaN(), RegimeDelPasso::instabile}),
    [](const auto &info) { return info.param.name; });

TEST(FaultAnalysis, StepRatioUsesTheModelsStep)
{
    // 0.5 Ohm * 50e-6 s / 12.5e-6 H = 2, which pins the step inside rapporto_di_passo to 50 µs.
    EXPECT_DOUBLE_EQ(rapporto_di_passo(0.5, 12.5e-6), 2);
    // 1999 steps of 50 µs make 0.09995 s, one step short of 0.1 s.
    EXPECT_DOUBLE_EQ(durata_campioni(), 0.09995);
}

// Goes from the model's trace through creste to the printed text. A crest is an index that serves
// both trace.t and trace.i.
TEST(Crests, FirstCrestsOfTheDefaultsAsTheWindowListsThem)
{
    const CurrentTrace trace = calcola_corrente_eulero(20000, 50, 0.1, 0.001, 90);
    const std::vector<std::size_t> crests = creste(trace.i);
    // Has to end the test on failure, because crests[0] and crests[1] are read next.
    ASSERT_GE(crests.size(), 2u);
    EXPECT_EQ(formatta_due_decimali(trace.t[crests[0]] * 1e3), "4.25");
    EXPECT_EQ(formatta_due_decimali(trace.i[crests[0]] / 1e3), "69.15");
    // Crest times lie on the 50 µs grid: step 279 gives 13.95 ms, the sample nearest to the exact
    // peak at 13.943 ms.
    EXPECT_EQ(formatta_due_decimali(trace.t[crests[1]] * 1e3), "13.95");
    // The peak that the table's first run expects as the magnitude 92.25, here with the sign of
    // its sample.
    EXPECT_EQ(formatta_due_decimali(trace.i[crests[1]] / 1e3), "-92.25");
    // Two crests per period of 20 ms, alternating in sign.
    EXPECT_EQ(crests.size(), 10u);
    // A negative product means opposite signs. The loop starts at 1 because crest 0 has no
    // predecessor.
    for (std::size_t n = 1; n < crests.size(); ++n)
        EXPECT_LT(trace.i[crests[n]] * trace.i[crests[n - 1]], 0) << "crest " << n;
}

namespace {

// Samples and the indices creste must return for them, in ascending order.
struct CrestCase {
    std::string name;
    std::vector<double> i;
    std::vector<std::size_t> crests;
};

// Prints the name alone, which keeps the sample lists out of the failure text.
void PrintTo(const CrestCase &c, std::ostream *out)
{
    *out << c.name;
}

using CrestSamples = testing::TestWithParam<CrestCase>;

} // namespace

// Whole vectors are compared, so an extra crest, a missing one or a wrong order each fail.
TEST_P(CrestSamples, LocalExtremesOnly)
{
    EXPECT_EQ(creste(GetParam().i), GetParam().crests);
}

// A crest needs a change of direction, so the first and last samples cannot be one. In {0, 2, 1,
// -3, 0} the top is at 1 and the bottom at 3. A flat stretch is decided only where it ends: {3, 1,
// 1, 1, 4, 0} falls, stays and then rises, which gives the bottom at its first index 1 and the top
// at 4, whereas {0, 1, 1, 2} goes on rising and {0, 2, 2, 2} never turns. A sample beside NaN has
// no direction on that side and does not count.
INSTANTIATE_TEST_SUITE_P(
    Model, CrestSamples,
    testing::Values(CrestCase{"empty", {}, {}}, CrestCase{"two_samples", {0, 5}, {}},
                    CrestCase{"monotone_ends_never_count", {5, 3, 1, 0}, {}},
                    CrestCase{"one_top_one_bottom", {0, 2, 1, -3, 0}, {1, 3}},
                    CrestCase{"flat_top_counts_once_at_its_start", {0, 2, 2, 2, 1}, {1}},
                    CrestCase{"flat_step_is_no_crest", {0, 1, 1, 2}, {}},
                    CrestCase{"flat_bottom_counts_once", {3, 1, 1, 1, 4, 0}, {1, 4}},
                    CrestCase{"flat_to_the_end_is_no_crest", {0, 2, 2, 2}, {}},
                    CrestCase{"zigzag_every_sample", {0, 1, -1, 1, -1, 0}, {1, 2, 3, 4}},
                    CrestCase{"nan_is_never_a_crest",
                              {0, 1, std::numeric_limits<double>::quiet_NaN(), 1, 0},
                              {}}),
    [](const auto &info) { return info.param.name; });
