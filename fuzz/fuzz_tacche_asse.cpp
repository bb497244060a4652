// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The axis ticks of any two doubles, finite or not: between two and eleven
// ticks, evenly spaced and ascending, each label written with the same number
// of decimals, all labels different, each reading back as its tick, and the
// ends covering both values (taken in label units).

#include "fuzzcheck.h"
#include "model/axisticks.h"
#include "model/testonumeri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

using modello::in_unita_di_etichetta;
using modello::leggi_double;
using modello::tacche_asse;
using modello::TaccheAsse;

namespace {

std::size_t decimals(const std::string &label)
{
    const std::size_t point = label.find('.');
    return point == std::string::npos ? 0 : label.size() - point - 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::array<double, 2> ends{};
    std::memcpy(ends.data(), data, std::min(size, sizeof ends));
    const TaccheAsse ticks = tacche_asse(ends[0], ends[1]);

    const std::size_t count = ticks.valori.size();
    require(count >= 2 && count <= 11, "two to eleven ticks");
    require(ticks.etichette.size() == count, "one label per tick");
    require(ticks.esponente >= -324 && ticks.esponente <= 308, "the exponent of a double");
    const std::set<std::string> distinct(ticks.etichette.begin(), ticks.etichette.end());
    require(distinct.size() == count, "every label different");
    const double step = ticks.valori[1] - ticks.valori[0];
    require(step > 0 && std::isfinite(step), "a finite step");
    // Rounding allowed: a billionth of the step or of the ticks' magnitude.
    const double noise
        = std::max({step, std::fabs(ticks.valori.front()), std::fabs(ticks.valori.back())}) * 1e-9;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string &label = ticks.etichette[k];
        require(decimals(label) == decimals(ticks.etichette[0]),
                "the same decimals on every label");
        double read = 0;
        const auto result = leggi_double(label, read);
        require(result.ec == std::errc{} && result.ptr == label.data() + label.size(),
                "a label is a plain number");
        require(std::fabs(read - ticks.valori[k]) <= noise, "a label reads as its tick");
        if (k > 0)
            require(std::fabs(ticks.valori[k] - ticks.valori[k - 1] - step) <= noise,
                    "evenly spaced ticks");
    }
    if (std::isfinite(ends[0]) && std::isfinite(ends[1])) {
        const double low = in_unita_di_etichetta(std::min(ends[0], ends[1]), ticks.esponente);
        const double high = in_unita_di_etichetta(std::max(ends[0], ends[1]), ticks.esponente);
        require(ticks.valori.front() <= low + noise, "the first tick is at or below the low end");
        require(ticks.valori.back() >= high - noise, "the last tick is at or above the high end");
    }
    return 0;
}
