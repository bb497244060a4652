// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/accuracysweep.h"

#include "model/analisiguasto.h"
#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/guadagnodelpasso.h"
#include "model/risultatichiave.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

using modello::angolo_di_guasto_peggiore_deg;
using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CorrenteEsatta;
using modello::CurrentTrace;
using modello::dt;
using modello::durata_campioni;
using modello::FaultParameters;
using modello::guadagno_del_passo;
using modello::N_steps;
using modello::picco_esatto;
using modello::picco_iec60909;
using modello::rapporto_di_passo;

namespace {

// Measures how far the stepped current strays from the exact one over a grid of X / R and fault
// angle, and how IEC 60909 compares at one X / R. Worker threads draw rows of constant X / R from
// a shared counter, build one scan per row and run it over the angles. Each thread folds its
// points into a summary of its own, and these are merged once the threads have joined, so the
// folding needs no lock. The refinement starts from the summary of a finished sweep and must be
// given the same grid.
double radians(double degrees)
{
    return degrees * (std::numbers::pi / 180);
}

// Equal steps of the logarithm give a constant ratio between neighbours: 201 values from 0.1 to
// 100 are a factor 1000^(1/200), about 1.035, apart, and the middle one is about 3.16.
std::vector<double> x_over_r_values(const SweepGrid &grid)
{
    std::vector<double> values(static_cast<std::size_t>(grid.x_over_r_count));
    const double span = std::log(grid.x_over_r_to / grid.x_over_r_from);
    for (std::size_t n = 0; n < values.size(); ++n) {
        const double share = values.size() > 1
            ? static_cast<double>(n) / static_cast<double>(values.size() - 1)
            : 0;
        values[n] = grid.x_over_r_from * std::exp(span * share);
    }
    // The exponential of a logarithm can round to just beside the end, so the end is stored
    // exactly.
    values.back() = grid.x_over_r_to;
    return values;
}

// Rounds instead of truncating, because a step such as 0.1 has no exact binary form and the
// quotient could fall just below 3600. 360 degrees is left out since it repeats 0.
std::size_t angle_count(const SweepGrid &grid)
{
    return static_cast<std::size_t>(std::llround(360 / grid.phi_step_deg));
}

void take(SweepSummary &summary, const PointError &e)
{
    // The first point seeds all three extremes. Against the zeros of an empty summary, a domain
    // with only negative peak errors would never record its highest one.
    if (summary.points == 0) {
        summary.highest_peak = summary.lowest_peak = summary.largest_sample = e;
    }
    ++summary.points;
    // Written so that a NaN error is taken as the worst.
    if (!(e.peak_error <= summary.highest_peak.peak_error))
        summary.highest_peak = e;
    if (!(e.peak_error >= summary.lowest_peak.peak_error))
        summary.lowest_peak = e;
    if (!(e.sample_error <= summary.largest_sample.sample_error))
        summary.largest_sample = e;
    summary.largest_peak_share
        = std::fmax(summary.largest_peak_share, std::fabs(e.peak_error) / e.bound);
    summary.largest_sample_share
        = std::fmax(summary.largest_sample_share, e.sample_error / e.bound);
    summary.largest_first_order_share
        = std::fmax(summary.largest_first_order_share,
                    std::fmax(std::fabs(e.peak_error), e.sample_error) / e.first_order_bound);
    summary.largest_bound = std::fmax(summary.largest_bound, e.bound);
    summary.largest_first_order_bound
        = std::fmax(summary.largest_first_order_bound, e.first_order_bound);
}

// Joins two summaries as if all their points had been taken by one. An empty part is skipped, or
// its zero-filled extremes would compete as real points.
void merge(SweepSummary &into, const SweepSummary &part)
{
    if (part.points == 0)
        return;
    if (into.points == 0) {
        into = part;
        return;
    }
    // Feeding the three extremes through take() also counts them as new points, so the true total
    // is kept aside: 10 and 20 points must give 30, not 13. The shares and bounds are likewise set
    // again from both sides, whose maxima may come from points other than the extremes.
    const std::size_t points = into.points + part.points;
    const SweepSummary before = into;
    take(into, part.highest_peak);
    take(into, part.lowest_peak);
    take(into, part.largest_sample);
    into.points = points;
    into.largest_peak_share = std::fmax(before.largest_peak_share, part.largest_peak_share);
    into.largest_sample_share = std::fmax(before.largest_sample_share, part.largest_sample_share);
    into.largest_first_order_share
        = std::fmax(before.largest_first_order_share, part.largest_first_order_share);
    into.largest_bound = std::fmax(before.largest_bound, part.largest_bound);
    into.largest_first_order_bound
        = std::fmax(before.largest_first_order_bound, part.largest_first_order_bound);
}

// Runs `work` on `threads` threads at once, the calling one among them, each
// with a summary of its own, and merges their summaries into `summary`.
template <typename Work> void in_parallel(int threads, const Work &work, SweepSummary &summary)
{
    // Sized once before a thread starts and never resized, so the references handed to the threads
    // stay valid. A thread count of zero or less still leaves one part, for the calling thread.
    std::vector<SweepSummary> parts(static_cast<std::size_t>(std::max(threads, 1)));
    std::vector<std::thread> workers;
    for (std::size_t n = 1; n < parts.size(); ++n)
        workers.emplace_back(work, std::ref(parts[n]));
    work(parts[0]);
    for (std::thread &worker : workers)
        worker.join();
    // Merging waits until every worker has joined, as a part may be written until then. The
    // summary may already hold points, which then compete with the new ones.
    for (const SweepSummary &part : parts)
        merge(summary, part);
}

} // namespace

// The ratio must not be zero, as it divides the reactance. At 50 Hz and X / R = 10 the reactance
// is about 0.314 ohm and R about 0.0314 ohm.
FaultParameters sweep_fault(double f, double x_over_r, double phi_guasto_deg)
{
    const double L = 0.001;
    return {.V_eff = 20000,
            .f = f,
            .R = 2 * std::numbers::pi * f * L / x_over_r,
            .L = L,
            .phi_guasto_deg = phi_guasto_deg};
}

BranchScan::BranchScan(double f, double x_over_r)
    : f(f)
    , x_over_r(x_over_r)
{
    const FaultParameters p = sweep_fault(f, x_over_r, 0);
    const double x = rapporto_di_passo(p.R, p.L);
    const double q = 1 - x;
    gain_error = std::abs(guadagno_del_passo(p) - 1.0);

    // The circuit is linear, and a sinusoid shifted by any angle is a weighted sum of those at 0
    // and 90 degrees, so two exact solutions serve every angle of the row.
    const CorrenteEsatta at_0(p);
    FaultParameters p_90 = p;
    p_90.phi_guasto_deg = 90;
    const CorrenteEsatta at_90(p_90);
    a.resize(N_steps);
    b.resize(N_steps);
    factor_error = 0;
    // Holds (1 - x)^k as a running product, multiplied only after its use so that k = 0 compares 1
    // with 1. For x = 0.1 the next differences are |0.9 - 0.9048| = 0.0048 and |0.81 - 0.8187| =
    // 0.0087.
    double q_k = 1;
    for (std::size_t k = 0; k < N_steps; ++k) {
        const double t = static_cast<double>(k) * dt;
        a[k] = at_0.valore(t);
        b[k] = at_90.valore(t);
        factor_error
            = std::fmax(factor_error, std::fabs(q_k - std::exp(-x * static_cast<double>(k))));
        q_k *= q;
    }
}

// Steps the model anew for each angle, but takes the exact samples from the stored a and b. The
// exact peak is sought over the span of the samples, so both peaks cover the same time.
PointError BranchScan::at(double phi_guasto_deg) const
{
    const FaultParameters p = sweep_fault(f, x_over_r, phi_guasto_deg);
    const CurrentTrace trace = calcola_corrente_eulero(p);
    const CorrenteEsatta exact(p);
    const double peak = std::fabs(picco_esatto(exact, durata_campioni()).valore);

    const double c = std::cos(radians(phi_guasto_deg));
    const double s = std::sin(radians(phi_guasto_deg));
    double largest = 0;
    for (std::size_t k = 0; k < N_steps; ++k) {
        const double error = std::fabs(trace.i[k] - (c * a[k] + s * b[k]));
        // fmax() drops a NaN operand, which would hide an overflowed trace; infinity survives to
        // the end of the loop.
        largest = std::isnan(error) ? std::numeric_limits<double>::infinity()
                                    : std::fmax(largest, error);
    }

    const double omega = exact.pulsazione();
    const double I_ac = std::fabs(exact.ampiezza_di_regime());
    const double I_dc = std::fabs(exact.componente_unidirezionale());
    const double tau = exact.costante_di_tempo();
    const double x = rapporto_di_passo(p.R, p.L);
    const double sin_theta = omega * p.L / std::hypot(p.R, omega * p.L);
    // A peak lies at most dt / 2 from a sample, and a curve with second derivative up to M falls
    // by at most M (dt / 2)^2 / 2 = M dt^2 / 8 over that distance. M is the sum of the sinusoid's
    // and the exponential's largest second derivatives.
    const double sampling = (I_ac * omega * omega + I_dc / (tau * tau)) * dt * dt / 8;

    PointError e;
    e.f = f;
    e.x_over_r = x_over_r;
    e.phi_guasto_deg = phi_guasto_deg;
    e.peak_error = (corrente_di_picco(trace) - peak) / peak;
    e.sample_error = largest / peak;
    e.bound = (2 * gain_error * I_ac + I_dc * factor_error + sampling) / peak;
    // To first order the decay differs by k x^2 e^(-k x) / 2, which is largest at k x = 1 and
    // gives x / (2 e) there. For x = 0.1 that is 0.0184, against 0.0192 for the actual difference
    // at k = 10.
    e.first_order_bound = (I_ac * omega * dt * sin_theta + I_dc * x / (2 * std::numbers::e)) / peak;
    return e;
}

SweepSummary sweep(const SweepGrid &grid, int threads, std::vector<PointError> *every_point)
{
    const std::vector<double> ratios = x_over_r_values(grid);
    const std::size_t angles = angle_count(grid);
    // Given its full size before the threads start, so that each writes only its own elements and
    // none reallocates.
    if (every_point)
        every_point->assign(ratios.size() * angles, PointError{});
    // Each increment hands a row to exactly one thread, so threads with quick rows simply take
    // more of them. Whole rows are handed out because a scan's setup is shared by its angles.
    std::atomic<std::size_t> next{0};
    const auto work = [&](SweepSummary &part) {
        for (std::size_t row = next++; row < ratios.size(); row = next++) {
            const BranchScan scan(grid.f, ratios[row]);
            for (std::size_t n = 0; n < angles; ++n) {
                const PointError e = scan.at(static_cast<double>(n) * grid.phi_step_deg);
                take(part, e);
                if (every_point)
                    (*every_point)[row * angles + n] = e;
            }
        }
    };
    SweepSummary summary;
    in_parallel(threads, work, summary);
    return summary;
}

// Adds 3 extremes x 21 ratios x 201 angles = 12663 points to the count, the centres being looked
// at again. An extreme changes only if a point goes beyond it.
SweepSummary refine(const SweepGrid &grid, SweepSummary summary, int threads)
{
    // The factor between neighbouring ratios of the grid. A grid of one ratio has no neighbour,
    // and 1 avoids the division by zero.
    const double neighbour = grid.x_over_r_count > 1
        ? std::pow(grid.x_over_r_to / grid.x_over_r_from, 1.0 / (grid.x_over_r_count - 1))
        : 1;
    struct Row {
        double x_over_r;
        double phi_guasto_deg;
    };
    std::vector<Row> rows;
    // The clamp keeps the search inside the domain: for an extreme at an end of the range, the
    // rows beyond it collapse onto that end.
    for (const PointError &centre :
         {summary.highest_peak, summary.lowest_peak, summary.largest_sample})
        for (int n = -10; n <= 10; ++n)
            rows.push_back({std::clamp(centre.x_over_r * std::pow(neighbour, n / 10.0),
                                       grid.x_over_r_from, grid.x_over_r_to),
                            centre.phi_guasto_deg});
    std::atomic<std::size_t> next{0};
    const auto work = [&](SweepSummary &part) {
        for (std::size_t r = next++; r < rows.size(); r = next++) {
            const BranchScan scan(grid.f, rows[r].x_over_r);
            for (int m = -100; m <= 100; ++m)
                take(part, scan.at(rows[r].phi_guasto_deg + m * grid.phi_step_deg / 100));
        }
    };
    in_parallel(threads, work, summary);
    return summary;
}

// f must not be zero: the standard's peak is then empty and value() throws.
IecGap iec_gap(double f, double x_over_r)
{
    const FaultParameters p = sweep_fault(f, x_over_r, 0);
    IecGap gap;
    gap.x_over_r = x_over_r;
    gap.worst_angle_deg = angolo_di_guasto_peggiore_deg(p, durata_campioni());
    FaultParameters at_worst = p;
    at_worst.phi_guasto_deg = gap.worst_angle_deg;
    const CorrenteEsatta worst(at_worst);
    gap.exact_worst = std::fabs(picco_esatto(worst, durata_campioni()).valore);
    gap.model_at_worst = corrente_di_picco(calcola_corrente_eulero(at_worst));
    gap.model_at_zero = corrente_di_picco(calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, 0));
    gap.i_p = picco_iec60909(p).value().i_p;
    // Positive when the standard lies above the computed peak: 50 against 48 gives about +0.042.
    // The last ratio is turned round, positive when the model at 0 degrees exceeds the standard.
    gap.iec_over_exact = (gap.i_p - gap.exact_worst) / gap.exact_worst;
    gap.iec_over_model = (gap.i_p - gap.model_at_worst) / gap.model_at_worst;
    gap.model_at_zero_over_iec = (gap.model_at_zero - gap.i_p) / gap.i_p;
    return gap;
}
