// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/integratori.h"

#include "model/testonumeri.h"

#include <cmath>
#include <numbers>

namespace modello {

namespace {

// Callers build the message before the test, even when the check passes, so these calls stay
// outside the integration loops. The first check that fails throws, so the order of the calls
// decides which datum is reported when several are bad.
void richiedi(bool vero, DatoStudio dato, const std::string &messaggio)
{
    if (!vero)
        throw DatoStudioNonValido(dato, messaggio);
}

// A NaN fails both tests; the isfinite test is what turns away plus infinity, which would pass v >
// 0.
bool finito_positivo(double v)
{
    return std::isfinite(v) && v > 0;
}

void controlla_R_e_L(double R, double L)
{
    richiedi(finito_positivo(R), DatoStudio::R, "R deve essere un numero finito maggiore di zero.");
    richiedi(finito_positivo(L), DatoStudio::L, "L deve essere un numero finito maggiore di zero.");
}

const char *const passo_non_valido = "Il passo dt deve essere un numero finito maggiore di zero.";

// The source of the branch at the times k dt, evaluated as calcola_corrente_eulero does.
class Sorgente
{
public:
    // Keep the grouping of these products: regrouping them can change the last bit of a sample,
    // and with it the bit-for-bit agreement with calcola_corrente_eulero that integra promises.
    explicit Sorgente(const FaultParameters &g)
        : V_picco(g.V_eff * std::numbers::sqrt2)
        , omega(2.0 * std::numbers::pi * g.f)
        , phi_guasto_rad(g.phi_guasto_deg * (std::numbers::pi / 180.0))
    { }

    double operator()(double t) const { return V_picco * std::sin(omega * t + phi_guasto_rad); }

private:
    double V_picco;
    double omega;
    double phi_guasto_rad;
};

// The n samples of the method at the step dt, from i = 0, on data already checked.
CurrentTrace calcola(MetodoNumerico metodo, const FaultParameters &g, double passo, std::size_t n)
{
    const Sorgente v(g);
    const double R = g.R;
    const double L = g.L;

    CurrentTrace campioni;
    // Each time is a product k dt, not a running sum, so rounding does not build up along the
    // trace and the times match the products that numero_di_campioni compares with the span.
    campioni.t.resize(n);
    // The zeros also set the initial condition i[0] = 0: the loops below write from i[1] on.
    campioni.i.assign(n, 0.0);
    for (std::size_t k = 0; k < n; ++k)
        campioni.t[k] = static_cast<double>(k) * passo;
    const std::vector<double> &t = campioni.t;
    std::vector<double> &i = campioni.i;

    switch (metodo) {
    case MetodoNumerico::eulero_esplicito:
        // The very operations of calcola_corrente_eulero, with passo for dt.
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const double di_dt_k = (v(t[k]) - R * i[k]) / L;
            i[k + 1] = i[k] + passo * di_dt_k;
        }
        break;
    case MetodoNumerico::eulero_implicito: {
        // (1 + r) i_(k+1) = i_k + dt v_(k+1) / L.
        const double denominatore = 1 + rapporto_dal_passo(R, L, passo);
        for (std::size_t k = 0; k + 1 < n; ++k)
            i[k + 1] = (i[k] + passo * v(t[k + 1]) / L) / denominatore;
        break;
    }
    case MetodoNumerico::trapezi: {
        // (1 + r/2) i_(k+1) = (1 - r/2) i_k + dt (v_k + v_(k+1)) / (2 L).
        const double mezzo = rapporto_dal_passo(R, L, passo) / 2;
        // Reading t[0] needs n >= 1, which both callers ensure. The value is then carried from
        // step to step, so the source is evaluated once per sample and not twice per step.
        double v_k = v(t[0]);
        for (std::size_t k = 0; k + 1 < n; ++k) {
            const double v_dopo = v(t[k + 1]);
            i[k + 1] = ((1 - mezzo) * i[k] + passo * (v_k + v_dopo) / (2 * L)) / (1 + mezzo);
            v_k = v_dopo;
        }
        break;
    }
    }
    return campioni;
}

} // namespace

DatoStudioNonValido::DatoStudioNonValido(DatoStudio dato, const std::string &messaggio)
    : std::invalid_argument(messaggio)
    , quale(dato)
{ }

const char *nome_del_metodo(MetodoNumerico metodo)
{
    switch (metodo) {
    case MetodoNumerico::eulero_esplicito:
        return "Eulero esplicito";
    case MetodoNumerico::eulero_implicito:
        return "Eulero implicito";
    case MetodoNumerico::trapezi:
        break;
    }
    return "Regola dei trapezi";
}

// R and L are checked before the quotient L / R is formed, so it cannot divide by zero. The
// quotient needs its own two bounds because two valid numbers can still give 0 by underflow or
// infinity by overflow. A negative or zero V_eff is accepted, since only its magnitude is limited.
void controlla_ramo(const FaultParameters &g)
{
    richiedi(std::isfinite(g.V_eff) && std::fabs(g.V_eff) <= tensione_massima, DatoStudio::V_eff,
             "V_eff deve essere un numero finito, in valore assoluto non oltre "
                 + testo_breve(tensione_massima) + " V.");
    richiedi(std::isfinite(g.f) && g.f >= 0 && g.f <= frequenza_massima, DatoStudio::f,
             "f deve essere un numero finito da 0 a " + testo_breve(frequenza_massima) + " Hz.");
    controlla_R_e_L(g.R, g.L);
    const double tau = g.L / g.R;
    richiedi(tau > 0 && tau <= costante_di_tempo_massima, DatoStudio::L,
             "L/R deve essere maggiore di zero e non oltre "
                 + testo_breve(costante_di_tempo_massima) + " s; con questi R e L è "
                 + testo_breve(tau) + " s.");
    richiedi(std::isfinite(g.phi_guasto_deg) && std::fabs(g.phi_guasto_deg) <= angolo_massimo_deg,
             DatoStudio::phi_guasto_deg,
             "phi_g deve essere un numero finito, in valore assoluto non oltre "
                 + testo_breve(angolo_massimo_deg) + " gradi.");
}

double fattore_di_amplificazione(MetodoNumerico metodo, double rapporto)
{
    switch (metodo) {
    case MetodoNumerico::eulero_esplicito:
        return 1 - rapporto;
    case MetodoNumerico::eulero_implicito:
        return 1 / (1 + rapporto);
    case MetodoNumerico::trapezi:
        break;
    }
    return (1 - rapporto / 2) / (1 + rapporto / 2);
}

double rapporto_dal_passo(double R, double L, double passo)
{
    return R * passo / L;
}

double passo_dal_rapporto(double R, double L, double rapporto)
{
    controlla_R_e_L(R, L);
    // A NaN ratio makes both comparisons false, so it is refused here, before a step is computed
    // from it.
    richiedi(rapporto >= rapporto_minimo && rapporto <= rapporto_massimo, DatoStudio::rapporto,
             "R·dt/L deve essere un numero finito da " + testo_breve(rapporto_minimo) + " a "
                 + testo_breve(rapporto_massimo) + ".");
    double passo = rapporto * L / R;
    // r L / R and back can land an ulp outside the range of the ratio.
    for (int volte = 0; volte < 4 && rapporto_dal_passo(R, L, passo) > rapporto_massimo; ++volte)
        passo = std::nextafter(passo, 0.0);
    for (int volte = 0; volte < 4 && rapporto_dal_passo(R, L, passo) < rapporto_minimo; ++volte)
        passo = std::nextafter(passo, 1.0);
    richiedi(finito_positivo(passo), DatoStudio::rapporto,
             "R·dt/L = " + testo_breve(rapporto) + " dà con questi R e L un passo dt di "
                 + testo_breve(passo) + " s, che non è un numero finito maggiore di zero.");
    return passo;
}

std::size_t numero_di_campioni(double passo, double durata)
{
    // The quotient is only near the count: the products k dt decide.
    const double quoziente = std::ceil(durata / passo);
    // Negated so that a NaN quotient also ends here with one sample, as a zero or negative span
    // does.
    if (!(quoziente >= 1))
        return 1;
    // Beyond 2^53 the products no longer tell one k from the next.
    constexpr double esatti = 9007199254740992.0;
    // An infinite quotient stops here too; converting a value beyond the range of size_t would be
    // undefined behaviour.
    if (!(quoziente < esatti))
        return static_cast<std::size_t>(esatti);
    auto n = static_cast<std::size_t>(quoziente);
    // Drops samples that rounding of the quotient placed at or past the end; the next loop adds
    // any it left out. On exit the last sample lies before durata, unless it is the one at t = 0,
    // and the next would not. For 0.1 s at 0.03 s the quotient 3.33 becomes 4, and neither loop
    // changes it: 0.09 is inside, 0.12 is not.
    while (n > 1 && static_cast<double>(n - 1) * passo >= durata)
        --n;
    while (static_cast<double>(n) * passo < durata)
        ++n;
    return n;
}

void controlla_passo(const FaultParameters &g, double passo, double durata)
{
    // Comes first because the ratio below divides by L, which must already be known to be finite
    // and positive.
    controlla_ramo(g);
    richiedi(finito_positivo(passo), DatoStudio::passo, passo_non_valido);
    const double rapporto = rapporto_dal_passo(g.R, g.L, passo);
    // Also catches a product R dt that overflowed to infinity; one that underflowed to zero falls
    // to the next check.
    richiedi(rapporto <= rapporto_massimo, DatoStudio::passo,
             "Il passo dt = " + testo_breve(passo) + " s dà R·dt/L = " + testo_breve(rapporto)
                 + ", oltre " + testo_breve(rapporto_massimo) + ".");
    richiedi(rapporto >= rapporto_minimo, DatoStudio::passo,
             "Il passo dt = " + testo_breve(passo) + " s dà R·dt/L = " + testo_breve(rapporto)
                 + ", sotto " + testo_breve(rapporto_minimo)
                 + ": la parte che si smorza non decadrebbe affatto nei calcoli.");
    richiedi(finito_positivo(durata) && durata <= durata_massima, DatoStudio::durata,
             "L'intervallo deve essere un numero finito maggiore di zero e non oltre "
                 + testo_breve(durata_massima) + " s.");
    // The quotient, within one of the steps, first: a tiny step then costs no long count.
    const bool entro = durata / passo < static_cast<double>(passi_massimi) + 2
        && numero_di_campioni(passo, durata) - 1 <= passi_massimi;
    // The limit counts steps, one fewer than the samples. Over 2 s, a dt of 1.9e-5 s gives a
    // quotient of about 105263 and is refused by the division alone, without counting samples.
    richiedi(entro, DatoStudio::passo,
             "Il passo dt = " + testo_breve(passo) + " s dà più di "
                 + testo_breve(static_cast<double>(passi_massimi)) + " passi in "
                 + testo_breve(durata) + " s: scegliere un passo più lungo o un "
                 + "intervallo più breve.");
}

CurrentTrace integra(MetodoNumerico metodo, const FaultParameters &g, double passo, double durata)
{
    // Must precede the count and the allocation: it bounds the number of samples that calcola will
    // reserve.
    controlla_passo(g, passo, durata);
    return calcola(metodo, g, passo, numero_di_campioni(passo, durata));
}

CurrentTrace integra_campioni(MetodoNumerico metodo, const FaultParameters &g, double passo,
                              std::size_t n)
{
    controlla_ramo(g);
    richiedi(finito_positivo(passo), DatoStudio::passo, passo_non_valido);
    // The test n >= 1 has to come first: n is unsigned, so n - 1 would wrap round to a huge value
    // for n = 0.
    richiedi(n >= 1 && n - 1 <= passi_massimi, DatoStudio::passo,
             "Il numero di campioni deve essere da 1 a "
                 + testo_breve(static_cast<double>(passi_massimi + 1)) + ".");
    return calcola(metodo, g, passo, n);
}

} // namespace modello
