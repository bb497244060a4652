// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/framedbox.h"

#include "chart/chartcolours.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

// Fills and outlines a box, leaving the painter's pen and antialiasing changed.
void draw_framed_box(QPainter &painter, const QRectF &box, const ChartColours &colours)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colours.legend_frame, 1));
    painter.setBrush(colours.legend_background);
    // A box from 10 to 50 is stroked at 10.5 and 49.5, inside its edges.
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setBrush(Qt::NoBrush);
}
