// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartreadout.h"

#include "chart/framedbox.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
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
// The pieces of text kept, of each kind.
constexpr qsizetype most_kept = 512;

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
    : document(std::make_unique<QTextDocument>())
{
    document->setDocumentMargin(0);
    QTextOption wrapping = document->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(wrapping);
}

ChartReadout::~ChartReadout() = default;

QStaticText ChartReadout::laid_out(QHash<QString, QStaticText> &kept, const QString &text,
                                   Qt::TextFormat format, const QFont &in)
{
    if (const auto found = kept.constFind(text); found != kept.cend())
        return *found;
    // Kept for the texts of a few hundred samples, as a pointer goes back and forth.
    if (kept.size() >= most_kept)
        kept.clear();
    QStaticText prepared(text);
    prepared.setTextFormat(format);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    prepared.prepare(QTransform(), in);
    return *kept.insert(text, prepared);
}

void ChartReadout::show(const QPointF &point, const std::vector<ReadoutText> &lines,
                        const QColor &line_colour, const QRectF &area, const QFont &with,
                        const ChartColours &with_colours)
{
    shown = true;
    colour = line_colour;
    colours = with_colours;
    dot = area.contains(point);
    centre = point;
    if (with != font) {
        font = with;
        // The exponents as rich text sets a superscript: two thirds of the size.
        exponent_font = with;
        if (with.pointSizeF() > 0)
            exponent_font.setPointSizeF(with.pointSizeF() * 2 / 3);
        else
            exponent_font.setPixelSize(std::max(1, with.pixelSize() * 2 / 3));
        symbols.clear();
        plain.clear();
        exponents.clear();
    }
    text_lines = lines;
    pieces.clear();
    const qreal line_height = QFontMetricsF(font).height();
    qreal widest = 0;
    qreal y = 0;
    for (const ReadoutText &line : lines) {
        qreal x = 0;
        qreal height = line_height;
        const auto add = [&](const QStaticText &text, qreal top, bool exponent = false) {
            pieces.push_back({text, QPointF(x, y + top), exponent});
            x += text.size().width();
            height = std::max(height, top + text.size().height());
        };
        if (!line.symbol.isEmpty())
            add(laid_out(symbols, line.symbol + QStringLiteral(" = "), Qt::RichText, font), 0);
        add(laid_out(plain,
                     line.exponent.isEmpty() ? line.digits
                                             : line.digits + QStringLiteral("\u00D710"),
                     Qt::PlainText, font),
            0);
        // Its baseline a third of the line's ascent above the line's.
        if (!line.exponent.isEmpty())
            add(laid_out(exponents, line.exponent, Qt::PlainText, exponent_font), 0, true);
        if (!line.unit.isEmpty())
            add(laid_out(plain, u' ' + line.unit, Qt::PlainText, font), 0);
        widest = std::max(widest, x);
        y += height;
    }
    // A line wider than the plot (a long name beside a number) is wrapped to
    // the plot's width rather than cut at the figure's edge.
    QSizeF laid_out_size(widest, y);
    wrapped = widest + 2 * inner > area.width();
    if (wrapped) {
        wrap(lines, std::max(1.0, area.width() - 2 * inner));
        laid_out_size = document->size();
    }
    const QSizeF size(std::ceil(laid_out_size.width() + 2 * inner),
                      std::ceil(laid_out_size.height() + 2 * inner));
    const QPointF anchor(std::clamp(point.x(), area.left(), area.right()),
                         std::clamp(point.y(), area.top(), area.bottom()));
    const QRectF placed = readout_box(anchor, size, area, box_gap);
    // On whole pixels, with the frame's one-pixel line on a row of its own.
    frame = QRectF(QPointF(std::round(placed.left()), std::round(placed.top())), size);
}

void ChartReadout::wrap(const std::vector<ReadoutText> &lines, qreal width)
{
    QStringList rich;
    for (const ReadoutText &line : lines) {
        QString text = line.symbol.isEmpty() ? line.digits.toHtmlEscaped()
                                             : line.symbol + QStringLiteral(" = ") + line.digits;
        if (!line.exponent.isEmpty())
            text += QStringLiteral("\u00D710<sup>") + line.exponent + QStringLiteral("</sup>");
        if (!line.unit.isEmpty())
            text += u' ' + line.unit.toHtmlEscaped();
        rich.append(text);
    }
    document->setDefaultFont(font);
    document->setHtml(rich.join(QStringLiteral("<br>")));
    document->setTextWidth(width);
}

QString ChartReadout::plain_text() const
{
    QStringList lines;
    for (const ReadoutText &line : text_lines) {
        QString text = line.symbol.isEmpty()
            ? line.digits
            : QTextDocumentFragment::fromHtml(line.symbol).toPlainText() + QStringLiteral(" = ")
                + line.digits;
        if (!line.exponent.isEmpty())
            text += QStringLiteral("\u00D710") + line.exponent;
        if (!line.unit.isEmpty())
            text += u' ' + line.unit;
        lines.append(text);
    }
    return lines.join(u'\n');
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
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    } else {
        const QPointF origin = frame.topLeft() + QPointF(inner, inner);
        for (const Piece &piece : pieces) {
            painter.setFont(piece.exponent ? exponent_font : font);
            painter.drawStaticText(origin + piece.at, piece.text);
        }
        painter.setFont(font);
    }
    if (dot) {
        // A ring in the legend's background colour keeps the dot apart from the
        // line: the dot over a disc half a pixel wider, as a pen of one pixel
        // would ring it, filled twice where a stroked outline costs the
        // painter far more.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.legend_background);
        painter.drawEllipse(centre, dot_radius + 0.5, dot_radius + 0.5);
        painter.setBrush(colour);
        painter.drawEllipse(centre, dot_radius - 0.5, dot_radius - 0.5);
    }
    painter.restore();
}
