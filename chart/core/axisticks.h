// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

// The ticks and labels of one linear axis, the way a plotting library labels
// them: steps of 1, 2, 2.5 or 5 times a power of ten, the one of them that fills
// the axis best with at most six intervals, every label with the same number of
// decimals (the fewest that tell the ticks apart), and for very large or very
// small magnitudes one power of ten taken out of all the labels.
struct AxisTicks {
    // A tick labelled "2" stands for 2 · 10^exponent; 0 for ordinary magnitudes.
    int exponent = 0;
    // Tick positions in label units (value / 10^exponent), ascending; the first
    // and the last are the ends of the axis. At least two, at most seven.
    std::vector<double> values;
    // The text of each tick, in the same order.
    std::vector<std::string> labels;
    bool operator==(const AxisTicks &) const = default;
};

// The ticks of an axis that must show every value from `low` to `high`, in
// either order. The same two numbers always give the same ticks. Labels are
// written with std::to_chars, whatever the locale. A range that is flat (or flat
// to within the precision of its labels) is widened by 5 % on each side, or to
// -1 .. 1 around zero; ends that are not finite give the ticks of 0 .. 1.
AxisTicks axis_ticks(double low, double high);

// The power of ten that the labels of an axis reaching `magnitude` leave out:
// none from 10^-4 up to below 10^6, otherwise the magnitude's order; none for
// zero or a magnitude that is no number.
int label_exponent(double magnitude);

// `value` / 10^exponent without overflow or underflow in between, for every
// exponent that axis_ticks() gives: how a value is put in label units.
double in_label_units(double value, int exponent);
// The way back: `value` in label units times 10^exponent, likewise in two steps.
double from_label_units(double value, int exponent);
