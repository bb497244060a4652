// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/drawnlines.h"

#include "chart/axesview.h"
#include "chart/curve.h"
#include "chart/legendplacement.h"

#include <algorithm>
#include <cmath>

QList<QPointF> drawn_points(const Curve &curve, const AxesView &view, const QRectF &area)
{
    // On the axes' coordinates each axis is linear: one scale and one offset each.
    const AxisScale &x_scale = view.x();
    const AxisScale &y_scale = view.y();
    const double sx = area.width() / (x_scale.high - x_scale.low);
    const double sy = area.height() / (y_scale.high - y_scale.low);
    const bool plain = x_scale.ticks.exponent == 0 && y_scale.ticks.exponent == 0
        && !x_scale.logarithmic() && !y_scale.logarithmic();
    const double left = area.left();
    const double bottom = area.bottom();
    // Written through a pointer into room made once: an append per point costs
    // as much as the mapping itself.
    QList<QPointF> on_screen(curve.points.size());
    QPointF *out = on_screen.data();
    qsizetype count = 0;
    for (const QPointF &point : curve.points) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            continue;
        const double x = plain ? point.x() : x_scale.coordinate(point.x());
        const double y = plain ? point.y() : y_scale.coordinate(point.y());
        // A value not above zero has no place on a logarithmic axis.
        if (!plain && (std::isnan(x) || std::isnan(y)))
            continue;
        out[count++] = QPointF(left + (x - x_scale.low) * sx, bottom - (y - y_scale.low) * sy);
    }
    on_screen.resize(count);
    return on_screen;
}

void thin(QList<QPointF> &points, qreal tolerance)
{
    const qsizetype count = points.size();
    if (count < 3)
        return;
    QPointF *p = points.data();
    // The points kept so far are p[0] .. p[kept - 1]; the last of them is the
    // anchor. Each point left out narrows the slopes that a segment from the
    // anchor may take.
    qsizetype kept = 1;
    QPointF anchor = p[0];
    QPointF before = p[0];
    qreal lowest = -INFINITY;
    qreal highest = INFINITY;
    const auto narrow = [&](const QPointF &to) {
        const qreal dx = to.x() - anchor.x();
        const qreal dy = to.y() - anchor.y();
        lowest = std::max(lowest, (dy - tolerance) / dx);
        highest = std::min(highest, (dy + tolerance) / dx);
    };
    const auto keep = [&](const QPointF &point) {
        p[kept++] = point;
        anchor = point;
        lowest = -INFINITY;
        highest = INFINITY;
    };
    for (qsizetype k = 1; k < count; ++k) {
        const QPointF point = p[k];
        const qreal dx = point.x() - anchor.x();
        if (dx > 0) {
            const qreal slope = (point.y() - anchor.y()) / dx;
            if (slope >= lowest && slope <= highest) {
                narrow(point);
                before = point;
                continue;
            }
        }
        // The segment cannot reach this point: the one before it is kept.
        if (before == anchor) {
            keep(point);
        } else {
            keep(before);
            if (point.x() > anchor.x())
                narrow(point);
            else
                keep(point);
        }
        before = point;
    }
    if (!(anchor == p[count - 1]) || kept == 1)
        p[kept++] = p[count - 1];
    points.resize(kept);
}

QPainterPath clipped_path(const QList<QPointF> &points, const QRectF &box)
{
    QPainterPath path;
    bool open = false;
    for (qsizetype k = 1; k < points.size(); ++k) {
        const auto part = segment_inside(box, points[k - 1], points[k]);
        if (!part) {
            open = false;
            continue;
        }
        if (!open || path.currentPosition() != part->first)
            path.moveTo(part->first);
        path.lineTo(part->second);
        open = part->second == points[k];
    }
    return path;
}
