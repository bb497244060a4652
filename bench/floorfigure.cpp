// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "floorfigure.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QString>

#include <cmath>

// Paints a plot of current against time on hard-coded ranges, with a readout box over it.
// paintEvent draws the figure straight onto the widget while the readout box is null; otherwise it
// renders the figure into an image, reuses that until the curve or the size changes, and lays the
// readout on top. set_points only stores a curve and marks that image stale, while move_readout
// also schedules a paint. The helper here fixes a text's format, so that Qt need not guess it from
// the content.
QStaticText floor_rich_text(const QString &text)
{
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::RichText);
    return prepared;
}

FloorFigure::FloorFigure(QWidget *parent)
    : QWidget(parent)
    , title(floor_rich_text(
          QStringLiteral("Corrente di Corto Circuito <i>I</i><sub><i>cc</i></sub>(<i>t</i>) "
                         "(Metodo di Eulero)")))
    , xlabel(floor_rich_text(QStringLiteral("Tempo <i>t</i> (ms)")))
    , ylabel(floor_rich_text(QStringLiteral("Corrente <i>i</i> (kA)")))
    , legend(floor_rich_text(QStringLiteral("Corrente Totale <i>i</i>(<i>t</i>)")))
    , readout_text(floor_rich_text(QStringLiteral("<i>t</i> = 33.35 ms<br><i>i</i> = -86.71 kA")))
{
    // Qt no longer erases the background before a paint, so paint_figure must go on filling the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FloorFigure::set_points(const QList<QPointF> &points)
{
    curve = points;
    stale = true;
}

void FloorFigure::move_readout(const QPoint &position)
{
    const QRect before = readout_box;
    // The readout's numbers come from the pixel position by fixed factors, not from the curve:
    // (100, 200) reads 20.00 ms and -60.00 kA.
    readout_at = position;
    // A new sample: its text set anew, as every readout must.
    readout_text = floor_rich_text(
        QStringLiteral("<i>t</i> = ") + QString::number(position.x() * 0.2, 'f', 2)
        + QStringLiteral(" ms<br><i>i</i> = ") + QString::number(position.y() * -0.3, 'f', 2)
        + QStringLiteral(" kA"));
    readout_box = QRect(position + QPoint(8, -50), QSize(120, 42));
    // The boxes are widened because drawRect's outline reaches one pixel past their right and
    // bottom edges.
    update(QRegion(before.adjusted(-6, -6, 6, 6)) | readout_box.adjusted(-6, -6, 6, 6)
           | QRect(before.topLeft() - QPoint(20, -60), QSize(20, 20))
           | QRect(position - QPoint(6, 6), QSize(12, 12)));
}

// Works in the widget's logical coordinates whatever the painter's device, so paintEvent can aim
// it at the widget or at the image.
void FloorFigure::paint_figure(QPainter &painter) const
{
    // The ranges are fixed: 0 .. 100 ms, -100 .. 100 kA.
    const QRectF area(floor_left_margin, floor_top_margin,
                      width() - floor_left_margin - floor_right_margin,
                      height() - floor_top_margin - floor_bottom_margin);
    painter.fillRect(rect(), Qt::white);
    // In a widget 676 wide the area is 600 wide from 60, so 20 ms falls at 60 + 120 = 180.
    const auto x_of = [&](double t) { return area.left() + t / 100 * area.width(); };
    // Screen y grows downwards, hence the subtraction: -100 kA lies on the bottom edge, 0 halfway
    // up and 100 on the top edge.
    const auto y_of = [&](double i) { return area.bottom() - (i + 100) / 200 * area.height(); };

    // The grid's 0xD6 grey at opacity 0.7 over white, blended beforehand as the
    // chart does: an opaque dashed line stays on the painter's own thread.
    painter.setPen(QPen(QColor(0xE2, 0xE2, 0xE2), 1, Qt::DashLine));
    // Rounded to whole pixels as the ticks below are, so that each tick meets its grid line.
    for (int k = 0; k <= 5; ++k)
        painter.drawLine(QPointF(std::round(x_of(k * 20)), area.top()),
                         QPointF(std::round(x_of(k * 20)), area.bottom()));
    for (int k = 0; k <= 4; ++k)
        painter.drawLine(QPointF(area.left(), std::round(y_of(-100 + k * 50))),
                         QPointF(area.right(), std::round(y_of(-100 + k * 50))));
    painter.setPen(QColor(0xD6, 0xD6, 0xD6));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    painter.setPen(QColor(0x40, 0x40, 0x44));
    for (int k = 0; k <= 5; ++k) {
        const double x = std::round(x_of(k * 20));
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 5));
        painter.drawText(QRectF(x - 20, area.bottom() + 8, 40, 16), Qt::AlignCenter,
                         QString::number(k * 20));
    }
    for (int k = 0; k <= 4; ++k) {
        const double y = std::round(y_of(-100 + k * 50));
        painter.drawLine(QPointF(area.left() - 5, y), QPointF(area.left(), y));
        painter.drawText(QRectF(area.left() - 50, y - 8, 42, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(-100 + k * 50));
    }
    painter.drawStaticText(QPointF(area.center().x() - title.size().width() / 2, 6), title);
    painter.drawStaticText(QPointF(area.center().x() - xlabel.size().width() / 2, height() - 22),
                           xlabel);
    painter.save();
    // After the turn the text runs upwards, so it starts half its width below the centre: 100 wide
    // about 230, it runs from 280 up to 180.
    painter.translate(6, area.center().y() + ylabel.size().width() / 2);
    painter.rotate(-90);
    painter.drawStaticText(QPointF(0, 0), ylabel);
    painter.restore();

    // The clip and the antialiasing hold for the curve alone; the legend after it is drawn without
    // them.
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), 1));
    QList<QPointF> mapped;
    mapped.reserve(curve.size());
    for (const QPointF &point : curve)
        mapped.append(QPointF(x_of(point.x()), y_of(point.y())));
    painter.drawPolyline(mapped.constData(), static_cast<int>(mapped.size()));
    painter.restore();

    const QRectF box(area.right() - 170, area.top() + 8, 160, 24);
    painter.setPen(QColor(0xD6, 0xD6, 0xD6));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(QPen(QColor(0xFF, 0x00, 0x00), 1));
    painter.drawLine(QPointF(box.left() + 5, box.center().y()),
                     QPointF(box.left() + 25, box.center().y()));
    painter.setPen(QColor(0x40, 0x40, 0x44));
    painter.drawStaticText(QPointF(box.left() + 30, box.top() + 4), legend);
}

void FloorFigure::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (readout_box.isNull()) {
        // No readout: the figure straight onto the surface, as an update paints it.
        paint_figure(painter);
        // The next paint with a readout then renders the image anew, even for an unchanged curve.
        stale = true;
        return;
    }
    // With a readout: the figure from an image painted once, the readout over it.
    const qreal ratio = devicePixelRatioF();
    // The image is measured in device pixels: 676 x 480 at ratio 1.5 needs 1014 x 720. The
    // comparison catches a resize or a screen of another ratio, which the flag does not.
    if (stale || cache.size() != size() * ratio) {
        cache = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        // Set before the painter opens, so that paint_figure's logical coordinates fill the whole
        // image.
        cache.setDevicePixelRatio(ratio);
        QPainter into(&cache);
        paint_figure(into);
        stale = false;
    }
    // Copies back only the exposed part, its source scaled to device pixels: at ratio 2, (10, 20)
    // sized 100 x 50 is read from (20, 40) sized 200 x 100.
    const QRect dirty = event->rect();
    painter.drawImage(dirty, cache, QRectF(dirty.topLeft() * ratio, dirty.size() * ratio).toRect());
    painter.setPen(QColor(0xD6, 0xD6, 0xD6));
    painter.setBrush(Qt::white);
    painter.drawRect(readout_box);
    painter.setPen(QColor(0x40, 0x40, 0x44));
    painter.drawStaticText(readout_box.topLeft() + QPoint(4, 4), readout_text);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    painter.setBrush(QColor(0xFF, 0x00, 0x00));
    painter.drawEllipse(QPointF(readout_at), 3.5, 3.5);
}
