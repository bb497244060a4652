// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>

#include <cmath>

// A sine over 0 to 100 ms at the model's step, in display units: shaped like a
// fault current, without running the model.
inline QList<QPointF> sine(int samples, qreal amplitude)
{
    QList<QPointF> points;
    for (int k = 0; k < samples; ++k)
        points.append(QPointF(k * 0.05, amplitude * std::sin(k * 0.05 * 0.314)));
    return points;
}

// Points 0.05 apart from 0, as the model's samples lie in ms, with the y given.
inline QList<QPointF> samples_of(const QList<double> &ys)
{
    QList<QPointF> points;
    for (qsizetype k = 0; k < ys.size(); ++k)
        points.append(QPointF(k * 0.05, ys[k]));
    return points;
}

// Rises from the lower left to the upper right, over 0 to 100 ms, and stays
// there: only a legend below the flat upper part covers none of it.
inline QList<QPointF> rise_then_plateau()
{
    QList<QPointF> points;
    for (int k = 0; k <= 1000; ++k) {
        const qreal x = k * 0.1;
        points.append(QPointF(x, x < 30 ? x * 3 : 90 + std::sin(x)));
    }
    return points;
}
