// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// Every accuracy figure of docs/validation.md holds: read from the page's
// table, each is checked at the worst point the page names, against a coarser
// sweep of its domain and against the bound of the analysis, and the guide
// and the manual page quote it as the page has it.

#include "model/analisiguasto.h"
#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/guadagnodelpasso.h"
#include "model/piccoesatto.h"
#include "model/risultatichiave.h"
#include "model/testoanalisi.h"
#include "model/testonumeri.h"
#include "tools/validate/accuracysweep.h"
#include "tools/validate/childprocess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <map>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using modello::analizza_guasto;
using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CorrenteEsatta;
using modello::CurrentTrace;
using modello::dt;
using modello::durata_campioni;
using modello::FaultParameters;
using modello::formatta_due_decimali;
using modello::guadagno_del_passo;
using modello::leggi_double;
using modello::leggi_numero;
using modello::N_steps;
using modello::nota_del_passo;
using modello::picco_esatto;
using modello::rapporto_di_passo;
using modello::regime_del_passo;
using modello::righe_confronto_iec;
using modello::testo_breve;

namespace {

const std::filesystem::path source_dir = TERVALON_SOURCE_DIR;

// One row of the page's table of accuracy figures.
struct PublishedFigure {
    std::string id;
    std::string domain; // "figure, domain" as the page names it
    double f = 0;
    double x_over_r_from = 0;
    double x_over_r_to = 0;
    double worst_percent = 0;
    double at_x_over_r = 0;
    double at_phi_deg = 0;
};

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" `");
    const auto last = text.find_last_not_of(" `");
    return first == std::string_view::npos ? std::string()
                                           : std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> cells(std::string_view line)
{
    std::vector<std::string> out;
    std::size_t start = 1;
    for (std::size_t bar = line.find('|', start); bar != std::string_view::npos;
         bar = line.find('|', start)) {
        out.push_back(trimmed(line.substr(start, bar - start)));
        start = bar + 1;
    }
    return out;
}

std::map<std::string, PublishedFigure> read_page()
{
    const std::string page = read_file(source_dir / "docs" / "validation.md");
    std::map<std::string, PublishedFigure> figures;
    std::size_t start = 0;
    while (start < page.size()) {
        std::size_t end = page.find('\n', start);
        if (end == std::string::npos)
            end = page.size();
        const std::string_view line(page.data() + start, end - start);
        start = end + 1;
        if (!line.starts_with("| `"))
            continue;
        const std::vector<std::string> c = cells(line);
        if (c.size() < 8)
            continue;
        PublishedFigure f;
        f.id = c[0];
        f.domain = c[1];
        f.f = leggi_numero(c[2], c[0]);
        f.x_over_r_from = leggi_numero(c[3], c[0]);
        f.x_over_r_to = leggi_numero(c[4], c[0]);
        f.worst_percent = leggi_numero(c[5], c[0]);
        f.at_x_over_r = leggi_numero(c[6], c[0]);
        f.at_phi_deg = leggi_numero(c[7], c[0]);
        figures[f.id] = f;
    }
    return figures;
}

const PublishedFigure &published(const std::string &id)
{
    static const std::map<std::string, PublishedFigure> figures = read_page();
    const auto found = figures.find(id);
    if (found == figures.end())
        throw std::runtime_error("docs/validation.md publishes no figure " + id);
    return found->second;
}

enum class Kind { peak, samples, iec_exact, iec_model, zero_iec };

Kind kind_of(const std::string &id)
{
    if (id.starts_with("peak_"))
        return Kind::peak;
    if (id.starts_with("samples_"))
        return Kind::samples;
    if (id.starts_with("iec_exact_"))
        return Kind::iec_exact;
    if (id.starts_with("iec_model_"))
        return Kind::iec_model;
    return Kind::zero_iec;
}

// The figure's quantity at one X/R and angle, as a share; the IEC figures
// take the worst angle themselves (or 0 degrees).
double quantity(Kind kind, double f, double x_over_r, double phi_deg)
{
    switch (kind) {
    case Kind::peak:
        return std::fabs(BranchScan(f, x_over_r).at(phi_deg).peak_error);
    case Kind::samples:
        return BranchScan(f, x_over_r).at(phi_deg).sample_error;
    case Kind::iec_exact:
        return std::fabs(iec_gap(f, x_over_r).iec_over_exact);
    case Kind::iec_model:
        return std::fabs(iec_gap(f, x_over_r).iec_over_model);
    case Kind::zero_iec:
        return std::fabs(iec_gap(f, x_over_r).model_at_zero_over_iec);
    }
    return 0;
}

const std::vector<std::string> every_id{
    "peak_50",      "samples_50",     "peak_60",      "samples_60",   "peak_16_7",
    "samples_16_7", "peak_400",       "samples_400",  "peak_low_50",  "samples_low_50",
    "peak_osc_50",  "samples_osc_50", "iec_exact_50", "iec_model_50", "zero_iec_50",
    "iec_exact_60", "iec_model_60",   "zero_iec_60",
};

using PublishedFigureHolds = testing::TestWithParam<std::string>;

} // namespace

// The page's figure is the quantity at the worst point it names, rounded up to
// the hundredth of a per cent it prints.
TEST_P(PublishedFigureHolds, AtTheWorstPointThePageNames)
{
    const PublishedFigure &p = published(GetParam());
    const double at_worst = quantity(kind_of(p.id), p.f, p.at_x_over_r, p.at_phi_deg) * 100;
    EXPECT_LE(at_worst, p.worst_percent);
    // Rounded up by less than a hundredth; a little more for the printed point.
    EXPECT_GT(at_worst, p.worst_percent - 0.0101);
    EXPECT_GE(p.at_x_over_r, p.x_over_r_from * (1 - 1e-5));
    EXPECT_LE(p.at_x_over_r, p.x_over_r_to * (1 + 1e-5));
}

// No point of a coarser grid over the named domain exceeds the figure, and
// every point of it stays within the bound of the analysis.
TEST_P(PublishedFigureHolds, OverACoarseSweepOfItsDomain)
{
    const PublishedFigure &p = published(GetParam());
    const Kind kind = kind_of(p.id);
    if (kind == Kind::peak || kind == Kind::samples) {
        const SweepGrid grid{.f = p.f,
                             .x_over_r_from = p.x_over_r_from,
                             .x_over_r_to = p.x_over_r_to,
                             .x_over_r_count = 9,
                             .phi_step_deg = 3};
        const SweepSummary s = sweep(grid, 4);
        const double worst = kind == Kind::peak
            ? std::fmax(std::fabs(s.highest_peak.peak_error), std::fabs(s.lowest_peak.peak_error))
            : s.largest_sample.sample_error;
        EXPECT_LE(worst * 100, p.worst_percent);
        EXPECT_LE(kind == Kind::peak ? s.largest_peak_share : s.largest_sample_share, 1.0);
        return;
    }
    for (int n = 0; n <= 20; ++n) {
        const double x_over_r
            = p.x_over_r_from * std::pow(p.x_over_r_to / p.x_over_r_from, n / 20.0);
        EXPECT_LE(quantity(kind, p.f, x_over_r, 0) * 100, p.worst_percent) << "X/R " << x_over_r;
    }
}

INSTANTIATE_TEST_SUITE_P(Page, PublishedFigureHolds, testing::ValuesIn(every_id),
                         [](const auto &info) { return info.param; });

namespace {

// The faults that showed the earlier statements false: each is what was
// found, and lies within the figure the page publishes for its domain now.
struct CounterExample {
    std::string name;
    std::string id; // the figure it must stay within
    double f;
    double x_over_r;
    double phi_deg;
    double found_percent; // as reported, to the digits given
    double digits; // half a unit of the last digit reported
};

void PrintTo(const CounterExample &c, std::ostream *out)
{
    *out << c.name;
}

using CounterExamples = testing::TestWithParam<CounterExample>;

} // namespace

TEST_P(CounterExamples, AreWithinThePublishedFigure)
{
    const CounterExample &c = GetParam();
    const double value = quantity(kind_of(c.id), c.f, c.x_over_r, c.phi_deg) * 100;
    EXPECT_NEAR(value, c.found_percent, c.digits);
    EXPECT_LE(value, published(c.id).worst_percent);
}

INSTANTIATE_TEST_SUITE_P(
    Page, CounterExamples,
    testing::Values(
        // Was "within 0.34 % for L/R of 2 ms or more": 86.36 kA against 85.79 kA
        // at the angle where the exact offset vanishes.
        CounterExample{"peak_at_the_defaults_phi_72_34", "peak_50", 50, std::numbers::pi, 72.34,
                       0.66, 0.005},
        // Was "within half a per cent of i_p at 0 degrees for X/R 1 to 50": R 0.218166.
        CounterExample{"zero_degrees_x_over_r_1_44", "zero_iec_50", 50,
                       2 * std::numbers::pi * 50 * 0.001 / 0.218166, 0, 0.64, 0.005},
        // Was "i_p within 0.53 % of the exact worst peak over X/R 1 to 50".
        CounterExample{"iec_x_over_r_7_4", "iec_exact_50", 50, 7.4, 0, 0.56, 0.005}),
    [](const auto &info) { return info.param.name; });

// The other faults of the same report, as lower limits of the figures: samples
// off by 1.24 % of the peak at 60 Hz, and at 400 Hz the peak by 1.2 % and
// samples by 11 %.
TEST(PublishedFigures, AreNoSmallerThanTheErrorsFoundBefore)
{
    EXPECT_GE(published("samples_60").worst_percent, 1.24);
    EXPECT_GE(published("peak_400").worst_percent, 1.2);
    EXPECT_GE(published("samples_400").worst_percent, 11);
}

namespace {

struct Quote {
    std::string name;
    std::string file;
    std::string id;
    std::string before; // the text just before the figure
};

void PrintTo(const Quote &q, std::ostream *out)
{
    *out << q.name;
}

using QuotedFigures = testing::TestWithParam<Quote>;

} // namespace

// The guide and the manual page state the page's figures, not figures of their own.
TEST_P(QuotedFigures, AreThePagesFigures)
{
    const Quote &q = GetParam();
    const std::string text = read_file(source_dir / q.file);
    const std::string figure
        = q.before + formatta_due_decimali(published(q.id).worst_percent) + " %";
    EXPECT_NE(text.find(figure), std::string::npos) << q.file << " does not say: " << figure;
}

INSTANTIATE_TEST_SUITE_P(
    Page, QuotedFigures,
    testing::Values(Quote{"guide_peak_50", "docs/guida.md", "peak_50", "lo "},
                    Quote{"guide_samples_50", "docs/guida.md", "samples_50", "del "},
                    Quote{"guide_peak_60", "docs/guida.md", "peak_60", "lo "},
                    Quote{"guide_samples_60", "docs/guida.md", "samples_60", "il "},
                    Quote{"guide_zero_iec_50", "docs/guida.md", "zero_iec_50", "lo "},
                    Quote{"guide_iec_exact_50", "docs/guida.md", "iec_exact_50", "lo "},
                    Quote{"manual_peak_50", "packaging/tervalon.1", "peak_50", "lo "},
                    Quote{"manual_peak_60", "packaging/tervalon.1", "peak_60", "lo\n"},
                    // Where the results fail: the man page said only below 25 us.
                    Quote{"guide_peak_osc_50", "docs/guida.md", "peak_osc_50", "fino al "},
                    Quote{"manual_peak_osc_50", "packaging/tervalon.1", "peak_osc_50", "fino al "}),
    [](const auto &info) { return info.param.name; });

namespace {

// The page with every run of blanks, line breaks included, made one space.
std::string page_on_one_line()
{
    const std::string page = read_file(source_dir / "docs" / "validation.md");
    std::string out;
    for (const char c : page) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || out.empty() || out.back() != ' ')
            out += blank ? ' ' : c;
    }
    return out;
}

// The number that `text` holds right after `marker`, as far as it reads.
double number_after(const std::string &text, const std::string &marker)
{
    const std::size_t at = text.find(marker);
    if (at == std::string::npos)
        throw std::runtime_error("not found: " + marker + " in: " + text);
    double value = 0;
    const std::string_view rest = std::string_view(text).substr(at + marker.size());
    if (leggi_double(rest, value).ptr == rest.data())
        throw std::runtime_error("no number after " + marker + " in: " + text);
    return value;
}

double step_ratio_at(double f, double x_over_r)
{
    const FaultParameters p = sweep_fault(f, x_over_r, 0);
    return rapporto_di_passo(p.R, p.L);
}

struct SignedExtreme {
    std::string name;
    std::string before; // the page's words just before "between"
    double f;
    double x_over_r;
    double phi_deg;
    double found_percent; // as reported, to its digits
};

void PrintTo(const SignedExtreme &c, std::ostream *out)
{
    *out << c.name;
}

using SignedExtremes = testing::TestWithParam<SignedExtreme>;

} // namespace

// "Between a % and +b %" holds at the extremes that proved it false when it
// was rounded to nearest: the lowest is rounded down, the highest up.
TEST_P(SignedExtremes, LieBetweenThePagesEnds)
{
    const SignedExtreme &c = GetParam();
    const std::string page = page_on_one_line();
    const std::size_t at = page.find(c.before + "between ");
    ASSERT_NE(at, std::string::npos) << c.before;
    const std::string sentence = page.substr(at + c.before.size());
    const double lowest = number_after(sentence, "between ");
    const double highest = number_after(sentence, " % and +");
    const double value = BranchScan(c.f, c.x_over_r).at(c.phi_deg).peak_error * 100;
    EXPECT_NEAR(value, c.found_percent, 0.0002);
    EXPECT_LE(lowest, value);
    EXPECT_GE(highest, value);
}

INSTANTIATE_TEST_SUITE_P(Page, SignedExtremes,
                         testing::Values(
                             // Was "between -0.73 % and +0.78 %".
                             SignedExtreme{"lowest_50_Hz_x_over_r_100_phi_89_877",
                                           "of the same circuit (", 50, 100, 89.877, -0.7349},
                             // Was "between -5.72 % and +6.31 %", false at both ends.
                             SignedExtreme{"highest_400_Hz_x_over_r_100_phi_89_427",
                                           "X/R 1 to 100**: the peak ", 400, 100, 89.427, 6.3146},
                             SignedExtreme{"lowest_400_Hz_x_over_r_100_phi_93_028",
                                           "X/R 1 to 100**: the peak ", 400, 100, 93.028, -5.7203}),
                         [](const auto &info) { return info.param.name; });

namespace {

using BandLabel = testing::TestWithParam<std::string>;

} // namespace

// A band's label gives the R dt / L of its ends as swept, rounded into the
// band by less than a unit of its fifth digit: never a band narrower or wider
// than the sweep. Was "0.157 ≤ R·dt/L ≤ 0.994" for a sweep to 0.99417.
TEST_P(BandLabel, IsTheSweptBand)
{
    const PublishedFigure &p = published(GetParam());
    const std::string label = p.domain + " ";
    const double low = number_after(label, "every φ, ");
    const double high = number_after(label, "≤ R·dt/L ≤ ");
    const double swept_low = step_ratio_at(p.f, p.x_over_r_to);
    const double swept_high = step_ratio_at(p.f, p.x_over_r_from);
    EXPECT_GE(low, swept_low);
    EXPECT_LE(low - swept_low, 1e-4 * swept_low);
    EXPECT_LE(high, swept_high);
    EXPECT_LE(swept_high - high, 1e-4 * swept_high);
}

INSTANTIATE_TEST_SUITE_P(Page, BandLabel,
                         testing::Values("peak_low_50", "samples_low_50", "peak_osc_50",
                                         "samples_osc_50"),
                         [](const auto &info) { return info.param; });

// The 50 Hz domains cover every R dt / L from that of X/R 100 up to the
// stability limit without a gap: there were none from 0.994 to 1.0005 and from
// 1.9985 to 2.
TEST(PublishedFigures, FiftyHertzDomainsLeaveNoRatioUpToTheLimitUnswept)
{
    double reached = step_ratio_at(50, published("peak_50").x_over_r_to);
    for (const char *id : {"peak_50", "peak_low_50", "peak_osc_50"}) {
        const PublishedFigure &p = published(id);
        EXPECT_LE(step_ratio_at(p.f, p.x_over_r_to), reached) << id;
        reached = step_ratio_at(p.f, p.x_over_r_from);
    }
    EXPECT_EQ(reached, 2);
}

namespace {

// A fault of the 50 Hz sweep at R dt / L = x, at 90 degrees.
FaultParameters at_step_ratio(double x)
{
    return sweep_fault(50, 2 * std::numbers::pi * 50 * dt / x, 90);
}

std::vector<std::string> box_of(const FaultParameters &p)
{
    return righe_confronto_iec(analizza_guasto(p));
}

std::string line_of(const std::vector<std::string> &lines, const std::string &start)
{
    for (const std::string &line : lines)
        if (line.starts_with(start))
            return line;
    throw std::runtime_error("no line " + start);
}

using NoteBound = testing::TestWithParam<double>;

// A row named after its R dt / L: "R_dt_over_L_1_25".
std::string ratio_name(const testing::TestParamInfo<double> &info)
{
    std::string name = "R_dt_over_L_" + testo_breve(info.param);
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

} // namespace

// Between 1 and 2 the note bounds the peak's excess over the exact one; no
// angle passes it, and the crest of the voltage comes within 0.02 % of it.
// The note said only "oscillazione numerica" of peaks up to 99.85 % too high.
TEST_P(NoteBound, HoldsAtEveryAngle)
{
    const double x = GetParam();
    const FaultParameters p = at_step_ratio(x);
    ASSERT_EQ(rapporto_di_passo(p.R, p.L) > 1, true);
    const std::string note = nota_del_passo(p) + " ";
    const std::string before = "il picco può superare quello vero fino al";
    const double bound = number_after(
        note, note.find(before + "lo ") != std::string::npos ? before + "lo " : before + " ");
    const BranchScan scan(50, 2 * std::numbers::pi * 50 * dt / x);
    double largest = -1;
    for (int n = 0; n < 360; ++n)
        largest = std::fmax(largest, scan.at(n).peak_error * 100);
    for (int n = -100; n <= 100; ++n)
        largest = std::fmax(largest, scan.at(90 + n * 0.01).peak_error * 100);
    EXPECT_LE(largest, bound);
    EXPECT_GE(largest, bound - 0.02);
}

INSTANTIATE_TEST_SUITE_P(Page, NoteBound, testing::Values(1.0004, 1.25, 1.5, 1.9985), ratio_name);

// At R dt / L = 1 nothing zigzags: after the first step every sample is the
// source's value of the step before over R. The note said "oscillazione
// numerica" there.
TEST(StepWords, AtOneTheNoteSaysWhatTheSamplesDo)
{
    const FaultParameters p{.R = 1, .L = 50e-6};
    const std::string note = nota_del_passo(p);
    EXPECT_NE(note.find("senza oscillazione numerica"), std::string::npos) << note;
    EXPECT_EQ(note.find("zig-zag"), std::string::npos) << note;
    const CurrentTrace trace = calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg);
    for (std::size_t k = 1; k < trace.i.size(); ++k) {
        const double source = p.V_eff * std::numbers::sqrt2
            * std::sin(2 * std::numbers::pi * p.f * trace.t[k - 1] + std::numbers::pi / 2);
        ASSERT_NEAR(trace.i[k], source / p.R, 1e-9 * p.V_eff) << "sample " << k;
    }
}

// Near 2 the zigzag is not "at the start of the curve": what the note says is
// left of it at the last sample is what is left. The samples less their
// steady sinusoid are the zigzag alone.
TEST(StepWords, NearTwoTheZigzagLastsAsTheNoteSays)
{
    const double x_over_r = 2 * std::numbers::pi * 50 * dt / 1.999;
    const FaultParameters p = sweep_fault(50, x_over_r, 90);
    const std::string note = nota_del_passo(p) + " ";
    EXPECT_EQ(note.find("all'inizio"), std::string::npos) << note;
    const double left = number_after(note, "ne resta il ");
    const CurrentTrace trace = calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg);
    const CorrenteEsatta exact(p);
    const std::complex<double> G = guadagno_del_passo(p);
    const double omega = 2 * std::numbers::pi * p.f;
    const double alpha = std::asin(exact.componente_unidirezionale() / exact.ampiezza_di_regime());
    const auto steady = [&](std::size_t k) {
        return std::abs(G) * exact.ampiezza_di_regime()
            * std::sin(omega * static_cast<double>(k) * dt + alpha + std::arg(G));
    };
    const std::size_t last = N_steps - 1;
    const double measured = std::fabs((trace.i[last] - steady(last)) / (trace.i[0] - steady(0)));
    EXPECT_NEAR(measured * 100, left, 0.05);
}

namespace {

using RatioText = testing::TestWithParam<double>;

} // namespace

// The ratio the box and the note print lies on the same side of 1 and 2 as
// the ratio itself: 1.999 was printed "2.00", on the limit it is below.
TEST_P(RatioText, NeverRoundsAcrossALimit)
{
    const FaultParameters p{.R = 1, .L = dt / GetParam()};
    const double x = rapporto_di_passo(p.R, p.L);
    const std::string line = line_of(box_of(p), "Rapporto del passo") + " ";
    const double printed = number_after(line, "R·dt/L = ");
    EXPECT_EQ(regime_del_passo(printed), regime_del_passo(x)) << line;
    const std::string note = nota_del_passo(p);
    EXPECT_TRUE(note.empty() || line.find(note) != std::string::npos) << note;
}

INSTANTIATE_TEST_SUITE_P(Page, RatioText, testing::Values(0.9996, 1.0004, 1.999, 1.9999999),
                         ratio_name);

// The box names the model's own worst angle: in the oscillating band the
// typed crest gives +25 %, and the worst line showed the exact current's
// +0.01 %.
TEST(StepWords, BoxStatesTheModelsOwnWorstAngle)
{
    const std::vector<std::string> lines = box_of({.R = 1, .L = 40e-6});
    const std::string typed = line_of(lines, "All'angolo di 90.00°") + " ";
    const std::string worst = line_of(lines, "Angolo più gravoso per Eulero: ") + " ";
    EXPECT_GE(number_after(worst, "(+"), number_after(typed, "(+"));
    EXPECT_GE(number_after(worst, "(+"), 25);
}

// Where every angle gives the same peak the box says so, and the scan agrees;
// the exact current's worst angle there is 0, not the 44.27 degrees of a tie.
TEST(StepWords, BoxSaysWhereThePeakIsFlatInAngle)
{
    const FaultParameters p{.R = 1, .L = 1e-4};
    const std::vector<std::string> lines = box_of(p);
    EXPECT_EQ(line_of(lines, "Angolo più gravoso per Eulero: "),
              "Angolo più gravoso per Eulero: nessuno, ogni angolo dà lo stesso picco di Eulero "
              "entro lo 0.01 % (28.28 kA)");
    double largest = 0;
    double smallest = 1e300;
    for (int n = 0; n < 1800; ++n) {
        const double peak
            = corrente_di_picco(calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, n * 0.1));
        largest = std::fmax(largest, peak);
        smallest = std::fmin(smallest, peak);
    }
    EXPECT_LE((largest - smallest) / largest, 1e-4);
    EXPECT_TRUE(line_of(box_of({.R = 1, .L = 1e-5}), "Angolo più gravoso per la soluzione esatta: ")
                    .starts_with("Angolo più gravoso per la soluzione esatta: 0.00°: "));
}

// The proof on the page: wherever half a period fits in the span, no angle
// gives the exact current a larger peak than 0 degrees.
TEST(PublishedFigures, WorstAngleIsZeroWhereverHalfAPeriodFits)
{
    for (const double f : {5.01, 16.7, 50.0, 400.0}) {
        for (const double x_over_r : {0.01, 0.1, 1.0, 10.0, 100.0}) {
            const FaultParameters p = sweep_fault(f, x_over_r, 0);
            const double at_zero
                = std::fabs(picco_esatto(CorrenteEsatta(p), durata_campioni()).valore);
            for (int n = -90; n < 90; ++n) {
                FaultParameters q = p;
                q.phi_guasto_deg = n;
                ASSERT_LE(std::fabs(picco_esatto(CorrenteEsatta(q), durata_campioni()).valore),
                          at_zero * (1 + 1e-12))
                    << "f " << f << ", X/R " << x_over_r << ", angle " << n;
            }
        }
    }
}

// The page describes the search the code does, and proves its result.
TEST(PublishedFigures, PageDescribesTheWorstAngleAsTheCodeFindsIt)
{
    const std::string page = page_on_one_line();
    EXPECT_EQ(page.find("golden-section"), std::string::npos);
    EXPECT_NE(page.find("a′ = ω·b"), std::string::npos);
    EXPECT_NE(page.find("`angolo_di_guasto_peggiore_deg` returns 0° without a search"),
              std::string::npos);
}
