// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/testostudio.h"

#include "model/testonumeri.h"

#include <cmath>

namespace modello {

namespace {

// The tolerance is scaled by the threshold, not by x, so around 2 the band is 2e-9 on either side;
// the threshold must be positive. A NaN x is near nothing, since the comparison is false.
bool vicino(double x, double soglia)
{
    return std::fabs(x - soglia) <= tolleranza_soglia * soglia;
}

// The text of `x` at precision `da` or finer, the first whose value read back falls
// in the same class as x; the shortest exact text if none does.
template <class Testo, class Classe>
std::string senza_attraversare(double x, int da, Testo testo, Classe classe)
{
    // With 1.99999 starting from four significant digits, "2.000" and "2.0000" read back as 2, in
    // another zone, and the sixth digit gives "1.99999".
    for (int precisione = da; precisione <= 17; ++precisione) {
        const std::string scritto = testo(x, precisione);
        double letto = 0;
        // Text that does not read back counts as a miss and the next precision is tried.
        if (leggi_double(scritto, letto).ec == std::errc{} && classe(letto) == classe(x))
            return scritto;
    }
    // Reached when a fixed number of decimals is not enough: a factor of 1e-20 is all zeros even
    // with 17 decimals and reads back as 0, another class, so it is written "1e-20".
    return testo_breve(x);
}

// Where an amplification factor lies against -1, 0 and 1, which decide whether the
// decaying part grows, changes sign or vanishes.
int classe_del_fattore(double g)
{
    // The comparisons are exact, with no tolerance: the three values map to -2, 0 and 2, and the
    // open ranges around them to odd numbers. So 0.9996, which three decimals would write as
    // "1.000" (class 2), stays in class 1 and comes out as "0.9996".
    if (g == -1 || g == 0 || g == 1)
        return static_cast<int>(g) * 2;
    return g < -1 ? -3 : g < 0 ? -1 : g < 1 ? 1 : 3;
}

std::string fattore(double g)
{
    return senza_attraversare(g, 3, formatta_decimali, classe_del_fattore);
}

// How near r must be to 1 or 2 to count as that value.
const char *entro()
{
    // The sentence spells the tolerance out in words, so changing the constant must stop the build
    // until the words are changed too.
    static_assert(tolleranza_soglia == 1e-9);
    return " (entro un miliardesimo, in valore relativo)";
}

std::string ms(double secondi)
{
    return formatta_cifre_significative(secondi * 1000, 4) + " ms";
}

std::string riga_esplicito(const StudioDelPasso &s)
{
    // The zone of r, not g, picks the sentence. In the two "uguale" zones g may differ slightly
    // from 0 or -1, so it is left out and the tolerance is stated instead.
    const std::string g = fattore(s.metodo(MetodoNumerico::eulero_esplicito).fattore);
    switch (zona_del_rapporto(s.rapporto)) {
    case ZonaDelRapporto::sotto_1:
        return "Eulero esplicito: a ogni passo la parte che si smorza è moltiplicata per 1 − r = "
            + g + ", tra 0 e 1: decade senza cambiare segno.";
    case ZonaDelRapporto::uguale_1:
        return std::string("Eulero esplicito: con r = 1") + entro()
            + " il fattore 1 − r è zero: la parte che si smorza scompare in un solo passo.";
    case ZonaDelRapporto::tra_1_e_2:
        return "Eulero esplicito: il fattore 1 − r = " + g
            + " è tra -1 e 0: la parte che si smorza cambia segno a ogni passo (oscillazione "
              "numerica) mentre decade.";
    case ZonaDelRapporto::uguale_2:
        return std::string("Eulero esplicito: con r = 2") + entro()
            + " il fattore 1 − r è -1: la parte che si smorza cambia segno a ogni passo senza "
              "decadere, al limite della stabilità.";
    // Leaves the switch for the return below, which also receives an infinite or NaN r, as
    // zona_del_rapporto puts both in this zone.
    case ZonaDelRapporto::oltre_2:
        break;
    }
    return "Eulero esplicito: il fattore 1 − r = " + g
        + " è minore di -1: la parte che si smorza cambia segno e cresce a ogni passo, il "
          "metodo è instabile.";
}

std::string riga_implicito(const StudioDelPasso &s)
{
    // No zone is needed, because 1/(1 + r) stays between 0 and 1 for every positive r. A small
    // factor still shows as non-zero: 0.0001 gets a fourth decimal instead of "0.000".
    return "Eulero implicito: il fattore 1/(1 + r) = "
        + fattore(s.metodo(MetodoNumerico::eulero_implicito).fattore)
        + " è tra 0 e 1 con qualunque passo: la parte che si smorza decade senza cambiare "
          "segno e la corrente resta limitata.";
}

std::string riga_trapezi(const StudioDelPasso &s)
{
    const std::string g = fattore(s.metodo(MetodoNumerico::trapezi).fattore);
    switch (zona_del_rapporto(s.rapporto)) {
    case ZonaDelRapporto::uguale_2:
        return std::string("Regola dei trapezi: con r = 2") + entro()
            + " il fattore (1 − r/2)/(1 + r/2) è zero: la parte che si smorza scompare in un "
              "solo passo.";
    case ZonaDelRapporto::oltre_2:
        return "Regola dei trapezi: il fattore (1 − r/2)/(1 + r/2) = " + g
            + " è tra -1 e 0: la corrente resta limitata, ma la parte che si smorza cambia segno "
              "a ogni passo (oscillazione numerica) mentre decade.";
    // Only the threshold at 2 matters to this method: at r = 1 the factor is 0.5/1.5, about 0.333,
    // so the three zones below 2 share one sentence.
    default:
        break;
    }
    return "Regola dei trapezi: il fattore (1 − r/2)/(1 + r/2) = " + g
        + " è tra 0 e 1: la parte che si smorza decade senza cambiare segno.";
}

std::string riga_campionamento(const StudioDelPasso &s)
{
    // The class is just the side of the minimum, so the text cannot contradict "meno di 10":
    // 9.9996 would be "10.0" with three digits and is written "9.9996".
    const std::string passi
        = senza_attraversare(s.passi_per_periodo, 3, formatta_cifre_significative,
                             [](double x) { return x < passi_per_periodo_minimi; });
    return "Con f = " + testo_breve(s.guasto.f) + " Hz un periodo dura " + ms(1 / s.guasto.f)
        + " e contiene " + passi + " passi, meno di " + testo_breve(passi_per_periodo_minimi)
        + ": i campioni sono troppo radi per seguire la sinusoide della sorgente.";
}

std::string riga_intervallo(const StudioDelPasso &s, std::size_t passi)
{
    const std::string inizio = "L'intervallo di " + ms(s.durata);
    if (passi == 0)
        return inizio
            + " è più corto del passo e mostra solo il campione iniziale: "
              "allungare l'intervallo o accorciare il passo.";
    return inizio
        + (passi == 1 ? " contiene un solo passo"
                      : " contiene solo " + testo_breve(static_cast<double>(passi)) + " passi")
        + ": allungare l'intervallo o accorciare il passo per seguire l'andamento della corrente.";
}

} // namespace

ZonaDelRapporto zona_del_rapporto(double r)
{
    // The two bands are tested before the plain comparisons; otherwise an r of 1 - 1e-10 would be
    // taken as sotto_1.
    if (vicino(r, 1))
        return ZonaDelRapporto::uguale_1;
    if (vicino(r, 2))
        return ZonaDelRapporto::uguale_2;
    if (r < 1)
        return ZonaDelRapporto::sotto_1;
    if (r < 2)
        return ZonaDelRapporto::tra_1_e_2;
    return ZonaDelRapporto::oltre_2;
}

std::string testo_del_rapporto(double rapporto)
{
    return senza_attraversare(rapporto, 4, formatta_cifre_significative, zona_del_rapporto);
}

std::vector<std::string> nota_dello_studio(const StudioDelPasso &s)
{
    std::vector<std::string> righe{
        "Passo dt = " + ms(s.passo) + ", r = R·dt/L = " + testo_del_rapporto(s.rapporto) + ".",
        riga_esplicito(s),
        riga_implicito(s),
        riga_trapezi(s),
    };
    if (s.passi_per_periodo < passi_per_periodo_minimi)
        righe.push_back(riga_campionamento(s));
    // The samples include the initial one, so 11 of them make 10 steps. The subtraction is
    // unsigned and relies on at least one sample being there.
    const std::size_t passi = s.metodo(MetodoNumerico::eulero_esplicito).campioni.t.size() - 1;
    if (passi < passi_nell_intervallo_minimi)
        righe.push_back(riga_intervallo(s, passi));
    for (const MetodoNumerico m : metodi_numerici) {
        const MetodoStudiato &studiato = s.metodo(m);
        // An index equal to or past the number of samples means that none is marked as non-finite.
        // The same index is used on the times, so t must be at least as long as i.
        if (studiato.primo_non_finito < studiato.campioni.i.size())
            righe.push_back(std::string(nome_del_metodo(m)) + ": dal campione "
                            + testo_breve(static_cast<double>(studiato.primo_non_finito))
                            + " (t = " + ms(studiato.campioni.t[studiato.primo_non_finito])
                            + ") i valori non sono più numeri finiti.");
    }
    return righe;
}

} // namespace modello
