// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/axes.h"

#include "ui/legendplacement.h"
#include "ui/mathtext.h"

#include <QChart>
#include <QColor>
#include <QGraphicsLayout>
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
    // The round range is worked out on an axis that belongs to no chart: every
    // change of a charted axis can lay the whole chart out again at once, so the
    // charted one is given only the result, and only what differs from its own.
    // applyNiceNumbers() starts from the tick count the axis has and replaces
    // it: without a fixed start the same data got other ticks after another plot.
    QValueAxis probe;
    probe.setTickCount(start_tick_count);
    probe.setRange(low, high);
    probe.applyNiceNumbers();
    const double magnitude = std::max(std::fabs(probe.min()), std::fabs(probe.max()));
    const QString format = magnitude >= exponent_labels_from ? QStringLiteral("%.3g") : QString();
    if (axis->labelFormat() != format)
        axis->setLabelFormat(format);
    if (axis->min() != probe.min() || axis->max() != probe.max())
        axis->setRange(probe.min(), probe.max());
    if (axis->tickCount() != probe.tickCount())
        axis->setTickCount(probe.tickCount());
}

} // namespace

Axes::Axes(QChart *figure)
    : figure(figure)
    , x(new QValueAxis(figure))
    , y(new QValueAxis(figure))
{
    figure->addAxis(x, Qt::AlignBottom);
    figure->addAxis(y, Qt::AlignLeft);
    // Painting the chart's items clipped to the chart (which they never leave)
    // gives them the raster engine's direct pixel path for thin lines: without a
    // clip of its own, every dashed grid line is drawn span by span and handed
    // to the thread pool in batches, which costs more than the drawing itself.
    // The pixels are the same.
    figure->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    figure->legend()->detachFromChart();
    figure->legend()->setBackgroundVisible(true);
    follow_plot_area
        = QObject::connect(figure, &QChart::plotAreaChanged, figure, [this] { place_legend(); });
    figure->legend()->setVisible(false);
}

Axes::~Axes()
{
    // The chart belongs to its view and may outlive this object.
    QObject::disconnect(follow_plot_area);
}

void Axes::clear()
{
    asked = Plot{};
}

void Axes::plot(const QList<QPointF> &points, const QColor &colour, const QString &label)
{
    asked.line = Line{points, colour, rich_text_from_markup(label)};
}

void Axes::set_title(const QString &markup)
{
    asked.title = rich_text_from_markup(markup);
}

void Axes::set_xlabel(const QString &markup)
{
    asked.xlabel = rich_text_from_markup(markup);
}

void Axes::set_ylabel(const QString &markup)
{
    asked.ylabel = rich_text_from_markup(markup);
}

void Axes::grid(Qt::PenStyle style, qreal opacity)
{
    asked.grid = Grid{style, opacity};
}

void Axes::legend()
{
    asked.legend = true;
}

// Each setting is given to the chart only where it differs: every change of
// a text, a pen or a visibility lays the chart out again.
void Axes::draw()
{
    // Texts first: they decide the plot area that the line is then built for.
    draw_texts();
    draw_grid();
    draw_line();
    QLegend *shown_legend = figure->legend();
    const bool legend_shown = asked.legend && series;
    if (shown_legend->isVisible() != legend_shown)
        shown_legend->setVisible(legend_shown);
    place_legend();
}

void Axes::draw_texts()
{
    if (figure->title() != asked.title)
        figure->setTitle(asked.title);
    if (x->titleText() != asked.xlabel)
        x->setTitleText(asked.xlabel);
    if (y->titleText() != asked.ylabel)
        y->setTitleText(asked.ylabel);
}

void Axes::draw_grid()
{
    for (QValueAxis *axis : {x, y}) {
        if (asked.grid) {
            QPen pen = axis->gridLinePen();
            pen.setStyle(asked.grid->style);
            QColor colour = pen.color();
            colour.setAlphaF(asked.grid->opacity);
            pen.setColor(colour);
            if (axis->gridLinePen() != pen)
                axis->setGridLinePen(pen);
        }
        if (axis->isGridLineVisible() != asked.grid.has_value())
            axis->setGridLineVisible(asked.grid.has_value());
        if (axis->isMinorGridLineVisible())
            axis->setMinorGridLineVisible(false);
    }
}

void Axes::draw_line()
{
    if (!asked.line) {
        if (series)
            figure->removeAllSeries();
        series = nullptr;
        return;
    }
    const Line &line = *asked.line;
    if (series) {
        // Emptied first, so that the new ranges rebuild the geometry of no points.
        series->clear();
        if (series->name() != line.label)
            series->setName(line.label);
        if (series->color() != line.colour)
            series->setColor(line.colour);
    } else {
        series = new QLineSeries;
        // Before the series joins the chart, so that the line keeps a plain
        // one-pixel pen: the chart's theme gives a series whose pen was never
        // set a pen of its own, two pixels wide and slower to stroke.
        series->setName(line.label);
        series->setColor(line.colour);
        figure->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    fit_axes(line.points);

    // The line's geometry (its path and the outline stroked around it) is built
    // again whenever the points or the plot area change, and that is the costly
    // part of a plot. So the chart is laid out first, while the line is still
    // empty, and then the points are handed over in one call.
    if (QGraphicsLayout *layout = figure->layout())
        layout->activate();
    series->replace(line.points);
}

void Axes::fit_axes(const QList<QPointF> &points)
{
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

void Axes::place_legend()
{
    QLegend *legend = figure->legend();
    if (!legend->isVisible() || !series)
        return;
    // Both axes are linear, so two mapped corners give the mapping of every
    // point; asking the chart for each of them costs a lookup per point.
    const QPointF low(x->min(), y->min());
    const QPointF high(x->max(), y->max());
    const QPointF low_px = figure->mapToPosition(low, series);
    const QPointF high_px = figure->mapToPosition(high, series);
    const qreal scale_x = (high_px.x() - low_px.x()) / (high.x() - low.x());
    const qreal scale_y = (high_px.y() - low_px.y()) / (high.y() - low.y());
    // The series' own list, shared rather than copied.
    const QList<QPointF> plotted = series->points();
    QList<QPointF> on_screen;
    on_screen.reserve(plotted.size());
    for (const QPointF &point : plotted)
        on_screen.append(QPointF(low_px.x() + (point.x() - low.x()) * scale_x,
                                 low_px.y() + (point.y() - low.y()) * scale_y));
    const QSizeF size = legend->effectiveSizeHint(Qt::PreferredSize);
    legend->setGeometry(best_legend_rect(figure->plotArea(), size, on_screen, legend_pad));
}
