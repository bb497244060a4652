// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// Every accuracy figure of docs/validation.md holds: read from the page's
// table, each is checked at the worst point the page names, against a coarser
// sweep of its domain and against the bound of the analysis, and the guide
// and the manual page quote it as the page has it.

#include "model/testonumeri.h"
#include "tools/validate/accuracysweep.h"
#include "tools/validate/childprocess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using modello::formatta_due_decimali;
using modello::leggi_numero;

namespace {

const std::filesystem::path source_dir = TERVALON_SOURCE_DIR;

// One row of the page's table of accuracy figures.
struct PublishedFigure {
    std::string id;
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
                    Quote{"manual_peak_60", "packaging/tervalon.1", "peak_60", "lo\n"}),
    [](const auto &info) { return info.param.name; });
