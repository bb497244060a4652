// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/studioradiale.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// A study's data as a short plain-text block that a person can read and keep
// in a document of their own, and that gives the same data back: the program
// keeps no files, so a case goes out and comes back through the clipboard.
//
//     Tervalon, caso di rete, versione 1
//     tensione_nominale_kV = 0.4
//     ...
//     fine
//
// One datum a line, "chiave = valore", in fixed units named by the key (kV,
// MVA, kA, kVA, kW, Ohm/km, m, °C, s) whatever units the dialog shows; numbers
// as std::to_chars writes them and std::from_chars reads them; "sì" or "no"
// for a choice. Blank lines, blanks around the key and the value, CRLF line
// ends and a leading byte-order mark are allowed; the keys may come in any order.

namespace modello {

extern const char *const intestazione_caso; // "Tervalon, caso di rete, versione 1"

// The bounds of what is read at all: well above the longest case (six
// sections, some fifty lines of a few dozen characters).
inline constexpr std::size_t caso_byte_al_massimo = 8192;
inline constexpr std::size_t caso_righe_al_massimo = 100;
inline constexpr std::size_t caso_riga_al_massimo = 200; // bytes of one line

// A text that is no case. The Italian message begins with the line it is
// about ("riga 7: ..."), unless it is about the whole text (too long, empty);
// riga() is 0 then.
class CasoNonValido : public std::runtime_error
{
public:
    CasoNonValido(std::size_t riga, const std::string &motivo);
    std::size_t riga() const { return numero; }

private:
    std::size_t numero;
};

// The block of `dati`, which studia_rete_radiale accepts: every number in its
// range, so that it reads back.
std::string testo_del_caso(const DatiStudio &dati);

// Reads a block as testo_del_caso writes it. Strict and bounded: at most
// caso_byte_al_massimo bytes and caso_righe_al_massimo lines, each line
// checked as it comes; a header of another version, an unknown, repeated or
// missing key, a key that does not go with the others, a value that is no
// finite number of at most 1e12 in magnitude, a control character or a text
// after "fine" or without it (a truncated block) are refused with
// CasoNonValido. The data are not checked against the study's ranges: that is
// studia_rete_radiale's, which names the datum.
DatiStudio leggi_caso(std::string_view testo);

} // namespace modello
