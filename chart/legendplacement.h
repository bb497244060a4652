// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <utility>

// Where a legend of `size` covers the least of the line drawn through `points`
// inside `area`: the one whose box holds the shortest length of that polyline,
// steep stretches between two distant points included. The candidates are the
// four corners, the middles of the four sides and the centre, each kept `pad`
// away from the edges; on a tie the earlier of them wins, in the order upper
// right, upper left, lower left, lower right, right, left, bottom, top, centre.
// Nothing when the legend does not fit inside `area` with its padding. All
// coordinates are in the same (pixel) space.
std::optional<QRectF> best_legend_rect(const QRectF &area, const QSizeF &size,
                                       const QList<QPointF> &points, qreal pad);
// The same for several lines: the box that holds the shortest length of all of them.
std::optional<QRectF> best_legend_rect_among(const QRectF &area, const QSizeF &size,
                                             const QList<QList<QPointF>> &lines, qreal pad);
// The part of the segment from `a` to `b` inside `box`, if any (Liang-Barsky).
std::optional<std::pair<QPointF, QPointF>> segment_inside(const QRectF &box, const QPointF &a,
                                                          const QPointF &b);
