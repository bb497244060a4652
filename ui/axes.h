// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/axisticks.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QString>
#include <Qt>

#include <optional>

class QCategoryAxis;
class QChart;
class QLineSeries;

// The one plot of a chart, with the vocabulary of a plotting library: clear it,
// add a line, set the texts, switch the grid and the legend on, then draw().
// Texts take the $...$ markup of rich_text_from_markup(). Both ranges are fitted
// to the data of the line and labelled by tacche_asse(); the legend sits inside
// the plot where it covers the least of the line, chosen again whenever the plot
// area changes size, and is hidden while the plot area is too small for it.
//
// The chart works in label units: where the ticks take a power of ten out of
// their labels, the axis and the line hold the data divided by it, and the axis
// text ends in that power ("×10^-15"). Otherwise the line holds the data as given.
//
// The calls before draw() only say what the plot is to show. draw() then gives
// the chart what differs from what it shows: every change of a chart lays it out
// or builds its line again, so a new plot over the same texts changes no more
// than the ranges and the points.
//
// Between two draw() calls the plot can be shown over other ranges than the
// fitted ones (a zoom), with ticks of their own; draw() fits them again.
class Axes
{
public:
    // A part of the data's plane, in the units of the points given to plot():
    // x from left to right, y from bottom to top.
    struct View {
        double left = 0;
        double right = 1;
        double bottom = 0;
        double top = 1;
        bool operator==(const View &) const = default;
    };

    explicit Axes(QChart *figure);
    ~Axes();
    Axes(const Axes &) = delete;
    Axes &operator=(const Axes &) = delete;

    // Forgets the line, the texts, the grid and the legend asked for so far.
    void clear();
    // The plot's one line: a second call replaces the first. A point whose
    // y is not finite is not drawn (the line joins its neighbours), but its x
    // still counts for the x range.
    void plot(const QList<QPointF> &points, const QColor &colour, const QString &label);
    void set_title(const QString &markup);
    void set_xlabel(const QString &markup);
    void set_ylabel(const QString &markup);
    void grid(Qt::PenStyle style, qreal opacity);
    void legend();
    void draw();

    // Shows the plot over `view`, widened to round ticks as tacche_asse() gives
    // them; the texts, the grid and the legend stay (the legend is placed anew).
    void set_view(const View &view);
    // Back to the ranges fitted to the line, if another view was shown.
    void reset_view();
    // The view asked for with set_view(), or the fitted one.
    View view() const { return zoom ? *zoom : fitted; }
    // The smallest and largest finite coordinates of the line drawn last (the
    // unit square without any): the part of the plane that the fitted ranges cover.
    View fitted_view() const { return fitted; }
    bool zoomed() const { return zoom.has_value(); }

    // The points of the line drawn last, as plot() got them, the ones that are
    // not drawn included; empty without a line.
    const QList<QPointF> &data() const;
    // Where a point in the data's units lies on the chart (chart coordinates),
    // and the point of the data's plane at a place of the chart.
    QPointF to_position(const QPointF &point) const;
    QPointF to_data(const QPointF &position) const;

    QCategoryAxis *x_axis() const { return x; }
    QCategoryAxis *y_axis() const { return y; }
    QLineSeries *line() const { return series; }
    // What each axis shows since the last draw(): its ticks, its labels and the
    // power of ten between the chart's units and the data's.
    const TaccheAsse &x_ticks() const { return x_shown; }
    const TaccheAsse &y_ticks() const { return y_shown; }

private:
    struct Line {
        QList<QPointF> points;
        QColor colour;
        QString label;
    };
    struct Grid {
        Qt::PenStyle style;
        qreal opacity;
    };
    // What the calls since the last clear() asked for.
    struct Plot {
        std::optional<Line> line;
        QString title;
        QString xlabel;
        QString ylabel;
        std::optional<Grid> grid;
        bool legend = false;
    };

    void fit_ticks();
    void show_view(const View &view);
    void draw_texts();
    void draw_grid();
    void draw_line();
    void give_line_its_points();
    void place_legend();

    QChart *figure;
    QCategoryAxis *x;
    QCategoryAxis *y;
    QLineSeries *series = nullptr;
    Plot asked;
    // What the last draw() was asked for.
    Plot shown;
    View fitted;
    std::optional<View> zoom;
    // The powers of ten that the line's points were divided by.
    int line_x_exponent = 0;
    int line_y_exponent = 0;
    TaccheAsse x_shown;
    TaccheAsse y_shown;
    bool legend_shown = false;
    QMetaObject::Connection follow_plot_area;
};
