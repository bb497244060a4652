// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/axes.h"

#include "model/numbertext.h"
#include "ui/legendplacement.h"
#include "ui/mathtext.h"

#include <QCategoryAxis>
#include <QChart>
#include <QColor>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Space between the legend and the edges of the plot area, in pixels.
constexpr qreal legend_pad = 8;

// The axis text, followed by the power of ten that the tick labels leave out.
QString with_power_of_ten(const QString &text, int exponent)
{
    if (exponent == 0)
        return text;
    const QString power = QStringLiteral("\u00D710<sup>")
        + QString::fromStdString(testo_breve(exponent)) + QStringLiteral("</sup>");
    return text.isEmpty() ? power : text + u' ' + power;
}

// Gives `axis` the ticks, labels and range of `ticks`, where they differ from
// what it shows. A category ends at each tick and its label stands on that
// end; the first category starts a step below the axis, where nothing of it
// is drawn, so that the lowest tick has a label too.
void show_ticks(QCategoryAxis *axis, const TaccheAsse &ticks)
{
    QStringList labels;
    labels.reserve(static_cast<qsizetype>(ticks.etichette.size()));
    for (const std::string &label : ticks.etichette)
        labels.append(QString::fromStdString(label));
    // Equal texts are equal positions: a label is its tick's value written out.
    const bool relabelled = axis->categoriesLabels() != labels;
    if (relabelled) {
        // Quietly: new categories would lay the whole chart out, where the new
        // range that comes with them redraws this axis alone.
        const QSignalBlocker quiet(axis);
        for (const QString &label : axis->categoriesLabels())
            axis->remove(label);
        axis->setStartValue(ticks.valori[0] - (ticks.valori[1] - ticks.valori[0]));
        for (qsizetype k = 0; k < labels.size(); ++k)
            axis->append(labels[k], ticks.valori[static_cast<std::size_t>(k)]);
    }
    if (axis->min() != ticks.valori.front() || axis->max() != ticks.valori.back())
        axis->setRange(ticks.valori.front(), ticks.valori.back());
    else if (relabelled)
        emit axis->categoriesChanged();
}

} // namespace

Axes::Axes(QChart *figure)
    : figure(figure)
    , x(new QCategoryAxis(figure))
    , y(new QCategoryAxis(figure))
{
    for (QCategoryAxis *axis : {x, y})
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    figure->addAxis(x, Qt::AlignBottom);
    figure->addAxis(y, Qt::AlignLeft);
    // The figure fills its drawing surface, as a plotting library's does: no
    // inset, rounded card inside it.
    if (QGraphicsLayout *layout = figure->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    figure->setBackgroundRoundness(0);
    // Clipped to the chart, which they never leave, the thin lines are drawn
    // without the raster engine's thread pool; the pixels are the same.
    figure->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    QLegend *legend = figure->legend();
    legend->detachFromChart();
    legend->setBackgroundVisible(true);
    // A short stretch of the line in its own pen, not a coloured square.
    legend->setMarkerShape(QLegend::MarkerShapeFromSeries);
    follow_plot_area
        = QObject::connect(figure, &QChart::plotAreaChanged, figure, [this] { place_legend(); });
    legend->setVisible(false);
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
    shown = asked;
    zoom.reset();
    // The ticks first: the power of ten they take out of the labels is part of
    // the axis texts, and the texts decide the plot area that the line is built for.
    fit_ticks();
    draw_texts();
    draw_grid();
    draw_line();
    legend_shown = shown.legend && series;
    place_legend();
}

void Axes::set_view(const View &view)
{
    zoom = view;
    show_view(view);
}

void Axes::reset_view()
{
    if (!zoom)
        return;
    zoom.reset();
    show_view(fitted);
}

const QList<QPointF> &Axes::data() const
{
    static const QList<QPointF> none;
    return shown.line ? shown.line->points : none;
}

QPointF Axes::to_position(const QPointF &point) const
{
    // Both axes are linear over the plot area.
    const QRectF area = figure->plotArea();
    const double value_x = in_unita_di_etichetta(point.x(), x_shown.esponente);
    const double value_y = in_unita_di_etichetta(point.y(), y_shown.esponente);
    return {area.left() + (value_x - x->min()) / (x->max() - x->min()) * area.width(),
            area.bottom() - (value_y - y->min()) / (y->max() - y->min()) * area.height()};
}

QPointF Axes::to_data(const QPointF &position) const
{
    const QRectF area = figure->plotArea();
    const double value_x
        = x->min() + (position.x() - area.left()) / area.width() * (x->max() - x->min());
    const double value_y
        = y->min() + (area.bottom() - position.y()) / area.height() * (y->max() - y->min());
    return {da_unita_di_etichetta(value_x, x_shown.esponente),
            da_unita_di_etichetta(value_y, y_shown.esponente)};
}

void Axes::fit_ticks()
{
    double left = INFINITY;
    double right = -INFINITY;
    double bottom = INFINITY;
    double top = -INFINITY;
    for (const QPointF &point : data()) {
        if (!std::isfinite(point.x()))
            continue;
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        if (!std::isfinite(point.y()))
            continue;
        bottom = std::min(bottom, point.y());
        top = std::max(top, point.y());
    }
    // Nothing to fit to: the unit range, as an empty plot shows it.
    const bool no_x = left > right;
    const bool no_y = bottom > top;
    fitted = View{no_x ? 0.0 : left, no_x ? 1.0 : right, no_y ? 0.0 : bottom, no_y ? 1.0 : top};
    x_shown = tacche_asse(fitted.left, fitted.right);
    y_shown = tacche_asse(fitted.bottom, fitted.top);
}

void Axes::show_view(const View &view)
{
    x_shown = tacche_asse(view.left, view.right);
    y_shown = tacche_asse(view.bottom, view.top);
    draw_texts();
    // A view of other magnitudes may take another power of ten out of the
    // labels, and the line then holds its points in the new units.
    const bool new_units
        = series && (x_shown.esponente != line_x_exponent || y_shown.esponente != line_y_exponent);
    if (new_units)
        series->clear();
    show_ticks(x, x_shown);
    show_ticks(y, y_shown);
    if (new_units) {
        if (QGraphicsLayout *layout = figure->layout())
            layout->activate();
        give_line_its_points();
    }
    place_legend();
}

void Axes::draw_texts()
{
    const QString xlabel = with_power_of_ten(shown.xlabel, x_shown.esponente);
    const QString ylabel = with_power_of_ten(shown.ylabel, y_shown.esponente);
    if (figure->title() != shown.title)
        figure->setTitle(shown.title);
    if (x->titleText() != xlabel)
        x->setTitleText(xlabel);
    if (y->titleText() != ylabel)
        y->setTitleText(ylabel);
}

void Axes::draw_grid()
{
    for (QCategoryAxis *axis : {x, y}) {
        if (shown.grid) {
            QPen pen = axis->gridLinePen();
            pen.setStyle(shown.grid->style);
            QColor colour = pen.color();
            colour.setAlphaF(shown.grid->opacity);
            pen.setColor(colour);
            if (axis->gridLinePen() != pen)
                axis->setGridLinePen(pen);
        }
        if (axis->isGridLineVisible() != shown.grid.has_value())
            axis->setGridLineVisible(shown.grid.has_value());
        if (axis->isMinorGridLineVisible())
            axis->setMinorGridLineVisible(false);
    }
}

void Axes::draw_line()
{
    if (!shown.line) {
        if (series)
            figure->removeAllSeries();
        series = nullptr;
        show_ticks(x, x_shown);
        show_ticks(y, y_shown);
        return;
    }
    const Line &line = *shown.line;
    if (series) {
        // Emptied first, so that the new ranges rebuild the geometry of no points.
        series->clear();
        if (series->name() != line.label)
            series->setName(line.label);
        if (series->color() != line.colour)
            series->setColor(line.colour);
    } else {
        series = new QLineSeries;
        // Before it joins the chart, whose theme would give it a two-pixel
        // pen, slower to stroke.
        series->setName(line.label);
        series->setColor(line.colour);
        figure->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }
    show_ticks(x, x_shown);
    show_ticks(y, y_shown);

    // Laid out while the line is empty, then given its points in one call: the
    // line's geometry, the costly part of a plot, is built once.
    if (QGraphicsLayout *layout = figure->layout())
        layout->activate();
    give_line_its_points();
}

// Hands the line the points that can be drawn, in the axes' label units.
void Axes::give_line_its_points()
{
    line_x_exponent = x_shown.esponente;
    line_y_exponent = y_shown.esponente;
    QList<QPointF> drawn;
    drawn.reserve(data().size());
    for (const QPointF &point : data()) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            continue;
        if (line_x_exponent == 0 && line_y_exponent == 0)
            drawn.append(point);
        else
            drawn.append(QPointF(in_unita_di_etichetta(point.x(), line_x_exponent),
                                 in_unita_di_etichetta(point.y(), line_y_exponent)));
    }
    series->replace(drawn);
}

void Axes::place_legend()
{
    QLegend *legend = figure->legend();
    std::optional<QRectF> place;
    if (legend_shown && series) {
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
        place = best_legend_rect(figure->plotArea(), size, on_screen, legend_pad);
    }
    // Shown before it is placed: a hidden legend does not lay out its entry.
    if (legend->isVisible() != place.has_value())
        legend->setVisible(place.has_value());
    // On whole pixels: the frame and the line sample then come out sharp
    // instead of smeared over two rows at half strength.
    if (place)
        legend->setGeometry(QRectF(place->topLeft().toPoint(), place->size()));
}
