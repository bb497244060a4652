// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "model/axisticks.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace modello {

namespace {

// About as many ticks as a value axis shows by default; the round step makes
// it between four and eleven.
constexpr int ticks_wanted = 5;
// Magnitudes from 10^6 up and below 10^-4 take their power of ten out of the labels.
constexpr int plain_up_to_exponent = 5;
constexpr int plain_from_exponent = -4;
// A span this small against the magnitude of its values is treated as flat: the
// labels would need more digits than a double holds, and the chart cannot scale
// it.
constexpr double flat_span = 1e-7;
// Rounding noise allowed when a value is placed among the steps.
constexpr double step_noise = 1e-9;

double power_of_ten(int exponent)
{
    return std::pow(10.0, exponent);
}

// A round number: mantissa (1, 2 or 5) times 10^exponent.
struct Round {
    std::int64_t mantissa;
    int exponent;
};

// Heckbert's nice numbers: the round number closest to `x` (`nearest`) or the
// smallest one not below it.
Round round_number(double x, bool nearest)
{
    int exponent = static_cast<int>(std::floor(std::log10(x)));
    double fraction = x / power_of_ten(exponent);
    // log10 may round across a power of ten.
    if (fraction >= 10.0) {
        fraction /= 10.0;
        ++exponent;
    } else if (fraction < 1.0) {
        fraction *= 10.0;
        --exponent;
    }
    std::int64_t mantissa = 10;
    if (nearest)
        mantissa = fraction < 1.5 ? 1 : fraction < 3.0 ? 2 : fraction < 7.0 ? 5 : 10;
    else if (fraction <= 1.0 + step_noise)
        mantissa = 1;
    else
        mantissa = fraction <= 2.0 + step_noise ? 2 : fraction <= 5.0 + step_noise ? 5 : 10;
    if (mantissa == 10) {
        mantissa = 1;
        ++exponent;
    }
    return {mantissa, exponent};
}

// count · 10^exponent, exact wherever the result is (dividing by an exact power
// of ten rounds once, multiplying by an inexact 10^-k would round twice).
double scaled(double count, int exponent)
{
    return exponent < 0 ? count / power_of_ten(-exponent) : count * power_of_ten(exponent);
}

// `value` in steps of `step`.
double in_steps(double value, Round step)
{
    return scaled(value, -step.exponent) / static_cast<double>(step.mantissa);
}

// count · 10^exponent written out with max(0, -exponent) decimals.
std::string decimal_text(std::int64_t count, int exponent)
{
    std::array<char, 24> buffer{};
    const std::int64_t magnitude = count < 0 ? -count : count;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string digits(buffer.data(), result.ptr);
    if (exponent >= 0) {
        if (count != 0)
            digits.append(static_cast<std::size_t>(exponent), '0');
    } else {
        const auto decimals = static_cast<std::size_t>(-exponent);
        if (digits.size() <= decimals)
            digits.insert(0, decimals + 1 - digits.size(), '0');
        digits.insert(digits.size() - decimals, 1, '.');
    }
    return count < 0 ? "-" + digits : digits;
}

// The ticks over minimo .. massimo (finite, in order) with the labels in units
// of 10^esponente.
TaccheAsse ticks_in_units(double minimo, double massimo, int esponente)
{
    TaccheAsse tacche;
    tacche.esponente = esponente;
    double low = in_unita_di_etichetta(minimo, esponente);
    double high = in_unita_di_etichetta(massimo, esponente);

    const double label_magnitude = std::max(std::fabs(low), std::fabs(high));
    if (high - low <= label_magnitude * flat_span) {
        const double middle = low / 2 + high / 2;
        const double half = middle == 0.0 ? 1.0 : std::fabs(middle) * 0.05;
        low = middle - half;
        high = middle + half;
    }

    const Round range = round_number(high - low, false);
    const Round step = round_number(
        scaled(static_cast<double>(range.mantissa), range.exponent) / (ticks_wanted - 1), true);
    const auto first = static_cast<std::int64_t>(std::floor(in_steps(low, step) + step_noise));
    // The span is never flat here, so two ticks at least; max() only guards the noise.
    const auto last = std::max(
        first + 1, static_cast<std::int64_t>(std::ceil(in_steps(high, step) - step_noise)));
    for (std::int64_t k = first; k <= last; ++k) {
        const std::int64_t count = k * step.mantissa;
        tacche.valori.push_back(scaled(static_cast<double>(count), step.exponent));
        tacche.etichette.push_back(decimal_text(count, step.exponent));
    }
    return tacche;
}

} // namespace

double in_unita_di_etichetta(double valore, int esponente)
{
    // In two halves: 10^-323 is not a normal double and 10^323 not a double at all.
    const int half = esponente / 2;
    return valore / power_of_ten(half) / power_of_ten(esponente - half);
}

double da_unita_di_etichetta(double valore, int esponente)
{
    const int half = esponente / 2;
    return valore * power_of_ten(half) * power_of_ten(esponente - half);
}

TaccheAsse tacche_asse(double minimo, double massimo)
{
    if (!std::isfinite(minimo) || !std::isfinite(massimo)) {
        minimo = 0.0;
        massimo = 1.0;
    }
    if (minimo > massimo)
        std::swap(minimo, massimo);

    int exponent = 0;
    const double magnitude = std::max(std::fabs(minimo), std::fabs(massimo));
    if (magnitude > 0.0) {
        const int order = static_cast<int>(std::floor(std::log10(magnitude)));
        if (order > plain_up_to_exponent || order < plain_from_exponent)
            exponent = order;
    }
    TaccheAsse tacche = ticks_in_units(minimo, massimo, exponent);
    // Values just below 10^6 may round up to a tick of 10^6 or more.
    const double top_tick
        = std::max(std::fabs(tacche.valori.front()), std::fabs(tacche.valori.back()));
    if (exponent == 0 && top_tick >= power_of_ten(plain_up_to_exponent + 1))
        tacche = ticks_in_units(minimo, massimo, plain_up_to_exponent + 1);
    return tacche;
}

} // namespace modello
