// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <Qt>

class QChart;
class QColor;
class QLineSeries;
class QString;
class QValueAxis;

// The one plot of a chart, with the vocabulary of a plotting library: clear it,
// add a line, set the texts, switch the grid and the legend on. Texts take the
// $...$ markup of rich_text_from_markup(). Both ranges are fitted to the data of
// the line, and the legend sits inside the plot where it covers the fewest
// points, chosen again whenever the plot area changes size.
class Axes
{
public:
    explicit Axes(QChart *figure);
    ~Axes();
    Axes(const Axes &) = delete;
    Axes &operator=(const Axes &) = delete;

    void clear();
    void plot(const QList<QPointF> &points, const QColor &colour, const QString &label);
    // The line of a plot that has one, given new points, colour and label in
    // place; plot() when there is none. The chart keeps its items, so nothing
    // but the ranges and the line is laid out or built again.
    void replot(const QList<QPointF> &points, const QColor &colour, const QString &label);
    void set_title(const QString &markup);
    void set_xlabel(const QString &markup);
    void set_ylabel(const QString &markup);
    void grid(Qt::PenStyle style, qreal opacity);
    void legend();

    QValueAxis *x_axis() const { return x; }
    QValueAxis *y_axis() const { return y; }
    QLineSeries *line() const { return series; }

private:
    void fit_axes(const QList<QPointF> &points);
    void show_points(const QList<QPointF> &points);
    void place_legend();

    QChart *figure;
    QValueAxis *x;
    QValueAxis *y;
    QLineSeries *series = nullptr;
    QList<QPointF> plotted;
    QMetaObject::Connection follow_plot_area;
};
