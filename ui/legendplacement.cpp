// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/legendplacement.h"

#include <algorithm>
#include <array>
#include <limits>

// Tries nine fixed positions for the legend, counts the points that each would hide and returns
// the rectangle hiding the fewest. Each call makes nine passes over the points and keeps nothing
// afterwards.
QRectF best_legend_rect(const QRectF &area, const QSizeF &size, const QList<QPointF> &points,
                        qreal pad)
{
    const qreal left = area.left() + pad;
    // Left edge of a legend set against the right side: an area from 0 to 400, pad 10 and width
    // 100 give 400 - 10 - 100 = 290.
    const qreal right = area.right() - pad - size.width();
    const qreal top = area.top() + pad;
    const qreal bottom = area.bottom() - pad - size.height();
    const qreal middle_x = area.center().x() - size.width() / 2;
    const qreal middle_y = area.center().y() - size.height() / 2;

    const std::array<QPointF, 9> corners{
        QPointF(right, top),       QPointF(left, top),       QPointF(left, bottom),
        QPointF(right, bottom),    QPointF(right, middle_y), QPointF(left, middle_y),
        QPointF(middle_x, bottom), QPointF(middle_x, top),   QPointF(middle_x, middle_y),
    };

    QRectF best;
    qsizetype fewest = std::numeric_limits<qsizetype>::max();
    for (const QPointF &corner : corners) {
        const QRectF candidate(corner, size);
        // Written out: QRectF::contains is a library call, and this runs for
        // every point of every candidate.
        const auto covered = std::count_if(points.cbegin(), points.cend(), [&](const QPointF &p) {
            return p.x() >= candidate.left() && p.x() <= candidate.right()
                && p.y() >= candidate.top() && p.y() <= candidate.bottom();
        });
        // Strictly less, so that a tie keeps the earlier candidate; with no points the first one
        // wins with 0.
        if (covered < fewest) {
            fewest = covered;
            best = candidate;
        }
    }
    return best;
}
