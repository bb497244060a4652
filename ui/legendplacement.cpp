// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/legendplacement.h"

#include <algorithm>
#include <array>
#include <limits>

QRectF best_legend_rect(
    const QRectF &area, const QSizeF &size, const QList<QPointF> &points, qreal pad)
{
    const qreal left = area.left() + pad;
    const qreal right = area.right() - pad - size.width();
    const qreal top = area.top() + pad;
    const qreal bottom = area.bottom() - pad - size.height();
    const qreal middle_x = area.center().x() - size.width() / 2;
    const qreal middle_y = area.center().y() - size.height() / 2;

    const std::array<QPointF, 9> corners{
        QPointF(right, top),
        QPointF(left, top),
        QPointF(left, bottom),
        QPointF(right, bottom),
        QPointF(right, middle_y),
        QPointF(left, middle_y),
        QPointF(middle_x, bottom),
        QPointF(middle_x, top),
        QPointF(middle_x, middle_y),
    };

    QRectF best;
    qsizetype fewest = std::numeric_limits<qsizetype>::max();
    for (const QPointF &corner : corners) {
        const QRectF candidate(corner, size);
        // QRectF::contains, written out: it runs for every point and every
        // candidate, and the library call costs more than the comparisons.
        const QRectF r = candidate.normalized();
        const qreal r_left = r.left();
        const qreal r_right = r.right();
        const qreal r_top = r.top();
        const qreal r_bottom = r.bottom();
        const auto covered = r_left == r_right || r_top == r_bottom
            ? qsizetype(0)
            : std::count_if(points.cbegin(), points.cend(), [&](const QPointF &p) {
                  return p.x() >= r_left && p.x() <= r_right && p.y() >= r_top && p.y() <= r_bottom;
              });
        if (covered < fewest) {
            fewest = covered;
            best = candidate;
        }
    }
    return best;
}
