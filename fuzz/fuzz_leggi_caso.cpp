// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The reader of a network case on any bytes. Either it returns data or it
// throws CasoNonValido with a short, plain message that names a line of the
// text (or the whole text); nothing else. Accepted data are finite and
// bounded, and the block written from them reads back as the same data.

#include "fuzzcheck.h"
#include "model/casodirete.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace modello;

namespace {

// Whether `text` is valid UTF-8 with no control character (a message is one line).
bool plain_utf8(std::string_view text)
{
    const std::optional<std::u32string> decoded = code_points(text);
    return decoded && std::none_of(decoded->begin(), decoded->end(), [](char32_t c) {
               return c < 0x20 || (c >= 0x7F && c <= 0x9F);
           });
}

// Every number of the data, in one list.
std::vector<double> numbers(const DatiStudio &d)
{
    std::vector<double> all{d.U_n,
                            d.c_max,
                            d.c_min,
                            d.f,
                            d.rete.U_nQ,
                            d.rete.c_Q,
                            d.rete.valore,
                            d.rete.x_r,
                            d.T_k,
                            d.t_min,
                            d.valore_min.value_or(0)};
    if (d.trasformatore)
        for (const double v :
             {d.trasformatore->S_rT, d.trasformatore->u_kr, d.trasformatore->valore,
              d.trasformatore->U_rTHV, d.trasformatore->U_rTLV})
            all.push_back(v);
    for (const Sezione &s : d.sezioni)
        for (const double v : {s.R_1, s.X_1, s.lunghezza, s.theta_e})
            all.push_back(v);
    return all;
}

// The same data, each number within the rounding of the units' conversion.
bool same_data(const DatiStudio &a, const DatiStudio &b)
{
    const bool same_shape = a.rete.dato == b.rete.dato
        && a.valore_min.has_value() == b.valore_min.has_value()
        && a.trasformatore.has_value() == b.trasformatore.has_value()
        && (!a.trasformatore
            || (a.trasformatore->dato == b.trasformatore->dato
                && a.trasformatore->correzione_K_T == b.trasformatore->correzione_K_T))
        && a.sezioni.size() == b.sezioni.size();
    if (!same_shape)
        return false;
    const std::vector<double> x = numbers(a);
    const std::vector<double> y = numbers(b);
    for (std::size_t k = 0; k < x.size(); ++k)
        if (std::fabs(x[k] - y[k]) > 1e-15 * std::max(std::fabs(x[k]), std::fabs(y[k])))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::optional<DatiStudio> read;
    try {
        read = leggi_caso(text);
    } catch (const CasoNonValido &error) {
        const std::string message = error.what();
        require(!message.empty() && message.size() < 400, "the message is short");
        require(plain_utf8(message), "the message is valid UTF-8 without control characters");
        const std::size_t lines
            = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        require(error.riga() <= lines, "the line named is one of the text's");
        if (error.riga() != 0)
            require(message.rfind("riga " + std::to_string(error.riga()) + ": ", 0) == 0,
                    "the message begins with its line");
        return 0;
    }
    require(size <= caso_byte_al_massimo, "a text beyond the bound is never read");
    require(read->sezioni.size() <= sezioni_al_massimo, "at most six sections");
    for (const double v : numbers(*read))
        require(std::isfinite(v) && std::fabs(v) <= 1e18, "every number is finite and bounded");
    const std::string written = testo_del_caso(*read);
    require(written.size() <= caso_byte_al_massimo, "the block written fits the bound");
    require(same_data(leggi_caso(written), *read), "the block written reads back as the data");
    return 0;
}
