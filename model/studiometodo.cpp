// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/studiometodo.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modello {

namespace {

// Measures how far three numerical integration methods stray from the exact fault current, at one
// chosen step and over a series of halving steps. Both studies check their input first, then
// integrate with each method and hand the samples to one comparison, which gives the errors, the
// largest of them and the first sample that is not finite. The convergence study keeps only the
// largest errors, fits their slope on logarithmic axes and adds reference lines. A run that
// overflows is carried on as NaN or infinity, and the fit and the lines leave it out.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

bool positivo_finito(double v)
{
    return std::isfinite(v) && v > 0;
}

// The errors of the samples against the exact current and the figures taken from them.
MetodoStudiato confronta(MetodoNumerico metodo, CurrentTrace campioni, const CorrenteEsatta &esatta,
                         double rapporto)
{
    MetodoStudiato studiato;
    const std::size_t n = campioni.i.size();
    studiato.errore.resize(n);
    // n stands for "none"; the loop overwrites it once, so later bad samples do not move the
    // index.
    studiato.primo_non_finito = n;
    for (std::size_t k = 0; k < n; ++k) {
        // The exact current is evaluated at the sample's own instant, so no interpolation error
        // enters the comparison.
        const double errore = campioni.i[k] - esatta.valore(campioni.t[k]);
        studiato.errore[k] = errore;
        // std::max(a, NaN) returns a, which would hide a failed sample; once NaN, the maximum
        // stays NaN.
        if (std::isnan(errore) || std::isnan(studiato.errore_massimo))
            studiato.errore_massimo = nan;
        else
            studiato.errore_massimo = std::max(studiato.errore_massimo, std::fabs(errore));
        if (!std::isfinite(campioni.i[k]) && studiato.primo_non_finito == n)
            studiato.primo_non_finito = k;
    }
    studiato.campioni = std::move(campioni);
    studiato.fattore = fattore_di_amplificazione(metodo, rapporto);
    return studiato;
}

// Through half of `errore` at the finest step, with slope `ordine`; empty unless
// `errore` is a positive finite number.
std::vector<double> retta_di_riferimento(const std::vector<double> &passi, double errore,
                                         int ordine)
{
    if (!positivo_finito(errore) || passi.empty())
        return {};
    std::vector<double> retta;
    retta.reserve(passi.size());
    // At the finest step the power is 1 and the line passes through errore / 2; at a step 256
    // times larger it is 256 times higher for order 1 and 65536 times for order 2.
    for (const double passo : passi)
        retta.push_back(errore / 2 * std::pow(passo / passi.back(), ordine));
    return retta;
}

// The smaller of two errors, or the one that is a positive finite number.
double minore_utilizzabile(double a, double b)
{
    // With neither error usable, b comes back as it is and retta_di_riferimento answers it with an
    // empty line.
    if (!positivo_finito(a))
        return b;
    if (!positivo_finito(b))
        return a;
    return std::min(a, b);
}

} // namespace

std::size_t punti_curva_esatta(double f, double durata)
{
    // The extra 1 counts both ends: 50 Hz over 1 s gives 10001 points, while 0.1 s gives 1001,
    // raised to the minimum of 4001.
    const double per_periodi = std::ceil(200 * f * durata) + 1;
    // The negated comparison also sends NaN to the maximum, before the cast to an integer that
    // could not hold it.
    if (!(per_periodi < static_cast<double>(punti_curva_esatta_massimi)))
        return punti_curva_esatta_massimi;
    return std::max(punti_curva_esatta_minimi, static_cast<std::size_t>(per_periodi));
}

CurrentTrace campiona_corrente_esatta(const CorrenteEsatta &corrente, double inizio, double fine,
                                      std::size_t punti)
{
    // With a single point the j == 0 branch below is taken, so the division by punti - 1 is not
    // reached with zero.
    punti = std::clamp<std::size_t>(punti, 1, punti_curva_esatta_massimi);
    CurrentTrace curva;
    curva.t.resize(punti);
    curva.i.resize(punti);
    for (std::size_t j = 0; j < punti; ++j) {
        // The ends are `inizio` and `fine` themselves, not sums that may miss them.
        const double t = j == 0 ? inizio
            : j + 1 == punti
            ? fine
            : inizio + (fine - inizio) * (static_cast<double>(j) / static_cast<double>(punti - 1));
        curva.t[j] = t;
        curva.i[j] = corrente.valore(t);
    }
    return curva;
}

StudioDelPasso studia_passo(const FaultParameters &g, double passo, double durata)
{
    // Must come first: the step divides and sets the number of samples in what follows.
    controlla_passo(g, passo, durata);
    StudioDelPasso studio;
    studio.guasto = g;
    studio.passo = passo;
    studio.rapporto = rapporto_dal_passo(g.R, g.L, passo);
    studio.durata = durata;
    studio.passi_per_periodo
        = g.f > 0 ? 1 / (g.f * passo) : std::numeric_limits<double>::infinity();
    const CorrenteEsatta esatta(g);
    studio.esatta = campiona_corrente_esatta(esatta, 0, durata, punti_curva_esatta(g.f, durata));
    // The enumerator's value is the array index, which is how metodo() finds the result again.
    for (const MetodoNumerico m : metodi_numerici)
        studio.metodi[static_cast<std::size_t>(m)]
            = confronta(m, integra(m, g, passo, durata), esatta, studio.rapporto);
    return studio;
}

std::vector<double> passi_di_convergenza(const FaultParameters &g)
{
    controlla_ramo(g);
    const double tau = g.L / g.R;
    const double scala = g.f > 0 ? std::min(tau, 1 / g.f) : tau;
    // NaN (L / R of 0 or infinity) takes the finest start, like a tiny scale.
    double grossolani = std::ceil(durata_convergenza / (scala / 4));
    // NaN has to be replaced here, because the std::max below would let it through.
    if (!(grossolani <= static_cast<double>(passi_grossolani_massimi)))
        grossolani = static_cast<double>(passi_grossolani_massimi);
    grossolani = std::max(grossolani, static_cast<double>(passi_grossolani_minimi));

    std::vector<double> passi;
    // Doubling the count halves the step exactly. With L/R = 0.03 s and 50 Hz the shorter scale is
    // 0.02 s, so 20 steps of 5 ms fit in the 100 ms, and the ninth level is 5 ms / 256, about 0.02
    // ms.
    for (std::size_t j = 0; j < livelli_convergenza; ++j)
        passi.push_back(durata_convergenza / (grossolani * std::ldexp(1.0, static_cast<int>(j))));
    return passi;
}

Convergenza convergenza(const FaultParameters &g)
{
    Convergenza c;
    // This call also checks the branch, so it precedes the construction of the exact current.
    c.passi = passi_di_convergenza(g);
    const CorrenteEsatta esatta(g);
    for (const MetodoNumerico m : metodi_numerici) {
        auto &errori = c.errore_massimo[static_cast<std::size_t>(m)];
        for (const double passo : c.passi) {
            const double rapporto = rapporto_dal_passo(g.R, g.L, passo);
            CurrentTrace campioni
                = integra_campioni(m, g, passo, numero_di_campioni(passo, durata_convergenza));
            // Counted before the samples are moved into confronta; the first sample is the start,
            // not a step.
            c.passi_integrati += campioni.i.size() - 1;
            errori.push_back(confronta(m, std::move(campioni), esatta, rapporto).errore_massimo);
        }
        c.ordine[static_cast<std::size_t>(m)] = pendenza_log_log(c.passi, errori);
    }
    // back() is the finest step, where the reference lines are anchored. Taking the smaller Euler
    // error puts the line of slope 1 below both methods there.
    const double primo_ordine
        = minore_utilizzabile(c.errore(MetodoNumerico::eulero_esplicito).back(),
                              c.errore(MetodoNumerico::eulero_implicito).back());
    c.pendenza_1 = retta_di_riferimento(c.passi, primo_ordine, 1);
    c.pendenza_2 = retta_di_riferimento(c.passi, c.errore(MetodoNumerico::trapezi).back(), 2);
    return c;
}

double pendenza_log_log(const std::vector<double> &x, const std::vector<double> &y)
{
    // Pairs are dropped whole, so each remaining x keeps its own y.
    std::vector<std::pair<double, double>> punti;
    for (std::size_t k = 0; k < std::min(x.size(), y.size()); ++k)
        if (positivo_finito(x[k]) && positivo_finito(y[k]))
            punti.emplace_back(std::log(x[k]), std::log(y[k]));
    if (punti.size() < 2)
        return nan;
    double media_x = 0;
    double media_y = 0;
    for (const auto &[lx, ly] : punti) {
        media_x += lx;
        media_y += ly;
    }
    media_x /= static_cast<double>(punti.size());
    media_y /= static_cast<double>(punti.size());
    double sxy = 0;
    double sxx = 0;
    // Deviations from the means give the slope without computing the intercept: an error that
    // falls to a quarter when the step halves gives 2.
    for (const auto &[lx, ly] : punti) {
        sxy += (lx - media_x) * (ly - media_y);
        sxx += (lx - media_x) * (lx - media_x);
    }
    // sxx is zero when all the x are equal, and the slope is then undefined.
    return sxx > 0 ? sxy / sxx : nan;
}

} // namespace modello
