// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "tools/validate/exactcurrent.h"

#include <cmath>
#include <numbers>

// Reduces the fault to the constants of the closed form once, so that at and derivative only
// evaluate a sinusoid and an exponential; I_dc equals the sinusoid's value at t = 0, which makes
// the current start from zero.
ExactCurrent::ExactCurrent(const FaultParameters &p)
    : omega(2 * std::numbers::pi * p.f)
    , tau(p.L / p.R)
{
    const double X = omega * p.L;
    const double theta = std::atan2(X, p.R);
    I_ac = p.V_eff * std::numbers::sqrt2 / std::hypot(p.R, X);
    alpha = p.phi_guasto_deg * (std::numbers::pi / 180) - theta;
    I_dc = I_ac * std::sin(alpha);
}

double ExactCurrent::at(double t) const
{
    return I_ac * std::sin(omega * t + alpha) - I_dc * std::exp(-t / tau);
}

double ExactCurrent::derivative(double t) const
{
    return I_ac * omega * std::cos(omega * t + alpha) + I_dc / tau * std::exp(-t / tau);
}
