// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/studioradiale.h"

// The engineer's network of the model's tests: 20 kV of 500 MVA (c_Q 1.1,
// R/X 0.1), a 630 kVA 20/0.4 kV transformer with u_k 6 % and 6.5 kW of copper
// losses, 30 m of cable of 0.0754 + j 0.08 ohm/km to a board, at the end 160 °C.
inline modello::DatiStudio engineers_study(double c_max, double c_min)
{
    modello::DatiStudio d;
    d.U_n = 400;
    d.c_max = c_max;
    d.c_min = c_min;
    d.rete
        = {.U_nQ = 20e3, .c_Q = 1.1, .dato = modello::DatoRete::S_kQ, .valore = 500e6, .x_r = 10};
    d.trasformatore = modello::Trasformatore{.S_rT = 630e3,
                                             .u_kr = 6,
                                             .dato = modello::DatoResistenza::P_krT,
                                             .valore = 6500,
                                             .U_rTHV = 20e3,
                                             .U_rTLV = 400};
    d.sezioni = {{.R_1 = 0.0754, .X_1 = 0.08, .lunghezza = 0.030, .theta_e = 160}};
    return d;
}
