// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/displayunits.h"

#include "model/correnteeulero.h"

using modello::CurrentTrace;

QList<QPointF> chart_points(const CurrentTrace &trace)
{
    return chart_points(trace.t, trace.i);
}

QList<QPointF> chart_points(const std::vector<double> &t, const std::vector<double> &i)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(t.size()));
    // The shorter vector sets the number of points: three times beside two currents give two
    // points. A sample at 0.02 s and 5000 A becomes (20, 5).
    for (std::size_t k = 0; k < t.size() && k < i.size(); ++k)
        points.append(QPointF(milliseconds(t[k]), kiloamperes(i[k])));
    return points;
}
