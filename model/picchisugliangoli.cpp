// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/picchisugliangoli.h"

#include "model/correnteeulero.h"
#include "model/piccoesatto.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace modello {

namespace {

struct Punto {
    double x;
    double y;
};

double prodotto_vettoriale(const Punto &o, const Punto &a, const Punto &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain: the hull's vertices counter-clockwise, without
// points on its edges.
std::vector<Punto> inviluppo_convesso(std::vector<Punto> punti)
{
    std::sort(punti.begin(), punti.end(), [](const Punto &a, const Punto &b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<Punto> inviluppo(2 * punti.size());
    std::size_t n = 0;
    for (const Punto &p : punti) {
        while (n >= 2 && prodotto_vettoriale(inviluppo[n - 2], inviluppo[n - 1], p) <= 0)
            --n;
        inviluppo[n++] = p;
    }
    const std::size_t inferiore = n + 1;
    for (auto p = punti.rbegin() + 1; p != punti.rend(); ++p) {
        while (n >= inferiore && prodotto_vettoriale(inviluppo[n - 2], inviluppo[n - 1], *p) <= 0)
            --n;
        inviluppo[n++] = *p;
    }
    inviluppo.resize(n > 1 ? n - 1 : n);
    return inviluppo;
}

} // namespace

PicchiSugliAngoli picchi_di_eulero_sugli_angoli(const FaultParameters &p)
{
    const CurrentTrace a = calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, 0);
    const CurrentTrace b = calcola_corrente_eulero(p.V_eff, p.f, p.R, p.L, 90);
    constexpr double nessun_valore = std::numeric_limits<double>::quiet_NaN();
    PicchiSugliAngoli picchi;
    for (std::size_t k = 0; k < a.i.size(); ++k) {
        if (!std::isfinite(a.i[k]) || !std::isfinite(b.i[k]))
            return {nessun_valore, nessun_valore, nessun_valore};
        const double distanza = std::hypot(a.i[k], b.i[k]);
        if (distanza > picchi.massimo) {
            picchi.massimo = distanza;
            picchi.angolo_del_massimo
                = in_mezzo_giro(std::atan2(b.i[k], a.i[k]) * (180 / std::numbers::pi));
        }
    }
    if (!std::isfinite(picchi.massimo))
        return {nessun_valore, nessun_valore, nessun_valore};
    if (picchi.massimo == 0)
        return picchi;

    // In units of the largest peak, so that no product overflows.
    std::vector<Punto> punti;
    punti.reserve(2 * a.i.size());
    for (std::size_t k = 0; k < a.i.size(); ++k) {
        const Punto punto{a.i[k] / picchi.massimo, b.i[k] / picchi.massimo};
        punti.push_back(punto);
        punti.push_back({-punto.x, -punto.y});
    }
    // A hull of fewer than three vertices is a segment through the origin: some
    // angle gives no current at all.
    const std::vector<Punto> inviluppo = inviluppo_convesso(std::move(punti));
    double minimo = inviluppo.size() < 3 ? 0 : 1;
    for (std::size_t k = 0; inviluppo.size() >= 3 && k < inviluppo.size(); ++k) {
        // The distance from the origin to the edge's line as |u x (v - u)| / |v - u|:
        // u x v would lose every digit on the short edges between nearby points.
        const Punto &u = inviluppo[k];
        const Punto &v = inviluppo[(k + 1) % inviluppo.size()];
        const Punto lato{v.x - u.x, v.y - u.y};
        minimo = std::fmin(minimo,
                           std::fabs(u.x * lato.y - u.y * lato.x) / std::hypot(lato.x, lato.y));
    }
    picchi.minimo = minimo * picchi.massimo;
    return picchi;
}

} // namespace modello
