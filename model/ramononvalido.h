// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <stdexcept>

namespace modello {

// A branch whose R or L is not greater than zero (or not a number). The
// message is the same whichever is refused; the two flags say which, so that
// a caller can point at that value without restating the rule.
class RamoNonValido : public std::invalid_argument
{
public:
    RamoNonValido(bool R_rifiutata, bool L_rifiutata);

    bool R_rifiutata() const { return R_fuori; }
    bool L_rifiutata() const { return L_fuori; }

private:
    bool R_fuori;
    bool L_fuori;
};

} // namespace modello
