// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartcolours.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStaticText>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QPainter;
struct Curve;

// The legend of a plot: for each labelled line a short stretch of its pen and
// its label, in a frame. It sits inside the plot where it covers the least of
// the drawn lines (legendplacement.h), first 8 px from the edges and then
// closer. A plot too small for it whole still shows it: the labels are cut
// short with an ellipsis to the plot's width, the entries that do not fit its
// height give way to a last line "…", and a plot too small even for that shows
// the legend's upper left part. It is never drawn past the plot's edge.
class Legend
{
public:
    void set_font(const QFont &font);
    // The labelled lines of `curves`, in their order, are the entries.
    void set_entries(const std::vector<Curve> &curves);
    bool empty() const { return lines.empty(); }
    // Lays the labels out for the font, where they are new.
    void prepare();
    // The box of the whole legend, wherever it is shown.
    QSizeF size() const;
    // Places the legend in `area`, over `drawn` (each line in pixels).
    void place(const QRectF &area, const QList<QList<QPointF>> &drawn);
    std::optional<QRectF> box() const { return placed; }
    // False where the labels are shown cut short, or not all of them.
    bool whole() const { return shown_whole; }
    // Every label in plain text, in full, one after the other.
    QStringList plain_labels() const;
    // The line (an index into the curves given) whose entry is shown at
    // `position`; none off the entries and on the last line "…".
    std::optional<std::size_t> line_at(const QPointF &position) const;
    // Paints the legend in its box; `pens` are the lines' pens as drawn.
    void paint(QPainter &painter, const std::vector<QPen> &pens, const ChartColours &colours) const;
    // The same, from an image of the legend at the painter's pixel ratio that
    // is kept while its rows, pens, colours and size stay: laying out its
    // glyphs costs far more than copying them.
    void paint_cached(QPainter &painter, const std::vector<QPen> &pens,
                      const ChartColours &colours) const;

private:
    struct Row {
        // An index into `lines`; none for the last line "…".
        std::optional<std::size_t> entry;
        QStaticText text;
    };
    // The rows of a legend cut to a box of at most `room`.
    std::vector<Row> cut_rows(const QSizeF &room) const;
    QSizeF size_of(const std::vector<Row> &shown) const;

    QFont font;
    // The labelled lines, by index, their labels in rich text and laid out.
    std::vector<std::size_t> lines;
    std::vector<QString> labels;
    mutable std::optional<QStringList> plain;
    std::vector<QStaticText> laid_out;
    // The labels laid out for the font, by their rich text.
    QHash<QString, QStaticText> prepared;
    bool stale = false;
    std::vector<Row> rows;
    std::optional<QRectF> placed;
    bool shown_whole = true;
    // Set where the box shows only the upper left part of the legend.
    bool clipped = false;
    // What the image of paint_cached() shows.
    struct Look {
        QStringList rows;
        std::vector<QPen> pens;
        ChartColours colours;
        QFont font;
        QSizeF size;
        bool clipped = false;
        qreal ratio = 0;
        bool operator==(const Look &) const = default;
    };
    mutable std::optional<Look> cached_look;
    mutable QImage cached;
};
