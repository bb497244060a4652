// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// The points of the followed line as the axes hold them (x ascending), for
// reading values off it. Only drawn samples, those with both coordinates
// finite (and above zero on a logarithmic axis), are ever found: the others
// have no place on the line. Every index is one into points().
class ChartSamples
{
public:
    ChartSamples() = default;
    // `x_log` and `y_log` tell which axes are logarithmic.
    explicit ChartSamples(const QList<QPointF> &points, bool x_log = false, bool y_log = false);

    const QList<QPointF> &points() const { return all; }

    // The drawn sample whose x is nearest to `x` (the earlier one on a tie), in
    // decades on a logarithmic x axis, as the eye sees it.
    std::optional<qsizetype> nearest(double x) const;
    std::optional<qsizetype> first() const;
    std::optional<qsizetype> last() const;
    // The drawn sample of the largest absolute y, the first of equals.
    std::optional<qsizetype> peak() const;
    // The drawn sample `count` drawn samples after `index` (before it, if
    // negative), or the first or last one where there are fewer. `index` is a
    // drawn sample.
    qsizetype step(qsizetype index, int count) const;
    // The drawn sample nearest to the x of `index` plus `dx`, and at least
    // the next one in that direction, where there is one.
    qsizetype shifted(qsizetype index, double dx) const;
    // The first sample that is not drawn, if any.
    std::optional<qsizetype> first_not_drawn() const;

private:
    // The position of a drawn sample among the drawn ones.
    std::size_t rank(qsizetype index) const;

    QList<QPointF> all;
    // The indices of the drawn samples, ascending, and their x (their decades
    // on a logarithmic x axis).
    std::vector<qsizetype> drawn;
    std::vector<double> drawn_x;
    bool x_decades = false;
    std::optional<qsizetype> largest;
    std::optional<qsizetype> gap;
};
