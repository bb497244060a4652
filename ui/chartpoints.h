// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>

struct CurrentTrace;

// The trace in display units: x in milliseconds, y in kiloamperes. Samples
// whose current is not finite (a diverged integration) are left out, so that
// the finite part can still be drawn and scaled.
QList<QPointF> chart_points(const CurrentTrace &trace);
