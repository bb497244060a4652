// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

class QChart;
class QColor;
class QGraphicsEllipseItem;
class QGraphicsRectItem;
class QGraphicsTextItem;
class QPointF;
class QRectF;
class QSizeF;
class QString;

// Where a readout box of `size` goes beside the point `anchor`, `gap` away
// from it: to its upper right, to its left near the right edge of `area` and
// below it near the top, and always inside `area` (from its top left corner,
// where `area` is too small for it).
QRectF readout_box(const QPointF &anchor, const QSizeF &size, const QRectF &area, qreal gap);

// The readout on a chart: a dot in the line's colour on one point of the line
// and, beside it, a box with a text, in the colours and font of the legend.
// Its items belong to the chart and lie above everything else in it; hidden,
// they leave every pixel of the chart as it was.
class ChartReadout
{
public:
    explicit ChartReadout(QChart *chart);
    ChartReadout(const ChartReadout &) = delete;
    ChartReadout &operator=(const ChartReadout &) = delete;

    // Marks `point` (chart coordinates) and shows the rich text `text` beside
    // it, both within the plot area: a point outside it gets no dot, and the
    // box stays at the nearest place inside.
    void show(const QPointF &point, const QString &text, const QColor &colour);
    void hide();
    bool is_shown() const;
    // Where the dot and the box are, in chart coordinates, and the box's text.
    QPointF dot_centre() const;
    bool dot_shown() const;
    QRectF box() const;
    QString plain_text() const;

private:
    QChart *chart;
    QGraphicsEllipseItem *dot;
    QGraphicsRectItem *frame;
    QGraphicsTextItem *text;
};
