// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axeslayout.h"
#include "chart/axesview.h"
#include "chart/chartcolours.h"
#include "chart/curve.h"
#include "chart/legend.h"
#include "chart/plotmarks.h"
#include "chart/plotnote.h"

#include <QFont>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QImage;
class QPainter;

// The one plot of a figure, with the vocabulary of a plotting library: clear it,
// add lines, set the texts, switch the grid and the legend on, then draw().
// Texts take the $...$ markup of rich_text_from_markup(). Both ranges are fitted
// to the data of every line and labelled by axis_ticks().
//
// The work is shared out by job: AxesView holds the view and maps between the
// data and the figure, AxesLayout fits the margins to the texts and ticks,
// Legend and PlotNote place themselves inside the plot, and each part paints
// what it laid out.
//
// Between two draw() calls the plot can be shown over other ranges than the
// fitted ones (a zoom), with ticks of their own; draw() fits them again.
class Axes
{
public:
    using Curve = ::Curve;
    using View = ViewLimits;
    using Layout = PlotLayout;

    // `changed` is called whenever what the figure shows has changed.
    explicit Axes(std::function<void()> changed = {});

    // Forgets the lines, the texts, the grid and the legend asked for so far.
    void clear();
    // Adds a line. A point whose y is not finite is not drawn (the line joins
    // its neighbours), but its x still counts for the x range.
    void plot(const QList<QPointF> &points, const QColor &colour, const QString &label);
    void plot(const QList<QPointF> &points, const QPen &pen, const QString &label,
              const LineOptions &options = {});
    // Adds the line of a function, sampled afresh for every view two to a
    // pixel column, over the part of its span shown; its x span counts for the
    // fitted x range and its samples for the y range.
    void plot_function(const CurveFunction &function, const QPen &pen, const QString &label,
                       const LineOptions &options = {});
    // The readout and the copied data follow the line of this index in the
    // order plotted (the first, unless told otherwise), a line of points, so
    // that the lines plotted before it lie under it.
    void follow(std::size_t line);
    void set_title(const QString &markup);
    void set_xlabel(const QString &markup);
    void set_ylabel(const QString &markup);
    // How each axis spaces its values: linear unless told otherwise. On a
    // logarithmic axis a value not above zero has no place, and is neither
    // fitted nor drawn.
    void set_xscale(Scale scale);
    void set_yscale(Scale scale);
    void grid(Qt::PenStyle style, qreal opacity);
    void legend();
    // A short plain text inside the plot (PlotNote). Empty: no note.
    void set_note(const QString &text);
    // A horizontal line across the plot at `y`, with a short plain label at its
    // right end (PlotMarks); its y counts for the fitted view, where it has a
    // place on the y axis (a logarithmic one has none for y <= 0).
    void axhline(double y, const QPen &pen, const QString &label);
    // A ring around `point` with a short plain label beside it.
    void mark_point(const QPointF &point, const QPen &pen, const QString &label);
    // Shows what the calls since clear() asked for, over the fitted view.
    void draw();

    // Shows the plot over exactly `view`, with the round ticks of axis_ticks()
    // that lie inside it; the texts, the grid and the legend stay (the legend is
    // placed anew).
    void set_view(const View &view);
    // Back to the ranges fitted to the lines, if another view was shown.
    void reset_view();
    View view() const { return scales.view(); }
    // The smallest and largest finite coordinates of the lines drawn last that
    // the fitted view takes in (LineOptions::scales_view; every line where none
    // is) and of the reference lines and marked points, the unit square without
    // any: the part of the plane that the fitted ranges cover.
    View fitted_view() const { return scales.fitted_view(); }
    // What the plot area shows, from edge to edge: the fitted view widened to
    // its round ticks, or a zoomed view as it was asked.
    View axis_view() const { return scales.axis_view(); }
    // The same for the fitted view, whatever is shown now.
    View fitted_axis_view() const { return scales.fitted_axis_view(); }
    bool zoomed() const { return scales.zoomed(); }
    // `asked` as far as the closest zoom (a thousandth of the fitted spans) and
    // the fitted axis view allow.
    View limited(const View &asked) const { return scales.limited(asked); }

    // The lines drawn last and the one that the readout follows.
    const std::vector<Curve> &curves() const { return shown.curves; }
    std::size_t followed_line() const { return shown.followed; }
    // A line's points in the figure's pixels as painted since the last layout:
    // the followed line through every drawn sample; any other line of points
    // through each pixel column's first, lowest, highest and last sample
    // (column_reduced_points), which covers the same rows of every column; a
    // function through its samples for the view shown.
    const QList<QPointF> &drawn_line(std::size_t line) const;
    // The points of the followed line, the ones that are not drawn included;
    // empty without a line.
    const QList<QPointF> &data() const;
    QColor followed_colour() const;
    // The lines' pens as they are painted over `colours`' background: each at
    // 3:1 against it at the least (legible_pen), worked out once per plot and colours.
    const std::vector<QPen> &painted_pens(const ChartColours &colours) const;
    QString title() const { return shown.title; }
    QString note() const { return shown.note; }
    // The labels of the reference lines and the marked points, in plain text.
    QStringList mark_labels() const { return marks.labels(); }
    QString xlabel_text() const { return texts.xlabel_text(); }
    QString ylabel_text() const { return texts.ylabel_text(); }
    // The legend's labels in plain text, in full, whether or not it shows them so.
    QStringList legend_labels() const { return key.plain_labels(); }
    // The line whose legend entry lies at `position` (the figure's pixels).
    std::optional<std::size_t> legend_line_at(const QPointF &position) const
    {
        return key.line_at(position);
    }
    bool grid_shown() const { return shown.grid.has_value(); }
    Qt::PenStyle grid_style() const { return shown.grid ? shown.grid->style : Qt::NoPen; }
    qreal grid_opacity() const { return shown.grid ? shown.grid->opacity : 0; }

    // Where a point in the data's units lies in the figure, and the point of
    // the data's plane at a place of the figure.
    QPointF to_position(const QPointF &point) const;
    QPointF to_data(const QPointF &position) const;

    // What each axis shows since the last draw(): its ticks, its labels and the
    // power of ten between the labels' units and the data's. In the fitted view
    // the first and the last tick are the axis's ends; in a zoomed view every
    // tick lies inside it.
    const AxisTicks &x_ticks() const { return scales.x().ticks; }
    const AxisTicks &y_ticks() const { return scales.y().ticks; }
    // Each axis as it is shown: its scale, ticks and ends.
    const AxisScale &x_axis() const { return scales.x(); }
    const AxisScale &y_axis() const { return scales.y(); }
    const Layout &layout() const { return placed; }
    // The size of the whole legend's box, whether or not it is shown so.
    QSizeF legend_size() const { return key.size(); }
    QRectF plot_area() const { return placed.area; }

    // Lays the figure out for `size` with `font` (the texts' metrics), as the
    // figure does on every resize.
    void lay_out(const QSizeF &size, const QFont &font);
    QSizeF size() const { return figure_size; }
    // Paints the whole figure over `size`, with the painter alone: on any device.
    void paint(QPainter &painter, const ChartColours &colours) const;
    // Paints the whole figure into `image` (its device pixel ratio set), each
    // line but the followed one from its extent in each of the image's pixel
    // columns (columnraster.h) and the legend from an image of its own. Where
    // `keep_static` is set, `image` holds this figure as painted last at the
    // same static_revision(), size, ratio and colours: the background, grid,
    // axes and texts around the plot stay, and only the plot is painted again.
    void paint_image(QImage &image, const ChartColours &colours, bool keep_static) const;
    // Changes each time the layout changes what the figure shows around its
    // lines: its size, the font, the plot area, the ticks, the texts, the grid.
    quint64 static_revision() const { return static_count; }

private:
    // What the figure shows around its lines, for static_revision().
    struct StaticPart {
        QSizeF size;
        QFont font;
        QRectF area;
        QRectF title;
        QRectF xlabel;
        QRectF ylabel;
        std::vector<std::size_t> x_marked;
        std::vector<std::size_t> y_marked;
        AxisTicks x;
        AxisTicks y;
        // The ends of the axes, which map the ticks to their pixels.
        View ends;
        QString texts;
        std::optional<GridStyle> grid;
        bool operator==(const StaticPart &) const = default;
    };
    // A line of points drawn from its columns, kept with the points it was
    // reduced from (a pinned run plotted again brings the same) for the
    // static revision, which tells its mapping.
    struct KeptLine {
        QList<QPointF> points;
        quint64 mapping = 0;
        QList<QPointF> drawn;
    };
    // The lines under the followed one as painted into an image last, for
    // the static revision, the revision of those lines, the colours and the
    // pixel ratio.
    struct Underlay {
        quint64 figure = 0;
        quint64 lines = 0;
        ChartColours colours;
        qreal ratio = 0;
        bool operator==(const Underlay &) const = default;
    };

    struct Plot {
        std::vector<Curve> curves;
        QString title;
        QString xlabel;
        QString ylabel;
        Scale xscale = Scale::linear;
        Scale yscale = Scale::linear;
        std::optional<GridStyle> grid;
        bool legend = false;
        QString note;
        std::vector<ReferenceLine> hlines;
        std::vector<PointMark> points;
        std::size_t followed = 0;
    };

    // After a new view: the ticks, the texts and the places, then `changed`.
    void view_changed();
    void relayout();
    // The functions' samples widen the fitted y range where they reach past
    // it; false where the ticks stay as they were.
    bool fit_functions();
    // Paints the lines of indices `from` up to `to`, each cut to the plot area.
    void paint_lines(QPainter &painter, const ChartColours &colours, QImage *raster,
                     std::size_t from, std::size_t to) const;
    // The drawn points of a line other than the followed one: kept where its
    // points and the mapping are the same as last time.
    QList<QPointF> reduced_line(const Curve &curve, std::vector<KeptLine> &kept);

    std::function<void()> changed;
    Plot asked;
    Plot shown;
    AxesView scales;
    AxesLayout texts;
    Legend key;
    PlotNote note_box;
    PlotMarks marks;
    QSizeF figure_size;
    QFont font;
    Layout placed;
    // The lines in the figure's pixels since the last layout, for the legend's
    // place and for painting, and the lowest and highest y of each function's
    // samples in the data's units.
    std::vector<QList<QPointF>> on_screen;
    std::optional<std::pair<double, double>> function_extent;
    // The pens of painted_pens(), for the pens and colours they were worked out for.
    mutable std::vector<QPen> legible_pens;
    mutable std::vector<QPen> pens_of;
    mutable std::optional<ChartColours> pens_for;
    StaticPart static_part;
    quint64 static_count = 0;
    std::vector<KeptLine> kept_lines;
    // What the lines under the followed one are, and a count that changes
    // with it; their pixels over the plot as painted last, and for what.
    std::vector<std::pair<QList<QPointF>, QPen>> under_lines;
    quint64 under_count = 0;
    mutable QImage under_image;
    mutable std::optional<Underlay> under_for;
};
