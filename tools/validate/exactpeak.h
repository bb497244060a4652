// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "tools/validate/faultparameters.h"

class ExactCurrent;

// A largest absolute current: its value with sign, A, and when it flows, s.
struct Peak {
    double value = 0;
    double time = 0;
};

// The largest absolute value of the continuous current on [0, t_last]: every
// zero of the derivative is bracketed on a grid finer than the period and the
// time constant and then bisected to the last bit; the end points count too.
Peak exact_peak(const ExactCurrent &current, double t_last);

// The fault angle in (-90, 90] degrees whose exact current has the largest
// absolute peak on [0, t_last]; p.phi_guasto_deg is ignored. Angles 180
// degrees apart give currents of opposite sign, so this half turn covers all.
double worst_fault_angle_deg(FaultParameters p, double t_last);
