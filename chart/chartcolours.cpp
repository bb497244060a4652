// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartcolours.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// The steps in which a colour is moved toward the text's.
constexpr int mixing_steps = 40;
// A colour that is moved is moved a little beyond the least contrast: the
// painter rounds the coverage of a line thinner than a pixel.
constexpr double moved_contrast = least_line_contrast * 1.05;

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// `from` moved by `share` toward `to`, its opacity too.
QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel
        = [share](float a, float b) { return static_cast<float>(a + (b - a) * share); };
    QColor colour;
    colour.setRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                   channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
    return colour;
}

} // namespace

// Holds a figure's two fixed colour sets and picks one by comparing the lightness of the palette's
// text and window.
ChartColours light_chart_colours()
{
    // The values follow the order of ChartColours' fields, here and in the dark set.
    return {QColor(0xFF, 0xFF, 0xFF), QColor(0x40, 0x40, 0x44), QColor(0xD6, 0xD6, 0xD6),
            QColor(0xD6, 0xD6, 0xD6), QColor(0xFF, 0xFF, 0xFF), QColor(0xD6, 0xD6, 0xD6)};
}

ChartColours dark_chart_colours()
{
    return {QColor(0x2E, 0x30, 0x3A), QColor(0xFF, 0xFF, 0xFF), QColor(0x86, 0x87, 0x8C),
            QColor(0x86, 0x87, 0x8C), QColor(0x2E, 0x30, 0x3A), QColor(0x86, 0x87, 0x8C)};
}

ChartColours chart_colours(const QPalette &palette)
{
    // Equal lightness takes the light set.
    const bool dark = palette.color(QPalette::WindowText).lightness()
        > palette.color(QPalette::Window).lightness();
    return dark ? dark_chart_colours() : light_chart_colours();
}

QColor blended_over(const QColor &colour, qreal opacity, const QColor &background)
{
    // Blended by the painter itself: its rounding of the opacity and of each
    // channel is its own.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(background);
    QColor translucent = colour;
    translucent.setAlphaF(static_cast<float>(std::clamp<qreal>(opacity, 0, 1)));
    {
        QPainter painter(&pixel);
        painter.fillRect(pixel.rect(), translucent);
    }
    return pixel.pixelColor(0, 0);
}

double relative_luminance(const QColor &colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

double contrast_ratio(const QColor &first, const QColor &second)
{
    const double a = relative_luminance(first);
    const double b = relative_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor shown_colour(const QPen &pen, const QColor &background)
{
    // A width of 0 is a cosmetic pen of one pixel.
    const qreal width = pen.widthF() > 0 ? std::min<qreal>(pen.widthF(), 1) : 1;
    const double coverage = width * pen.color().alphaF();
    QColor opaque = pen.color();
    opaque.setAlphaF(1);
    return mixed(background, opaque, coverage);
}

QPen legible_pen(const QPen &pen, const QColor &background, const QColor &towards)
{
    if (contrast_ratio(shown_colour(pen, background), background) >= least_line_contrast)
        return pen;
    QPen legible = pen;
    for (int step = 1; step <= mixing_steps; ++step) {
        legible.setColor(mixed(pen.color(), towards, static_cast<double>(step) / mixing_steps));
        if (contrast_ratio(shown_colour(legible, background), background) >= moved_contrast)
            break;
    }
    return legible;
}
