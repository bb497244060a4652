// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPen>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

// A line given as y = f(x) for x from `from` to `to` rather than as points:
// the plot samples it afresh for every view, finer than its pixels, so that it
// stays smooth at any zoom.
struct CurveFunction {
    std::function<double(double)> at;
    double from = 0;
    double to = 0;
};

// What a line is beside its points, its pen and its legend label.
struct LineOptions {
    // The line's symbol in $...$ markup ("$v$ esatta"), with which the readout
    // gives the line's value at its x; without one the readout leaves it out.
    QString symbol;
    // Whether the fitted view takes the line in (a plotting library's scalex
    // and scaley): a line left out, such as one that diverges, is drawn cut at
    // the plot's edges and flattens none of the others.
    bool scales_view = true;
};

// One line of a plot, as Axes::plot() or plot_function() got it: its points in
// the data's units (none for a function), its pen, its legend label in rich
// text (empty: not in the legend) and its options.
struct Curve {
    QList<QPointF> points;
    QPen pen;
    QString label;
    LineOptions options;
    std::optional<CurveFunction> function;

    // The line's y at `x`: the function's; or the y of the point at `x`, or on
    // the segment between the points around it (their x ascending); NaN off
    // the line's span.
    double value_at(double x) const;
};
