// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/correntetermica.h"
#include "model/faultparameters.h"
#include "model/piccoesatto.h"
#include "model/piccoiec60909.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace modello {

// How the explicit step treats the decaying part of the current, which it
// multiplies by 1 - R dt / L at every step. "= 1" and "= 2" mean within
// tolleranza_soglia (model/testostudio.h), relatively: what is left of the
// decaying part after one step at 1, a share |1 - R dt / L| of it, is then
// below any figure shown.
enum class RegimeDelPasso {
    stabile, // R dt / L < 1: the decaying part dies away without changing sign
    un_passo, // R dt / L = 1: it is gone after one step
    oscillante, // 1 < R dt / L < 2: it alternates in sign while it dies away
    instabile, // R dt / L = 2 or more (or not a number): it does not die away
};

// R dt / L with the model's step dt.
double rapporto_di_passo(double R, double L);
RegimeDelPasso regime_del_passo(double rapporto);

// The model's peak beside the exact one for one fault angle.
struct ConfrontoPicco {
    double phi_guasto_deg = 0;
    // Largest absolute sample of the explicit integration, A; NaN after an overflow.
    double picco_eulero = 0;
    // Largest absolute value of the exact current over the samples' span.
    PiccoCorrente esatto;
    // (picco_eulero - |esatto.valore|) / |esatto.valore|.
    double scarto_relativo = 0;
};

// Every figure of one run beside the exact solution and IEC 60909.
struct AnalisiGuasto {
    double modulo_impedenza = 0; // |Z| = sqrt(R^2 + X^2), Ohm
    double costante_di_tempo = 0; // L / R, s
    double rapporto_di_passo = 0; // R dt / L
    RegimeDelPasso regime = RegimeDelPasso::stabile;
    // Empty at f = 0, where the standard has no meaning.
    std::optional<PiccoIec60909> iec;
    ConfrontoPicco angolo_dato; // at the angle typed
    ConfrontoPicco angolo_peggiore; // at the angle of the largest exact peak, unrounded
    // At the angle of the model's own largest peak, unrounded; every figure NaN
    // where the samples do not stay finite.
    ConfrontoPicco angolo_peggiore_eulero;
    // (largest - smallest) / largest of the model's peak over every angle; NaN
    // where the samples do not stay finite or the current is zero.
    double dispersione_sugli_angoli = 0;
    // The standard's thermal equivalent current for T_k = T_end = 0.1 s, with iec.
    std::optional<CorrenteTermica> termica;
    // The integral of i^2 dt over the simulated window at the angle typed, A^2 s:
    // of the samples (NaN after an overflow) and of the exact current.
    double joule_eulero = 0;
    double joule_esatto = 0;
    // The five numbers the figures are for.
    FaultParameters parametri;
};

// Span of the samples, (N_steps - 1) dt: the peaks are looked for over it.
double durata_campioni();

// Runs the model at the typed angle and at the worst angles of the model and
// of the exact current and computes every figure; about a millisecond at the
// defaults, and bounded whatever the numbers (model/piccoesatto.h). Throws
// RamoNonValido as calcola_corrente_eulero does when R or L is not greater
// than zero.
AnalisiGuasto analizza_guasto(const FaultParameters &p);

// Indices of the samples that are local extremes of i: larger (smaller) than
// the sample before and than the first different sample after, so that a flat
// top counts once, at its first sample, and a flat step not at all. The first
// and the last sample and any comparison with a NaN never count.
std::vector<std::size_t> creste(const std::vector<double> &i);

} // namespace modello
