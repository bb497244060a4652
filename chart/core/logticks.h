// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/core/axisticks.h"

// A logarithmic axis: its coordinates are decades, the base-ten logarithms of
// the values, and the ticks are placed and labelled the way a plotting library
// does it on such an axis.

// The decades a logarithmic axis shows a value at: from 10^-300 to 10^300, so
// that every tick of log_axis_ticks() is a double. A value outside them, zero
// and below included, has no place on the axis.
inline constexpr double least_decade = -300;
inline constexpr double most_decade = 300;

// log10(value) for a value from 10^least_decade to 10^most_decade, NaN for any
// other (not finite, not above zero, or beyond those decades).
double log_axis_decade(double value);

// The ticks of a logarithmic axis that must show every value from `low` to
// `high`, in either order. Their values are decades (the exponent is always 0),
// ascending, at least two and at most seven; the first and the last take in
// both ends and, whenever the range allows it, at least two lie between them,
// so that an axis shown over exactly that range still has two labels:
// - whole powers of ten every 1, 2, 5, 10, 20, 50 or 100 decades, the fewest
//   that cut the axis into at most six intervals ("10⁻³", "10⁰", "10²"), where
//   the range holds two whole powers of ten at the least;
// - otherwise 1, 2 and 5 times each power of ten ("10⁻⁴", "2×10⁻⁴", "5×10⁻⁴"),
//   where the range holds two of them;
// - otherwise, over less than a factor of 2.5, the ticks of axis_ticks() on the
//   values themselves, each label with the power of ten those leave out
//   ("1.05×10⁻⁴").
// An end beyond the decades of log_axis_decade() is taken at the nearest of them;
// an end that is not a finite number above zero is left out, and without either
// end the ticks are those of 1 .. 10.
AxisTicks log_axis_ticks(double low, double high);

// The power of ten a number of a logarithmic axis is written in, as the labels
// of a linear axis would leave it out: its own order of magnitude from 10^6 up
// and below 10^-4, 0 in between and for a number that is not finite or is zero.
int log_axis_power(double value);
