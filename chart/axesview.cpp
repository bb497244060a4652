// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axesview.h"

#include "chart/core/logticks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The closest zoom on each axis: a thousandth of the fitted span. The lines'
// points then lie within a thousand plot sizes of the plot, where the painter
// clips them exactly.
constexpr double closest_zoom = 1e-3;

// The stretch from `low` to `high`, made at least the closest zoom wide
// and moved inside `from` .. `to`; all of that where it would not fit.
std::pair<double, double> within(double low, double high, double from, double to)
{
    if (!(to > from))
        return {from, to};
    const double least = (to - from) * closest_zoom;
    if (high - low < least) {
        const double middle = low / 2 + high / 2;
        low = middle - least / 2;
        high = middle + least / 2;
    }
    if (high - low >= to - from)
        return {from, to};
    if (low < from) {
        high += from - low;
        low = from;
    }
    if (high > to) {
        low -= high - to;
        high = to;
    }
    return {low, high};
}

// `within` on the scale's transform: in decades on a logarithmic axis, where an
// end that has no place is taken at the whole view's.
std::pair<double, double> within_scale(const AxisScale &axis, double low, double high, double from,
                                       double to)
{
    if (!axis.logarithmic())
        return within(low, high, from, to);
    const double whole_low = axis.transform(from);
    const double whole_high = axis.transform(to);
    const double a = axis.transform(low);
    const double b = axis.transform(high);
    const auto [l, h] = within(std::isnan(a) ? whole_low : a, std::isnan(b) ? whole_high : b,
                               whole_low, whole_high);
    // The whole view's own ends where they are reached, not their round trip.
    return {l == whole_low ? from : axis.inverted(l), h == whole_high ? to : axis.inverted(h)};
}

} // namespace

double AxisScale::coordinate(double value) const
{
    return logarithmic() ? log_axis_decade(value) : in_label_units(value, ticks.exponent);
}

double AxisScale::value_of(double position) const
{
    return logarithmic() ? std::pow(10.0, position) : from_label_units(position, ticks.exponent);
}

double AxisScale::transform(double value) const
{
    if (!logarithmic())
        return value;
    return value > 0 ? std::log10(value) : NAN;
}

double AxisScale::inverted(double position) const
{
    return logarithmic() ? std::pow(10.0, position) : position;
}

void AxisScale::show(double from, double to, bool exact)
{
    ticks = logarithmic() ? log_axis_ticks(from, to) : axis_ticks(from, to);
    low = ticks.values.front();
    high = ticks.values.back();
    if (!exact)
        return;
    // A zoomed view shows what was asked, not the stretch out to the next round
    // ticks, with the ticks inside it. Two ticks at least always lie inside,
    // since axis_ticks() steps less than half the span; where rounding noise
    // left fewer, the ticks stay as they are and their ends are the axis's.
    const double in_from = coordinate(from);
    const double in_to = coordinate(to);
    const double noise = (in_to - in_from) * 1e-9;
    AxisTicks inside;
    inside.exponent = ticks.exponent;
    for (std::size_t k = 0; k < ticks.values.size(); ++k)
        if (ticks.values[k] >= in_from - noise && ticks.values[k] <= in_to + noise) {
            inside.values.push_back(ticks.values[k]);
            inside.labels.push_back(ticks.labels[k]);
        }
    if (inside.values.size() < 2 || !(in_to > in_from))
        return;
    ticks = std::move(inside);
    low = in_from;
    high = in_to;
}

double AxisScale::pixel(double value, double origin, double length) const
{
    return origin + (value - low) / (high - low) * length;
}

double AxisScale::value_at(double pixel, double origin, double length) const
{
    return value_of(low + (pixel - origin) / length * (high - low));
}

double AxisScale::low_value() const
{
    return value_of(low);
}

double AxisScale::high_value() const
{
    return value_of(high);
}

AxesView::AxesView()
{
    fit({});
}

void AxesView::set_scales(Scale x, Scale y)
{
    x_scale.kind = x;
    y_scale.kind = y;
}

ViewLimits AxesView::extent_of(const QList<QPointF> &points, std::vector<KeptExtent> &kept) const
{
    const bool x_log = x_scale.logarithmic();
    const bool y_log = y_scale.logarithmic();
    // The same points as last time (a pinned run plotted again) have the same
    // extent on axes of the same scales.
    for (const KeptExtent &line : kept_extents)
        if (line.points.constData() == points.constData() && line.points.size() == points.size()
            && line.x_log == x_log && line.y_log == y_log) {
            kept.push_back(line);
            return line.extent;
        }
    // A value has a place on its axis where it is finite, and on a logarithmic
    // axis where it has a decade. Empty where none has: left past right,
    // bottom above top.
    ViewLimits extent{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const QPointF &point : points) {
        if (!std::isfinite(point.x()) || (x_log && std::isnan(log_axis_decade(point.x()))))
            continue;
        extent.left = std::min(extent.left, point.x());
        extent.right = std::max(extent.right, point.x());
        if (!std::isfinite(point.y()) || (y_log && std::isnan(log_axis_decade(point.y()))))
            continue;
        extent.bottom = std::min(extent.bottom, point.y());
        extent.top = std::max(extent.top, point.y());
    }
    kept.push_back({points, extent, x_log, y_log});
    return extent;
}

void AxesView::fit(const std::vector<Curve> &curves, const std::vector<double> &heights)
{
    // The lines that the view takes in; every line where it takes in none.
    const bool any = std::any_of(curves.begin(), curves.end(),
                                 [](const Curve &curve) { return curve.options.scales_view; });
    double left = INFINITY;
    double right = -INFINITY;
    double bottom = INFINITY;
    double top = -INFINITY;
    std::vector<KeptExtent> kept;
    const bool x_log = x_scale.logarithmic();
    const bool y_log = y_scale.logarithmic();
    for (const Curve &curve : curves) {
        if (any && !curve.options.scales_view)
            continue;
        // A function's span counts for x; its samples, once drawn, for y.
        if (curve.function) {
            for (const double x : {curve.function->from, curve.function->to})
                if (std::isfinite(x) && !(x_log && std::isnan(log_axis_decade(x)))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            continue;
        }
        const ViewLimits line = extent_of(curve.points, kept);
        left = std::min(left, line.left);
        right = std::max(right, line.right);
        bottom = std::min(bottom, line.bottom);
        top = std::max(top, line.top);
    }
    kept_extents = std::move(kept);
    for (const double y : heights)
        if (std::isfinite(y) && !(y_log && std::isnan(log_axis_decade(y)))) {
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    // Nothing to fit to: the unit range, as an empty plot shows it, or a decade.
    const bool no_x = left > right;
    fitted_y = bottom <= top;
    const auto none = [](bool log) { return std::pair{log ? 1.0 : 0.0, log ? 10.0 : 1.0}; };
    fitted = {no_x ? none(x_log).first : left, no_x ? none(x_log).second : right,
              fitted_y ? bottom : none(y_log).first, fitted_y ? top : none(y_log).second};
    zoom.reset();
    show(fitted);
    fitted_axes = axis_view();
}

bool AxesView::widen_fitted_y(double low, double high)
{
    if (!(low <= high))
        return false;
    const ViewLimits before = fitted;
    fitted.bottom = fitted_y ? std::min(fitted.bottom, low) : low;
    fitted.top = fitted_y ? std::max(fitted.top, high) : high;
    fitted_y = true;
    if (fitted == before)
        return false;
    const ViewLimits axes_before = fitted_axes;
    const AxisTicks ticks_before = y_scale.ticks;
    // The fitted axis view as fit() would have made it.
    AxisScale widened;
    widened.kind = y_scale.kind;
    widened.show(fitted.bottom, fitted.top, false);
    fitted_axes.bottom = widened.low_value();
    fitted_axes.top = widened.high_value();
    if (!zoom)
        show(fitted);
    return !(y_scale.ticks == ticks_before) || !(fitted_axes == axes_before);
}

void AxesView::zoom_to(const ViewLimits &view)
{
    zoom = view;
    show(view);
}

bool AxesView::reset_zoom()
{
    if (!zoom)
        return false;
    zoom.reset();
    show(fitted);
    return true;
}

void AxesView::show(const ViewLimits &view)
{
    x_scale.show(view.left, view.right, zoom.has_value());
    y_scale.show(view.bottom, view.top, zoom.has_value());
}

ViewLimits AxesView::axis_view() const
{
    return {x_scale.low_value(), x_scale.high_value(), y_scale.low_value(), y_scale.high_value()};
}

ViewLimits AxesView::limited(const ViewLimits &asked) const
{
    const ViewLimits &whole = fitted_axes;
    const auto [left, right]
        = within_scale(x_scale, asked.left, asked.right, whole.left, whole.right);
    const auto [bottom, top]
        = within_scale(y_scale, asked.bottom, asked.top, whole.bottom, whole.top);
    return {left, right, bottom, top};
}

QPointF AxesView::to_position(const QPointF &point, const QRectF &area) const
{
    return {x_scale.pixel(x_scale.coordinate(point.x()), area.left(), area.width()),
            y_scale.pixel(y_scale.coordinate(point.y()), area.bottom(), -area.height())};
}

QPointF AxesView::to_data(const QPointF &position, const QRectF &area) const
{
    return {x_scale.value_at(position.x(), area.left(), area.width()),
            y_scale.value_at(position.y(), area.bottom(), -area.height())};
}
