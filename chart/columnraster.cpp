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

// blend() of one colour and alpha over any pixel, the colour's share worked out once.
class Blend
{
public:
    Blend(QRgb colour, int alpha)
        : under(256 - static_cast<quint32>(alpha))
        , red_blue((colour & 0xFF00FF) * static_cast<quint32>(alpha))
        , green((colour & 0xFF00) * static_cast<quint32>(alpha))
    { }

    QRgb operator()(QRgb pixel) const
    {
        return 0xFF000000 | ((((pixel & 0xFF00FF) * under + red_blue) >> 8) & 0xFF00FF)
            | ((((pixel & 0xFF00) * under + green) >> 8) & 0xFF00);
    }

private:
    quint32 under;
    quint32 red_blue;
    quint32 green;
};

// One line's band of rows in each pixel column of the clip, ready to paint:
// its top and bottom edges (image pixels, cut to the clip) and the opacity of
// its middle rows, 0 to 256.
struct Bands {
    std::vector<double> top;
    std::vector<double> bottom;
    std::vector<int> opacity;
    // For the dashes alone: where the line comes in and goes out of each column.
    std::vector<Column> along;
    Dashes dashes;
    QRgb colour = 0;
};

// Whether the line's pixels can be painted from its columns at all.
bool paintable(const QImage &image, const QTransform &to_image, const QList<QPointF> &points)
{
    if (image.format() != QImage::Format_RGB32 || to_image.type() > QTransform::TxScale
        || !(to_image.m11() > 0) || !(to_image.m22() > 0))
        return false;
    const QPointF *point = points.constData();
    for (qsizetype k = 1; k < points.size(); ++k)
        if (point[k].x() < point[k - 1].x())
            return false;
    return true;
}

// The part of the image that the clip covers.
struct Window {
    double sx, sy, dx, dy;
    double top, bottom;
    int first, end;
};

Bands bands_of(const QList<QPointF> &points, const QPen &pen, const Window &at)
{
    Bands bands{{}, {}, {}, {}, Dashes(pen, at.sx), pen.color().rgb()};
    const bool dashed = !bands.dashes.solid();
    const int first = at.first;
    const int end = at.end;
    // The rows of every segment in each column it crosses and, for the dashes
    // alone, where the line comes in and goes out.
    const auto width = static_cast<std::size_t>(end - first);
    std::vector<double> &low = bands.top;
    std::vector<double> &high = bands.bottom;
    low.assign(width, INFINITY);
    high.assign(width, -INFINITY);
    bands.along.resize(dashed ? width : 0);
    const auto follow = [&](std::size_t c, double y_in, double y_out, double s_in, double s_out) {
        Column &column = bands.along[c];
        if (std::isnan(column.s_in)) {
            column.s_in = s_in;
            column.y_in = y_in;
        }
        column.s_out = s_out;
        column.y_out = y_out;
    };
    const QPointF *point = points.constData();
    const qsizetype count = points.size();
    double s = 0;
    double ax = point[0].x() * at.sx + at.dx;
    double ay = point[0].y() * at.sy + at.dy;
    for (qsizetype k = 0; k < count; ++k) {
        const double bx = point[k].x() * at.sx + at.dx;
        const double by = point[k].y() * at.sy + at.dy;
        const double from = column_of(ax);
        const double to = column_of(bx);
        if (from == to) {
            // Most segments lie within a column.
            if (from >= first && from < end) {
                const auto c = static_cast<std::size_t>(from - first);
                low[c] = std::min(low[c], std::min(ay, by));
                high[c] = std::max(high[c], std::max(ay, by));
                if (dashed) {
                    // The points lie within ten thousand plot sizes of the
                    // plot, so the squares cannot overflow.
                    const double length = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
                    follow(c, ay, by, s, s + length);
                    s += length;
                }
            } else if (dashed) {
                s += std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
            }
        } else {
            const double run = bx - ax;
            const double slope = (by - ay) / run;
            const double length
                = dashed ? std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay)) : 0;
            const double per_x = length / run;
            const double c_to = std::min<double>(to, end - 1);
            for (double c = std::max<double>(from, first); c <= c_to; ++c) {
                const double enter = std::max(ax, c);
                const double leave = std::min(bx, c + 1);
                const double y_in = ay + (enter - ax) * slope;
                const double y_out = ay + (leave - ax) * slope;
                const auto column = static_cast<std::size_t>(c - first);
                low[column] = std::min(low[column], std::min(y_in, y_out));
                high[column] = std::max(high[column], std::max(y_in, y_out));
                if (dashed)
                    follow(column, y_in, y_out, s + (enter - ax) * per_x, s + (leave - ax) * per_x);
            }
            s += length;
        }
        ax = bx;
        ay = by;
    }

    // A pen wider than a pixel is as wide across as it is upright.
    const double pen_width = pen.widthF() > 0 ? pen.widthF() : 1;
    const double thickness = pen.isCosmetic() ? pen_width : pen_width * at.sy;
    const int widen = std::max(
        0, static_cast<int>(std::lround(pen.isCosmetic() ? pen_width : pen_width * at.sx)) - 1);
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

    // The band of the rows the line crosses, as tall as the pen is wide
    // beyond them, holds as much of the pen's colour as the stroke of that
    // length does: a steep or slanting band is lighter. A column without the
    // line keeps a band whose top is not above its bottom.
    const int full = static_cast<int>(pen.color().alphaF() * 256 + 0.5);
    bands.opacity.assign(width, 0);
    for (std::size_t c = 0; c < width; ++c) {
        if (!(low[c] <= high[c])) {
            low[c] = 1;
            high[c] = 0;
            continue;
        }
        const double rows = high[c] - low[c];
        const double share = std::min(
            1.0, stroke_weight * thickness * std::sqrt(1 + rows * rows) / (rows + thickness));
        bands.opacity[c] = static_cast<int>(full * share + 0.5);
        low[c] = std::max(low[c] - thickness / 2, at.top);
        high[c] = std::min(high[c] + thickness / 2, at.bottom);
    }
    return bands;
}

// Paints column `c` of the bands into the image's column whose top pixel is
// at `column_top`.
void paint_band(const Bands &bands, std::size_t c, uchar *column_top, qsizetype stride)
{
    const double band_top = bands.top[c];
    const double band_bottom = bands.bottom[c];
    if (!(band_top < band_bottom))
        return;
    const int opacity = bands.opacity[c];
    const QRgb colour = bands.colour;
    const int row_from = static_cast<int>(band_top);
    // band_bottom is a row within the image: its ceiling without a library call.
    const int row_to
        = static_cast<int>(band_bottom) + (band_bottom > static_cast<int>(band_bottom));
    const auto pixel_at
        = [&](int row) { return reinterpret_cast<QRgb *>(column_top + row * stride); };
    const auto paint_row = [&](int row) {
        const double covered
            = std::min(band_bottom, row + 1.0) - std::max(band_top, static_cast<double>(row));
        if (covered >= 1 && opacity == 256)
            *pixel_at(row) = colour;
        else
            blend(*pixel_at(row), colour, static_cast<int>(std::min(covered, 1.0) * opacity + 0.5));
    };
    if (bands.along.empty()) {
        // Smoothed at the two ends of the band, even between them.
        paint_row(row_from);
        if (row_to - 1 > row_from)
            paint_row(row_to - 1);
        uchar *pixel = reinterpret_cast<uchar *>(pixel_at(row_from + 1));
        uchar *const past = reinterpret_cast<uchar *>(pixel_at(std::max(row_from + 1, row_to - 1)));
        if (opacity == 256) {
            for (; pixel < past; pixel += stride)
                *reinterpret_cast<QRgb *>(pixel) = colour;
            return;
        }
        // The colour's share of every row worked out once, and the last
        // pixel blended kept: most rows lie over the same background.
        const Blend over(colour, opacity);
        QRgb under = 0;
        QRgb blended = over(under);
        for (; pixel < past; pixel += stride) {
            QRgb &at = *reinterpret_cast<QRgb *>(pixel);
            if (at != under) {
                under = at;
                blended = over(at);
            }
            at = blended;
        }
        return;
    }
    // Along the line in the column from where it comes in to where it goes
    // out, a row at a time; across a crest, at its middle.
    const Column &column = bands.along[c];
    if (std::isnan(column.s_in)) {
        for (int row = row_from; row < row_to; ++row)
            paint_row(row);
        return;
    }
    const double rise = column.y_out - column.y_in;
    const bool upright = std::fabs(rise) >= 0.5;
    const double per_row = upright ? (column.s_out - column.s_in) / rise : 0;
    Dashes::Walk walk(bands.dashes,
                      upright ? column.s_in + (row_from + 0.5 - column.y_in) * per_row
                              : (column.s_in + column.s_out) / 2);
    for (int row = row_from; row < row_to; ++row) {
        if (walk.on())
            paint_row(row);
        walk.step(per_row);
    }
}

// Columns of 32-bit pixels that share the image's cache lines.
constexpr int strip = 16;

} // namespace

bool paint_column_lines(QImage &image, const QTransform &to_image,
                        const std::vector<ColumnLine> &lines, const QRectF &clip)
{
    for (const ColumnLine &line : lines)
        if (!paintable(image, to_image, line.points))
            return false;

    const double sx = to_image.m11();
    const double sy = to_image.m22();
    const double dx = to_image.dx();
    const double dy = to_image.dy();
    const Window at{sx,
                    sy,
                    dx,
                    dy,
                    std::max(0.0, clip.top() * sy + dy),
                    std::min<double>(image.height(), clip.bottom() * sy + dy),
                    std::max(0, static_cast<int>(std::floor(clip.left() * sx + dx))),
                    std::min(image.width(), static_cast<int>(std::ceil(clip.right() * sx + dx)))};
    if (at.first >= at.end || at.top >= at.bottom)
        return true;
    std::vector<Bands> bands;
    bands.reserve(lines.size());
    for (const ColumnLine &line : lines)
        if (!line.points.isEmpty() && line.pen.style() != Qt::NoPen)
            bands.push_back(bands_of(line.points, line.pen, at));

    // Strip by strip of columns, every line in its order in each strip: the
    // rows a strip's lines cross are still in the cache for the next line.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int from = at.first; from < at.end; from = (from / strip + 1) * strip) {
        const int to = std::min(at.end, (from / strip + 1) * strip);
        for (const Bands &line : bands)
            for (int x = from; x < to; ++x)
                paint_band(line, static_cast<std::size_t>(x - at.first),
                           bits + static_cast<qsizetype>(x) * 4, stride);
    }
    return true;
}

bool paint_column_line(QImage &image, const QTransform &to_image, const QList<QPointF> &points,
                       const QPen &pen, const QRectF &clip)
{
    return paint_column_lines(image, to_image, {ColumnLine{points, pen}}, clip);
}
