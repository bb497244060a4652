// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"

#include "chart/columnraster.h"
#include "chart/drawnlines.h"
#include "chart/mathtext.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <utility>

namespace {

// The most pixels of the lines under the followed one that a figure keeps: a
// plot as large as a 4K screen's.
constexpr qint64 most_kept_pixels = qint64{3840} * 2160;

} // namespace

Axes::Axes(std::function<void()> changed)
    : changed(std::move(changed))
{
    texts.lay_out(figure_size, scales, placed);
}

void Axes::clear()
{
    asked = Plot{};
}

void Axes::plot(const QList<QPointF> &points, const QColor &colour, const QString &label)
{
    // One pixel wide at one pixel a unit, and as thick as the texts at any pixel ratio.
    plot(points, QPen(colour, 1), label);
}

void Axes::plot(const QList<QPointF> &points, const QPen &pen, const QString &label,
                const LineOptions &options)
{
    asked.curves.push_back(Curve{points, pen, rich_text_from_markup(label), options, std::nullopt});
}

void Axes::plot_function(const CurveFunction &function, const QPen &pen, const QString &label,
                         const LineOptions &options)
{
    asked.curves.push_back(Curve{{}, pen, rich_text_from_markup(label), options, function});
}

void Axes::follow(std::size_t line)
{
    asked.followed = line;
}

void Axes::set_title(const QString &markup)
{
    asked.title = rich_text_from_markup(markup);
}

void Axes::set_xlabel(const QString &markup)
{
    asked.xlabel = rich_text_from_markup(markup);
}

void Axes::set_ylabel(const QString &markup)
{
    asked.ylabel = rich_text_from_markup(markup);
}

void Axes::set_xscale(Scale scale)
{
    asked.xscale = scale;
}

void Axes::set_yscale(Scale scale)
{
    asked.yscale = scale;
}

void Axes::grid(Qt::PenStyle style, qreal opacity)
{
    asked.grid = GridStyle{style, opacity};
}

void Axes::legend()
{
    asked.legend = true;
}

void Axes::set_note(const QString &text)
{
    asked.note = text;
}

void Axes::axhline(double y, const QPen &pen, const QString &label)
{
    asked.hlines.push_back(ReferenceLine{y, pen, label});
}

void Axes::mark_point(const QPointF &point, const QPen &pen, const QString &label)
{
    asked.points.push_back(PointMark{point, pen, label});
}

void Axes::draw()
{
    bool new_labels = asked.curves.size() != shown.curves.size();
    for (std::size_t k = 0; !new_labels && k < asked.curves.size(); ++k)
        new_labels = asked.curves[k].label != shown.curves[k].label;
    shown = asked;
    if (new_labels)
        key.set_entries(shown.curves);
    note_box.set_text(shown.note);
    marks.set_marks(shown.hlines, shown.points);
    texts.set_texts(shown.title, shown.xlabel, shown.ylabel);
    scales.set_scales(shown.xscale, shown.yscale);
    scales.fit(shown.curves, marks.heights());
    relayout();
    // A function's y range is known from its samples, laid out once the
    // ticks of the other lines are: laid out again only where it moves them.
    if (fit_functions())
        relayout();
    if (changed)
        changed();
}

bool Axes::fit_functions()
{
    if (!function_extent || figure_size.isEmpty())
        return false;
    return scales.widen_fitted_y(function_extent->first, function_extent->second);
}

void Axes::set_view(const View &view)
{
    scales.zoom_to(view);
    view_changed();
}

void Axes::reset_view()
{
    if (scales.reset_zoom())
        view_changed();
}

void Axes::view_changed()
{
    relayout();
    if (changed)
        changed();
}

const QList<QPointF> &Axes::data() const
{
    static const QList<QPointF> none;
    return shown.followed < shown.curves.size() ? shown.curves[shown.followed].points : none;
}

const QList<QPointF> &Axes::drawn_line(std::size_t line) const
{
    static const QList<QPointF> none;
    return line < on_screen.size() ? on_screen[line] : none;
}

QColor Axes::followed_colour() const
{
    return shown.followed < shown.curves.size() ? shown.curves[shown.followed].pen.color()
                                                : QColor(Qt::black);
}

const std::vector<QPen> &Axes::painted_pens(const ChartColours &colours) const
{
    // Worked out again only for other pens or colours: a new plot of the same
    // lines brings the same pens.
    bool same = pens_for == colours && pens_of.size() == shown.curves.size();
    for (std::size_t k = 0; same && k < shown.curves.size(); ++k)
        same = pens_of[k] == shown.curves[k].pen;
    if (!same) {
        legible_pens.clear();
        pens_of.clear();
        for (const Curve &curve : shown.curves) {
            legible_pens.push_back(legible_pen(curve.pen, colours.background, colours.text));
            pens_of.push_back(curve.pen);
        }
        pens_for = colours;
    }
    return legible_pens;
}

QPointF Axes::to_position(const QPointF &point) const
{
    return scales.to_position(point, placed.area);
}

QPointF Axes::to_data(const QPointF &position) const
{
    return scales.to_data(position, placed.area);
}

void Axes::lay_out(const QSizeF &size, const QFont &with)
{
    if (font != with) {
        font = with;
        texts.set_font(with);
        key.set_font(with);
        note_box.set_font(with);
        marks.set_font(with);
    }
    figure_size = size;
    relayout();
}

void Axes::relayout()
{
    texts.lay_out(figure_size, scales, placed);
    StaticPart now{
        figure_size,        font,
        placed.area,        placed.title,
        placed.xlabel,      placed.ylabel,
        placed.x_marked,    placed.y_marked,
        scales.x().ticks,   scales.y().ticks,
        scales.axis_view(), shown.title + u'\n' + texts.xlabel_text() + u'\n' + texts.ylabel_text(),
        shown.grid};
    if (!(now == static_part)) {
        static_part = std::move(now);
        ++static_count;
    }
    // The lines under the followed one: a new count where they change.
    std::vector<std::pair<QList<QPointF>, QPen>> under;
    bool same_under = under_lines.size() == std::min(shown.followed, shown.curves.size());
    for (std::size_t k = 0; k < shown.followed && k < shown.curves.size(); ++k) {
        const Curve &curve = shown.curves[k];
        under.emplace_back(curve.points, curve.pen);
        same_under = same_under && !curve.function
            && under_lines[k].first.constData() == curve.points.constData()
            && under_lines[k].first.size() == curve.points.size()
            && under_lines[k].second == curve.pen;
    }
    if (!same_under)
        ++under_count;
    under_lines = std::move(under);
    on_screen.clear();
    function_extent.reset();
    std::vector<KeptLine> kept;
    kept.swap(kept_lines);
    if (figure_size.isEmpty())
        return;
    key.prepare();
    QList<QList<QPointF>> lines;
    for (std::size_t k = 0; k < shown.curves.size(); ++k) {
        const Curve &curve = shown.curves[k];
        if (curve.function) {
            Curve sampled{sampled_function(*curve.function, scales, placed.area), {}, {}, {}, {}};
            if (curve.options.scales_view)
                for (const QPointF &point : sampled.points)
                    if (!std::isnan(scales.y().coordinate(point.y())) && std::isfinite(point.y()))
                        function_extent = std::pair(
                            function_extent ? std::min(function_extent->first, point.y())
                                            : point.y(),
                            function_extent ? std::max(function_extent->second, point.y())
                                            : point.y());
            on_screen.push_back(drawn_points(sampled, scales, placed.area));
        } else if (k == shown.followed) {
            on_screen.push_back(drawn_points(curve, scales, placed.area));
        } else {
            // Every other line is drawn from its extent in each pixel column,
            // which costs the legend's rule and the paint a share of a line.
            on_screen.push_back(reduced_line(curve, kept));
        }
        lines.append(on_screen.back());
    }
    // The legend keeps clear of the reference lines as of the data's.
    marks.place(placed.area, scales);
    lines.append(marks.drawn_lines());
    placed.legend.reset();
    placed.legend_whole = true;
    if (shown.legend) {
        key.place(placed.area, lines);
        placed.legend = key.box();
        placed.legend_whole = key.whole();
    }
    note_box.place(placed.area, placed.legend);
    placed.note = note_box.box();
    std::vector<QRectF> taken;
    for (const std::optional<QRectF> &box : {placed.legend, placed.note})
        if (box)
            taken.push_back(*box);
    marks.place_labels(taken);
    placed.line_labels = marks.line_label_boxes();
    placed.point_labels = marks.point_label_boxes();
}

QList<QPointF> Axes::reduced_line(const Curve &curve, std::vector<KeptLine> &kept)
{
    QList<QPointF> drawn;
    const auto same = [&](const KeptLine &line) {
        return line.mapping == static_count && line.points.constData() == curve.points.constData()
            && line.points.size() == curve.points.size();
    };
    if (const auto found = std::find_if(kept.begin(), kept.end(), same); found != kept.end())
        drawn = found->drawn;
    else
        drawn = column_reduced_points(curve, scales, placed.area);
    // Kept with its points, whose data they share, so that none of them is
    // freed and made anew at the same place while the line is kept.
    kept_lines.push_back({curve.points, static_count, drawn});
    return drawn;
}

void Axes::paint_lines(QPainter &painter, const ChartColours &colours, QImage *raster,
                       std::size_t from, std::size_t to) const
{
    // Each line cut to the plot area, in pens that stand out from the background.
    const std::vector<QPen> &pens = painted_pens(colours);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    painter.setClipRect(placed.area);
    // On a vector device each line is a path cut to the plot area; on a raster one
    // a polyline is far cheaper to draw, and cheaper still from its columns.
    const bool vector = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::SVG;
    const QTransform to_image = painter.deviceTransform();
    const std::size_t end = std::min({to, pens.size(), on_screen.size()});
    const auto by_painter = [&](std::size_t k) {
        painter.setPen(pens[k]);
        if (vector)
            painter.drawPath(clipped_path(on_screen[k], placed.area));
        else
            painter.drawPolyline(on_screen[k].constData(), static_cast<int>(on_screen[k].size()));
    };
    for (std::size_t k = from; k < end;) {
        if (vector || !raster || k == shown.followed) {
            by_painter(k++);
            continue;
        }
        // The lines up to the followed one painted from their columns together.
        std::vector<ColumnLine> together;
        std::size_t next = k;
        for (; next < end && next != shown.followed; ++next)
            together.push_back({on_screen[next], pens[next]});
        if (!paint_column_lines(*raster, to_image, together, placed.area))
            for (std::size_t n = k; n < next; ++n)
                by_painter(n);
        k = next;
    }
    painter.restore();
}

void Axes::paint(QPainter &painter, const ChartColours &colours) const
{
    painter.save();
    painter.setFont(font);
    painter.fillRect(QRectF(QPointF(0, 0), figure_size), colours.background);
    texts.paint(painter, scales, placed, colours, shown.grid);
    paint_lines(painter, colours, nullptr, 0, on_screen.size());
    marks.paint(painter, colours);
    if (placed.legend)
        key.paint(painter, painted_pens(colours), colours);
    note_box.paint(painter, colours);
    painter.restore();
}

void Axes::paint_image(QImage &image, const ChartColours &colours, bool keep_static) const
{
    QPainter painter(&image);
    painter.setFont(font);
    // The plot with the axis lines along its edges, in the image's pixels.
    const QRectF plot = QRectF(placed.area.toAlignedRect()).adjusted(-1, -1, 1, 1);
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(plot.topLeft() * ratio, plot.size() * ratio)
                             .toAlignedRect()
                             .intersected(image.rect());
    const std::size_t under = std::min(shown.followed, on_screen.size());
    const Underlay now{static_count, under_count, colours, ratio};
    if (keep_static && under > 0 && under_for == now && under_image.size() == pixels.size()) {
        // Around the plot the image is as this figure left it, and the lines
        // under the followed one are as painted last: their pixels come back.
        for (int row = 0; row < pixels.height(); ++row)
            std::memcpy(image.scanLine(pixels.top() + row) + pixels.left() * 4,
                        under_image.constScanLine(row),
                        static_cast<std::size_t>(pixels.width()) * 4);
    } else {
        if (keep_static) {
            // Around the plot the image is as this figure left it: the plot
            // alone is painted again.
            painter.save();
            painter.setClipRect(plot);
            painter.fillRect(plot, colours.background);
            texts.paint_frame(painter, scales, placed, colours, shown.grid, &image);
            painter.restore();
        } else {
            painter.fillRect(QRectF(QPointF(0, 0), figure_size), colours.background);
            texts.paint(painter, scales, placed, colours, shown.grid, &image);
        }
        paint_lines(painter, colours, &image, 0, under);
        // Kept for the next paint of the same lines under a new followed one,
        // within what a screen's plot holds: a huge window keeps no second copy.
        if (under > 0 && image.format() == QImage::Format_RGB32
            && static_cast<qint64>(pixels.width()) * pixels.height() <= most_kept_pixels) {
            under_image = image.copy(pixels);
            under_for = now;
        }
    }
    paint_lines(painter, colours, &image, under, on_screen.size());
    marks.paint(painter, colours);
    if (placed.legend)
        key.paint_cached(painter, painted_pens(colours), colours);
    note_box.paint(painter, colours);
}
