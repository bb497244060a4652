// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/legendplacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

std::optional<std::pair<QPointF, QPointF>> segment_inside(const QRectF &box, const QPointF &a,
                                                          const QPointF &b)
{
    // The segment is a + t (b - a), cut to the t inside each edge.
    const QPointF d = b - a;
    qreal enter = 0;
    qreal leave = 1;
    // Keeps the t with p t <= q.
    const auto keep = [&](qreal p, qreal q) {
        if (p == 0)
            return q >= 0;
        const qreal t = q / p;
        if (p < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        return enter <= leave;
    };
    if (keep(-d.x(), a.x() - box.left()) && keep(d.x(), box.right() - a.x())
        && keep(-d.y(), a.y() - box.top()) && keep(d.y(), box.bottom() - a.y()))
        return std::pair(a + enter * d, a + leave * d);
    return std::nullopt;
}

namespace {

// The length of the segment from `a` to `b` that lies inside `box`.
qreal length_inside(const QRectF &box, const QPointF &a, const QPointF &b)
{
    const auto part = segment_inside(box, a, b);
    if (!part)
        return 0;
    const QPointF d = part->second - part->first;
    // Pixel coordinates cannot overflow a square: no need for hypot's care.
    return std::sqrt(d.x() * d.x() + d.y() * d.y());
}

// A polyline cut into runs of segments, each with the box around its points:
// a candidate box meets few of the runs, and the segments of the others need
// no test at all.
class Runs
{
public:
    static constexpr qsizetype length = 16;

    explicit Runs(const QList<QPointF> &points)
        : points(points)
    {
        for (qsizetype from = 0; from + 1 < points.size(); from += length) {
            const qsizetype to = std::min(from + length, points.size() - 1);
            qreal left = points[from].x();
            qreal right = left;
            qreal top = points[from].y();
            qreal bottom = top;
            for (qsizetype k = from + 1; k <= to; ++k) {
                left = std::min(left, points[k].x());
                right = std::max(right, points[k].x());
                top = std::min(top, points[k].y());
                bottom = std::max(bottom, points[k].y());
            }
            bounds.push_back(QRectF(QPointF(left, top), QPointF(right, bottom)));
        }
    }

    // The length of the polyline inside `box`; it stops adding, short of the
    // whole length, where `before` and the length so far reach `enough`.
    qreal covered_length(const QRectF &box, qreal before, qreal enough) const
    {
        qreal covered = 0;
        for (std::size_t run = 0; run < bounds.size() && before + covered < enough; ++run) {
            const QRectF &around = bounds[run];
            if (around.right() < box.left() || around.left() > box.right()
                || around.bottom() < box.top() || around.top() > box.bottom())
                continue;
            const auto from = static_cast<qsizetype>(run) * length;
            const qsizetype to = std::min(from + length, points.size() - 1);
            for (qsizetype k = from + 1; k <= to; ++k) {
                const QPointF &a = points[k - 1];
                const QPointF &b = points[k];
                // Most segments lie wholly beside the box: no clipping for them.
                if ((a.x() < box.left() && b.x() < box.left())
                    || (a.x() > box.right() && b.x() > box.right())
                    || (a.y() < box.top() && b.y() < box.top())
                    || (a.y() > box.bottom() && b.y() > box.bottom()))
                    continue;
                covered += length_inside(box, a, b);
            }
        }
        return covered;
    }

private:
    const QList<QPointF> &points;
    std::vector<QRectF> bounds;
};

} // namespace

std::optional<QRectF> best_legend_rect(const QRectF &area, const QSizeF &size,
                                       const QList<QPointF> &points, qreal pad)
{
    return best_legend_rect_among(area, size, QList<QList<QPointF>>{points}, pad);
}

std::optional<QRectF> best_legend_rect_among(const QRectF &area, const QSizeF &size,
                                             const QList<QList<QPointF>> &lines, qreal pad)
{
    if (size.width() + 2 * pad > area.width() || size.height() + 2 * pad > area.height())
        return std::nullopt;

    const qreal left = area.left() + pad;
    const qreal right = area.right() - pad - size.width();
    const qreal top = area.top() + pad;
    const qreal bottom = area.bottom() - pad - size.height();
    const qreal middle_x = area.center().x() - size.width() / 2;
    const qreal middle_y = area.center().y() - size.height() / 2;

    const std::array<QPointF, 9> corners{
        QPointF(right, top),       QPointF(left, top),       QPointF(left, bottom),
        QPointF(right, bottom),    QPointF(right, middle_y), QPointF(left, middle_y),
        QPointF(middle_x, bottom), QPointF(middle_x, top),   QPointF(middle_x, middle_y),
    };

    std::vector<Runs> runs;
    runs.reserve(static_cast<std::size_t>(lines.size()));
    for (const QList<QPointF> &points : lines)
        runs.emplace_back(points);
    QRectF best;
    qreal least = std::numeric_limits<qreal>::infinity();
    for (const QPointF &corner : corners) {
        const QRectF candidate(corner, size);
        // A candidate that covers as much as the best so far cannot win: its
        // sum stops there. Those that can are summed line by line in full.
        qreal covered = 0;
        for (std::size_t line = 0; line < runs.size() && covered < least; ++line)
            covered += runs[line].covered_length(candidate, covered, least);
        if (covered < least) {
            least = covered;
            best = candidate;
        }
    }
    return best;
}
