// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartcolours.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>

#include <memory>

class QPainter;
class QSizeF;
class QTextDocument;

// Where a readout box of `size` goes beside the point `anchor`, `gap` away
// from it: to its upper right, to its left near the right edge of `area` and
// below it near the top, and always inside `area` (from its top left corner,
// where `area` is too small for it).
QRectF readout_box(const QPointF &anchor, const QSizeF &size, const QRectF &area, qreal gap);

// The readout on a figure: a dot in the line's colour on one point of the line
// and, beside it, a box with a text, in the colours of the legend. It is
// painted over the figure; hidden, it leaves every pixel of it as it was.
class ChartReadout
{
public:
    ChartReadout();
    ~ChartReadout();
    ChartReadout(const ChartReadout &) = delete;
    ChartReadout &operator=(const ChartReadout &) = delete;

    // Marks `point` (figure coordinates) and shows the rich text `text` beside
    // it, both within `area`: a point outside it gets no dot, and the box stays
    // at the nearest place inside.
    void show(const QPointF &point, const QString &text, const QColor &colour, const QRectF &area,
              const QFont &font, const ChartColours &colours);
    void hide() { shown = false; }
    bool is_shown() const { return shown; }
    // Where the dot and the box are, in figure coordinates, and the box's text.
    QPointF dot_centre() const { return centre; }
    bool dot_shown() const { return shown && dot; }
    QRectF box() const { return frame; }
    QString plain_text() const;
    // What the readout covers, its dot and its box, in whole pixels.
    QRect covered() const;
    void paint(QPainter &painter) const;

private:
    bool shown = false;
    bool dot = false;
    QPointF centre;
    QRectF frame;
    // A text that fits is laid out as static text; one wider than the plot is
    // wrapped anywhere by a document, which static text cannot do.
    QStaticText line;
    bool wrapped = false;
    std::unique_ptr<QTextDocument> text;
    QString rich;
    QFont font;
    QColor colour;
    ChartColours colours;
};
