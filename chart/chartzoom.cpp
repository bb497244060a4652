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

ChartZoom::ChartZoom(FigureCanvas *canvas, Axes *axes)
    : canvas(canvas)
    , axes(axes)
    , band(new QRubberBand(QRubberBand::Rectangle, canvas))
{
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
    const QRect dragged = QRect(*drag_start, at).normalized().intersected(area);
    cancel_drag();
    if (dragged.width() < least_drag || dragged.height() < least_drag)
        return;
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
    zoom_x(axes->to_data(at).x(), std::pow(notch_factor, notches), true);
}

void ChartZoom::zoom_x(double x, double factor, bool in_place)
{
    const Axes::View now = axes->axis_view();
    const double before = axes->to_position(QPointF(x, now.bottom)).x();
    show({x - (x - now.left) * factor, x + (now.right - x) * factor, now.bottom, now.top});
    // Labels of another width may move the plot's right edge: the view is
    // shifted until x is back at its pixel, as far as the limits allow.
    for (int k = 0; in_place && k < 3 && axes->zoomed(); ++k) {
        const Axes::View shown = axes->axis_view();
        const double drift = axes->to_data(QPointF(before, 0)).x() - x;
        if (std::fabs(axes->to_position(QPointF(x, shown.bottom)).x() - before) < 0.25)
            break;
        show({shown.left - drift, shown.right - drift, shown.bottom, shown.top});
    }
}

void ChartZoom::pan_x(double share)
{
    if (!axes->zoomed())
        return;
    const Axes::View now = axes->axis_view();
    const double shift = (now.right - now.left) * share;
    show({now.left + shift, now.right + shift, now.bottom, now.top});
}

void ChartZoom::show(const Axes::View &asked)
{
    const Axes::View shown = axes->limited(asked);
    // Back at the whole fitted view, within rounding: no zoom at all.
    const Axes::View whole = axes->fitted_axis_view();
    const double x_noise = (whole.right - whole.left) * 1e-9;
    const double y_noise = (whole.top - whole.bottom) * 1e-9;
    const bool fitted = std::fabs(shown.left - whole.left) <= x_noise
        && std::fabs(shown.right - whole.right) <= x_noise
        && std::fabs(shown.bottom - whole.bottom) <= y_noise
        && std::fabs(shown.top - whole.top) <= y_noise;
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
    double dx = 0;
    double dy = 0;
    if (point.x() < asked.left)
        dx = point.x() - asked.left;
    else if (point.x() > asked.right)
        dx = point.x() - asked.right;
    if (point.y() < asked.bottom)
        dy = point.y() - asked.bottom;
    else if (point.y() > asked.top)
        dy = point.y() - asked.top;
    // By whole tick steps: the ticks then keep their places and the view its width.
    const auto whole_steps = [](double shift, const AxisTicks &ticks) {
        const double step = from_label_units(ticks.values[1] - ticks.values[0], ticks.exponent);
        return shift == 0 ? 0 : std::copysign(std::ceil(std::fabs(shift) / step) * step, shift);
    };
    dx = whole_steps(dx, axes->x_ticks());
    dy = whole_steps(dy, axes->y_ticks());
    if (dx != 0 || dy != 0)
        show({asked.left + dx, asked.right + dx, asked.bottom + dy, asked.top + dy});
}
