// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class AxesView;
class QPainter;
struct ChartColours;

// A horizontal line across the whole plot at `y` (data units), in its pen, with
// a short plain label at its right end.
struct ReferenceLine {
    double y = 0;
    QPen pen;
    QString label;
};

// A point of the data marked with a ring in its pen and a short plain label beside it.
struct PointMark {
    QPointF point;
    QPen pen;
    QString label;
};

// The reference lines and marked points of a plot, and where their labels go:
// a line's at its right end, above it (below where the plot's top is too
// close), moved to its left end where the legend or the note is there; a
// point's above and to the right of its ring, turned to the other side where
// the plot's edge, the legend, the note or a line's label is in the way. A
// label lies on a box of the plot's background, so that it reads over the
// lines; a line or a point outside the view shows nothing.
class PlotMarks
{
public:
    void set_font(const QFont &font) { text_font = font; }
    void set_marks(const std::vector<ReferenceLine> &lines, const std::vector<PointMark> &points);
    bool empty() const { return lines.empty() && points.empty(); }
    // The y of every line and point, which the fitted view takes in.
    std::vector<double> heights() const;

    // Where the lines and rings lie in `area` for `view`.
    void place(const QRectF &area, const AxesView &view);
    // The lines placed, each as two points across the area, for the legend's place.
    QList<QList<QPointF>> drawn_lines() const;
    // Places the labels of the marks placed, clear of the `avoid` boxes.
    void place_labels(const std::vector<QRectF> &avoid);
    // The label boxes of the lines and of the points, in the order given; an
    // empty box for one that is not shown.
    const std::vector<QRectF> &line_label_boxes() const { return line_boxes; }
    const std::vector<QRectF> &point_label_boxes() const { return point_boxes; }
    // Every label, lines first.
    QStringList labels() const;

    void paint(QPainter &painter, const ChartColours &colours) const;

private:
    QFont text_font;
    std::vector<ReferenceLine> lines;
    std::vector<PointMark> points;
    QRectF area;
    // The pixel row of each line and the centre of each ring; none outside the area.
    std::vector<std::optional<qreal>> rows;
    std::vector<std::optional<QPointF>> centres;
    std::vector<QRectF> line_boxes;
    std::vector<QRectF> point_boxes;
};
