// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartreadout.h"

#include "chart/framedbox.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPen>
#include <QRect>
#include <QSizeF>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

// Radius of the dot, space between the dot and the box, and inside the box, in pixels.
constexpr qreal dot_radius = 3.5;
constexpr qreal box_gap = 8;
constexpr qreal inner = 4;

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

ChartReadout::ChartReadout()
    : text(std::make_unique<QTextDocument>())
{
    text->setDocumentMargin(0);
    QTextOption wrapping = text->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setDefaultTextOption(wrapping);
}

ChartReadout::~ChartReadout() = default;

void ChartReadout::show(const QPointF &point, const QString &rich_text, const QColor &line_colour,
                        const QRectF &area, const QFont &with, const ChartColours &with_colours)
{
    shown = true;
    colour = line_colour;
    colours = with_colours;
    dot = area.contains(point);
    centre = point;
    if (rich_text != rich || with != font) {
        rich = rich_text;
        font = with;
        line = QStaticText(rich_text);
        line.setTextFormat(Qt::RichText);
        line.prepare(QTransform(), font);
    }
    // A number of hundreds of digits (a value just short of overflowing) is
    // wrapped to the plot's width rather than cut at the figure's edge.
    wrapped = line.size().width() + 2 * inner > area.width();
    QSizeF laid_out = line.size();
    if (wrapped) {
        text->setDefaultFont(font);
        text->setHtml(rich_text);
        text->setTextWidth(std::max(1.0, area.width() - 2 * inner));
        laid_out = text->size();
    }
    const QSizeF size(std::ceil(laid_out.width() + 2 * inner),
                      std::ceil(laid_out.height() + 2 * inner));
    const QPointF anchor(std::clamp(point.x(), area.left(), area.right()),
                         std::clamp(point.y(), area.top(), area.bottom()));
    const QRectF placed = readout_box(anchor, size, area, box_gap);
    // On whole pixels, with the frame's one-pixel line on a row of its own.
    frame = QRectF(QPointF(std::round(placed.left()), std::round(placed.top())), size);
}

QString ChartReadout::plain_text() const
{
    return QTextDocumentFragment::fromHtml(rich).toPlainText();
}

QRect ChartReadout::covered() const
{
    if (!shown)
        return {};
    QRect region = frame.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (dot)
        region |= QRectF(centre - QPointF(dot_radius + 2, dot_radius + 2),
                         QSizeF(2 * dot_radius + 4, 2 * dot_radius + 4))
                      .toAlignedRect();
    return region;
}

void ChartReadout::paint(QPainter &painter) const
{
    if (!shown)
        return;
    painter.save();
    draw_framed_box(painter, frame, colours);
    painter.setPen(colours.text);
    painter.setFont(font);
    if (wrapped) {
        painter.save();
        painter.translate(frame.topLeft() + QPointF(inner, inner));
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, colours.text);
        text->documentLayout()->draw(&painter, context);
        painter.restore();
    } else {
        painter.drawStaticText(frame.topLeft() + QPointF(inner, inner), line);
    }
    if (dot) {
        // A ring in the legend's background colour keeps the dot apart from the line.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colours.legend_background, 1));
        painter.setBrush(colour);
        painter.drawEllipse(centre, dot_radius, dot_radius);
    }
    painter.restore();
}
