// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/faultparameters.h"
#include "model/integratori.h"

#include <array>
#include <cstddef>
#include <vector>

// Everything a study of the step shows, computed here so that a window only plots it:
// the three methods beside the exact current at one step, and the largest error of
// each against the step over the first 100 ms.

namespace modello {

// One method at the step studied.
struct MetodoStudiato {
    CurrentTrace campioni;
    // campioni.i[k] minus the exact current at campioni.t[k], A.
    std::vector<double> errore;
    // Largest |errore|, A; NaN as soon as one error is NaN.
    double errore_massimo = 0;
    // fattore_di_amplificazione at the step's ratio.
    double fattore = 0;
    // Index of the first sample that is not a finite number; campioni.i.size() if none.
    std::size_t primo_non_finito = 0;
};

struct StudioDelPasso {
    FaultParameters guasto; // the branch and its source
    double passo = 0; // dt, s
    double rapporto = 0; // R dt / L
    double durata = 0; // span, s
    // Steps in one period of the source, 1 / (f dt); infinite at f = 0.
    double passi_per_periodo = 0;
    // The exact current over [0, durata] on punti_curva_esatta even points.
    CurrentTrace esatta;
    // Indexed by MetodoNumerico.
    std::array<MetodoStudiato, 3> metodi;

    const MetodoStudiato &metodo(MetodoNumerico m) const
    {
        return metodi[static_cast<std::size_t>(m)];
    }
};

// Points of the exact curve over a span: 200 a period of the source, and at least
// punti_curva_esatta_minimi (more than a chart's pixels across) and at most
// punti_curva_esatta_massimi.
inline constexpr std::size_t punti_curva_esatta_minimi = 4001;
inline constexpr std::size_t punti_curva_esatta_massimi = 40001;
std::size_t punti_curva_esatta(double f, double durata);

// The exact current at `punti` even points from `inizio` to `fine` (both included),
// at most punti_curva_esatta_massimi of them; one point at `inizio` if punti < 2.
CurrentTrace campiona_corrente_esatta(const CorrenteEsatta &corrente, double inizio, double fine,
                                      std::size_t punti);

// The three methods at the step dt over [0, durata) and the exact curve. Throws
// DatoStudioNonValido as controlla_passo does; at most 3 passi_massimi steps and
// 3 passi_massimi + punti_curva_esatta_massimi values of the exact current.
StudioDelPasso studia_passo(const FaultParameters &guasto, double passo, double durata);

// The span of the convergence study: the model's 100 ms.
inline constexpr double durata_convergenza = T_end;
// Steps of the convergence study: livelli_convergenza steps, each half the one before,
// the coarsest fitting passi_grossolani_* times in the 100 ms.
inline constexpr std::size_t livelli_convergenza = 9;
inline constexpr std::size_t passi_grossolani_minimi = 10;
inline constexpr std::size_t passi_grossolani_massimi = 160;

// The largest |error| of each method over the first 100 ms against the step.
struct Convergenza {
    // dt, s, from the coarsest: 0.1 s / (n 2^j) for j = 0 ... livelli_convergenza - 1.
    std::vector<double> passi;
    // Indexed by MetodoNumerico, one value for each step, A. A method that
    // overflows at a step has NaN or infinity there; V_eff = 0 gives zeros:
    // points that a logarithmic axis leaves out.
    std::array<std::vector<double>, 3> errore_massimo;
    // Least-squares slope of log(error) against log(dt), the measured order.
    std::array<double, 3> ordine{};
    // Reference lines of slope 1 and 2 at `passi`, through half the smaller first-order
    // error and half the trapezoidal one at the finest step; empty where that error
    // is not a positive finite number.
    std::vector<double> pendenza_1;
    std::vector<double> pendenza_2;
    // Steps taken by all the integrations together.
    std::size_t passi_integrati = 0;

    const std::vector<double> &errore(MetodoNumerico m) const
    {
        return errore_massimo[static_cast<std::size_t>(m)];
    }
};

// The steps of the convergence study for the branch: the coarsest is a quarter of
// the shorter of L/R and the source's period, within passi_grossolani_minimi and
// passi_grossolani_massimi steps in the 100 ms. The whole study then takes at most
// 3 (2^livelli_convergenza - 1) passi_grossolani_massimi = 245280 steps.
std::vector<double> passi_di_convergenza(const FaultParameters &guasto);

// The convergence study over those steps. Throws DatoStudioNonValido as
// controlla_ramo does.
Convergenza convergenza(const FaultParameters &guasto);

// Least-squares slope of log(y) against log(x) over the pairs where both are positive
// and finite; NaN with fewer than two such pairs or with all of their x equal.
double pendenza_log_log(const std::vector<double> &x, const std::vector<double> &y);

} // namespace modello
