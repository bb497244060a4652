// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class AxesView;
struct Curve;
struct CurveFunction;

// The points of `curve` in the pixels of `area` as `view` shows them, the
// points that have no place on the axes (not finite, or not above zero on a
// logarithmic axis) left out. A point far off the view is brought in to ten
// thousand plot sizes of it, where its segment still crosses the plot as it
// did and the painter still clips it exactly.
QList<QPointF> drawn_points(const Curve &curve, const AxesView &view, const QRectF &area);

// The same points reduced, run by run of points in one pixel column, to the
// run's first, lowest, highest and last point, in their order: a line through
// them covers the same rows of every column as the line through them all, and
// has at most four points a column.
QList<QPointF> column_reduced_points(const Curve &curve, const AxesView &view, const QRectF &area);

// The function's points over the part of its span that `view` shows, two to
// each pixel column of `area`, in the data's units: finer than the pixels at
// any zoom. None where the view shows none of its span.
QList<QPointF> sampled_function(const CurveFunction &function, const AxesView &view,
                                const QRectF &area);

// A line as one path, cut at the edges of `box` by geometry: for a vector
// device, whose clipping the programs it is pasted into may not keep.
QPainterPath clipped_path(const QList<QPointF> &points, const QRectF &box);
