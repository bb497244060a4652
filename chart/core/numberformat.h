// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

// How the chart writes its numbers: with std::to_chars, a decimal point
// whatever the locale, never grouped.

// The shortest text that reads back as the same double ("20000", "0.1",
// "1e+300"); "inf" and "-inf" for the infinities and "nan", never with a sign,
// for every NaN.
std::string shortest_text(double value);

// Fixed-point text with `decimals` decimals (0 to 17), correctly rounded (ties
// to even on the exact binary value); NaN and the infinities as shortest_text()
// writes them.
std::string fixed_point_text(double value, int decimals);

// `value` with the fewest decimals, `least` at the least, that tell it from
// each of `others` written the same way: a readout steps from sample to
// sample and never reads the same twice. 17 decimals where none fewer do.
std::string distinct_text(double value, const std::vector<double> &others, int least = 2);
