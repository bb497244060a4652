// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>

#include <vector>

namespace modello {
struct CurrentTrace;
}

// The window shows times in milliseconds and currents in kiloamperes; the model
// works in seconds and amperes.
constexpr double milliseconds(double seconds)
{
    return seconds * 1000.0;
}
constexpr double kiloamperes(double amperes)
{
    return amperes / 1000.0;
}
// A time typed in milliseconds, as the model takes it.
constexpr double seconds(double ms)
{
    return ms / 1000.0;
}

// The trace in display units: x in milliseconds, y in kiloamperes. Samples
// whose current is not finite (a diverged integration) stay, with their time:
// Axes draws the finite part of the line over the whole window of time.
QList<QPointF> chart_points(const modello::CurrentTrace &trace);
// The same for currents beside their times: a method's errors at its samples.
QList<QPointF> chart_points(const std::vector<double> &t, const std::vector<double> &i);
