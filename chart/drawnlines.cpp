// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/drawnlines.h"

#include "chart/axesview.h"
#include "chart/curve.h"
#include "chart/legendplacement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The column of an x within ten thousand plot sizes of the plot: std::floor
// is a library call on plain x86-64, and this runs for every point.
inline double column_of(double x)
{
    const auto whole = static_cast<double>(static_cast<long long>(x));
    return whole > x ? whole - 1 : whole;
}

// How far off the plot a point is brought in, in plot sizes.
constexpr double farthest = 1e4;

// On the axes' coordinates each axis is linear: one scale and one offset each.
class Mapping
{
public:
    Mapping(const AxesView &view, const QRectF &area)
        : x_scale(view.x())
        , y_scale(view.y())
        , sx(area.width() / (x_scale.high - x_scale.low))
        , sy(area.height() / (y_scale.high - y_scale.low))
        , plain(x_scale.ticks.exponent == 0 && y_scale.ticks.exponent == 0
                && !x_scale.logarithmic() && !y_scale.logarithmic())
        , left(area.left())
        , bottom(area.bottom())
        , x_band(farthest * std::max<qreal>(area.width(), 1))
        , y_band(farthest * std::max<qreal>(area.height(), 1))
        , x_from(area.left() - x_band)
        , x_to(area.right() + x_band)
        , y_from(area.top() - y_band)
        , y_to(area.bottom() + y_band)
    { }

    // False for a point that is not drawn: not finite, or not above zero on a
    // logarithmic axis.
    bool map(const QPointF &point, QPointF &to) const
    {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            return false;
        const double x = plain ? point.x() : x_scale.coordinate(point.x());
        const double y = plain ? point.y() : y_scale.coordinate(point.y());
        if (std::isnan(x) || std::isnan(y))
            return false;
        // An overflow to infinity clamps like any other far point.
        to = QPointF(std::clamp(left + (x - x_scale.low) * sx, x_from, x_to),
                     std::clamp(bottom - (y - y_scale.low) * sy, y_from, y_to));
        return true;
    }

private:
    const AxisScale &x_scale;
    const AxisScale &y_scale;
    const double sx;
    const double sy;
    const bool plain;
    const double left;
    const double bottom;
    const double x_band;
    const double y_band;
    const double x_from;
    const double x_to;
    const double y_from;
    const double y_to;
};

} // namespace

QList<QPointF> drawn_points(const Curve &curve, const AxesView &view, const QRectF &area)
{
    const Mapping mapping(view, area);
    // Written through a pointer into room made once: an append per point costs
    // as much as the mapping itself.
    QList<QPointF> on_screen(curve.points.size());
    QPointF *out = on_screen.data();
    qsizetype count = 0;
    for (const QPointF &point : curve.points)
        count += mapping.map(point, out[count]);
    on_screen.resize(count);
    return on_screen;
}

QList<QPointF> column_reduced_points(const Curve &curve, const AxesView &view, const QRectF &area)
{
    const Mapping mapping(view, area);
    // At most four points for each run, and no more runs than points.
    QList<QPointF> reduced(curve.points.size());
    QPointF *out = reduced.data();
    qsizetype count = 0;
    // The run of points in one column so far: its first, lowest, highest
    // (smallest and largest y in pixels, wherever they come) and last point,
    // with their indices.
    QPointF first;
    QPointF lowest;
    QPointF highest;
    QPointF last;
    qsizetype lowest_at = 0;
    qsizetype highest_at = 0;
    qsizetype first_at = -1;
    qsizetype last_at = -1;
    double column = 0;
    const auto close_run = [&] {
        out[count++] = first;
        // The two extremes in their order, where they are not the ends.
        const bool lowest_first = lowest_at < highest_at;
        for (const auto &[at, point] :
             {lowest_first ? std::pair(lowest_at, lowest) : std::pair(highest_at, highest),
              lowest_first ? std::pair(highest_at, highest) : std::pair(lowest_at, lowest)})
            if (at != first_at && at != last_at)
                out[count++] = point;
        if (last_at != first_at)
            out[count++] = last;
    };
    const QPointF *points = curve.points.constData();
    const qsizetype size = curve.points.size();
    for (qsizetype index = 0; index < size; ++index) {
        QPointF at;
        if (!mapping.map(points[index], at))
            continue;
        const double here = column_of(at.x());
        if (first_at >= 0 && here == column) {
            if (at.y() < lowest.y()) {
                lowest = at;
                lowest_at = index;
            } else if (at.y() > highest.y()) {
                highest = at;
                highest_at = index;
            }
            last = at;
            last_at = index;
            continue;
        }
        if (first_at >= 0)
            close_run();
        first = lowest = highest = last = at;
        first_at = lowest_at = highest_at = last_at = index;
        column = here;
    }
    if (first_at >= 0)
        close_run();
    reduced.resize(count);
    return reduced;
}

QList<QPointF> sampled_function(const CurveFunction &function, const AxesView &view,
                                const QRectF &area)
{
    // Evenly in the x axis's coordinates, which a logarithmic axis takes in decades.
    const AxisScale &axis = view.x();
    const double shown_from = axis.low;
    const double shown_to = axis.high;
    const double span_from = axis.coordinate(function.from);
    const double span_to = axis.coordinate(function.to);
    const double from = std::isnan(span_from) ? shown_from : std::max(span_from, shown_from);
    const double to = std::isnan(span_to) ? shown_to : std::min(span_to, shown_to);
    if (!(to >= from) || !(shown_to > shown_from) || !function.at || std::isnan(span_to))
        return {};
    // Two samples to a pixel column of the part shown, and both ends.
    const double columns = area.width() * (to - from) / (shown_to - shown_from);
    const auto intervals = static_cast<qsizetype>(std::clamp(std::ceil(2 * columns), 1.0, 1e6));
    QList<QPointF> points(intervals + 1);
    for (qsizetype k = 0; k <= intervals; ++k) {
        const double at = k == intervals
            ? to
            : from + (to - from) * static_cast<double>(k) / static_cast<double>(intervals);
        // The span's own ends as the function was given them.
        const double x = at == span_from ? function.from
            : at == span_to              ? function.to
                                         : axis.value_of(at);
        points[k] = QPointF(x, function.at(x));
    }
    return points;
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
