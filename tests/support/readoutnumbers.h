// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/core/axisticks.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

// A number of the readout as a separate writer works it out, with
// QString::number: sample k of `values` in units of 10^power, with the fewest
// decimals from two on that tell it from the finite samples on either side,
// where they differ; the power after it as the readout's box shows it (a
// superscript, read as plain digits) or as the plain text writes it.
enum class Power { superscript, caret };
inline QString readout_number_of(const std::vector<double> &values, std::size_t k, int power,
                                 Power written)
{
    const auto in_units = [power](double v) { return in_label_units(v, power); };
    std::vector<double> others;
    for (const int direction : {-1, 1}) {
        for (auto n = static_cast<long long>(k) + direction;
             n >= 0 && n < static_cast<long long>(values.size()); n += direction)
            if (std::isfinite(values[static_cast<std::size_t>(n)])) {
                if (values[static_cast<std::size_t>(n)] != values[k])
                    others.push_back(in_units(values[static_cast<std::size_t>(n)]));
                break;
            }
    }
    QString text;
    for (int decimals = 2; decimals <= 17; ++decimals) {
        text = QString::number(in_units(values[k]), 'f', decimals);
        if (std::none_of(others.begin(), others.end(), [&](double other) {
                return QString::number(other, 'f', decimals) == text;
            }))
            break;
    }
    if (power != 0)
        text += (written == Power::caret ? QStringLiteral("\u00D710^") : QStringLiteral("\u00D710"))
            + QString::number(power);
    return text;
}

// The sample whose x is nearest to `x` (the earlier one on a tie).
inline std::size_t nearest_sample_of(const std::vector<double> &xs, double x)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < xs.size(); ++k)
        if (std::fabs(xs[k] - x) < std::fabs(xs[best] - x))
            best = k;
    return best;
}
