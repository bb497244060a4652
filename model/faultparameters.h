// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

namespace modello {

// The five numbers of one fault, in the window's order and at its defaults.
struct FaultParameters {
    double V_eff = 20000; // RMS voltage of the source, V
    double f = 50; // Hz
    double R = 0.1; // Ohm
    double L = 0.001; // H
    double phi_guasto_deg = 90; // phase of the source voltage at the fault
    bool operator==(const FaultParameters &) const = default;
};

} // namespace modello
