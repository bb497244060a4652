// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

class QPalette;
class QPen;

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

// The least contrast of a line against the plot's background: WCAG's 3:1 for
// what is not text but must be seen.
constexpr double least_line_contrast = 3.0;

// The opaque colour that `colour` at `opacity` (0 to 1) shows over the opaque
// `background`, as the raster painter blends it: a line painted in it looks
// the same, and goes through the painter's opaque fast path.
QColor blended_over(const QColor &colour, qreal opacity, const QColor &background);

// WCAG 2's relative luminance of an opaque colour, from 0 (black) to 1 (white).
double relative_luminance(const QColor &colour);
// WCAG 2's contrast ratio of two opaque colours, from 1 to 21.
double contrast_ratio(const QColor &first, const QColor &second);
// The colour that a line of `pen` shows over `background`: its colour blended
// with the background by its opacity and, thinner than a pixel, by its width,
// as the painter draws it.
QColor shown_colour(const QPen &pen, const QColor &background);
// `pen` as the figure draws it over `background`: where its line would show
// less than the least contrast, its colour (and opacity) moved toward the
// opaque `towards` (the text's colour) just far enough; every other pen as it is.
QPen legible_pen(const QPen &pen, const QColor &background, const QColor &towards);
