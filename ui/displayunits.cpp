// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/displayunits.h"

#include "model/correnteeulero.h"

using modello::CurrentTrace;

QList<QPointF> chart_points(const CurrentTrace &trace)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(trace.t.size()));
    for (std::size_t k = 0; k < trace.t.size() && k < trace.i.size(); ++k)
        points.append(QPointF(milliseconds(trace.t[k]), kiloamperes(trace.i[k])));
    return points;
}
