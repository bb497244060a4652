// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>

// One line of a plot, as Axes::plot() got it: its points in the data's units,
// its pen and its legend label in rich text (empty: not in the legend).
struct Curve {
    QList<QPointF> points;
    QPen pen;
    QString label;
};
