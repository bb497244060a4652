// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// The two-decimal writer against printf's "%.2f" in the C locale, which rounds
// the exact binary value the same way; the one documented difference is that
// every NaN is written "nan", without sign. The test code may use snprintf as
// its oracle, the program never does. The shortest text of the same value must
// read back through the field reader as the very same double, since that is how
// a field gets its first text.

#include "fuzzcheck.h"
#include "model/testonumeri.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

using modello::ErroreLettura;
using modello::formatta_due_decimali;
using modello::leggi_numero;
using modello::testo_breve;

namespace {

// Raw bit patterns seldom land near the ties that rounding gets wrong, so a
// ninth byte may ask for a value with few decimal digits instead.
double value_from(const std::uint8_t *data, std::size_t size)
{
    std::array<std::uint8_t, 8> bits{};
    std::memcpy(bits.data(), data, std::min(size, bits.size()));
    if (size <= bits.size() || data[8] % 2 == 0) {
        double value = 0.0;
        std::memcpy(&value, bits.data(), sizeof value);
        return value;
    }
    std::int64_t whole = 0;
    std::memcpy(&whole, bits.data(), sizeof whole);
    const int decimals = data[8] / 2 % 8;
    return static_cast<double>(whole % 1'000'000'000'000) / std::pow(10.0, decimals);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const double value = value_from(data, size);

    std::array<char, 400> oracle{};
    std::snprintf(oracle.data(), oracle.size(), "%.2f", value);
    const std::string written = formatta_due_decimali(value);
    require(written == (std::isnan(value) ? std::string("nan") : std::string(oracle.data())),
            "two decimals as %.2f writes them");

    if (std::isfinite(value)) {
        double read = 0.0;
        try {
            read = leggi_numero(testo_breve(value), "campo");
        } catch (const ErroreLettura &) {
            require(false, "the shortest text is accepted by the reader");
        }
        require(std::memcmp(&read, &value, sizeof value) == 0,
                "the shortest text reads back as the same double");
    }
    return 0;
}
