// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartstops.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <string>
#include <vector>

class ChartSamples;
struct CurveFunction;

// What one coordinate of the data stands for: its symbol in the $...$ markup
// of the chart's texts and its unit, which may be empty.
struct Quantity {
    QString symbol;
    QString unit;
};

// The powers of ten that the axes' labels leave out, in which the readout and
// the summary write their numbers, and which axes are logarithmic: a number of
// such an axis has three significant digits at the least.
struct AxisPowers {
    int x = 0;
    int y = 0;
    bool x_log = false;
    bool y_log = false;
};

// How the readout, the description and the copy speak of the data: what only
// the figure's owner knows, who supplies it. Without it they speak of x and y.
struct ChartReading {
    Quantity x{QStringLiteral("$x$"), {}};
    Quantity y{QStringLiteral("$y$"), {}};
    // One line on the whole followed line, the description while no readout
    // is shown; none by default.
    std::function<QString(const ChartSamples &samples, const AxisPowers &powers)> summary;
    // An x as "Copia dati" writes it; the shortest text that reads back as the
    // same double by default.
    std::function<std::string(double x)> x_text;
    // How far Page Up and Page Down move the readout, in the units of x; 0 for
    // a hundredth of the fitted x axis.
    double page_step = 0;
    // The stops of Ctrl+Right and Ctrl+Left on the followed line's points,
    // asked for on the first such key after a plot; none by default.
    std::function<std::vector<ReadoutStop>(const QList<QPointF> &points)> stops;
};

// A number as the readout writes it: its digits in units of 10^power.
struct ReadoutNumber {
    QString digits;
    int power = 0;
};

// The x (Qt::Horizontal) or the y of the drawn sample `index` in units of
// 10^power, the power of ten that the axis's labels leave out, with the
// fewest decimals, two at least, that tell it from the drawn samples on either
// side (where their values differ), so that a step of the readout never reads
// the same; on a `logarithmic` axis, as many decimals more as give it three
// significant digits ("0.00977"). A value that would read as nothing but
// zeros in those units, or with more than nine digits before its point, is
// written in units of a power of ten of its own, as an axis of its magnitude
// would label it (label_exponent).
ReadoutNumber sample_value(const ChartSamples &samples, qsizetype index, Qt::Orientation coordinate,
                           int power, bool logarithmic = false);
// The value of another line at the readout's x, beside the followed one's:
// two decimals in units of 10^power, with the same exception, and then the
// fewest decimals that tell a value from zero.
ReadoutNumber further_value(double value, int power);
// The number with its power of ten after it in markup ("1.23×10$^{300}$") or
// plain ("1.23×10^300").
QString number_text(const ReadoutNumber &number, bool markup);
// sample_value() as number_text() writes it.
QString sample_number(const ChartSamples &samples, qsizetype index, Qt::Orientation coordinate,
                      int power, bool markup, bool logarithmic = false);
// A number of the axis's labels that no sample is: `value` with two decimals in
// units of 10^power, the power written plain after it.
QString plain_axis_number(double value, int power);

// One line of the readout: what it reads, in $...$ markup, and its value.
struct ReadoutLine {
    QString symbol;
    ReadoutNumber number;
    QString unit;
};
// The readout's two lines for the drawn sample `index`: its x and its y.
std::vector<ReadoutLine> readout_lines(const ChartReading &reading, const ChartSamples &samples,
                                       qsizetype index, const AxisPowers &powers);
// A line in markup, "$x$ = 2.50 mm", and in plain text with its symbol in
// plain text already, "x = 2.50 mm".
QString line_markup(const ReadoutLine &line);
QString line_plain(const QString &plain_symbol, const ReadoutLine &line);
// One line of the readout in markup: "$x$ = 2.50 mm".
QString readout_line(const Quantity &quantity, const ChartSamples &samples, qsizetype index,
                     Qt::Orientation coordinate, int power, bool logarithmic = false);
// The readout's box in rich text: a line for x and one for y, and `stop` after
// them where it is not empty.
QString readout_rich_text(const ChartReading &reading, const ChartSamples &samples, qsizetype index,
                          const AxisPowers &powers, const QString &stop);
// A reading's two quantities with their symbols in plain text, as the
// description writes them: worked out once for a reading, not at every step.
struct PlainQuantities {
    Quantity x;
    Quantity y;
};
PlainQuantities plain_quantities(const ChartReading &reading);
// The readout on one line of plain text, as assistive technology hears it:
// "x = 2.50 mm, F = -0.75 N", then ", " and `stop` where it is not empty.
QString readout_plain_text(const PlainQuantities &quantities, const ChartSamples &samples,
                           qsizetype index, const AxisPowers &powers, const QString &stop);

// The accessible description of a chart: its `reading` (the readout's plain
// text, or the summary), then the plot's `note` in the same words, then the
// labels of its reference lines and marked points ("Riferimenti: a; b"), then
// the legend's labels whole where they are told ("Legenda: a; b"),
// each part where it is not empty, joined by ". ".
QString chart_description(const QString &reading, const QString &note, const QStringList &legend,
                          const QStringList &marks = {});

// The heading of a quantity's column: "x (mm)", or the symbol alone without a unit.
QString column_heading(const Quantity &quantity);
// A further line's y beside the followed one's, under its heading: its points
// in the followed line's order, or its function at each of the followed
// line's x.
struct CopiedColumn {
    QString heading;
    const QList<QPointF> *points = nullptr;
    const CurveFunction *function = nullptr;
};
// The samples as tab-separated text, for a spreadsheet: a header line of the
// two quantities' headings and one more for each further column, then one line
// for each sample in order, with a decimal point whatever the locale. Each x
// as `reading.x_text` writes it, each y in the shortest text that reads back as
// the same double; "inf", "-inf" and "nan" for samples that are not finite
// numbers. A further column shorter than `points` leaves its cells empty, and
// so does a function's off its span.
QString tab_separated(const ChartReading &reading, const QList<QPointF> &points,
                      const std::vector<CopiedColumn> &further = {});
