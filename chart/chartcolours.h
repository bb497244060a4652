// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

class QPalette;

// The colours a figure is painted in, apart from the lines' own pens: a light
// set on white and a dark set for a dark palette.
struct ChartColours {
    QColor background;
    QColor text;
    QColor axis;
    // The grid's colour before its opacity is applied.
    QColor grid;
    QColor legend_background;
    QColor legend_frame;
    bool operator==(const ChartColours &) const = default;
};

ChartColours light_chart_colours();
ChartColours dark_chart_colours();
// The dark set where the palette writes text lighter than its window.
ChartColours chart_colours(const QPalette &palette);
