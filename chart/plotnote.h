// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QRectF>
#include <QStaticText>
#include <QString>

#include <optional>

class QPainter;
struct ChartColours;

// A short plain text inside a plot, framed like the legend and beside it, never
// over it: to its left or right at its height, else below or above it, else in
// a corner of the plot that the legend leaves free; in the upper left corner
// without a legend. Wrapped where it is wider than the plot, left out where it
// does not fit.
class PlotNote
{
public:
    void set_font(const QFont &font);
    void set_text(const QString &text);
    QString text() const { return note; }
    // Places the note in `area` beside the legend's box, if there is one.
    void place(const QRectF &area, const std::optional<QRectF> &legend);
    std::optional<QRectF> box() const { return placed; }
    void paint(QPainter &painter, const ChartColours &colours) const;

private:
    QFont font;
    QString note;
    QStaticText laid_out;
    // The width that the note was wrapped to, 0 where it was not; -1 before a layout.
    qreal wrapped_to = -1;
    std::optional<QRectF> placed;
};
