// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class AxesView;
struct Curve;

// The points of `curve` in the pixels of `area` as `view` shows them, the
// points that have no place on the axes (not finite, or not above zero on a
// logarithmic axis) left out.
QList<QPointF> drawn_points(const Curve &curve, const AxesView &view, const QRectF &area);

// How far a thinned line may pass from a point it leaves out, in pixels.
constexpr qreal thinning_tolerance = 0.1;

// Leaves out of `points` the points that lie within `tolerance`, measured
// upright, of the segment that joins the points kept on either side of them;
// the first and the last are kept, and so is every point that does not lie to
// the right of the one kept before it. One pass, in place.
void thin(QList<QPointF> &points, qreal tolerance);

// A line as one path, cut at the edges of `box` by geometry: for a vector
// device, whose clipping the programs it is pasted into may not keep.
QPainterPath clipped_path(const QList<QPointF> &points, const QRectF &box);
