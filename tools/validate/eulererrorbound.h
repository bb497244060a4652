// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <cstddef>
#include <vector>

// Bounds b_k >= |i(k h) - i_k| for k = 0 ... count - 1, where i is the exact
// current and i_k the explicit Euler recurrence with step h from i_0 = 0:
//   i_(k+1) = i_k + h (V_eff sqrt(2) sin(omega k h + phi) - R i_k) / L.
//
// The error obeys e_(k+1) = q e_k + d_k with q = 1 - R h / L and the defect
// d_k = i(t_(k+1)) - i(t_k) - h i'(t_k) of the exact current, so that
// e_k = sum over j < k of q^(k-1-j) d_j. The defect has two parts:
// - of the steady sinusoid, itself a sampled sinusoid of amplitude
//   |D| = I_ac |e^(j omega h) - 1 - j omega h| <= I_ac (omega h)^2 / 2; as a
//   geometric sum its share is at most |D| |z^k - q^k| / |z - q| with
//   z = e^(j omega h), which is about I_ac omega h sin(theta) while |q| < 1:
//   first order in h;
// - of the decaying offset I_dc e^(-t / tau), exactly
//   |I_dc| e^(-k x) (e^(-x) - 1 + x) with x = R h / L, summed as it comes.
// A few units in the last place per step cover the rounding of both sides.
// For |q| > 1 (R h / L > 2) the bound grows by |q| per step, as the error does.
std::vector<double> euler_error_bounds(const modello::FaultParameters &p, double h,
                                       std::size_t count);
