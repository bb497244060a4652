// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The study of a step on seven doubles taken from the input (the five fault
// parameters, the step and the span), finite or not: it either refuses a datum
// that is really out of its range, naming it, or returns bounded samples whose
// note writes r on its own side of the thresholds; the steps of the order plot
// stay within their budget; at the model's step explicit Euler is the model.

#include "fuzzcheck.h"
#include "model/correnteeulero.h"
#include "model/studiometodo.h"
#include "model/testonumeri.h"
#include "model/testostudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using modello::FaultParameters;

namespace {

bool finite_positive(double v)
{
    return std::isfinite(v) && v > 0;
}

// The data that a refusal may name, each out of its range.
bool out_of_range(modello::DatoStudio dato, const FaultParameters &g, double passo, double durata)
{
    const double r = g.R * passo / g.L;
    switch (dato) {
    case modello::DatoStudio::V_eff:
        return !(std::fabs(g.V_eff) <= modello::tensione_massima);
    case modello::DatoStudio::f:
        return !(g.f >= 0 && g.f <= modello::frequenza_massima);
    case modello::DatoStudio::R:
        return !finite_positive(g.R);
    case modello::DatoStudio::L:
        return !finite_positive(g.L) || !(g.L / g.R <= modello::costante_di_tempo_massima)
            || !(g.L / g.R > 0);
    case modello::DatoStudio::phi_guasto_deg:
        return !(std::fabs(g.phi_guasto_deg) <= modello::angolo_massimo_deg);
    case modello::DatoStudio::passo:
        return !finite_positive(passo) || !(r >= modello::rapporto_minimo)
            || !(r <= modello::rapporto_massimo)
            || modello::numero_di_campioni(passo, durata) > modello::passi_massimi + 1;
    case modello::DatoStudio::durata:
        return !(durata > 0 && durata <= modello::durata_massima);
    case modello::DatoStudio::rapporto:
        break;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A short input leaves the last values at zero.
    std::array<double, 7> p{};
    std::memcpy(p.data(), data, std::min(size, sizeof p));
    const FaultParameters g{p[0], p[1], p[2], p[3], p[4]};
    const double passo = p[5];
    const double durata = p[6];

    modello::StudioDelPasso studio;
    try {
        studio = modello::studia_passo(g, passo, durata);
    } catch (const modello::DatoStudioNonValido &refusal) {
        require(out_of_range(refusal.dato(), g, passo, durata),
                "only a datum out of range is refused");
        require(std::string(refusal.what()).size() > 10, "the refusal says why");
        return 0;
    }

    const std::size_t n = modello::numero_di_campioni(passo, durata);
    require(n <= modello::passi_massimi + 1, "the steps are bounded");
    require(studio.esatta.t.size() == modello::punti_curva_esatta(g.f, durata)
                && studio.esatta.t.size() <= modello::punti_curva_esatta_massimi,
            "the exact curve is bounded");
    for (const modello::MetodoStudiato &m : studio.metodi) {
        require(m.campioni.t.size() == n && m.campioni.i.size() == n && m.errore.size() == n,
                "every method has the samples of the span");
        require(m.campioni.i[0] == 0 && m.campioni.t[0] == 0, "every method starts at 0");
        require(static_cast<double>(n - 1) * passo < durata, "the last sample is in the span");
    }

    const std::string ratio = modello::testo_del_rapporto(studio.rapporto);
    const double read = modello::leggi_numero(ratio, "r");
    require(modello::zona_del_rapporto(read) == modello::zona_del_rapporto(studio.rapporto),
            "r is written on its side of 1 and 2");
    const std::vector<std::string> note = modello::nota_dello_studio(studio);
    require(note.size() >= 4 && note[0].find(ratio) != std::string::npos,
            "the note starts with the step and r");

    if (passo == modello::dt && durata == modello::T_end) {
        const modello::CurrentTrace model = modello::calcola_corrente_eulero(g);
        const auto &euler = studio.metodo(modello::MetodoNumerico::eulero_esplicito).campioni.i;
        require(euler.size() == model.i.size()
                    && std::memcmp(model.i.data(), euler.data(), euler.size() * sizeof(double))
                        == 0,
                "explicit Euler at the model's step is the model");
    }

    std::size_t steps = 0;
    for (const double step : modello::passi_di_convergenza(g))
        steps += 3 * (modello::numero_di_campioni(step, modello::durata_convergenza) - 1);
    require(steps <= 245280, "the order plot keeps to its budget");
    return 0;
}
