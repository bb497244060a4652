// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/correnteeulero.h"
#include "model/faultparameters.h"
#include "model/piccoesatto.h"
#include "model/piccoiec60909.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One row of the validation: a fault, and what Tervalon, the exact solution,
// the circuit simulator and IEC 60909 make of it.
struct CaseStudy {
    std::string name;
    modello::FaultParameters p;
    bool at_worst_angle = false; // p.phi_guasto_deg was found as the worst angle

    modello::CurrentTrace trace;
    double shown_peak = 0; // the window's figure: largest absolute sample, NaN after overflow
    std::size_t peak_sample = 0; // the finite sample of largest magnitude
    std::size_t first_non_finite = modello::N_steps; // N_steps when every sample is finite

    modello::PiccoCorrente exact; // on the continuous solution over the samples' span
    modello::PiccoCorrente spice;
    std::string spice_version;
    std::optional<modello::PiccoIec60909> iec; // empty at f = 0

    double largest_error = 0; // max_k |i_k - i(t_k)|, infinite once a sample is not finite
    std::size_t largest_error_sample = 0;
    double largest_bound = 0; // max_k of the bound on that difference
    bool within_bound = true; // every sample within its own bound
    double largest_spice_error = 0; // max_k |ngspice(t_k) - i(t_k)|
};

// Computes every figure of one case; with at_worst_angle the fault angle is
// first replaced by the worst one, rounded to hundredths of a degree so that
// it can be typed into the window as it is printed.
CaseStudy study_case(std::string name, modello::FaultParameters p, bool at_worst_angle);
