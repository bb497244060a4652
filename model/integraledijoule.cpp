// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/integraledijoule.h"

#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/piccoesatto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace modello {

// Integrates the squared current over time, from samples or from the closed form.
// integrale_di_joule adds the squares and multiplies by the fixed step; integrale_di_joule_esatto
// applies Gauss-Legendre quadrature to CorrenteEsatta on cells laid end to end. Both return NaN
// when they can give no figure.
double integrale_di_joule(const CurrentTrace &trace)
{
    double somma = 0;
    for (const double i : trace.i) {
        if (!std::isfinite(i))
            return std::numeric_limits<double>::quiet_NaN();
        somma += i * i;
    }
    return somma * dt;
}

double integrale_di_joule_esatto(const FaultParameters &p, double durata)
{
    if (!picco_calcolabile(p.f, durata) || !(durata >= 0))
        return std::numeric_limits<double>::quiet_NaN();
    const CorrenteEsatta corrente(p);
    // The five-point rule on [-1, 1].
    constexpr std::array<double, 5> nodi{-0.9061798459386640, -0.5384693101056831, 0.0,
                                         0.5384693101056831, 0.9061798459386640};
    constexpr std::array<double, 5> pesi{0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                         0.4786286704993665, 0.2369268850561891};
    const double omega = std::fabs(corrente.pulsazione());
    // Sixteen cells a period: 1.25 ms at 50 Hz. At zero frequency the infinity leaves the choice
    // to durata / 100.
    const double cella_seno
        = omega > 0 ? 2 * std::numbers::pi / omega / 16 : std::numeric_limits<double>::infinity();
    const double cella_massima = std::min(durata / 100, cella_seno);
    const double tau = corrente.costante_di_tempo();
    // The floor keeps the cell above zero when tau / 4 underflows.
    const double cella_transitorio = std::max(tau / 4, std::numeric_limits<double>::denorm_min());

    double integrale = 0;
    double a = 0;
    while (a < durata) {
        // Past 60 tau the decaying part is below e^(-60), about 1e-26 of its start, and needs no
        // short cells.
        const double cella
            = a < 60 * tau ? std::min(cella_massima, cella_transitorio) : cella_massima;
        const double b = std::min(a + cella, durata);
        // A cell too small to move a in double precision would otherwise repeat forever.
        if (!(b > a))
            return std::numeric_limits<double>::quiet_NaN();
        const double mezzo = a / 2 + b / 2;
        const double semiampiezza = b / 2 - a / 2;
        double cella_integrale = 0;
        for (std::size_t n = 0; n < nodi.size(); ++n) {
            const double i = corrente.valore(mezzo + semiampiezza * nodi[n]);
            cella_integrale += pesi[n] * i * i;
        }
        integrale += cella_integrale * semiampiezza;
        a = b;
    }
    return integrale;
}

} // namespace modello
