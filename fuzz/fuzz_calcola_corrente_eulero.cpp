// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The model on five doubles taken from the input, finite or not: it refuses
// exactly the R and L that are not greater than zero, naming which, and otherwise returns
// 2000 samples starting at 0, whose peak is NaN exactly when a sample is.

#include "fuzzcheck.h"
#include "model/correnteeulero.h"
#include "model/ramononvalido.h"
#include "model/risultatichiave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CurrentTrace;
using modello::dt;
using modello::N_steps;
using modello::RamoNonValido;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A short input leaves the last parameters at zero.
    std::array<double, 5> p{};
    std::memcpy(p.data(), data, std::min(size, sizeof p));
    const auto [V_eff, f, R, L, phi] = p;
    const bool refused_by_contract = !(R > 0.0) || !(L > 0.0);

    CurrentTrace trace;
    try {
        trace = calcola_corrente_eulero(V_eff, f, R, L, phi);
    } catch (const std::invalid_argument &error) {
        require(refused_by_contract, "only R or L not greater than zero is refused");
        require(std::string_view(error.what()) == "R e L devono essere maggiori di zero.",
                "the refusal has its Italian message");
        const auto *branch = dynamic_cast<const RamoNonValido *>(&error);
        require(branch != nullptr, "the refusal is a RamoNonValido");
        require(branch->R_rifiutata() == !(R > 0.0) && branch->L_rifiutata() == !(L > 0.0),
                "the refusal names the values refused");
        return 0;
    }
    require(!refused_by_contract, "R or L not greater than zero is refused");
    require(trace.t.size() == N_steps && trace.i.size() == N_steps, "2000 samples");
    require(trace.i[0] == 0.0 && trace.t[0] == 0.0, "the trace starts at 0");
    bool any_nan = false;
    for (std::size_t k = 0; k < N_steps; ++k) {
        require(trace.t[k] == static_cast<double>(k) * dt, "sample k sits at k dt");
        any_nan = any_nan || std::isnan(trace.i[k]);
    }

    const double peak = corrente_di_picco(trace);
    require(std::isnan(peak) == any_nan, "the peak is NaN exactly when a sample is");
    if (!any_nan) {
        bool reached = false;
        for (const double current : trace.i) {
            require(std::fabs(current) <= peak, "no sample is above the peak");
            reached = reached || std::fabs(current) == peak;
        }
        require(reached, "the peak is a sample");
    }
    return 0;
}
