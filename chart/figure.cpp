// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/figure.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

// Ties one plot to its colours and font and hands all painting to it. A change in the plot, the
// colours or the layout ends in changed(), on which the canvas repaints.
Figure::Figure(QObject *parent)
    : QObject(parent)
    , plot([this] { emit changed(); })
    , palette(light_chart_colours())
{ }

void Figure::set_colours(const ChartColours &colours)
{
    if (palette == colours)
        return;
    palette = colours;
    emit changed();
}

void Figure::lay_out(const QSizeF &size, const QFont &font)
{
    // The canvas lays out again while repainting; without this return changed() would ask for yet
    // another paint.
    if (size == plot.size() && font == text_font)
        return;
    text_font = font;
    plot.lay_out(size, font);
    emit changed();
}

void Figure::render(QPainter &painter) const
{
    plot.paint(painter, palette);
}

void Figure::render(QPaintDevice *device)
{
    const QSizeF size(device->width(), device->height());
    const QSizeF before = plot.size();
    plot.lay_out(size, text_font);
    {
        QPainter painter(device);
        plot.paint(painter, palette);
    }
    // The plot has one layout for all its devices, so the earlier size is put back.
    if (before != size)
        plot.lay_out(before, text_font);
}

QImage Figure::image(qreal ratio) const
{
    const QSizeF size = plot.size();
    // Rounded up: 101 pixels at a ratio of 1.25 take 127.
    QImage image(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio))),
                 QImage::Format_RGB32);
    // A figure of no size is an empty image: no painter can open on it.
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(ratio);
    // A new image starts with uninitialised pixels, so there is no static part to keep.
    plot.paint_image(image, palette, false);
    return image;
}

void Figure::render_into(QImage &image, bool keep_static) const
{
    plot.paint_image(image, palette, keep_static);
}
