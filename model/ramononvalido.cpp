// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/ramononvalido.h"

namespace modello {

RamoNonValido::RamoNonValido(bool R_rifiutata, bool L_rifiutata)
    : std::invalid_argument("R e L devono essere maggiori di zero.")
    , R_fuori(R_rifiutata)
    , L_fuori(L_rifiutata)
{ }

} // namespace modello
