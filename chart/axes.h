// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartcolours.h"
#include "model/axisticks.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

// The one plot of a figure, with the vocabulary of a plotting library: clear it,
// add lines, set the texts, switch the grid and the legend on, then draw().
// Texts take the $...$ markup of rich_text_from_markup(). Both ranges are fitted
// to the data of every line and labelled by tacche_asse(); the legend sits inside
// the plot where it covers the least of the lines, chosen again whenever the plot
// area changes size, and is hidden only while the plot is too small for it.
//
// Where the ticks take a power of ten out of their labels, the axis text ends
// in that power ("×10^-15"). The margins around the plot area are fitted to the
// texts, so that none of them is cut: a title wider than the figure is wrapped,
// and an axis whose labels would touch shows every second (or fifth) tick.
//
// Between two draw() calls the plot can be shown over other ranges than the
// fitted ones (a zoom), with ticks of their own; draw() fits them again.
class Axes
{
public:
    // A part of the data's plane, in the units of the points given to plot():
    // x from left to right, y from bottom to top.
    struct View {
        double left = 0;
        double right = 1;
        double bottom = 0;
        double top = 1;
        bool operator==(const View &) const = default;
    };
    // One line of the plot, as plot() got it; the label in rich text.
    struct Curve {
        QList<QPointF> points;
        QPen pen;
        QString label;
    };
    // Where the parts of the figure lie, in pixels of the figure, since the
    // last layout: the plot area, the texts and the legend's box.
    struct Layout {
        QRectF area;
        QRectF title;
        QRectF xlabel;
        // The y text's box before it is turned upright.
        QRectF ylabel;
        std::optional<QRectF> legend;
        // The note's box, beside the legend; empty without a note or room for it.
        std::optional<QRectF> note;
        // The ticks that carry a mark and a label, as indices into the ticks.
        std::vector<std::size_t> x_marked;
        std::vector<std::size_t> y_marked;
    };

    // `changed` is called whenever what the figure shows has changed.
    explicit Axes(std::function<void()> changed = {});

    // Forgets the lines, the texts, the grid and the legend asked for so far.
    void clear();
    // Adds a line. A point whose y is not finite is not drawn (the line joins
    // its neighbours), but its x still counts for the x range.
    void plot(const QList<QPointF> &points, const QColor &colour, const QString &label);
    void plot(const QList<QPointF> &points, const QPen &pen, const QString &label);
    // The readout and the copied data follow the line of this index in the
    // order plotted (the first, unless told otherwise), so that the lines
    // plotted before it lie under it.
    void follow(std::size_t line);
    void set_title(const QString &markup);
    void set_xlabel(const QString &markup);
    void set_ylabel(const QString &markup);
    void grid(Qt::PenStyle style, qreal opacity);
    void legend();
    // A short plain text inside the plot, framed like the legend and beside
    // it, never over it: to its left or right at its height, else below or
    // above it; in the upper left corner without a legend. Wrapped where it is
    // wider than the plot, left out where it does not fit. Empty: no note.
    void set_note(const QString &text);
    // Shows what the calls since clear() asked for, over the fitted view.
    void draw();

    // Shows the plot over exactly `view`, with the round ticks of tacche_asse()
    // that lie inside it; the texts, the grid and the legend stay (the legend is
    // placed anew).
    void set_view(const View &view);
    // Back to the ranges fitted to the lines, if another view was shown.
    void reset_view();
    View view() const { return zoom ? *zoom : fitted; }
    // The smallest and largest finite coordinates of the lines drawn last (the
    // unit square without any): the part of the plane that the fitted ranges cover.
    View fitted_view() const { return fitted; }
    // What the plot area shows, from edge to edge: the fitted view widened to
    // its round ticks, or a zoomed view as it was asked.
    View axis_view() const;
    // The same for the fitted view, whatever is shown now.
    View fitted_axis_view() const { return fitted_axes; }
    bool zoomed() const { return zoom.has_value(); }
    // `asked` as far as the closest zoom (a thousandth of the fitted spans) and
    // the fitted axis view allow.
    View limited(const View &asked) const;

    // The lines drawn last and the one that the readout follows.
    const std::vector<Curve> &curves() const { return shown.curves; }
    std::size_t followed_line() const { return shown.followed; }
    // A line's points in the figure's pixels as painted since the last layout:
    // the followed line through every drawn sample, any other through those that
    // keep it within a tenth of a pixel (upright) of every sample left out.
    const QList<QPointF> &drawn_line(std::size_t line) const;
    // The points of the followed line, the ones that are not drawn included;
    // empty without a line.
    const QList<QPointF> &data() const;
    QColor followed_colour() const;
    QString title() const { return shown.title; }
    QString note() const { return shown.note; }
    QString xlabel_text() const { return x_text; }
    QString ylabel_text() const { return y_text; }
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
    const modello::TaccheAsse &x_ticks() const { return x_shown; }
    const modello::TaccheAsse &y_ticks() const { return y_shown; }
    const Layout &layout() const { return placed; }
    // The size of the legend's box, whether or not it is shown.
    QSizeF legend_size() const;
    QRectF plot_area() const { return placed.area; }

    // Lays the figure out for `size` with `font` (the texts' metrics), as the
    // figure does on every resize.
    void lay_out(const QSizeF &size, const QFont &font);
    QSizeF size() const { return figure_size; }
    // Paints the whole figure over `size`.
    void paint(QPainter &painter, const ChartColours &colours) const;

private:
    struct Grid {
        Qt::PenStyle style;
        qreal opacity;
    };
    struct Plot {
        std::vector<Curve> curves;
        QString title;
        QString xlabel;
        QString ylabel;
        std::optional<Grid> grid;
        bool legend = false;
        QString note;
        std::size_t followed = 0;
    };

    void fit();
    void show_view(const View &view);
    void prepare_texts();
    void relayout();
    // The ends of an axis in its labels' units.
    struct Ends {
        double low = 0;
        double high = 1;
    };
    std::vector<std::size_t> marked_ticks(const modello::TaccheAsse &ticks, const Ends &ends,
                                          qreal length, bool horizontal) const;
    void place_legend();
    void place_note();
    // The labelled lines and their labels, to be laid out at the next layout.
    void take_legend_labels();
    // The followed line mapped into the figure, finite points only.
    QList<QPointF> mapped(const Curve &curve) const;
    qreal x_pixel(double label_value) const;
    qreal y_pixel(double label_value) const;
    const QStaticText &tick_text(const std::string &label) const;

    std::function<void()> changed;
    Plot asked;
    Plot shown;
    View fitted;
    std::optional<View> zoom;
    View fitted_axes;
    modello::TaccheAsse x_shown;
    modello::TaccheAsse y_shown;
    Ends x_ends;
    Ends y_ends;
    QString x_text;
    QString y_text;

    QSizeF figure_size;
    QFont font;
    // The axis texts are set in bold, the rest in the figure's font.
    QFont label_font;
    Layout placed;
    // Prepared once per text: QStaticText lays its text out when it is made.
    QStaticText title_static;
    QStaticText xlabel_static;
    QStaticText ylabel_static;
    // The legend's entries: the labelled lines, by index, and their labels.
    std::vector<std::size_t> legend_lines;
    std::vector<QStaticText> legend_static;
    QStaticText note_static;
    // The width that the note was wrapped to, 0 where it was not.
    qreal note_wrapped_to = -1;
    // The labels laid out for the font, by their rich text.
    QHash<QString, QStaticText> legend_prepared;
    bool legend_stale = false;
    // The lines in the figure's pixels since the last layout, for the legend's
    // place and for painting.
    std::vector<QList<QPointF>> on_screen;
    mutable QHash<QString, QStaticText> tick_static;
    // Set where a text was made anew: laying a text out is the costly part of a
    // layout, so the texts are laid out again only then, the title also on a new width.
    bool texts_stale = true;
    qreal title_laid_out_for = -1;
};
