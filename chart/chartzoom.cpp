// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartzoom.h"

#include "chart/core/axisticks.h"
#include "chart/figurecanvas.h"

#include <QPointF>
#include <QRect>
#include <QRubberBand>

#include <cmath>

namespace {

// A drag shorter than this either way is a click.
constexpr int least_drag = 5;

} // namespace

// Turns drags, wheel turns, pans and requests to reveal a point into a new view of the axes. Each
// works out the range it wants and hands it to show, which applies the limits and then sets the
// view or drops the zoom. Ranges are scaled and shifted in each axis's transform, so the same
// arithmetic serves linear and logarithmic axes. A drag must begin with start_drag, as drag_to and
// end_drag read the stored start.
ChartZoom::ChartZoom(FigureCanvas *canvas, Axes *axes)
    : canvas(canvas)
    , axes(axes)
    , band(new QRubberBand(QRubberBand::Rectangle, canvas))
{
    // The band is a child of the canvas, so Qt deletes it with the canvas. An explicit hide also
    // keeps it from appearing when the canvas is first shown.
    band->hide();
}

void ChartZoom::start_drag(const QPoint &at)
{
    drag_start = at;
}

void ChartZoom::drag_to(const QPoint &at)
{
    const QRect area = axes->plot_area().toAlignedRect();
    band->setGeometry(QRect(*drag_start, at).normalized().intersected(area));
    band->show();
}

void ChartZoom::end_drag(const QPoint &at)
{
    const QRect area = axes->plot_area().toAlignedRect();
    // Taken before cancel_drag clears the start. A drag wholly outside the plot leaves an empty
    // rectangle, which then counts as a click.
    const QRect dragged = QRect(*drag_start, at).normalized().intersected(area);
    cancel_drag();
    if (dragged.width() < least_drag || dragged.height() < least_drag)
        return;
    // Pixel rows grow downwards, so the bottom left corner holds the low ends of both axes.
    const QPointF low = axes->to_data(dragged.bottomLeft());
    const QPointF high = axes->to_data(dragged.topRight());
    show({low.x(), high.x(), low.y(), high.y()});
}

void ChartZoom::cancel_drag()
{
    drag_start.reset();
    band->hide();
}

void ChartZoom::wheel(const QPoint &at, double notches)
{
    // As a power, turns multiply: two notches one way and two back give a factor of 1 together,
    // and fractions of a notch work too.
    zoom_x(axes->to_data(at).x(), std::pow(notch_factor, notches), true);
}

void ChartZoom::zoom_x(double x, double factor, bool in_place)
{
    // On the scale's transform, where a zoom keeps its proportions on the screen.
    const AxisScale &axis = axes->x_axis();
    const Axes::View now = axes->axis_view();
    // The pixel of x, read before show changes the view; the loop below steers back to it.
    const double before = axes->to_position(QPointF(x, now.bottom)).x();
    const double at = axis.transform(x);
    const double left = axis.transform(now.left);
    const double right = axis.transform(now.right);
    // Both distances from x scale alike, so x keeps its share of the width: with 0 to 10, x at 4
    // and a factor of 0.5, the view becomes 2 to 7, and 4 is still two fifths along.
    show({axis.inverted(at - (at - left) * factor), axis.inverted(at + (right - at) * factor),
          now.bottom, now.top});
    // Labels of another width may move the plot's right edge: the view is
    // shifted until x is back at its pixel, as far as the limits allow.
    for (int k = 0; in_place && k < 3 && axes->zoomed(); ++k) {
        const Axes::View shown = axes->axis_view();
        // How far the value now at the old pixel is from x: if 4.2 stands where 4 was, the view
        // moves back by 0.2. Each shift can change the labels again, hence the few rounds, ended
        // early within a quarter of a pixel.
        const double drift = axis.transform(axes->to_data(QPointF(before, 0)).x()) - at;
        if (std::fabs(axes->to_position(QPointF(x, shown.bottom)).x() - before) < 0.25)
            break;
        show({axis.inverted(axis.transform(shown.left) - drift),
              axis.inverted(axis.transform(shown.right) - drift), shown.bottom, shown.top});
    }
}

void ChartZoom::pan_x(double share)
{
    if (!axes->zoomed())
        return;
    const AxisScale &axis = axes->x_axis();
    const Axes::View now = axes->axis_view();
    const double left = axis.transform(now.left);
    const double right = axis.transform(now.right);
    // A share of the visible width, negative to go left: 0.1 moves a view of 0 to 10 to 1 to 11,
    // and on a logarithmic axis it counts in decades.
    const double shift = (right - left) * share;
    show({axis.inverted(left + shift), axis.inverted(right + shift), now.bottom, now.top});
}

void ChartZoom::show(const Axes::View &asked)
{
    const Axes::View shown = axes->limited(asked);
    // Back at the whole fitted view, within rounding: no zoom at all.
    const Axes::View whole = axes->fitted_axis_view();
    const auto same = [](const AxisScale &axis, double a, double b, double from, double to) {
        // Scaled to the whole span, so the tolerance suits axes of any size: a span of 10 allows
        // 1e-8.
        const double noise = (axis.transform(to) - axis.transform(from)) * 1e-9;
        return std::fabs(axis.transform(a) - axis.transform(b)) <= noise;
    };
    const AxisScale &x = axes->x_axis();
    const AxisScale &y = axes->y_axis();
    const bool fitted = same(x, shown.left, whole.left, whole.left, whole.right)
        && same(x, shown.right, whole.right, whole.left, whole.right)
        && same(y, shown.bottom, whole.bottom, whole.bottom, whole.top)
        && same(y, shown.top, whole.top, whole.bottom, whole.top);
    if (fitted)
        axes->reset_view();
    else if (!axes->zoomed() || shown != axes->view())
        axes->set_view(shown);
}

void ChartZoom::keep_in_view(const QPointF &point)
{
    if (!axes->zoomed())
        return;
    const Axes::View asked = axes->axis_view();
    // By whole tick steps on each axis's transform: the ticks then keep their
    // places and the view its width.
    const auto moved = [](const AxisScale &axis, double value, double low, double high) {
        const double at = axis.transform(value);
        const double from = axis.transform(low);
        const double to = axis.transform(high);
        // Signed distance by which the point lies outside the view, zero when it is inside.
        const double shift = at < from ? at - from : at > to ? at - to : 0;
        const double ticks = axis.ticks.values[1] - axis.ticks.values[0];
        // Logarithmic ticks are used as they stand; others are converted from label units with the
        // axis's exponent, to match the transformed shift.
        const double step
            = axis.logarithmic() ? ticks : from_label_units(ticks, axis.ticks.exponent);
        // Rounded up so that the point surely comes into view: with 0 to 10, steps of 2 and a
        // value of 13, the shift of 3 becomes 4, giving 4 to 14. copysign restores the direction
        // that fabs removed.
        const double by
            = shift == 0 ? 0 : std::copysign(std::ceil(std::fabs(shift) / step) * step, shift);
        return std::pair{axis.inverted(from + by), axis.inverted(to + by)};
    };
    // A point with no place on an axis moves nothing along it.
    const bool x_placed = !std::isnan(axes->x_axis().transform(point.x()));
    const bool y_placed = !std::isnan(axes->y_axis().transform(point.y()));
    const auto [left, right] = x_placed ? moved(axes->x_axis(), point.x(), asked.left, asked.right)
                                        : std::pair{asked.left, asked.right};
    const auto [bottom, top] = y_placed ? moved(axes->y_axis(), point.y(), asked.bottom, asked.top)
                                        : std::pair{asked.bottom, asked.top};
    // Both ends of an axis move together, so its low end is enough to tell a move.
    if (left != asked.left || bottom != asked.bottom)
        show({left, right, bottom, top});
}
