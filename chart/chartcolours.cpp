// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartcolours.h"

#include <QPalette>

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
