// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/correnteesatta.h"
#include "model/iec60909.h"

#include <optional>

// The five numbers of one fault, in the window's order and at its defaults.
struct FaultParameters {
    double V_eff = 20000; // RMS voltage of the source, V
    double f = 50; // Hz
    double R = 0.1; // Ohm
    double L = 0.001; // H
    double phi_guasto_deg = 90; // phase of the source voltage at the fault
};

// The model's exact current and IEC 60909 peak of one fault.
inline CorrenteEsatta exact_current(const FaultParameters &p)
{
    return {p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg};
}

inline std::optional<PiccoIec60909> iec60909_of(const FaultParameters &p)
{
    return picco_iec60909(p.V_eff, p.f, p.R, p.L);
}
