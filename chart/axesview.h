// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/core/axisticks.h"
#include "chart/curve.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

// A part of the data's plane, in the units of the plotted points: x from left
// to right, y from bottom to top.
struct ViewLimits {
    double left = 0;
    double right = 1;
    double bottom = 0;
    double top = 1;
    bool operator==(const ViewLimits &) const = default;
};

// How an axis spaces its values: evenly, or by their logarithms (set_xscale,
// set_yscale), as a plotting library names its scales.
enum class Scale { linear, log };

// One axis as it is shown: its ticks and its ends, in the axis's coordinates:
// the ticks' label units on a linear axis, decades (log10 of the values) on a
// logarithmic one, where only values from 10^-300 to 10^300 have a place.
struct AxisScale {
    AxisTicks ticks;
    double low = 0;
    double high = 1;
    Scale kind = Scale::linear;

    bool logarithmic() const { return kind == Scale::log; }
    // `value` (data units) as a coordinate of the axis; NaN where it has no place on it.
    double coordinate(double value) const;
    // The value (data units) at a coordinate of the axis.
    double value_of(double coordinate) const;
    // Where zooms and moves of the view are worked out, so that they keep their
    // proportions on the screen: the data's own units on a linear axis, decades
    // on a logarithmic one; and the way back.
    double transform(double value) const;
    double inverted(double position) const;

    // The ticks of low .. high (data units), which become the axis's ends where
    // `exact`, and otherwise the first and the last tick do.
    void show(double from, double to, bool exact);
    // Where `value` (coordinate) lies on an axis that runs `length` pixels
    // (negative: upwards) from the pixel `origin` at its low end, and the value
    // (data units) at `pixel` on it.
    double pixel(double value, double origin, double length) const;
    double value_at(double pixel, double origin, double length) const;
    // The ends in data units.
    double low_value() const;
    double high_value() const;
};

// What the axes show of the data's plane: the view fitted to the curves, or a
// view asked for (a zoom), and the two axes that show it.
class AxesView
{
public:
    AxesView();

    // The scales of the two axes, which the next fit() shows.
    void set_scales(Scale x, Scale y);
    // Fits the view to the curves that it takes in (LineOptions::scales_view;
    // all of them where it takes in none) and to the `heights` for y: the
    // smallest and largest coordinates that have a place on their axis (finite,
    // and above zero on a logarithmic one), a point whose y has none counting
    // for x alone, a function's span for x alone; without any, the unit range,
    // or 1 to 10 on a logarithmic axis. Forgets a zoom.
    void fit(const std::vector<Curve> &curves, const std::vector<double> &heights = {});
    // Widens the fitted y range to take in `low` .. `high` too (a function's
    // samples); true where that changed the fitted axis's ticks or ends.
    bool widen_fitted_y(double low, double high);
    // Shows exactly `view`, with the round ticks inside it.
    void zoom_to(const ViewLimits &view);
    // Back to the fitted view; false where it was shown already.
    bool reset_zoom();

    ViewLimits view() const { return zoom ? *zoom : fitted; }
    ViewLimits fitted_view() const { return fitted; }
    // From edge to edge of the plot: the fitted view out to its round ticks, or
    // a zoomed view as it was asked.
    ViewLimits axis_view() const;
    ViewLimits fitted_axis_view() const { return fitted_axes; }
    bool zoomed() const { return zoom.has_value(); }
    // `asked` as far as the closest zoom (a thousandth of the fitted spans, in
    // decades on a logarithmic axis) and the fitted axis view allow.
    ViewLimits limited(const ViewLimits &asked) const;

    const AxisScale &x() const { return x_scale; }
    const AxisScale &y() const { return y_scale; }
    // Between data units and the pixels of `area`, both ways.
    QPointF to_position(const QPointF &point, const QRectF &area) const;
    QPointF to_data(const QPointF &position, const QRectF &area) const;

private:
    // A line's points with the smallest and largest of their finite
    // coordinates, kept while it is plotted: the data are shared, so none of
    // them is freed and made anew at the same place while kept.
    struct KeptExtent {
        QList<QPointF> points;
        ViewLimits extent;
        bool x_log = false;
        bool y_log = false;
    };
    void show(const ViewLimits &view);
    // The extent of `points`, as kept from the last fit where they are the
    // same, added to `kept`.
    ViewLimits extent_of(const QList<QPointF> &points, std::vector<KeptExtent> &kept) const;

    ViewLimits fitted;
    // Whether any point gave the fitted view its y range.
    bool fitted_y = false;
    ViewLimits fitted_axes;
    std::optional<ViewLimits> zoom;
    std::vector<KeptExtent> kept_extents;
    AxisScale x_scale;
    AxisScale y_scale;
};
