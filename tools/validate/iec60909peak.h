// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tools/validate/faultparameters.h"

// The peak short-circuit current of IEC 60909 for the one branch:
// i_p = kappa sqrt(2) I''_k with kappa = 1.02 + 0.98 e^(-3 R / X) and
// I''_k = V_eff / |R + j X|, V_eff taken as the equivalent source's phase
// voltage (voltage factor c = 1) and the AC part as constant (far from any
// generator). The fault angle does not enter: the standard gives the largest
// peak over all angles.
struct Iec60909Peak {
    double kappa = 0;
    double I_k = 0; // initial symmetrical short-circuit current, A RMS
    double i_p = 0; // A
};

Iec60909Peak iec60909_peak(const FaultParameters &p);
