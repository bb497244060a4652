// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/chartreadout.h"

#include <QBrush>
#include <QChart>
#include <QColor>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// Radius of the dot and space between the dot and the box, in pixels.
constexpr qreal dot_radius = 3.5;
constexpr qreal box_gap = 8;
// Above the line, the grid and the legend, whose values Qt Charts keeps small.
constexpr qreal readout_z = 1000;

} // namespace

QRectF readout_box(const QPointF &anchor, const QSizeF &size, const QRectF &area, qreal gap)
{
    qreal left = anchor.x() + gap;
    if (left + size.width() > area.right())
        left = anchor.x() - gap - size.width();
    qreal top = anchor.y() - gap - size.height();
    if (top < area.top())
        top = anchor.y() + gap;
    // std::clamp needs its bounds in order, which a small area does not give.
    left = std::max(area.left(), std::min(left, area.right() - size.width()));
    top = std::max(area.top(), std::min(top, area.bottom() - size.height()));
    return {QPointF(left, top), size};
}

ChartReadout::ChartReadout(QChart *chart)
    : chart(chart)
    , dot(new QGraphicsEllipseItem(-dot_radius, -dot_radius, 2 * dot_radius, 2 * dot_radius, chart))
    , frame(new QGraphicsRectItem(chart))
    , text(new QGraphicsTextItem(frame))
{
    QTextOption wrapping = text->document()->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->document()->setDefaultTextOption(wrapping);
    for (QGraphicsItem *item :
         {static_cast<QGraphicsItem *>(dot), static_cast<QGraphicsItem *>(frame)}) {
        item->setZValue(readout_z);
        item->setVisible(false);
        // Nothing under the pointer but what the chart itself holds.
        item->setAcceptedMouseButtons(Qt::NoButton);
        item->setAcceptHoverEvents(false);
    }
}

void ChartReadout::show(const QPointF &point, const QString &rich_text, const QColor &colour)
{
    const QRectF area = chart->plotArea();
    const QLegend *legend = chart->legend();

    // A ring in the legend's background colour keeps the dot apart from the line.
    QPen ring(legend->brush().color(), 1);
    if (dot->pen() != ring)
        dot->setPen(ring);
    if (dot->brush() != QBrush(colour))
        dot->setBrush(colour);
    const bool inside = area.contains(point);
    if (inside)
        dot->setPos(point);
    dot->setVisible(inside);

    if (text->font() != legend->font())
        text->setFont(legend->font());
    if (text->defaultTextColor() != legend->labelColor())
        text->setDefaultTextColor(legend->labelColor());
    text->setHtml(rich_text);
    // A current of hundreds of digits (a run just short of overflowing) is
    // wrapped to the plot's width rather than cut at the chart's edge.
    text->setTextWidth(-1);
    if (text->boundingRect().width() > area.width())
        text->setTextWidth(area.width());
    if (frame->pen() != legend->pen())
        frame->setPen(legend->pen());
    if (frame->brush() != legend->brush())
        frame->setBrush(legend->brush());
    const QSizeF size = text->boundingRect().size();
    const QPointF anchor(std::clamp(point.x(), area.left(), area.right()),
                         std::clamp(point.y(), area.top(), area.bottom()));
    const QRectF box = readout_box(anchor, size, area, box_gap);
    // On whole pixels, with the frame's one-pixel line on a row of its own.
    const QPointF corner(std::round(box.left()) + 0.5, std::round(box.top()) + 0.5);
    frame->setRect(QRectF(QPointF(0, 0), size));
    frame->setPos(corner);
    frame->setVisible(true);
}

void ChartReadout::hide()
{
    dot->setVisible(false);
    frame->setVisible(false);
}

bool ChartReadout::is_shown() const
{
    return frame->isVisible();
}

QPointF ChartReadout::dot_centre() const
{
    return dot->pos();
}

bool ChartReadout::dot_shown() const
{
    return dot->isVisible();
}

QRectF ChartReadout::box() const
{
    return frame->mapRectToParent(frame->rect());
}

QString ChartReadout::plain_text() const
{
    return text->toPlainText();
}
