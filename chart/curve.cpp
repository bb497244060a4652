// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/curve.h"

#include <algorithm>
#include <cmath>

double Curve::value_at(double x) const
{
    if (function)
        return x >= function->from && x <= function->to ? function->at(x) : NAN;
    // The first point at or after x, and the one before it.
    const auto after
        = std::lower_bound(points.begin(), points.end(), x,
                           [](const QPointF &point, double at) { return point.x() < at; });
    if (after == points.end())
        return NAN;
    if (after->x() == x)
        return after->y();
    if (after == points.begin())
        return NAN;
    const QPointF &before = *(after - 1);
    const double share = (x - before.x()) / (after->x() - before.x());
    return before.y() + (after->y() - before.y()) * share;
}
