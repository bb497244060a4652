// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/columnraster.h"

#include <QImage>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// Where the line comes into a pixel column and goes out of it, with its
// length so far at both, for the dashes.
struct Column {
    double y_in = 0;
    double y_out = 0;
    double s_in = NAN;
    double s_out = 0;
};

// The dashes of a pen along a line, by the line's length so far (image pixels).
class Dashes
{
public:
    Dashes(const QPen &pen, double scale)
    {
        if (pen.style() == Qt::SolidLine)
            return;
        // In units of the pen's width, as the painter takes them; a width
        // under one pixel counts as one.
        const double unit = std::max(pen.widthF(), 1.0) * (pen.isCosmetic() ? 1 : scale);
        for (const qreal length : pen.dashPattern())
            pattern.push_back(length * unit);
        for (const double length : pattern)
            period += length;
        offset = pen.dashOffset() * unit;
        if (!(period > 0))
            pattern.clear();
    }

    bool solid() const { return pattern.empty(); }

    // A walk along the line from the length `s`, a step at a time.
    class Walk
    {
    public:
        Walk(const Dashes &dashes, double s)
            : pattern(dashes.pattern)
        {
            double at = std::fmod(s + dashes.offset, dashes.period);
            if (at < 0)
                at += dashes.period;
            while (at >= pattern[dash]) {
                at -= pattern[dash];
                dash = (dash + 1) % pattern.size();
            }
            into = at;
        }

        bool on() const { return dash % 2 == 0; }

        // Forward or back along the line by `ds`.
        void step(double ds)
        {
            into += ds;
            while (into >= pattern[dash]) {
                into -= pattern[dash];
                dash = (dash + 1) % pattern.size();
            }
            while (into < 0) {
                dash = (dash + pattern.size() - 1) % pattern.size();
                into += pattern[dash];
            }
        }

    private:
        const std::vector<double> &pattern;
        std::size_t dash = 0;
        double into = 0;
    };

private:
    std::vector<double> pattern;
    double period = 0;
    double offset = 0;
};

// The column of an x within ten thousand plot sizes of the plot: std::floor
// is a library call on plain x86-64, and this runs for every point.
inline double column_of(double x)
{
    const auto whole = static_cast<double>(static_cast<long long>(x));
    return whole > x ? whole - 1 : whole;
}

// How much of its colour the painter's smoothed stroke of a thin pen lays
// down for each pixel of its length and of its width, measured: a little less
// than the geometry's one.
constexpr double stroke_weight = 0.82;

// Blends `colour` into `pixel` by `alpha`, 0 to 256.
// Red and blue are mixed in one product, green in another.
inline void blend(QRgb &pixel, QRgb colour, int alpha)
{
    const auto over = static_cast<quint32>(alpha);
    const quint32 under = 256 - over;
    const quint32 red_blue
        = (((colour & 0xFF00FF) * over + (pixel & 0xFF00FF) * under) >> 8) & 0xFF00FF;
    const quint32 green = (((colour & 0xFF00) * over + (pixel & 0xFF00) * under) >> 8) & 0xFF00;
    pixel = 0xFF000000 | red_blue | green;
}

} // namespace

bool paint_column_line(QImage &image, const QTransform &to_image, const QList<QPointF> &points,
                       const QPen &pen, const QRectF &clip)
{
    if (image.format() != QImage::Format_RGB32 || to_image.type() > QTransform::TxScale
        || !(to_image.m11() > 0) || !(to_image.m22() > 0))
        return false;
    const QPointF *point = points.constData();
    const qsizetype count = points.size();
    for (qsizetype k = 1; k < count; ++k)
        if (point[k].x() < point[k - 1].x())
            return false;
    if (count == 0 || pen.style() == Qt::NoPen)
        return true;

    const double sx = to_image.m11();
    const double sy = to_image.m22();
    const double dx = to_image.dx();
    const double dy = to_image.dy();
    const double clip_top = std::max(0.0, clip.top() * sy + dy);
    const double clip_bottom = std::min<double>(image.height(), clip.bottom() * sy + dy);
    const int first = std::max(0, static_cast<int>(std::floor(clip.left() * sx + dx)));
    const int end = std::min(image.width(), static_cast<int>(std::ceil(clip.right() * sx + dx)));
    if (first >= end || clip_top >= clip_bottom)
        return true;

    // The rows of every segment in each column it crosses and, for the dashes
    // alone, where the line comes in and goes out.
    const Dashes dashes(pen, sx);
    const auto width = static_cast<std::size_t>(end - first);
    std::vector<double> low(width, INFINITY);
    std::vector<double> high(width, -INFINITY);
    std::vector<Column> along(dashes.solid() ? 0 : width);
    const auto extend = [&](std::size_t c, double y_in, double y_out, double s_in, double s_out) {
        low[c] = std::min(low[c], std::min(y_in, y_out));
        high[c] = std::max(high[c], std::max(y_in, y_out));
        if (along.empty())
            return;
        Column &column = along[c];
        if (std::isnan(column.s_in)) {
            column.s_in = s_in;
            column.y_in = y_in;
        }
        column.s_out = s_out;
        column.y_out = y_out;
    };
    double s = 0;
    double ax = point[0].x() * sx + dx;
    double ay = point[0].y() * sy + dy;
    for (qsizetype k = 0; k < count; ++k) {
        const double bx = point[k].x() * sx + dx;
        const double by = point[k].y() * sy + dy;
        // Only dashes need the length; the points lie within ten thousand plot
        // sizes of the plot, so the squares cannot overflow.
        const double length
            = along.empty() ? 0 : std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
        const double from = column_of(ax);
        const double to = column_of(bx);
        if (from == to) {
            // Most segments lie within a column.
            if (from >= first && from < end)
                extend(static_cast<std::size_t>(from) - static_cast<std::size_t>(first), ay, by, s,
                       s + length);
        } else {
            const double run = bx - ax;
            const double slope = (by - ay) / run;
            for (double c = std::max<double>(from, first); c <= std::min<double>(to, end - 1);
                 ++c) {
                const double enter = std::max(ax, c);
                const double leave = std::min(bx, c + 1);
                extend(static_cast<std::size_t>(c) - static_cast<std::size_t>(first),
                       ay + (enter - ax) * slope, ay + (leave - ax) * slope,
                       s + length * (enter - ax) / run, s + length * (leave - ax) / run);
            }
        }
        s += length;
        ax = bx;
        ay = by;
    }

    // A pen wider than a pixel is as wide across as it is upright.
    const double pen_width = pen.widthF() > 0 ? pen.widthF() : 1;
    const double thickness = pen.isCosmetic() ? pen_width : pen_width * sy;
    const int widen = std::max(
        0, static_cast<int>(std::lround(pen.isCosmetic() ? pen_width : pen_width * sx)) - 1);
    if (widen > 0) {
        const std::vector<double> own_low = low;
        const std::vector<double> own_high = high;
        for (std::size_t c = 0; c < width; ++c)
            for (int n = -widen / 2; n <= widen - widen / 2; ++n) {
                const auto near = static_cast<std::ptrdiff_t>(c) + n;
                if (near < 0 || near >= static_cast<std::ptrdiff_t>(width))
                    continue;
                low[c] = std::min(low[c], own_low[static_cast<std::size_t>(near)]);
                high[c] = std::max(high[c], own_high[static_cast<std::size_t>(near)]);
            }
    }

    const QRgb colour = pen.color().rgb();
    const int full = static_cast<int>(pen.color().alphaF() * 256 + 0.5);
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (std::size_t c = 0; c < width; ++c) {
        if (!(low[c] <= high[c]))
            continue;
        // The band of the rows the line crosses, as tall as the pen is wide
        // beyond them, holds as much of the pen's colour as the stroke of
        // that length does: a steep or slanting band is lighter.
        const double rows = high[c] - low[c];
        const double share = std::min(
            1.0, stroke_weight * thickness * std::sqrt(1 + rows * rows) / (rows + thickness));
        const int opacity = static_cast<int>(full * share + 0.5);
        const double band_top = std::max(low[c] - thickness / 2, clip_top);
        const double band_bottom = std::min(high[c] + thickness / 2, clip_bottom);
        if (!(band_top < band_bottom))
            continue;
        const int row_from = static_cast<int>(band_top);
        const int row_to = static_cast<int>(std::ceil(band_bottom));
        uchar *column_top = bits + static_cast<qsizetype>(first + static_cast<int>(c)) * 4;
        const auto pixel_at
            = [&](int row) { return reinterpret_cast<QRgb *>(column_top + row * stride); };
        const auto paint_row = [&](int row) {
            const double covered
                = std::min(band_bottom, row + 1.0) - std::max(band_top, static_cast<double>(row));
            if (covered >= 1 && opacity == 256)
                *pixel_at(row) = colour;
            else
                blend(*pixel_at(row), colour,
                      static_cast<int>(std::min(covered, 1.0) * opacity + 0.5));
        };
        if (along.empty()) {
            // Smoothed at the two ends of the band, even between them.
            paint_row(row_from);
            if (row_to - 1 > row_from)
                paint_row(row_to - 1);
            QRgb *pixel = pixel_at(row_from + 1);
            for (int row = row_from + 1; row < row_to - 1; ++row) {
                if (opacity == 256)
                    *pixel = colour;
                else
                    blend(*pixel, colour, opacity);
                pixel = reinterpret_cast<QRgb *>(reinterpret_cast<uchar *>(pixel) + stride);
            }
            continue;
        }
        // Along the line in the column from where it comes in to where it
        // goes out, a row at a time; across a crest, at its middle.
        const Column &column = along[c];
        if (std::isnan(column.s_in)) {
            for (int row = row_from; row < row_to; ++row)
                paint_row(row);
            continue;
        }
        const double rise = column.y_out - column.y_in;
        const bool upright = std::fabs(rise) >= 0.5;
        const double per_row = upright ? (column.s_out - column.s_in) / rise : 0;
        Dashes::Walk walk(dashes,
                          upright ? column.s_in + (row_from + 0.5 - column.y_in) * per_row
                                  : (column.s_in + column.s_out) / 2);
        for (int row = row_from; row < row_to; ++row) {
            if (walk.on())
                paint_row(row);
            walk.step(per_row);
        }
    }
    return true;
}
