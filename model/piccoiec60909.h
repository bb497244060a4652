// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <optional>

namespace modello {

// The peak short-circuit current of IEC 60909 for the one branch:
// i_p = kappa sqrt(2) I''_k with kappa = 1.02 + 0.98 e^(-3 R / X) and
// I''_k = V_eff / |R + j X|, V_eff taken as the equivalent source's phase
// voltage (voltage factor c = 1) and the AC part as constant (far from any
// generator). The fault angle does not enter: the standard gives the largest
// peak over all angles.
struct PiccoIec60909 {
    double kappa = 0;
    double I_k = 0; // initial symmetrical short-circuit current, A RMS
    double i_p = 0; // A
};

// Empty where the standard has no meaning: at f = 0 (no X), or when R or L is
// not greater than zero. The fault angle is not read.
std::optional<PiccoIec60909> picco_iec60909(const FaultParameters &p);

} // namespace modello
