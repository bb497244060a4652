// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartcolours.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>

// A dark palette the way a dark desktop style gives one: light text on dark ground.
inline QPalette dark_palette()
{
    QPalette palette;
    const QColor ground(0x2d, 0x2d, 0x30);
    const QColor field(0x1e, 0x1e, 0x1e);
    for (const auto role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, ground);
    palette.setColor(QPalette::Base, field);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(0xf0, 0xf0, 0xf0));
    return palette;
}

// A new application palette reaches the widgets as posted events.
inline void set_application_palette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

// One line's sample in a painted legend: its pixel row and the colour of its
// pixel that stands out most from the legend's background.
struct LegendSample {
    int row;
    QColor colour;
};

// The samples of the legend in `box` of `image` (one pixel a unit), top to
// bottom: the rows of the samples' column, beside the frame and before the
// labels, that hold anything but the legend's background.
inline QList<LegendSample> legend_samples(const QImage &image, const QRectF &box,
                                          const QColor &background)
{
    QList<LegendSample> samples;
    const int left = static_cast<int>(std::round(box.left()));
    for (int y = static_cast<int>(std::round(box.top())) + 1;
         y < static_cast<int>(std::round(box.bottom())) - 1; ++y) {
        std::optional<QColor> most;
        for (int x = left + 6; x <= left + 24; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.rgb() != background.rgb()
                && (!most || contrast_ratio(pixel, background) > contrast_ratio(*most, background)))
                most = pixel;
        }
        if (most)
            samples.append({y, *most});
    }
    return samples;
}

// The first of `samples` that shows less than WCAG's 3:1 for what must be seen
// against `background`, said in a line; empty where none does.
inline QString faint_sample(const QList<LegendSample> &samples, const QColor &background)
{
    for (qsizetype n = 0; n < samples.size(); ++n)
        if (const double contrast = contrast_ratio(samples[n].colour, background); contrast < 3.0)
            return QStringLiteral("line %1: %2 to 1, %3")
                .arg(n)
                .arg(contrast)
                .arg(samples[n].colour.name());
    return {};
}
