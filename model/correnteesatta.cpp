// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correnteesatta.h"

#include <cmath>
#include <numbers>

CorrenteEsatta::CorrenteEsatta(double V_eff, double f, double R, double L, double phi_guasto_deg)
    : omega(2 * std::numbers::pi * f)
    , tau(L / R)
{
    const double X = omega * L;
    const double theta = std::atan2(X, R);
    I_ac = V_eff * std::numbers::sqrt2 / std::hypot(R, X);
    // At the default values theta is about 72.3 degrees, so alpha is about 17.7 degrees, kept in
    // radians.
    alpha = phi_guasto_deg * (std::numbers::pi / 180) - theta;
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
    // The minus sign makes this cancel alternata(0), so the current starts from zero.
    return -I_dc * std::exp(-t / tau);
}

double CorrenteEsatta::derivata(double t) const
{
    // At t = 0 this equals the source voltage divided by L.
    return I_ac * omega * std::cos(omega * t + alpha) + I_dc / tau * std::exp(-t / tau);
}
