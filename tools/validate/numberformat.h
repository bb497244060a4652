// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <string>

// Texts of numbers for the validation report, written with std::to_chars
// whatever the locale. Not-a-number is "nan", infinities "inf" and "-inf".

// Fixed point with the given number of decimals: fixed_text(92.219276, 3) is "92.219".
std::string fixed_text(double value, int decimals);

// The given number of significant digits, in exponent form only when very
// large or small, without trailing zeros: significant_text(2.000960, 4) is "2.001".
std::string significant_text(double value, int digits);

// A count or an index in decimal digits.
std::string integer_text(std::size_t value);

// Exponent form with the given number of significant digits: "-3.4e-08".
std::string scientific_text(double value, int digits);
