// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <cstddef>
#include <vector>

namespace modello {

// Length of the simulated window after the fault, in seconds.
inline constexpr double T_end = 0.1;
// Fixed integration step, in seconds.
inline constexpr double dt = 5e-05;
// Truncation of T_end / dt; the quotient is exactly 2000.0 in double precision.
inline constexpr std::size_t N_steps = static_cast<std::size_t>(T_end / dt);
static_assert(N_steps == 2000);

// The samples of one integration: t in seconds from the fault, i in amperes.
// Both vectors hold N_steps values; t[0] and i[0] are 0.
struct CurrentTrace {
    std::vector<double> t;
    std::vector<double> i;
};

// Integrates di/dt = (v(t) - R i) / L with explicit Euler from i = 0, where
// v(t) = V_eff sqrt(2) sin(2 pi f t + phi). Throws RamoNonValido (a
// std::invalid_argument) when R or L is not greater than zero; any other value
// is accepted as it is.
CurrentTrace calcola_corrente_eulero(double V_eff, double f, double R, double L,
                                     double phi_guasto_deg);
// The same on the five numbers of `p`.
CurrentTrace calcola_corrente_eulero(const FaultParameters &p);

} // namespace modello
