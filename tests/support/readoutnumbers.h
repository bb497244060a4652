// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/core/axisticks.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <vector>

// A number of the readout as a separate writer works it out, with
// QString::number: sample k of `values` in units of 10^power, with the fewest
// decimals from two on that tell it from the finite samples on either side,
// where they differ; the power after it as the readout's box shows it (a
// superscript, read as plain digits) or as the plain text writes it. Never a
// row of zeros before a power of ten.
enum class Power { superscript, caret };
inline QString readout_number_of(const std::vector<double> &values, std::size_t k, int power,
                                 Power written)
{
    std::vector<double> others;
    for (const int direction : {-1, 1}) {
        for (auto n = static_cast<long long>(k) + direction;
             n >= 0 && n < static_cast<long long>(values.size()); n += direction)
            if (std::isfinite(values[static_cast<std::size_t>(n)])) {
                if (values[static_cast<std::size_t>(n)] != values[k])
                    others.push_back(values[static_cast<std::size_t>(n)]);
                break;
            }
    }
    const auto in_power = [&](int p) {
        QString text;
        for (int decimals = 2; decimals <= 17; ++decimals) {
            text = QString::number(in_label_units(values[k], p), 'f', decimals);
            if (std::none_of(others.begin(), others.end(), [&](double other) {
                    return QString::number(in_label_units(other, p), 'f', decimals) == text;
                }))
                break;
        }
        return text;
    };
    QString text = in_power(power);
    // A value that reads as nothing but zeros in the axis's units, or with
    // more than nine digits before its point, in a power of ten of its own:
    // its order, outside 10^-4 .. 10^6.
    const bool zeros = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if ((zeros && power != 0) || std::fabs(in_label_units(values[k], power)) >= 1e9) {
        const int order
            = values[k] == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(values[k]))));
        power = order > 5 || order < -4 ? order : 0;
        text = in_power(power);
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
