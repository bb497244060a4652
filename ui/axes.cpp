// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/axes.h"

#include "ui/legendplacement.h"
#include "ui/mathtext.h"

#include <QChart>
#include <QColor>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Space between the legend and the edges of the plot area, in pixels.
constexpr qreal legend_pad = 8;
// From this magnitude on the default fixed-point tick labels grow unreadably wide.
constexpr double exponent_labels_from = 1e6;
// QValueAxis's own default.
constexpr int start_tick_count = 5;

void fit_range(QValueAxis *axis, double low, double high)
{
    if (low == high) {
        // A flat line (no voltage, say) still needs a span to be drawn in.
        const double half = low == 0.0 ? 1.0 : std::fabs(low) * 0.05;
        low -= half;
        high += half;
    }
    axis->setRange(low, high);
    // applyNiceNumbers() starts from the tick count the axis has and replaces
    // it: without a fixed start the same data got other ticks after another plot.
    axis->setTickCount(start_tick_count);
    axis->applyNiceNumbers();
    const double magnitude = std::max(std::fabs(axis->min()), std::fabs(axis->max()));
    axis->setLabelFormat(magnitude >= exponent_labels_from ? QStringLiteral("%.3g") : QString());
}

void reset_axis(QValueAxis *axis)
{
    axis->setTitleText(QString());
    axis->setGridLineVisible(false);
    axis->setMinorGridLineVisible(false);
}

} // namespace

Axes::Axes(QChart *figure)
    : figure(figure)
    , x(new QValueAxis(figure))
    , y(new QValueAxis(figure))
{
    figure->addAxis(x, Qt::AlignBottom);
    figure->addAxis(y, Qt::AlignLeft);
    figure->legend()->detachFromChart();
    figure->legend()->setBackgroundVisible(true);
    follow_plot_area
        = QObject::connect(figure, &QChart::plotAreaChanged, figure, [this] { place_legend(); });
    clear();
}

Axes::~Axes()
{
    // The chart belongs to its view and may outlive this object.
    QObject::disconnect(follow_plot_area);
}

void Axes::clear()
{
    figure->removeAllSeries();
    series = nullptr;
    plotted.clear();
    figure->setTitle(QString());
    reset_axis(x);
    reset_axis(y);
    figure->legend()->setVisible(false);
}

void Axes::plot(const QList<QPointF> &points, const QColor &colour, const QString &label)
{
    series = new QLineSeries;
    series->setName(rich_text_from_markup(label));
    series->setColor(colour);
    // One call hands all points over; appending them one by one would redo the
    // series' bookkeeping for each.
    series->replace(points);
    figure->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    plotted = points;

    if (points.isEmpty()) {
        fit_range(x, 0.0, 1.0);
        fit_range(y, 0.0, 1.0);
        return;
    }
    const auto [left, right]
        = std::minmax_element(points.cbegin(), points.cend(),
                              [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    const auto [bottom, top]
        = std::minmax_element(points.cbegin(), points.cend(),
                              [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    fit_range(x, left->x(), right->x());
    fit_range(y, bottom->y(), top->y());
}

void Axes::set_title(const QString &markup)
{
    figure->setTitle(rich_text_from_markup(markup));
}

void Axes::set_xlabel(const QString &markup)
{
    x->setTitleText(rich_text_from_markup(markup));
}

void Axes::set_ylabel(const QString &markup)
{
    y->setTitleText(rich_text_from_markup(markup));
}

void Axes::grid(Qt::PenStyle style, qreal opacity)
{
    for (QValueAxis *axis : {x, y}) {
        QPen pen = axis->gridLinePen();
        pen.setStyle(style);
        QColor colour = pen.color();
        colour.setAlphaF(opacity);
        pen.setColor(colour);
        axis->setGridLinePen(pen);
        axis->setGridLineVisible(true);
    }
}

void Axes::legend()
{
    figure->legend()->setVisible(true);
    place_legend();
}

void Axes::place_legend()
{
    QLegend *legend = figure->legend();
    if (!legend->isVisible() || !series)
        return;
    QList<QPointF> on_screen;
    on_screen.reserve(plotted.size());
    for (const QPointF &point : std::as_const(plotted))
        on_screen.append(figure->mapToPosition(point, series));
    const QSizeF size = legend->effectiveSizeHint(Qt::PreferredSize);
    legend->setGeometry(best_legend_rect(figure->plotArea(), size, on_screen, legend_pad));
}
