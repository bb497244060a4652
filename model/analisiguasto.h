// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"
#include "model/piccoesatto.h"
#include "model/piccoiec60909.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace modello {

// How the explicit step treats the decaying part of the current, which it
// multiplies by 1 - R dt / L at every step.
enum class RegimeDelPasso {
    stabile, // R dt / L < 1: the decaying part dies away without changing sign
    oscillante, // 1 <= R dt / L < 2: it alternates in sign while it dies away
    instabile, // R dt / L >= 2 (or not a number): it does not die away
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
};

// Span of the samples, (N_steps - 1) dt: the peaks are looked for over it.
double durata_campioni();

// Runs the model at the typed and at the worst angle and computes every figure;
// well under a millisecond at the defaults. Throws RamoNonValido as
// calcola_corrente_eulero does when R or L is not greater than zero.
AnalisiGuasto analizza_guasto(const FaultParameters &p);

// Indices of the samples that are local extremes of i: larger (smaller) than
// the sample before and than the first different sample after, so that a flat
// top counts once, at its first sample, and a flat step not at all. The first
// and the last sample and any comparison with a NaN never count.
std::vector<std::size_t> creste(const std::vector<double> &i);

} // namespace modello
