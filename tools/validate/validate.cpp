// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// Developer tool: tervalon_validate TEMPLATE OUTPUT_FOLDER
// Computes the validation cases and the sweeps over whole domains, fills the
// report template with the tables and figures, prints the report and writes it
// as OUTPUT_FOLDER/validation.md with the figures validation.png,
// validation-peak-error.png and validation-iec.png, drawn by gnuplot.

#include "model/analisiguasto.h"
#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/guadagnodelpasso.h"
#include "model/risultatichiave.h"
#include "model/testoanalisi.h"
#include "model/testonumeri.h"
#include "tools/validate/accuracyfigures.h"
#include "tools/validate/casestudy.h"
#include "tools/validate/childprocess.h"
#include "tools/validate/numberformat.h"
#include "tools/validate/orderfigures.h"
#include "tools/validate/scratchfolder.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::ConfrontoPicco;
using modello::CorrenteEsatta;
using modello::dt;
using modello::FaultParameters;
using modello::formatta_due_decimali;
using modello::guadagno_del_passo;
using modello::nota_del_passo;
using modello::rapporto_di_passo;
using modello::rapporto_x_r;
using modello::scarto_massimo_del_picco;
using modello::testo_breve;

namespace {

namespace fs = std::filesystem;

// Studies a fixed list of faults, turns the results into Markdown tables and single figures, and
// puts them into the report template. The vector of studies is computed once and then only read;
// its entries are looked up by case name, so the names in the list and in the lookups must agree
// exactly. The main function merges these figures with those for accuracy and order, fills the
// template, writes the report and has gnuplot draw the defaults. Failures travel as exceptions to
// main, which prints them and sets the exit status.
std::vector<CaseStudy> study_all_cases()
{
    struct Case {
        const char *name;
        FaultParameters p;
        bool at_worst_angle = false;
    };
    // With the step of 50 µs the small inductances walk R·dt/L through the stability limit of
    // explicit Euler, whose offset is multiplied by 1 - R·dt/L per step. For R = 1 Ω, 50 µH gives
    // a ratio of 1 and a factor of 0, 40 µH gives 1.25 and -0.25, 25 µH gives 2 and -1, and 10 µH
    // gives 5 and -4. The 12.494 µH cases lie just past the limit, at about 2.00096.
    const Case cases[] = {
        {"defaults", {}},
        {"φ 0°", {.phi_guasto_deg = 0}},
        {"R 0.5 Ω", {.R = 0.5}},
        {"f 60 Hz, φ 0°", {.f = 60, .phi_guasto_deg = 0}},
        {"f 0", {.f = 0}},
        {"R 0.314 Ω, worst φ", {.R = 0.314}, true},
        {"worst φ", {}, true},
        {"R 0.0314 Ω, worst φ", {.R = 0.0314}, true},
        {"R 0.0157 Ω, worst φ", {.R = 0.0157}, true},
        {"R 0.00628 Ω, worst φ", {.R = 0.00628}, true},
        {"R 1 Ω, L 50 µH", {.R = 1, .L = 50e-6}},
        {"R 1 Ω, L 40 µH", {.R = 1, .L = 40e-6}},
        {"R 1 Ω, L 25 µH", {.R = 1, .L = 25e-6}},
        {"R 0.5 Ω, L 12.494 µH, φ 0°", {.R = 0.5, .L = 12.494e-6, .phi_guasto_deg = 0}},
        {"R 0.5 Ω, L 12.494 µH", {.R = 0.5, .L = 12.494e-6}},
        {"R 1 Ω, L 10 µH", {.R = 1, .L = 10e-6}},
    };
    std::vector<CaseStudy> studies;
    for (const Case &c : cases)
        studies.push_back(study_case(c.name, c.p, c.at_worst_angle));
    return studies;
}

// The returned reference points into the vector, which must outlive it and stay unchanged. An
// unknown name is a mistake in this program rather than in its input, hence logic_error.
const CaseStudy &find(const std::vector<CaseStudy> &studies, const std::string &name)
{
    for (const CaseStudy &s : studies)
        if (s.name == name)
            return s;
    throw std::logic_error("no case " + name);
}

// Five decimals of a kiloampere resolve 0.01 A.
std::string kA(double amperes, int decimals = 5)
{
    return fixed_text(amperes / 1000, decimals);
}

std::string ms(double seconds)
{
    return fixed_text(seconds * 1000, 3);
}

// How much larger the magnitude of a peak is than that of the reference, as a share of it.
double magnitude_gap(double peak, double reference)
{
    // Dropping the signs lets peaks of either polarity be compared: -102 against 100 gives 0.02.
    // The reference must not be zero.
    return (std::fabs(peak) - std::fabs(reference)) / std::fabs(reference);
}

std::string percent_apart(double peak, double reference)
{
    return significant_text(magnitude_gap(peak, reference) * 100, 3) + " %";
}

// Exponent form keeps two significant digits even for the tiny gaps between ngspice and the exact
// solution.
std::string relative_apart(double peak, double reference)
{
    return scientific_text(magnitude_gap(peak, reference), 2);
}

// Fills two table cells, with the column separator inside the text. A NaN peak marks a run that
// overflowed: the first non-finite sample is shown instead, without decimals.
std::string model_peak_cells(const CaseStudy &s)
{
    if (std::isnan(s.shown_peak))
        return "nan | sample " + integer_text(s.first_non_finite) + " is "
            + fixed_text(s.trace.i[s.first_non_finite], 0) + ", later ones nan";
    return kA(s.trace.i[s.peak_sample]) + " | " + integer_text(s.peak_sample) + ", "
        + ms(s.trace.t[s.peak_sample]) + " ms";
}

std::string peaks_table(const std::vector<CaseStudy> &studies)
{
    std::string table = "| case | R·dt/L | X/R | φ (°) | Tervalon (kA) | sample, time | exact (kA) "
                        "| time (ms) | ngspice (kA) | Tervalon vs exact | ngspice vs exact "
                        "| IEC 60909 i_p (kA) | i_p vs exact |\n"
                        "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const CaseStudy &s : studies) {
        // The IEC 60909 values exist for alternating current alone, so at f = 0 the conditionals
        // below print a dash and do not dereference s.iec.
        const bool dc = s.p.f == 0;
        table += "| " + s.name + " | " + significant_text(rapporto_di_passo(s.p.R, s.p.L), 4)
            + " | " + significant_text(rapporto_x_r(s.p.f, s.p.R, s.p.L), 4) + " | "
            + formatta_due_decimali(s.p.phi_guasto_deg) + " | " + model_peak_cells(s) + " | "
            + kA(s.exact.valore) + " | " + ms(s.exact.tempo) + " | " + kA(s.spice.valore) + " | "
            + (std::isnan(s.shown_peak) ? "—" : percent_apart(s.shown_peak, s.exact.valore)) + " | "
            + relative_apart(s.spice.valore, s.exact.valore) + " | "
            + (dc ? "—" : kA(s.iec->i_p, 3)) + " | "
            + (dc ? "—" : percent_apart(s.iec->i_p, s.exact.valore)) + " |\n";
    }
    return table;
}

std::string traces_table(const std::vector<CaseStudy> &studies)
{
    std::string table = "| case | R·dt/L | largest Tervalon − exact (A) | at sample | bound (A) "
                        "| bound / exact peak | every sample within its bound "
                        "| largest ngspice − exact (A) |\n"
                        "|---|--:|--:|--:|--:|--:|:-:|--:|\n";
    // The bound is also given as a share of the exact peak, which makes cases with very different
    // currents comparable: 50 A on a peak of 50 kA is 0.1 %.
    for (const CaseStudy &s : studies) {
        table += "| " + s.name + " | " + significant_text(rapporto_di_passo(s.p.R, s.p.L), 4)
            + " | " + significant_text(s.largest_error, 4) + " | "
            + integer_text(s.largest_error_sample) + " | " + significant_text(s.largest_bound, 4)
            + " | " + significant_text(s.largest_bound / std::fabs(s.exact.valore) * 100, 3)
            + " % | " + (s.within_bound ? "yes" : "no") + " | "
            + scientific_text(s.largest_spice_error, 2) + " |\n";
    }
    return table;
}

std::string worst_angle_table(const std::vector<CaseStudy> &studies)
{
    std::string table = "| R (Ω) | X/R | worst φ (°) | exact peak (kA) | time (ms) "
                        "| κ of the exact peak | IEC 60909 κ | i_p vs exact | Tervalon (kA) "
                        "| Tervalon vs exact |\n"
                        "|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const CaseStudy &s : studies) {
        if (!s.at_worst_angle)
            continue;
        // Solves i_p = κ √2 I_k for κ with the exact peak in place of i_p, so that it can stand
        // beside the factor of the standard. A case marked for the worst angle needs a nonzero
        // frequency, since s.iec is read here without a check.
        const double kappa = std::fabs(s.exact.valore) / (std::numbers::sqrt2 * s.iec->I_k);
        table += "| " + testo_breve(s.p.R) + " | "
            + significant_text(rapporto_x_r(s.p.f, s.p.R, s.p.L), 4) + " | "
            + formatta_due_decimali(s.p.phi_guasto_deg) + " | " + kA(s.exact.valore) + " | "
            + ms(s.exact.tempo) + " | " + fixed_text(kappa, 4) + " | " + fixed_text(s.iec->kappa, 4)
            + " | " + percent_apart(s.iec->i_p, s.exact.valore) + " | "
            + kA(s.trace.i[s.peak_sample]) + " | " + percent_apart(s.shown_peak, s.exact.valore)
            + " |\n";
    }
    return table;
}

// "0.00°" when the search gave one angle for every X/R, else their range.
std::string worst_angles(const std::vector<CaseStudy> &studies)
{
    // Both start values lie outside the range of fault angles, so the first matching case replaces
    // both.
    double low = 360;
    double high = -360;
    for (const CaseStudy &s : studies) {
        if (s.at_worst_angle) {
            low = std::fmin(low, s.p.phi_guasto_deg);
            high = std::fmax(high, s.p.phi_guasto_deg);
        }
    }
    // The full doubles are compared, before any rounding to two decimals.
    if (low == high)
        return formatta_due_decimali(low) + "°";
    return "between " + formatta_due_decimali(low) + "° and " + formatta_due_decimali(high) + "°";
}

// Picks the named cases that the report's prose discusses and derives the figures quoted there.
// The references stay valid because the caller keeps the studies alive and unchanged. Each key is
// a name the template may use between @ signs.
std::map<std::string, std::string> figures(const std::vector<CaseStudy> &studies)
{
    const CaseStudy &defaults = find(studies, "defaults");
    const CaseStudy &edge = find(studies, "R 0.5 Ω, L 12.494 µH, φ 0°");
    const CaseStudy &edge_crest = find(studies, "R 0.5 Ω, L 12.494 µH");
    const CaseStudy &limit = find(studies, "R 1 Ω, L 25 µH");
    const CaseStudy &unit_step = find(studies, "R 1 Ω, L 50 µH");
    const CaseStudy &oscillating = find(studies, "R 1 Ω, L 40 µH");
    const CaseStudy &divergent = find(studies, "R 1 Ω, L 10 µH");
    const CaseStudy &worst = find(studies, "worst φ");

    // The largest gap over all cases, whichever its sign; fmax passes over a NaN operand.
    double spice_error = 0;
    for (const CaseStudy &s : studies)
        spice_error
            = std::fmax(spice_error, std::fabs(magnitude_gap(s.spice.valore, s.exact.valore)));

    // Gain and phase of the samples' steady sinusoid against the exact one.
    const std::complex<double> ratio = guadagno_del_passo(defaults.p);
    // The window's own words for the oscillating case, and its bound.
    const std::string note = nota_del_passo(oscillating.p);
    // The 8 is the length of "fino al ", so this is where the number starts. NOTE_BOUND_1_25
    // copies from here up to the next " %": "fino al 26 %" would give "26". The note must keep
    // this wording for the extraction to work.
    const std::size_t bound_at = note.find("fino al ") + 8;
    const double bound = scarto_massimo_del_picco(oscillating.p);
    // This is 1.25 for 40 µH, so x - 1 is 0.25. OSC_BOUND_EXTRA is what the bound adds to that, in
    // percentage points: a bound of 0.262 would give 1.2.
    const double x = rapporto_di_passo(oscillating.p.R, oscillating.p.L);
    // Supplies the worst angle that the model finds for its own Euler peak. DEF_MODEL_WORST_GAIN
    // compares the peak there with the one shown at the angle of the "worst φ" case.
    const AnalisiGuasto at_defaults = analizza_guasto(defaults.p);
    const ConfrontoPicco &model_worst = at_defaults.angolo_peggiore_eulero;
    // The sign is turned so that samples trailing the exact sinusoid give a positive lag. Dividing
    // by omega makes it a time: 0.01 rad at 50 Hz is about 31.8 µs. DEF_STEADY_ERROR uses the
    // complex difference ratio - 1 instead, which joins gain and phase error in one amplitude.
    const double lag = -std::arg(ratio);
    const double omega = 2 * std::numbers::pi * defaults.p.f;

    return {
        {"NGSPICE", defaults.spice_version},
        {"PEAKS", peaks_table(studies)},
        {"TRACES", traces_table(studies)},
        {"WORST", worst_angle_table(studies)},
        {"DEF_SHOWN", formatta_due_decimali(defaults.shown_peak / 1000)},
        {"DEF_EXACT", kA(std::fabs(defaults.exact.valore), 3)},
        {"DEF_PEAK_ERROR", percent_apart(defaults.shown_peak, defaults.exact.valore)},
        {"DEF_MAX_ERROR", significant_text(defaults.largest_error, 3)},
        {"DEF_GAIN", significant_text((std::abs(ratio) - 1) * 100, 2) + " %"},
        {"DEF_LAG_DEG", significant_text(lag * 180 / std::numbers::pi, 2)},
        {"DEF_LAG_US", significant_text(lag / omega * 1e6, 3)},
        {"DEF_STEADY_ERROR",
         significant_text(std::abs(ratio - 1.0)
                              * std::fabs(CorrenteEsatta(defaults.p).ampiezza_di_regime()),
                          3)},
        {"DEF_IEC", kA(defaults.iec->i_p, 2)},
        {"DEF_KAPPA", fixed_text(defaults.iec->kappa, 3)},
        {"WORST_ANGLES", worst_angles(studies)},
        {"WORST_EXACT", kA(std::fabs(worst.exact.valore), 2)},
        {"WORST_SHOWN", formatta_due_decimali(worst.shown_peak / 1000)},
        {"SPICE_PEAK_ERROR", scientific_text(spice_error, 2)},
        {"UNIT_SHOWN", formatta_due_decimali(unit_step.shown_peak / 1000)},
        {"OSC_SHOWN", formatta_due_decimali(oscillating.shown_peak / 1000)},
        {"OSC_EXACT", kA(std::fabs(oscillating.exact.valore), 2)},
        {"NOTE_BOUND_1_25", note.substr(bound_at, note.find(" %", bound_at) - bound_at)},
        {"OSC_BOUND_EXTRA", significant_text((bound - (x - 1)) * 100, 3)},
        {"DEF_MODEL_WORST_DEG", formatta_due_decimali(model_worst.phi_guasto_deg)},
        {"DEF_MODEL_WORST_GAIN",
         significant_text((model_worst.picco_eulero / worst.shown_peak - 1) * 100, 2) + " %"},
        {"UNIT_EXACT", kA(std::fabs(unit_step.exact.valore), 2)},
        {"UNIT_FIRST", kA(unit_step.trace.i[1], 2)},
        {"UNIT_FIRST_EXACT", kA(CorrenteEsatta(unit_step.p).valore(dt), 2)},
        {"LIMIT_SHOWN", formatta_due_decimali(limit.shown_peak / 1000)},
        {"LIMIT_EXACT", kA(std::fabs(limit.exact.valore), 2)},
        {"EDGE_SHOWN", formatta_due_decimali(edge.shown_peak / 1000)},
        {"EDGE_EXACT", kA(std::fabs(edge.exact.valore), 2)},
        {"EDGE_CREST_SHOWN", formatta_due_decimali(edge_crest.shown_peak / 1000)},
        {"DIV_SAMPLE", integer_text(divergent.first_non_finite)},
        {"DIV_MS", ms(divergent.trace.t[divergent.first_non_finite])},
    };
}

// Replaces every @NAME@ of the template; a name without a figure is an error.
std::string fill(const std::string &text, const std::map<std::string, std::string> &values)
{
    std::string out;
    std::size_t pos = 0;
    // Each round copies the text before a pair of @ signs and then the value. In "a@X@b" open is 1
    // and close is 3, the name is "X", and the search goes on at 4. Inserted values are not
    // searched again, so an @ inside one is copied as it stands, whereas the template itself
    // cannot hold a literal @.
    for (;;) {
        const std::size_t open = text.find('@', pos);
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find('@', open + 1);
        if (close == std::string::npos)
            throw std::runtime_error("unpaired @ in the template");
        const auto value = values.find(text.substr(open + 1, close - open - 1));
        if (value == values.end())
            throw std::runtime_error("no figure for " + text.substr(open, close - open + 1));
        out.append(text, pos, open - pos);
        out += value->second;
        pos = close + 1;
    }
    out.append(text, pos);
    return out;
}

void write_file(const fs::path &path, const std::string &text)
{
    // Binary mode keeps line ends as "\n" on every platform. Output is buffered, so a full disk
    // may show only at the flush; a failed open is caught there as well.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

// The defaults' trace and exact solution, a close look at the largest peak,
// and their difference, drawn by gnuplot.
void draw_figure(const CaseStudy &defaults, const fs::path &png)
{
    const CorrenteEsatta exact(defaults.p);
    // Four columns per sample: time in ms, the model in kA, the exact current in kA, and their
    // difference in A. The script picks them by number, so their order must match its "using"
    // clauses.
    std::string samples;
    for (std::size_t k = 0; k < defaults.trace.t.size(); ++k) {
        const double t = defaults.trace.t[k];
        const double model = defaults.trace.i[k];
        samples += testo_breve(t * 1000) + " " + testo_breve(model / 1000) + " "
            + testo_breve(exact.valore(t) / 1000) + " " + testo_breve(model - exact.valore(t))
            + "\n";
    }
    // The exact current between the samples around the peak, every microsecond.
    const double middle = defaults.exact.tempo;
    std::string close_up;
    // Covers 2 ms on either side of the peak with 4001 points, the same span as the zoom limits
    // below; the two have to change together.
    for (int step = -2000; step <= 2000; ++step) {
        const double t = middle + step * 1e-6;
        close_up += testo_breve(t * 1000) + " " + testo_breve(exact.valore(t) / 1000) + "\n";
    }
    const std::string zoom_from = fixed_text((middle - 2e-3) * 1000, 3);
    const std::string zoom_to = fixed_text((middle + 2e-3) * 1000, 3);
    const std::string peak_label = "exact peak " + kA(defaults.exact.valore, 3) + " kA";
    const std::string shown_label = "Tervalon " + kA(defaults.trace.i[defaults.peak_sample], 3)
        + " kA, sample " + integer_text(defaults.peak_sample);

    // File names in the script are relative, so gnuplot reads and writes in the scratch folder it
    // is started in. The first title and the legend state the default parameters and the step as
    // plain text, and must be edited by hand if either changes in the model. The @ names are
    // filled in by the same function as the report.
    const std::string script = R"gp(set terminal pngcairo size 1000,1000 font "DejaVu Sans,11"
set output 'validation.png'
set multiplot layout 3,1
set grid
set lmargin 12
set key outside top center horizontal
set xlabel "time after the fault (ms)"
set title "Defaults: 20000 V, 50 Hz, 0.1 Ω, 1 mH, φ 90°"
set ylabel "current (kA)"
set xrange [0:100]
plot 'samples.dat' using 1:3 with lines lw 4 lc rgb "#9ecae1" title "exact solution", \
     'samples.dat' using 1:2 with lines lw 1 lc rgb "#08306b" title "Tervalon (explicit Euler, 50 µs)"
set title "Close to the largest peak: exact curve and Tervalon's samples"
set xrange [@FROM@:@TO@]
set autoscale y
plot 'closeup.dat' using 1:2 with lines lw 2 lc rgb "#6baed6" title "@PEAK@", \
     'samples.dat' using 1:2 with linespoints pt 7 ps 0.6 lw 1 lc rgb "#08306b" title "@SHOWN@"
set title "Tervalon minus exact solution, at each sample"
set xrange [0:100]
set ylabel "difference (A)"
plot 'samples.dat' using 1:4 with lines lw 1.5 lc rgb "#a50f15" notitle
unset multiplot
)gp";
    // Removed on leaving the function, also by an exception, so the image has to be copied out and
    // the log read before then.
    const ScratchFolder folder("tervalon-figure");
    write_file(folder.path() / "samples.dat", samples);
    write_file(folder.path() / "closeup.dat", close_up);
    write_file(
        folder.path() / "figure.gp",
        fill(script,
             {{"FROM", zoom_from}, {"TO", zoom_to}, {"PEAK", peak_label}, {"SHOWN", shown_label}}));
    if (run_program(folder.path(), {"gnuplot", "figure.gp"}, "gnuplot.log") != 0)
        throw std::runtime_error("gnuplot failed:\n" + read_file(folder.path() / "gnuplot.log"));
    // Without this option copy_file fails when an earlier run has left an image.
    fs::copy_file(folder.path() / "validation.png", png, fs::copy_options::overwrite_existing);
}

} // namespace

// Returns 0 on success, 1 when a step throws and 2 for a wrong number of arguments. The lower
// limit of the thread count matters because hardware_concurrency may return 0 when it cannot tell.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fputs("usage: tervalon_validate TEMPLATE OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    try {
        const std::string template_text = read_file(argv[1]);
        // read_file gives an empty string for an unreadable file, so an empty template is rejected
        // with the same message.
        if (template_text.empty())
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const fs::path folder = argv[2];
        // Eight threads at most, so that the run leaves a shared machine usable.
        const int threads
            = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        const std::vector<CaseStudy> studies = study_all_cases();
        std::map<std::string, std::string> values = figures(studies);
        // merge keeps the entry already present when a key occurs twice, so the figures of the
        // case studies take precedence over those added later.
        values.merge(accuracy_figures(folder, threads));
        values.merge(order_figures());
        // Filling comes before writing, so a name without a figure stops the run before
        // validation.md is touched.
        const std::string report = fill(template_text, values);
        write_file(folder / "validation.md", report);
        // Drawn after the report is written and before it is printed: if gnuplot fails,
        // validation.md exists but standard output stays empty.
        draw_figure(find(studies, "defaults"), folder / "validation.png");
        std::fwrite(report.data(), 1, report.size(), stdout);
    } catch (const std::exception &error) {
        // Messages go to stderr, which leaves the report alone on standard output.
        std::fputs(error.what(), stderr);
        std::fputs("\n", stderr);
        return 1;
    }
    return 0;
}
