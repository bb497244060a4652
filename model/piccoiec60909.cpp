// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/piccoiec60909.h"

#include <cmath>
#include <numbers>

namespace modello {

std::optional<PiccoIec60909> picco_iec60909(const FaultParameters &p)
{
    const double X = 2 * std::numbers::pi * p.f * p.L;
    // Negations, so that NaN inputs give no figures either.
    if (!(p.R > 0) || !(p.L > 0) || !(X > 0) || !std::isfinite(X))
        return std::nullopt;
    PiccoIec60909 picco;
    picco.kappa = 1.02 + 0.98 * std::exp(-3 * p.R / X);
    picco.I_k = p.V_eff / std::hypot(p.R, X);
    picco.i_p = picco.kappa * std::numbers::sqrt2 * picco.I_k;
    return picco;
}

} // namespace modello
