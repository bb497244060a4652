// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QString>
#include <Qt>

#include <optional>

class QChart;
class QLineSeries;
class QValueAxis;

// The one plot of a chart, with the vocabulary of a plotting library: clear it,
// add a line, set the texts, switch the grid and the legend on, then draw().
// Texts take the $...$ markup of rich_text_from_markup(). Both ranges are fitted
// to the data of the line, and the legend sits inside the plot where it covers
// the fewest points, chosen again whenever the plot area changes size.
//
// The calls before draw() only say what the plot is to show. draw() then gives
// the chart what differs from what it shows: every change of a chart lays it out
// or builds its line again, so a new plot over the same texts changes no more
// than the ranges and the points.
class Axes
{
public:
    explicit Axes(QChart *figure);
    ~Axes();
    Axes(const Axes &) = delete;
    Axes &operator=(const Axes &) = delete;

    // Forgets the line, the texts, the grid and the legend asked for so far.
    void clear();
    // The plot's one line: a second call replaces the first.
    void plot(const QList<QPointF> &points, const QColor &colour, const QString &label);
    void set_title(const QString &markup);
    void set_xlabel(const QString &markup);
    void set_ylabel(const QString &markup);
    void grid(Qt::PenStyle style, qreal opacity);
    void legend();
    void draw();

    QValueAxis *x_axis() const { return x; }
    QValueAxis *y_axis() const { return y; }
    QLineSeries *line() const { return series; }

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

    void draw_texts();
    void draw_grid();
    void draw_line();
    void fit_axes(const QList<QPointF> &points);
    void place_legend();

    QChart *figure;
    QValueAxis *x;
    QValueAxis *y;
    QLineSeries *series = nullptr;
    Plot asked;
    QMetaObject::Connection follow_plot_area;
};
