// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correnteesatta.h"

#include <cmath>
#include <numbers>

namespace modello {

// Reduces the branch once to an amplitude, a phase and a time constant, from which valore, its two
// parts and derivata are evaluated at any t. The object does not change afterwards, so calls may
// come in any order.
CorrenteEsatta::CorrenteEsatta(const FaultParameters &p)
    : omega(2 * std::numbers::pi * p.f)
    , tau(p.L / p.R)
{
    const double X = omega * p.L;
    const double theta = std::atan2(X, p.R);
    I_ac = p.V_eff * std::numbers::sqrt2 / std::hypot(p.R, X);
    alpha = p.phi_guasto_deg * (std::numbers::pi / 180) - theta;
    I_dc = I_ac * std::sin(alpha);
}

double CorrenteEsatta::valore(double t) const
{
    return alternata(t) + unidirezionale(t);
}

double CorrenteEsatta::alternata(double t) const
{
    return I_ac * std::sin(omega * t + alpha);
}

double CorrenteEsatta::unidirezionale(double t) const
{
    return -I_dc * std::exp(-t / tau);
}

double CorrenteEsatta::derivata(double t) const
{
    // The second term is positive because differentiating -I_dc e^(-t / tau) turns its sign.
    return I_ac * omega * std::cos(omega * t + alpha) + I_dc / tau * std::exp(-t / tau);
}

} // namespace modello
