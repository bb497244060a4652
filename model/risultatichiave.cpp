// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/risultatichiave.h"

#include "model/correnteeulero.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace modello {

double corrente_di_picco(const CurrentTrace &trace)
{
    // std::max and std::ranges::max would silently skip a NaN depending on its
    // position, so the NaN is looked for explicitly.
    double peak = 0.0;
    for (const double value : trace.i) {
        if (std::isnan(value))
            return std::numeric_limits<double>::quiet_NaN();
        peak = std::fmax(peak, std::fabs(value));
    }
    return peak;
}

double rapporto_x_r(double f, double R, double L)
{
    const double omega = (2.0 * std::numbers::pi) * f;
    const double X = omega * L;
    return X / R;
}

} // namespace modello
