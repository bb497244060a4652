// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartzoom.h"

#include "chart/figurecanvas.h"
#include "model/axisticks.h"

#include <QPointF>
#include <QRect>
#include <QRubberBand>

#include <cmath>

namespace {

// A drag shorter than this either way is a click.
constexpr int least_drag = 5;
// Each notch of the wheel forward narrows the time range to 80 %, each notch
// back widens it as much.
constexpr double notch_factor = 0.8;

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
    const double t = axes->to_data(at).x();
    const Axes::View now = axes->view();
    const double factor = std::pow(notch_factor, notches);
    show({t - (t - now.left) * factor, t + (now.right - t) * factor, now.bottom, now.top});
}

void ChartZoom::show(const Axes::View &asked)
{
    const Axes::View shown = axes->limited(asked);
    if (shown == axes->fitted_view())
        axes->reset_view();
    else if (!axes->zoomed() || shown != axes->view())
        axes->set_view(shown);
}

void ChartZoom::keep_in_view(const QPointF &point)
{
    if (!axes->zoomed())
        return;
    // What the plot shows is the asked view widened to round ticks.
    const QRectF area = axes->plot_area();
    const QPointF low = axes->to_data(area.bottomLeft());
    const QPointF high = axes->to_data(area.topRight());
    const Axes::View asked = axes->view();
    double dx = 0;
    double dy = 0;
    if (point.x() < low.x())
        dx = point.x() - asked.left;
    else if (point.x() > high.x())
        dx = point.x() - asked.right;
    if (point.y() < low.y())
        dy = point.y() - asked.bottom;
    else if (point.y() > high.y())
        dy = point.y() - asked.top;
    // By whole tick steps: the view then keeps its round ticks and its width.
    const auto whole_steps = [](double shift, const TaccheAsse &ticks) {
        const double step
            = da_unita_di_etichetta(ticks.valori[1] - ticks.valori[0], ticks.esponente);
        return shift == 0 ? 0 : std::copysign(std::ceil(std::fabs(shift) / step) * step, shift);
    };
    dx = whole_steps(dx, axes->x_ticks());
    dy = whole_steps(dy, axes->y_ticks());
    if (dx != 0 || dy != 0)
        show({asked.left + dx, asked.right + dx, asked.bottom + dy, asked.top + dy});
}
