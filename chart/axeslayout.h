// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartcolours.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QStaticText>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <Qt>

class AxesView;
class QImage;
class QPainter;
struct AxisScale;

// Where the parts of a figure lie, in pixels of the figure, since its last
// layout: the plot area, the texts, the legend's and the note's boxes, and the
// ticks that carry a mark and a label.
struct PlotLayout {
    QRectF area;
    QRectF title;
    QRectF xlabel;
    // The y text's box before it is turned upright.
    QRectF ylabel;
    // Inside the area whenever a line has a legend label.
    std::optional<QRectF> legend;
    // False where the legend shows its labels cut short, or not all of them.
    bool legend_whole = true;
    // The note's box, beside the legend; empty without a note or room for it.
    std::optional<QRectF> note;
    // The label boxes of the reference lines and the marked points, in their
    // order (PlotMarks); an empty box for one not shown.
    std::vector<QRectF> line_labels;
    std::vector<QRectF> point_labels;
    // The ticks that carry a mark and a label, as indices into the ticks.
    std::vector<std::size_t> x_marked;
    std::vector<std::size_t> y_marked;
};

// The grid at the marked ticks: its pen's style and opacity.
struct GridStyle {
    Qt::PenStyle style;
    qreal opacity;
    bool operator==(const GridStyle &) const = default;
};

// The margins of a plot and the texts around it: the title, wrapped where the
// figure is narrower; the axis texts, in bold, each ending in the power of ten
// that its tick labels leave out ("×10^-15"); and the tick labels, of which an
// axis whose labels would touch marks only those on a multiple of the next
// 1-2-5 step. The margins are fitted to the texts' metrics, so nothing is cut.
class AxesLayout
{
public:
    AxesLayout();

    // The texts' font; the axis texts are set in its bold.
    void set_font(const QFont &font);
    const QFont &font() const { return text_font; }
    // The texts in rich text: the title, and the axis texts before their powers of ten.
    void set_texts(const QString &title, const QString &xlabel, const QString &ylabel);
    // The axis texts with the powers of ten of the ticks shown now, as painted.
    QString xlabel_text() const { return x_text; }
    QString ylabel_text() const { return y_text; }

    // Lays the texts and the plot area out over `size` for the ticks of `view`:
    // every part of `placed` but the legend and the note.
    void lay_out(const QSizeF &size, const AxesView &view, PlotLayout &placed);
    // Paints the grid (if any), the axis lines, the tick marks and labels and
    // the texts; the grid straight into `raster`, the painter's image, where
    // it may (an opaque image at one pixel a unit).
    void paint(QPainter &painter, const AxesView &view, const PlotLayout &placed,
               const ChartColours &colours, const std::optional<GridStyle> &grid,
               QImage *raster = nullptr) const;
    // Paints the grid (if any), the axis lines and the tick marks alone.
    void paint_frame(QPainter &painter, const AxesView &view, const PlotLayout &placed,
                     const ChartColours &colours, const std::optional<GridStyle> &grid,
                     QImage *raster = nullptr) const;

private:
    void prepare_axis_texts(const AxesView &view);
    std::vector<std::size_t> marked_ticks(const AxisScale &axis, qreal length,
                                          bool horizontal) const;
    const QStaticText &tick_text(const std::string &label) const;
    // A tick label's advance in the font, measured once for each text.
    qreal label_width(const std::string &label) const;

    QFont text_font;
    QFont label_font;
    QString title_text;
    QString xlabel_markup;
    QString ylabel_markup;
    QString x_text;
    QString y_text;
    // Prepared once per text: QStaticText lays its text out when it is made.
    QStaticText title_static;
    QStaticText xlabel_static;
    QStaticText ylabel_static;
    mutable QHash<QString, QStaticText> tick_static;
    mutable QHash<QString, qreal> tick_width;
    // Set where a text was made anew: laying a text out is the costly part of a
    // layout, so the texts are laid out again only then, the title also on a new width.
    bool texts_stale = true;
    qreal title_laid_out_for = -1;
    // The grid's opaque colour, for the colours and opacity it was blended for.
    mutable QColor grid_colour;
    mutable std::optional<std::pair<ChartColours, qreal>> grid_colour_for;
};

// A text of the figure in rich text, laid out once and cached as it is painted.
QStaticText rich_static_text(const QString &text);
