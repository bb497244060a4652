// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/piccoesatto.h"

#include "model/correnteesatta.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace modello {

namespace {

constexpr double nessun_valore = std::numeric_limits<double>::quiet_NaN();
// Halving an interval of at most a few seconds reaches adjacent doubles within
// some 1100 steps, however close to zero they lie.
constexpr int passi_di_bisezione = 1200;

// Narrows [a, b], across which the slope changes sign, down to adjacent doubles.
template <class Pendenza> double bisezione(const Pendenza &pendenza, double a, double b)
{
    const bool sale_in_a = pendenza(a) > 0;
    for (int passo = 0; passo < passi_di_bisezione; ++passo) {
        const double mezzo = a + (b - a) / 2;
        if (mezzo <= a || mezzo >= b)
            return mezzo;
        if ((pendenza(mezzo) > 0) == sale_in_a)
            a = mezzo;
        else
            b = mezzo;
    }
    return a + (b - a) / 2;
}

// Largest |valore| on [0, t_ultimo]. Cells of a 400th of a period, and of a
// 20th of tau for the first 60 tau (after which the decaying part is below any
// rounding), hold at most one zero of the slope. The caller has checked that
// the cells of the period are few enough; those of tau are at most 1200.
template <class Valore, class Pendenza>
PiccoCorrente massimo_assoluto(const Valore &valore, const Pendenza &pendenza, double omega,
                               double tau, double t_ultimo)
{
    constexpr double nessun_limite = std::numeric_limits<double>::infinity();
    const double cella_seno
        = omega != 0 ? 2 * std::numbers::pi / std::fabs(omega) / 400 : nessun_limite;
    const double cella_massima = std::min(t_ultimo / 200, cella_seno);
    const double fine_transitorio = 60 * tau;
    // Never zero, so that a tau of a few subnormals still moves the search on.
    const double cella_transitorio = std::max(tau / 20, std::numeric_limits<double>::denorm_min());

    PiccoCorrente migliore{valore(0.0), 0.0};
    const auto tieni_il_maggiore = [&](double t) {
        const double v = valore(t);
        if (std::fabs(v) > std::fabs(migliore.valore))
            migliore = {v, t};
    };
    tieni_il_maggiore(t_ultimo);
    double a = 0;
    double pendenza_a = pendenza(a);
    while (a < t_ultimo) {
        const double cella
            = a < fine_transitorio ? std::min(cella_massima, cella_transitorio) : cella_massima;
        const double b = std::min(a + cella, t_ultimo);
        if (!(b > a))
            return {nessun_valore, nessun_valore};
        const double pendenza_b = pendenza(b);
        if (pendenza_b == 0)
            tieni_il_maggiore(b);
        else if ((pendenza_a > 0) != (pendenza_b > 0) && pendenza_a != 0)
            tieni_il_maggiore(bisezione(pendenza, a, b));
        a = b;
        pendenza_a = pendenza_b;
    }
    return migliore;
}

} // namespace

bool picco_calcolabile(double f, double t_ultimo)
{
    // Written so that a NaN frequency or span is not calculable either.
    return std::fabs(f) * t_ultimo <= periodi_esaminati;
}

double in_mezzo_giro(double gradi)
{
    // Adding 0 turns a -0 into 0.
    return (gradi <= -90 ? gradi + 180 : (gradi > 90 ? gradi - 180 : gradi)) + 0.0;
}

PiccoCorrente picco_esatto(const CorrenteEsatta &corrente, double t_ultimo)
{
    if (!picco_calcolabile(corrente.pulsazione() / (2 * std::numbers::pi), t_ultimo))
        return {nessun_valore, nessun_valore};
    return massimo_assoluto([&](double t) { return corrente.valore(t); },
                            [&](double t) { return corrente.derivata(t); }, corrente.pulsazione(),
                            corrente.costante_di_tempo(), t_ultimo);
}

double angolo_di_guasto_peggiore_deg(const FaultParameters &p, double t_ultimo)
{
    // Half a period within the span: the envelope's largest value lies before
    // its end, where b = 0.
    if (2 * std::fabs(p.f) * t_ultimo >= 1)
        return 0;
    FaultParameters a_0 = p;
    a_0.phi_guasto_deg = 0;
    FaultParameters a_90 = p;
    a_90.phi_guasto_deg = 90;
    const CorrenteEsatta a(a_0);
    const CorrenteEsatta b(a_90);
    // The square of the envelope has the slope 2 (a a' + b b'), without a root.
    const PiccoCorrente cima = massimo_assoluto(
        [&](double t) { return std::hypot(a.valore(t), b.valore(t)); },
        [&](double t) { return a.valore(t) * a.derivata(t) + b.valore(t) * b.derivata(t); },
        a.pulsazione(), a.costante_di_tempo(), t_ultimo);
    return in_mezzo_giro(std::atan2(b.valore(cima.tempo), a.valore(cima.tempo))
                         * (180 / std::numbers::pi));
}

} // namespace modello
