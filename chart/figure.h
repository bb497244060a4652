// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axes.h"
#include "chart/chartcolours.h"

#include <QObject>
#include <QSizeF>

class QImage;
class QPaintDevice;
class QPainter;
class QSize;

// A figure of one plot: its axes, the colours it is painted in, the font of its
// texts and its nominal size in inches, which its canvas asks for. It paints
// itself onto any paint device; changed() tells that what it shows is no
// longer what was painted.
class Figure : public QObject
{
    Q_OBJECT

public:
    explicit Figure(QObject *parent = nullptr);

    Axes *axes() { return &plot; }
    const Axes *axes() const { return &plot; }
    // The size a canvas asks for, at the screen's resolution (6.4 x 4.8 unless set).
    QSizeF size_inches() const { return nominal_size; }
    void set_size_inches(const QSizeF &size) { nominal_size = size; }
    const ChartColours &colours() const { return palette; }
    void set_colours(const ChartColours &colours);
    QFont font() const { return text_font; }
    // The figure's size and font, for laying out its parts.
    void lay_out(const QSizeF &size, const QFont &font);

    // Paints the figure, at its laid out size, with `painter`.
    void render(QPainter &painter) const;
    // Paints the figure over the whole of `device`, laid out for its size.
    void render(QPaintDevice *device);
    // The figure at its size, `ratio` device pixels to the pixel.
    QImage image(qreal ratio) const;
    // Paints the figure into `image`, at its size and pixel ratio; where
    // `keep_static` is set, the image holds the figure as painted last at the
    // same Axes::static_revision(), ratio and colours (Axes::paint_image).
    void render_into(QImage &image, bool keep_static) const;

signals:
    void changed();

private:
    Axes plot;
    ChartColours palette;
    QFont text_font;
    QSizeF nominal_size{6.4, 4.8};
};
