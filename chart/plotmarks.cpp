// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/plotmarks.h"

#include "chart/axesview.h"
#include "chart/chartcolours.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Space between a label and its line or ring, around its text, and from the plot's edge.
constexpr qreal gap = 2;
constexpr qreal inner = 2;
constexpr qreal edge = 4;
// Shared by place_labels() and paint(), so a label keeps its distance from the ring as it is
// drawn.
constexpr qreal ring_radius = 4;

// QRectF::intersects is false for boxes that only touch and for an empty box, so labels may lie
// edge to edge and an empty entry in `others` blocks nothing.
bool clear_of(const QRectF &box, const std::vector<QRectF> &others)
{
    return std::none_of(others.begin(), others.end(),
                        [&](const QRectF &other) { return other.intersects(box); });
}

// The first of `candidates` inside `area` and clear of `avoid`, else the first
// inside `area`, else none (an empty box).
QRectF first_free(const std::vector<QRectF> &candidates, const QRectF &area,
                  const std::vector<QRectF> &avoid)
{
    for (const QRectF &box : candidates)
        if (area.contains(box) && clear_of(box, avoid))
            return box;
    // With every place inside `area` taken, an overlapping label is still preferred to a missing
    // one.
    for (const QRectF &box : candidates)
        if (area.contains(box))
            return box;
    return {};
}

} // namespace

void PlotMarks::set_marks(const std::vector<ReferenceLine> &new_lines,
                          const std::vector<PointMark> &new_points)
{
    // Rows, centres and label boxes still belong to the old marks after this; place() and then
    // place_labels() must run to bring them in step.
    lines = new_lines;
    points = new_points;
}

std::vector<double> PlotMarks::heights() const
{
    // Reads the marks alone, placed or not, so it can be called before place().
    std::vector<double> ys;
    for (const ReferenceLine &line : lines)
        ys.push_back(line.y);
    for (const PointMark &mark : points)
        ys.push_back(mark.point.y());
    return ys;
}

void PlotMarks::place(const QRectF &plot, const AxesView &view)
{
    area = plot;
    rows.clear();
    centres.clear();
    for (const ReferenceLine &line : lines) {
        // Only the y of the result is used, so the x of 0 has no effect on the row.
        const qreal y = view.to_position(QPointF(0, line.y), area).y();
        // On a pixel's middle, so that a thin line is sharp.
        if (std::isfinite(y) && y >= area.top() && y <= area.bottom())
            rows.emplace_back(std::floor(y) + 0.5);
        else
            rows.emplace_back();
    }
    // A hidden mark still gets an entry, so that index k means the same mark in `points` and
    // `centres`, as in `lines` and `rows`.
    for (const PointMark &mark : points) {
        const QPointF centre = view.to_position(mark.point, area);
        if (std::isfinite(centre.x()) && std::isfinite(centre.y()) && area.contains(centre))
            centres.emplace_back(centre);
        else
            centres.emplace_back();
    }
}

void PlotMarks::place_labels(const std::vector<QRectF> &avoid)
{
    line_boxes.clear();
    point_boxes.clear();
    const QFontMetricsF metrics(text_font);
    // Rounded up before the margins are added: a text 31.2 wide gives a box of 32 + 2 * 2 = 36.
    const auto label_size = [&](const QString &label) {
        return QSizeF(std::ceil(metrics.horizontalAdvance(label)) + 2 * inner,
                      std::ceil(metrics.height()) + 2 * inner);
    };
    // Grows with each label placed, so earlier labels have first choice: lines before points, and
    // each in the order given.
    std::vector<QRectF> taken = avoid;
    // Adds exactly one box per call, empty for a blank label or where no corner fits, which keeps
    // the boxes parallel to the marks. The corners are the top left ones of the boxes, in order of
    // preference.
    const auto take = [&](std::vector<QRectF> &boxes, const QString &label,
                          const std::vector<QPointF> &corners, const QSizeF &size) {
        QRectF box;
        if (!label.isEmpty()) {
            std::vector<QRectF> candidates;
            for (const QPointF &corner : corners)
                candidates.emplace_back(corner, size);
            box = first_free(candidates, area, taken);
        }
        boxes.push_back(box);
        if (!box.isEmpty())
            taken.push_back(box);
    };
    // Indexes `rows` without a bounds check, so place() must have run since the last set_marks();
    // the same holds for `centres` below.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const QSizeF size = label_size(lines[k].label);
        if (!rows[k]) {
            line_boxes.emplace_back();
            continue;
        }
        const qreal right = area.right() - edge - size.width();
        const qreal left = area.left() + edge;
        // For a row at 100.5 and a label 18 high, the box starts at 80.5 above the line or at
        // 102.5 below it.
        const qreal above = *rows[k] - gap - size.height();
        const qreal below = *rows[k] + gap;
        take(line_boxes, lines[k].label,
             {{right, above}, {right, below}, {left, above}, {left, below}}, size);
    }
    for (std::size_t k = 0; k < points.size(); ++k) {
        const QSizeF size = label_size(points[k].label);
        if (!centres[k]) {
            point_boxes.emplace_back();
            continue;
        }
        // With an offset of 4 + 2 = 6, a ring centred at (50, 50) and a label of 30 by 18 give
        // right 56, left 14, above 26 and below 56.
        const qreal off = ring_radius + gap;
        const qreal right = centres[k]->x() + off;
        const qreal left = centres[k]->x() - off - size.width();
        const qreal above = centres[k]->y() - off - size.height();
        const qreal below = centres[k]->y() + off;
        take(point_boxes, points[k].label,
             {{right, above}, {left, above}, {right, below}, {left, below}}, size);
    }
}

QList<QList<QPointF>> PlotMarks::drawn_lines() const
{
    QList<QList<QPointF>> drawn;
    for (const std::optional<qreal> &row : rows)
        if (row)
            drawn.append({QPointF(area.left(), *row), QPointF(area.right(), *row)});
    return drawn;
}

QStringList PlotMarks::labels() const
{
    QStringList all;
    for (const ReferenceLine &line : lines)
        all.append(line.label);
    for (const PointMark &mark : points)
        all.append(mark.label);
    // A null QString equals any empty one, so all blank labels go and positions here need not
    // match those of the marks.
    all.removeAll(QString());
    return all;
}

void PlotMarks::paint(QPainter &painter, const ChartColours &colours) const
{
    if (empty())
        return;
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    // Bounded by both lists, since set_marks() may have changed one before place() has refilled
    // the other.
    for (std::size_t k = 0; k < lines.size() && k < rows.size(); ++k)
        if (rows[k]) {
            painter.setPen(lines[k].pen);
            painter.drawLine(QPointF(area.left(), *rows[k]), QPointF(area.right(), *rows[k]));
        }
    for (std::size_t k = 0; k < points.size() && k < centres.size(); ++k)
        if (centres[k]) {
            painter.setPen(points[k].pen);
            painter.drawEllipse(*centres[k], ring_radius, ring_radius);
        }
    // Labels come after all lines and rings, so that no mark is drawn across a label's background.
    painter.setFont(text_font);
    const auto paint_label = [&](const QRectF &box, const QString &label) {
        if (box.isEmpty())
            return;
        painter.fillRect(box, colours.background);
        painter.setPen(colours.text);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label);
    };
    for (std::size_t k = 0; k < lines.size() && k < line_boxes.size(); ++k)
        paint_label(line_boxes[k], lines[k].label);
    for (std::size_t k = 0; k < points.size() && k < point_boxes.size(); ++k)
        paint_label(point_boxes[k], points[k].label);
    painter.restore();
}
