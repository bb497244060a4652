// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/accuracyfigures.h"

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/testonumeri.h"
#include "tools/validate/accuracysweep.h"
#include "tools/validate/childprocess.h"
#include "tools/validate/numberformat.h"
#include "tools/validate/scratchfolder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

using modello::dt;
using modello::FaultParameters;
using modello::leggi_double;
using modello::rapporto_di_passo;
using modello::testo_breve;

namespace {

namespace fs = std::filesystem;

// Phase, in radians, that a 50 Hz source advances in one step dt. Its half is written out as a
// percentage at the very end of accuracy_figures.
const double omega_dt_50 = 2 * std::numbers::pi * 50 * dt;

// A share as a percentage rounded up to hundredths, so that "within" holds.
std::string percent_up(double share)
{
    // The value is first taken in hundredths of a per cent: a share of 0.006512 is 65.12, goes up
    // to 66 and prints as 0.66. Taking 1e-9 off first keeps a share that is a whole number of
    // hundredths, but for floating-point noise, from being pushed up to the next one.
    return fixed_text(std::ceil(share * 100 * 100 - 1e-9) / 100, 2);
}

std::string percent(double share, int decimals = 2)
{
    // No directed rounding here, so the text may read a little below the share. Use percent_up
    // where the text has to serve as a limit.
    return fixed_text(share * 100, decimals);
}

// A signed share as a percentage rounded away from the others, up for the
// highest and down for the lowest, so that "between" holds.
std::string percent_outward(double share, bool highest)
{
    // Worked in hundredths of a per cent, as in percent_up. A lowest share of -0.007349 is -73.49,
    // goes down to -74 and prints -0.74; a highest of 0.063146 is 631.46, goes up to 632 and
    // prints 6.32. The 1e-9 pulls towards the value on both sides, against noise.
    const double hundredths = share * 100 * 100;
    return fixed_text(
        (highest ? std::ceil(hundredths - 1e-9) : std::floor(hundredths + 1e-9)) / 100, 2);
}

// The X/R at which the sweep's faults of frequency f have R dt / L = x exactly,
// so that a band ends on a limit and not a rounding beside it.
double x_over_r_at_step_ratio(double f, double x)
{
    // With X = 2πfL, R dt / L equals 2πf dt divided by X/R, so this start is off by rounding alone
    // and the loop has only to try neighbouring doubles.
    double x_over_r = 2 * std::numbers::pi * f * dt / x;
    for (int n = 0; n < 64; ++n) {
        const FaultParameters p = sweep_fault(f, x_over_r, 0);
        const double ratio = rapporto_di_passo(p.R, p.L);
        // The comparison is exact on purpose: the bands have to end on 1 and 2 themselves. A
        // tolerance would let a band stop just beside its limit.
        if (ratio == x)
            return x_over_r;
        // A larger X/R gives a smaller ratio.
        x_over_r = std::nextafter(x_over_r, ratio > x ? 1e300 : 0.0);
    }
    // Reached when 64 neighbours were tried without a hit, for instance when the ratio jumps over
    // x between two adjacent doubles and the search swings between them.
    throw std::logic_error("no X/R gives R dt / L = " + testo_breve(x));
}

double step_ratio_at(double f, double x_over_r)
{
    // The angle of 0 plays no part, since only R and L are read from the fault.
    const FaultParameters p = sweep_fault(f, x_over_r, 0);
    return rapporto_di_passo(p.R, p.L);
}

// x with five significant digits, rounded up (or down) so that the text reads
// back no lower (no higher) than x.
std::string five_digits(double x, bool up)
{
    // One unit of the fifth significant digit. For x = 0.99417 the logarithm's floor is -1, so the
    // unit is 1e-5. x must be positive.
    const double unit = std::pow(10.0, std::floor(std::log10(x)) - 4);
    const std::string text = significant_text(x, 5);
    double read = 0;
    leggi_double(text, read);
    // The text is judged by the number it reads back as. If 0.123452 is written 0.12345 and the
    // lower end of a band is wanted, that reads too low, and one unit more gives 0.12346.
    if (up && read < x)
        return significant_text(read + unit, 5);
    if (!up && read > x)
        return significant_text(read - unit, 5);
    return text;
}

// "a ≤ R·dt/L ≤ b" of a band, from the ratios at its ends, rounded into the
// band, so that the label claims no ratio that was not swept.
std::string step_ratio_band(const SweepGrid &grid)
{
    // The ratio falls as X/R grows, so the band's lower end comes from x_over_r_to and is rounded
    // up, and its upper end comes from x_over_r_from and is rounded down.
    return five_digits(step_ratio_at(grid.f, grid.x_over_r_to), true) + " ≤ R·dt/L ≤ "
        + five_digits(step_ratio_at(grid.f, grid.x_over_r_from), false);
}

// A swept range of X/R at one frequency. The name may start empty, to be filled with the band's
// label once the grid is known, and the summary holds nothing of use until sweep and refine have
// run.
struct Domain {
    std::string key; // the ids' suffix
    std::string name; // for the table
    SweepGrid grid;
    SweepSummary summary;
};

// The three extremes generally lie at different X/R, so each is kept as a whole IecGap with its
// own point.
struct IecDomain {
    double f = 50;
    double from = 1;
    double to = 50;
    IecGap largest_exact; // largest |iec_over_exact|
    IecGap largest_model; // largest |iec_over_model|
    IecGap largest_zero; // largest |model_at_zero_over_iec|
};

// The member pointer chooses which of the gaps is compared. Magnitudes decide, but the signed
// value is what is stored; on a tie the one found first stays.
void keep_larger(IecGap &kept, const IecGap &gap, double IecGap::*field)
{
    if (std::fabs(gap.*field) > std::fabs(kept.*field))
        kept = gap;
}

// Log-spaced X/R with both ends, scanned, then looked at ten times closer
// between the neighbours of each extreme.
IecDomain iec_domain(double f, double from, double to, int count)
{
    IecDomain d;
    d.f = f;
    d.from = from;
    d.to = to;
    // One evaluation of iec_gap serves all three extremes.
    const auto at = [&](double x_over_r) {
        const IecGap gap = iec_gap(f, x_over_r);
        keep_larger(d.largest_exact, gap, &IecGap::iec_over_exact);
        keep_larger(d.largest_model, gap, &IecGap::iec_over_model);
        keep_larger(d.largest_zero, gap, &IecGap::model_at_zero_over_iec);
    };
    // Constant factor between neighbouring points. From 1 to 50 with 1001 points it is
    // 50^(1/1000), about 1.0039. The count must be at least 2.
    const double ratio = std::pow(to / from, 1.0 / (count - 1));
    // The last point is the end itself, as the power could round to a value just inside or outside
    // the domain.
    for (int n = 0; n < count; ++n)
        at(n + 1 == count ? to : from * std::pow(ratio, n));
    // Copied before the closer look, because that look calls the same lambda and may replace the
    // extremes while the loop runs.
    const std::vector<IecGap> centres{d.largest_exact, d.largest_model, d.largest_zero};
    // Moves by twentieths of a scan step, up to one whole step either side of the extreme. The
    // clamp matters when an extreme sits at an end of the domain: half of these points would
    // otherwise fall outside it.
    for (const IecGap &centre : centres)
        for (int n = -20; n <= 20; ++n)
            at(std::clamp(centre.x_over_r * std::pow(ratio, n / 20.0), from, to));
    return d;
}

void write_file(const fs::path &path, const std::string &text)
{
    // Binary mode keeps line ends as they are written. The flush comes before the check so that
    // errors of buffered output show; a file that failed to open is caught there too.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

// The program runs inside the scratch folder, so the plain file names in the script resolve there.
// The data file must be written before this call, and the png name must match the script's output
// line.
void run_gnuplot(const ScratchFolder &folder, const std::string &script, const std::string &png,
                 const fs::path &figures)
{
    write_file(folder.path() / "plot.gp", script);
    if (run_program(folder.path(), {"gnuplot", "plot.gp"}, "gnuplot.log") != 0)
        throw std::runtime_error("gnuplot failed:\n" + read_file(folder.path() / "gnuplot.log"));
    // Copied only after gnuplot has succeeded, so a failed run leaves the earlier image in place.
    // The target folder must already exist.
    fs::copy_file(folder.path() / png, figures / png, fs::copy_options::overwrite_existing);
}

// The peak error at 50 Hz over the angle and X/R, every degree and every
// other X/R of the sweep's grid.
void draw_heat_map(const SweepGrid &grid, const std::vector<PointError> &points,
                   const fs::path &figures)
{
    // Points per X/R row; 360° is not among them, being the same angle as 0°. Rounding absorbs an
    // inexact division by the step.
    const auto angles = static_cast<std::size_t>(std::llround(360 / grid.phi_step_deg));
    // Stride that picks whole degrees: 2 for a step of 0.5. The step must divide one degree
    // evenly, since a stride of 0 would never end the inner loop.
    const auto every_degree = static_cast<std::size_t>(std::llround(1 / grid.phi_step_deg));
    std::string data;
    // With 201 values of X/R, every other row gives 101 and still includes both ends. An even
    // count would lose the last row.
    for (std::size_t row = 0; row < static_cast<std::size_t>(grid.x_over_r_count); row += 2) {
        // Runs one past the stored angles: at n == angles the modulo returns to the row's first
        // point, which is then written as 360° so that the map closes.
        for (std::size_t n = 0; n <= angles; n += every_degree) {
            const PointError &e = points[row * angles + n % angles];
            data += testo_breve(n == angles ? 360.0 : e.phi_guasto_deg) + " "
                + significant_text(e.x_over_r, 6) + " " + significant_text(e.peak_error * 100, 5)
                + "\n";
        }
        // A blank line ends a scan line for gnuplot, which needs this to build the pm3d surface.
        data += "\n";
    }
    const ScratchFolder folder("tervalon-heatmap");
    write_file(folder.path() / "heat.dat", data);
    run_gnuplot(folder, R"gp(set terminal pngcairo size 1000,600 font "DejaVu Sans,11"
set output 'validation-peak-error.png'
set title "Tervalon's peak against the exact peak at 50 Hz: (|peak| − |exact peak|) / |exact peak| (%)"
set xlabel "fault angle φ (°)"
set ylabel "X/R"
set logscale y
set xrange [0:360]
set yrange [0.1:100]
set xtics 30
set cbrange [-0.8:0.8]
set palette defined (-0.8 "#2166ac", 0 "#f7f7f7", 0.8 "#b2182b")
set view map
set pm3d map corners2color c1
unset key
splot 'heat.dat' using 1:2:3 with pm3d
)gp",
                "validation-peak-error.png", figures);
}

void draw_iec_plot(double f, const fs::path &figures)
{
    std::string data;
    const int count = 301;
    for (int n = 0; n < count; ++n) {
        // Log-spaced over three decades, from 0.1 to 100; the middle point, n = 150, is X/R 3.16.
        // That is wider than the 1 to 50 of the IEC figures, whose ends the two dashed arrows
        // mark.
        const double x_over_r = 0.1 * std::pow(1000.0, n / double(count - 1));
        const IecGap gap = iec_gap(f, x_over_r);
        data += significant_text(x_over_r, 6) + " " + significant_text(gap.iec_over_exact * 100, 5)
            + " " + significant_text(gap.iec_over_model * 100, 5) + " "
            + significant_text(gap.model_at_zero_over_iec * 100, 5) + "\n";
    }
    const ScratchFolder folder("tervalon-iecplot");
    write_file(folder.path() / "iec.dat", data);
    run_gnuplot(folder, R"gp(set terminal pngcairo size 1000,550 font "DejaVu Sans,11"
set output 'validation-iec.png'
set title "IEC 60909's i_p against the peaks of the branch at 50 Hz"
set xlabel "X/R"
set ylabel "gap (%)"
set logscale x
set xrange [0.1:100]
set grid
set key below
set arrow from 1, graph 0 to 1, graph 1 nohead dt 2 lc rgb "#888888"
set arrow from 50, graph 0 to 50, graph 1 nohead dt 2 lc rgb "#888888"
plot 'iec.dat' using 1:2 with lines lw 2 lc rgb "#08306b" title "(i_p − exact worst peak) / exact worst peak", \
     'iec.dat' using 1:3 with lines lw 1.5 lc rgb "#6baed6" title "(i_p − Tervalon's peak at the worst angle) / Tervalon's peak", \
     'iec.dat' using 1:4 with lines lw 1.5 dt 3 lc rgb "#a50f15" title "(Tervalon's peak at φ = 0° − i_p) / i_p"
)gp",
                "validation-iec.png", figures);
}

// The ends as the shortest texts that read back as the swept values.
std::string range_text(double from, double to)
{
    // Fills two table cells. Reading back exactly matters for the bands: a rounded X/R could put
    // the ratio recomputed from the page beside 1 or 2 instead of on it.
    return testo_breve(from) + " | " + testo_breve(to);
}

// X/R with six significant digits, or whole at an end of the grid, where six
// digits could step out of the domain; and the angle.
std::string where(const PointError &e, const SweepGrid &grid)
{
    const bool at_an_end = e.x_over_r == grid.x_over_r_from || e.x_over_r == grid.x_over_r_to;
    return (at_an_end ? testo_breve(e.x_over_r) : significant_text(e.x_over_r, 6)) + " | "
        + fixed_text(e.phi_guasto_deg, 3);
}

// Larger magnitude of the two signed peak extremes.
const PointError &worst_peak(const SweepSummary &s)
{
    return std::fabs(s.highest_peak.peak_error) >= std::fabs(s.lowest_peak.peak_error)
        ? s.highest_peak
        : s.lowest_peak;
}

std::string domain_rows(const Domain &d)
{
    // The bound printed in a row is the one at the point of the worst error, not the domain's
    // largest, so the last column compares two values of the same fault.
    const PointError &peak = worst_peak(d.summary);
    const PointError &sample = d.summary.largest_sample;
    const std::string f = testo_breve(d.grid.f);
    const std::string range = range_text(d.grid.x_over_r_from, d.grid.x_over_r_to);
    return "| `peak_" + d.key + "` | peak, " + d.name + " | " + f + " | " + range + " | "
        + percent_up(std::fabs(peak.peak_error)) + " | " + where(peak, d.grid) + " | "
        + percent(peak.bound) + " | " + fixed_text(peak.bound / std::fabs(peak.peak_error), 1)
        + " |\n" + "| `samples_" + d.key + "` | samples, " + d.name + " | " + f + " | " + range
        + " | " + percent_up(sample.sample_error) + " | " + where(sample, d.grid) + " | "
        + percent(sample.bound) + " | " + fixed_text(sample.bound / sample.sample_error, 2)
        + " |\n";
}

std::string iec_rows(const IecDomain &d)
{
    const std::string f = testo_breve(d.f);
    const std::string key = f == "16.7" ? "16_7" : f;
    const std::string range = range_text(d.from, d.to);
    const auto row = [&](const std::string &id, const std::string &what, const IecGap &gap,
                         double share) {
        // The Tervalon-at-0° row prints angle 0 whatever the worst angle is. Adding 0.0 turns a
        // negative zero into a plain one: -0.0002° rounds to -0 and would otherwise print with a
        // minus sign. The two dashes stand where the swept domains give their bound.
        return "| `" + id + "_" + key + "` | " + what + " | " + f + " | " + range + " | "
            + percent_up(std::fabs(share)) + " | " + significant_text(gap.x_over_r, 6) + " | "
            + fixed_text(
                   id == "zero_iec" ? 0.0 : std::round(gap.worst_angle_deg * 1000) / 1000 + 0.0, 3)
            + " | — | — |\n";
    };
    return row("iec_exact", "i_p vs exact worst peak", d.largest_exact,
               d.largest_exact.iec_over_exact)
        + row("iec_model", "i_p vs Tervalon at the worst angle", d.largest_model,
              d.largest_model.iec_over_model)
        + row("zero_iec", "Tervalon at φ 0° vs i_p", d.largest_zero,
              d.largest_zero.model_at_zero_over_iec);
}

} // namespace

// Sweeps the domains, draws both plots into the given folder and returns the texts by field name.
// Everything printed is derived from the summaries after refinement, so the table and the single
// fields agree. Throws if a band's end can't be hit exactly, a file can't be written or gnuplot
// fails.
std::map<std::string, std::string> accuracy_figures(const fs::path &figures, int threads)
{
    // Below X/R 0.1 at 50 Hz, two bands of R dt / L that meet the domain of
    // 50 Hz and each other: up to 1, and from 1 to the stability limit 2.
    const double at_one = x_over_r_at_step_ratio(50, 1);
    // The smaller of the two X/R, as the ratio runs the other way: about 0.00785 against 0.0157
    // for a ratio of 1. It is therefore the start of the upper band.
    const double at_two = x_over_r_at_step_ratio(50, 2);
    // The 50 Hz domain must stay first, because the heat map takes its grid from domains[0]. The
    // two bands share at_one as a common end, which leaves no gap between them.
    std::vector<Domain> domains{
        {"50", "every φ", {.f = 50, .x_over_r_count = 201}, {}},
        {"60", "every φ", {.f = 60, .x_over_r_count = 201}, {}},
        {"16_7", "every φ", {.f = 16.7, .x_over_r_count = 101}, {}},
        {"400", "every φ", {.f = 400, .x_over_r_from = 1, .x_over_r_count = 51}, {}},
        {"low_50",
         "",
         {.f = 50, .x_over_r_from = at_one, .x_over_r_to = 0.1, .x_over_r_count = 41},
         {}},
        {"osc_50",
         "",
         {.f = 50, .x_over_r_from = at_two, .x_over_r_to = at_one, .x_over_r_count = 41},
         {}},
    };
    for (Domain &d : domains)
        if (d.name.empty())
            d.name = "every φ, " + step_ratio_band(d.grid);
    std::vector<PointError> map_points;
    for (Domain &d : domains) {
        // Only the 50 Hz sweep hands out its points, for the map. They come from the regular grid,
        // before refine, which is what lets draw_heat_map find them by row and angle.
        d.summary = sweep(d.grid, threads, d.key == "50" ? &map_points : nullptr);
        d.summary = refine(d.grid, d.summary, threads);
    }
    draw_heat_map(domains[0].grid, map_points, figures);
    map_points = {};
    const IecDomain iec_50 = iec_domain(50, 1, 50, 1001);
    const IecDomain iec_60 = iec_domain(60, 1, 50, 1001);
    draw_iec_plot(50, figures);

    // The column order must match domain_rows and iec_rows, and the accuracy test reads the first
    // eight cells by position.
    std::string table = "| id | figure, domain | f (Hz) | X/R from | X/R to | worst (%) "
                        "| at X/R | at φ (°) | bound there (%) | bound / worst |\n"
                        "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const Domain &d : domains)
        table += domain_rows(d);
    table += iec_rows(iec_50) + iec_rows(iec_60);

    std::map<std::string, std::string> fields{{"ACCURACY_TABLE", table}};
    std::size_t points = 0;
    for (const Domain &d : domains) {
        const PointError &peak = worst_peak(d.summary);
        fields["PEAK_" + d.key] = percent_up(std::fabs(peak.peak_error));
        // The signed ends are rounded outward, while the unsigned figure before them is rounded up
        // from whichever end is larger in magnitude.
        fields["PEAK_HIGH_" + d.key] = percent_outward(d.summary.highest_peak.peak_error, true);
        fields["PEAK_LOW_" + d.key] = percent_outward(d.summary.lowest_peak.peak_error, false);
        // A plain "every φ" has no comma and gets no band field; for the two bands the text after
        // the first comma is the label.
        if (const std::size_t comma = d.name.find(", "); comma != std::string::npos)
            fields["BAND_" + d.key] = d.name.substr(comma + 2);
        fields["X_OVER_R_FROM_" + d.key] = significant_text(d.grid.x_over_r_from, 3);
        fields["PEAK_AT_" + d.key] = "X/R " + significant_text(peak.x_over_r, 3) + ", φ "
            + fixed_text(peak.phi_guasto_deg, 2) + "°";
        fields["SAMPLES_" + d.key] = percent_up(d.summary.largest_sample.sample_error);
        fields["SAMPLES_AT_" + d.key] = "X/R "
            + significant_text(d.summary.largest_sample.x_over_r, 3) + ", φ "
            + fixed_text(d.summary.largest_sample.phi_guasto_deg, 2) + "°";
        // Shares of the analysis bound that the errors use up, in whole per cents; the accuracy
        // test holds them to at most 1 on its coarser grid.
        fields["PEAK_SHARE_" + d.key] = percent(d.summary.largest_peak_share, 0);
        fields["SAMPLE_SHARE_" + d.key] = percent(d.summary.largest_sample_share, 0);
        fields["FIRST_ORDER_SHARE_" + d.key] = fixed_text(d.summary.largest_first_order_share, 3);
        // The largest bound over the domain, which may lie at another point than the bound in the
        // table.
        fields["BOUND_" + d.key] = percent(d.summary.largest_bound);
        fields["POINTS_" + d.key] = integer_text(d.summary.points);
        points += d.summary.points;
    }
    fields["POINTS"] = integer_text(points);
    double peak_share = 0;
    double sample_share = 0;
    // The largest shares over all the domains, for a single statement about the bound.
    for (const Domain &d : domains) {
        peak_share = std::fmax(peak_share, d.summary.largest_peak_share);
        sample_share = std::fmax(sample_share, d.summary.largest_sample_share);
    }
    fields["MAX_PEAK_SHARE"] = percent(peak_share, 0);
    fields["MAX_SAMPLE_SHARE"] = percent(sample_share, 0);
    for (const IecDomain *d : {&iec_50, &iec_60}) {
        const std::string key = testo_breve(d->f);
        // The unsigned field is rounded up and the signed one is not, so their digits may differ:
        // a share of 0.00562 gives 0.57 here.
        fields["IEC_EXACT_" + key] = percent_up(std::fabs(d->largest_exact.iec_over_exact));
        fields["IEC_EXACT_SIGNED_" + key] = percent(d->largest_exact.iec_over_exact);
        fields["IEC_EXACT_AT_" + key] = significant_text(d->largest_exact.x_over_r, 3);
        fields["IEC_MODEL_" + key] = percent_up(std::fabs(d->largest_model.iec_over_model));
        fields["IEC_MODEL_SIGNED_" + key] = percent(d->largest_model.iec_over_model);
        fields["IEC_MODEL_AT_" + key] = significant_text(d->largest_model.x_over_r, 3);
        fields["ZERO_IEC_" + key] = percent_up(std::fabs(d->largest_zero.model_at_zero_over_iec));
        fields["ZERO_IEC_SIGNED_" + key] = percent(d->largest_zero.model_at_zero_over_iec);
        fields["ZERO_IEC_AT_" + key] = significant_text(d->largest_zero.x_over_r, 3);
    }
    // Half the phase advance per step as a share of one radian, with three decimals.
    fields["OMEGA_DT_HALF_50"] = percent(omega_dt_50 / 2, 3);
    fields["OMEGA_DT_HALF_60"] = percent(2 * std::numbers::pi * 60 * dt / 2, 3);
    return fields;
}
