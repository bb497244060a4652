// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <cstddef>
#include <vector>

// The errors of the model over a domain of faults. With the step fixed, every
// relative error depends on omega dt, X / R and the fault angle alone, so a
// domain is a frequency, a range of X / R and the full turn of angles; each
// fault of it is V_eff 20000 V, L 1 mH and R = 2 pi f L / (X / R).
modello::FaultParameters sweep_fault(double f, double x_over_r, double phi_guasto_deg);

// One fault of a domain: the model's errors and the bound of the analysis,
// all relative to the magnitude of the exact peak.
struct PointError {
    double f = 0;
    double x_over_r = 0;
    double phi_guasto_deg = 0;
    // (model's peak - |exact peak|) / |exact peak|, the model's peak being its
    // largest absolute sample.
    double peak_error = 0;
    // max_k |i_k - i(t_k)| / |exact peak|.
    double sample_error = 0;
    // The bound of the analysis on both: 2 |G - 1| I_ac + |I_dc| m(x), with G
    // the gain of the explicit step on the steady sinusoid and
    // m(x) = max_k |(1 - x)^k - e^(-k x)| for x = R dt / L, plus the peak's
    // sampling term (I_ac omega^2 + |I_dc| / tau^2) dt^2 / 8.
    double bound = 0;
    // Its first-order form I_ac omega dt sin(theta) + |I_dc| x / (2 e).
    double first_order_bound = 0;
};

// The quantities of one frequency and X / R that do not depend on the angle,
// so that a scan over angles computes them once. The exact current at the
// samples is cos(phi) a_k + sin(phi) b_k, from the currents at 0 and 90 degrees.
class BranchScan
{
public:
    BranchScan(double f, double x_over_r);
    PointError at(double phi_guasto_deg) const;

private:
    double f;
    double x_over_r;
    double gain_error; // |G - 1|
    double factor_error; // m(x)
    std::vector<double> a;
    std::vector<double> b;
};

// A grid: X / R log-spaced over [x_over_r_from, x_over_r_to] with both ends,
// the angle over the full turn [0, 360) in steps of phi_step_deg.
struct SweepGrid {
    double f = 50;
    double x_over_r_from = 0.1;
    double x_over_r_to = 100;
    int x_over_r_count = 201;
    double phi_step_deg = 0.1;
};

// The extremes of a domain. Each is the point where it was reached.
struct SweepSummary {
    std::size_t points = 0;
    PointError highest_peak; // largest peak_error (the model above the exact peak)
    PointError lowest_peak; // smallest peak_error
    PointError largest_sample; // largest sample_error
    // How close the errors come to the bound: the largest |peak_error| / bound
    // and sample_error / bound; their inverses say how loose the bound is.
    double largest_peak_share = 0;
    double largest_sample_share = 0;
    // The same, of max(|peak_error|, sample_error) over the first-order form.
    double largest_first_order_share = 0;
    // The largest bound of the domain and the largest first-order form, relative.
    double largest_bound = 0;
    double largest_first_order_bound = 0;
};

// Scans the grid on `threads` threads; with `every_point`, keeps all points
// in the grid's order (angle fastest).
SweepSummary sweep(const SweepGrid &grid, int threads,
                   std::vector<PointError> *every_point = nullptr);

// Looks closer around the three extremes of a summary: the angle in steps of
// a hundredth of the grid's around each, X / R on a grid ten times finer
// between its neighbours; returns the summary with the extremes replaced by
// any larger one found. The point count grows by the points looked at.
SweepSummary refine(const SweepGrid &grid, SweepSummary summary, int threads);

// IEC 60909 against the exact and the model's peaks, for one X / R.
struct IecGap {
    double x_over_r = 0;
    double worst_angle_deg = 0;
    double exact_worst = 0; // |exact peak| at the worst angle, A
    double model_at_worst = 0; // model's peak at the worst angle, A
    double model_at_zero = 0; // model's peak at 0 degrees, A
    double i_p = 0;
    double iec_over_exact = 0; // (i_p - exact_worst) / exact_worst
    double iec_over_model = 0; // (i_p - model_at_worst) / model_at_worst
    double model_at_zero_over_iec = 0; // (model_at_zero - i_p) / i_p
};

IecGap iec_gap(double f, double x_over_r);
