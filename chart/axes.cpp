// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"

#include "chart/drawnlines.h"
#include "chart/mathtext.h"

#include <QPaintEngine>
#include <QPainter>

#include <utility>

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

void Axes::plot(const QList<QPointF> &points, const QPen &pen, const QString &label)
{
    asked.curves.push_back(Curve{points, pen, rich_text_from_markup(label)});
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
    pens_for.reset();
    if (new_labels)
        key.set_entries(shown.curves);
    note_box.set_text(shown.note);
    marks.set_marks(shown.hlines, shown.points);
    texts.set_texts(shown.title, shown.xlabel, shown.ylabel);
    scales.set_scales(shown.xscale, shown.yscale);
    scales.fit(shown.curves, marks.heights());
    view_changed();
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
    if (pens_for != colours) {
        legible_pens.clear();
        for (const Curve &curve : shown.curves)
            legible_pens.push_back(legible_pen(curve.pen, colours.background, colours.text));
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
    if (figure_size.isEmpty())
        return;
    key.prepare();
    on_screen.clear();
    QList<QList<QPointF>> lines;
    for (std::size_t k = 0; k < shown.curves.size(); ++k) {
        on_screen.push_back(drawn_points(shown.curves[k], scales, placed.area));
        // The followed line is drawn through every sample; the others through
        // those that a tenth of a pixel tells apart, which draws the same
        // figure and costs the paint and the legend's rule a share of a line each.
        if (k != shown.followed)
            thin(on_screen.back(), thinning_tolerance);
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

void Axes::paint(QPainter &painter, const ChartColours &colours) const
{
    painter.save();
    painter.setFont(font);
    painter.fillRect(QRectF(QPointF(0, 0), figure_size), colours.background);
    texts.paint(painter, scales, placed, colours, shown.grid);

    // The lines, each one polyline, clipped to the plot area, in pens that stand
    // out from the background.
    const std::vector<QPen> &pens = painted_pens(colours);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    painter.setClipRect(placed.area);
    // On a vector device each line is a path cut to the plot area; on a raster one
    // a polyline is far cheaper to draw.
    const bool vector = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::SVG;
    for (std::size_t k = 0; k < pens.size() && k < on_screen.size(); ++k) {
        painter.setPen(pens[k]);
        if (vector)
            painter.drawPath(clipped_path(on_screen[k], placed.area));
        else
            painter.drawPolyline(on_screen[k].constData(), static_cast<int>(on_screen[k].size()));
    }
    painter.restore();
    marks.paint(painter, colours);

    if (placed.legend)
        key.paint(painter, pens, colours);
    note_box.paint(painter, colours);
    painter.restore();
}
