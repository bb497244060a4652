// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/iec60909peak.h"

#include <cmath>
#include <numbers>

// Evaluates the formula directly from R and X; at f = 0 with R above 0 the exponential vanishes
// and kappa is 1.02.
Iec60909Peak iec60909_peak(const FaultParameters &p)
{
    const double X = 2 * std::numbers::pi * p.f * p.L;
    Iec60909Peak peak;
    peak.kappa = 1.02 + 0.98 * std::exp(-3 * p.R / X);
    peak.I_k = p.V_eff / std::hypot(p.R, X);
    peak.i_p = peak.kappa * std::numbers::sqrt2 * peak.I_k;
    return peak;
}
