// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/iec60909.h"

#include <cmath>
#include <numbers>

std::optional<PiccoIec60909> picco_iec60909(double V_eff, double f, double R, double L)
{
    const double X = 2 * std::numbers::pi * f * L;
    // Negations, so that NaN inputs give no figures either.
    if (!(R > 0) || !(L > 0) || !(X > 0) || !std::isfinite(X))
        return std::nullopt;
    PiccoIec60909 picco;
    picco.kappa = 1.02 + 0.98 * std::exp(-3 * R / X);
    picco.I_k = V_eff / std::hypot(R, X);
    picco.i_p = picco.kappa * std::numbers::sqrt2 * picco.I_k;
    return picco;
}
