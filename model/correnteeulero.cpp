// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/correnteeulero.h"

#include "model/ramononvalido.h"

#include <cmath>
#include <numbers>

namespace modello {

CurrentTrace calcola_corrente_eulero(double V_eff, double f, double R, double L,
                                     double phi_guasto_deg)
{
    // Written as negations so that a NaN resistance or inductance is refused too.
    if (!(R > 0.0) || !(L > 0.0))
        throw RamoNonValido(!(R > 0.0), !(L > 0.0));

    const double V_picco = V_eff * std::numbers::sqrt2;
    const double omega = 2.0 * std::numbers::pi * f;
    const double phi_guasto_rad = phi_guasto_deg * (std::numbers::pi / 180.0);

    // Sample k sits at k * dt, so that the time on the chart is the time at which
    // the source was evaluated and every step really spans dt. The last sample is
    // therefore at T_end - dt. Multiplying instead of accumulating keeps the
    // times free of drift.
    CurrentTrace trace;
    trace.t.resize(N_steps);
    trace.i.assign(N_steps, 0.0);
    for (std::size_t k = 0; k < N_steps; ++k)
        trace.t[k] = static_cast<double>(k) * dt;

    for (std::size_t k = 0; k + 1 < N_steps; ++k) {
        const double V_t_k = V_picco * std::sin(omega * trace.t[k] + phi_guasto_rad);
        const double di_dt_k = (V_t_k - R * trace.i[k]) / L;
        trace.i[k + 1] = trace.i[k] + dt * di_dt_k;
    }
    return trace;
}

CurrentTrace calcola_corrente_eulero(const FaultParameters &p)
{
    return calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg);
}

} // namespace modello
