// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/plotnote.h"

#include "chart/chartcolours.h"
#include "chart/framedbox.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Space between the note and the plot's edges, inside its frame, and beside the legend.
constexpr qreal pad = 8;
constexpr qreal inner = 5;
constexpr qreal gap = 4;

} // namespace

void PlotNote::set_font(const QFont &with)
{
    if (with == font)
        return;
    font = with;
    wrapped_to = -1;
}

void PlotNote::set_text(const QString &text)
{
    if (text == note)
        return;
    note = text;
    laid_out = QStaticText(note);
    laid_out.setTextFormat(Qt::PlainText);
    wrapped_to = -1;
}

void PlotNote::place(const QRectF &area, const std::optional<QRectF> &legend)
{
    placed.reset();
    if (note.isEmpty())
        return;
    const QRectF inside = area.adjusted(pad, pad, -pad, -pad);
    // Wrapped only where its one line is wider than the plot.
    const qreal room = std::floor(inside.width() - 2 * inner);
    const qreal natural = std::ceil(QFontMetricsF(font).horizontalAdvance(note));
    const qreal wrap = natural > room ? std::max(room, 1.0) : 0;
    if (wrap != wrapped_to) {
        laid_out.setTextWidth(wrap > 0 ? wrap : -1);
        laid_out.prepare(QTransform(), font);
        wrapped_to = wrap;
    }
    const QSizeF size(std::ceil(laid_out.size().width() + 2 * inner),
                      std::ceil(laid_out.size().height() + 2 * inner));
    // Beside the legend at its top, on the side toward the middle first; below
    // or above it, at its side or as far toward it as the plot allows; at last
    // any corner of the plot that the legend leaves free.
    std::vector<QPointF> corners;
    if (legend) {
        const bool on_the_right = legend->center().x() > area.center().x();
        const qreal beside_left = legend->left() - gap - size.width();
        const qreal beside_right = legend->right() + gap;
        const qreal aligned = on_the_right ? legend->right() - size.width() : legend->left();
        const qreal within = std::clamp(aligned, inside.left(),
                                        std::max(inside.left(), inside.right() - size.width()));
        const qreal below = legend->bottom() + gap;
        const qreal above = legend->top() - gap - size.height();
        corners = {{on_the_right ? beside_left : beside_right, legend->top()},
                   {on_the_right ? beside_right : beside_left, legend->top()},
                   {aligned, below},
                   {aligned, above},
                   {within, below},
                   {within, above}};
    }
    const qreal right = inside.right() - size.width();
    const qreal bottom = inside.bottom() - size.height();
    for (const QPointF corner : {inside.topLeft(), QPointF(right, inside.top()),
                                 QPointF(inside.left(), bottom), QPointF(right, bottom)})
        corners.push_back(corner);
    for (const QPointF &corner : corners) {
        const QRectF box(corner.toPoint(), size);
        if (area.contains(box) && !(legend && legend->intersects(box))) {
            placed = box;
            return;
        }
    }
}

void PlotNote::paint(QPainter &painter, const ChartColours &colours) const
{
    if (!placed)
        return;
    draw_framed_box(painter, *placed, colours);
    painter.setPen(colours.text);
    painter.drawStaticText(placed->topLeft() + QPointF(inner, inner), laid_out);
}
