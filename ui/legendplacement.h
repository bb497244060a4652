// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a legend of `size` covers the fewest of `points` inside `area`. The
// candidates are the four corners, the middles of the four sides and the
// centre, each kept `pad` away from the edges; on a tie the earlier of them
// wins, in the order upper right, upper left, lower left, lower right, right,
// left, bottom, top, centre. All coordinates are in the same (pixel) space.
QRectF best_legend_rect(const QRectF &area, const QSizeF &size, const QList<QPointF> &points,
                        qreal pad);
