// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartcolours.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QSizeF;
class QTextDocument;

// Where a readout box of `size` goes beside the point `anchor`, `gap` away
// from it: to its upper right, to its left near the right edge of `area` and
// below it near the top, and always inside `area` (from its top left corner,
// where `area` is too small for it).
QRectF readout_box(const QPointF &anchor, const QSizeF &size, const QRectF &area, qreal gap);

// One line of the readout's box: a symbol in rich text ("<i>t</i>"), " = ",
// the number's digits, "×10" and the exponent raised where it has one, and
// the unit; or, with no symbol, a line of plain text (the name of a stop).
struct ReadoutText {
    QString symbol;
    QString digits;
    QString exponent;
    QString unit;
};

// The readout on a figure: a dot in the line's colour on one point of the line
// and, beside it, a box with its lines of text, in the colours of the legend.
// It is painted over the figure; hidden, it leaves every pixel of it as it was.
// Its pieces of text are laid out once each and kept, so that a move of the
// readout lays out only the digits it has not shown before, and no rich text.
class ChartReadout
{
public:
    ChartReadout();
    ~ChartReadout();
    ChartReadout(const ChartReadout &) = delete;
    ChartReadout &operator=(const ChartReadout &) = delete;

    // Marks `point` (figure coordinates) and shows `lines` beside it, both
    // within `area`: a point outside it gets no dot, and the box stays at the
    // nearest place inside.
    void show(const QPointF &point, const std::vector<ReadoutText> &lines, const QColor &colour,
              const QRectF &area, const QFont &font, const ChartColours &colours);
    void hide() { shown = false; }
    bool is_shown() const { return shown; }
    // Where the dot and the box are, in figure coordinates, and the box's
    // text, its lines one after the other, the exponents in plain digits.
    QPointF dot_centre() const { return centre; }
    bool dot_shown() const { return shown && dot; }
    QRectF box() const { return frame; }
    QString plain_text() const;
    // What the readout covers, its dot and its box, in whole pixels.
    QRect covered() const;
    void paint(QPainter &painter) const;

private:
    // A piece of a line, laid out, where it goes in the box and whether it is
    // an exponent, in the smaller font.
    struct Piece {
        QStaticText text;
        QPointF at;
        bool exponent = false;
    };
    QStaticText laid_out(QHash<QString, QStaticText> &kept, const QString &text,
                         Qt::TextFormat format, const QFont &in);
    // Wraps the lines anywhere in a document of `width`, for a box wider than the plot.
    void wrap(const std::vector<ReadoutText> &lines, qreal width);

    bool shown = false;
    bool dot = false;
    QPointF centre;
    QRectF frame;
    std::vector<ReadoutText> text_lines;
    std::vector<Piece> pieces;
    // The pieces laid out for the font, by their text: rich symbols, plain
    // numbers and units, and exponents in the smaller font.
    QHash<QString, QStaticText> symbols;
    QHash<QString, QStaticText> plain;
    QHash<QString, QStaticText> exponents;
    // A text wider than the plot is wrapped anywhere by a document, which
    // static text cannot do.
    bool wrapped = false;
    std::unique_ptr<QTextDocument> document;
    QFont font;
    QFont exponent_font;
    QColor colour;
    ChartColours colours;
};
