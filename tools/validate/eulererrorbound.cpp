// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/eulererrorbound.h"

#include "model/correnteesatta.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>

using modello::CorrenteEsatta;
using modello::FaultParameters;

std::vector<double> euler_error_bounds(const FaultParameters &p, double h, std::size_t count)
{
    const CorrenteEsatta current(p);
    const double x = p.R * h / p.L;
    const double q = 1 - x;
    const double I_ac = std::fabs(current.ampiezza_di_regime());
    const double I_dc = std::fabs(current.componente_unidirezionale());

    // Written without the cancellations of e^(j y) - 1 - j y at small y.
    const double y = current.pulsazione() * h;
    const double half_sine = std::sin(y / 2);
    const double steady_defect = I_ac * std::hypot(2 * half_sine * half_sine, std::sin(y) - y);
    // expm1 keeps e^(-x) - 1 + x accurate for the small x of the usual cases.
    const double offset_defect = I_dc * (std::expm1(-x) + x);
    const double rounding = 8 * std::numeric_limits<double>::epsilon()
        * (I_ac + I_dc + h * std::fabs(p.V_eff) * std::numbers::sqrt2 / p.L);

    const std::complex<double> z = std::polar(1.0, y);
    std::vector<double> bounds(count, 0.0);
    double powers = 0; // sum of |q|^m for m < k
    double offset_part = 0;
    for (std::size_t k = 1; k < count; ++k) {
        const double earlier = static_cast<double>(k - 1);
        powers = std::fabs(q) * powers + 1;
        offset_part = std::fabs(q) * offset_part + offset_defect * std::exp(-x * earlier);
        const double n = static_cast<double>(k);
        const double distance = std::abs(z - q);
        double steady_sum = powers;
        if (distance > 0)
            steady_sum
                = std::min(powers, std::abs(std::polar(1.0, y * n) - std::pow(q, n)) / distance);
        bounds[k] = steady_defect * steady_sum + offset_part + rounding * powers;
    }
    return bounds;
}
