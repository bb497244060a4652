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
