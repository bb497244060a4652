// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartreading.h"

#include "chart/chartsamples.h"
#include "chart/core/axisticks.h"
#include "chart/core/numberformat.h"
#include "chart/curve.h"
#include "chart/mathtext.h"

#include <algorithm>
#include <cmath>

namespace {

// Power 3 gives "×10$^{3}$" in markup and "×10^3" in plain text. Power 0 gives nothing, so that
// numbers in plain units carry no suffix.
QString power_text(int power, bool markup)
{
    if (power == 0)
        return {};
    const QString exponent = QString::fromStdString(shortest_text(power));
    // The escape takes exactly four hexadecimal digits, so the 10 after it is ordinary text.
    return markup ? QStringLiteral("\u00D710$^{") + exponent + QStringLiteral("}$")
                  : QStringLiteral("\u00D710^") + exponent;
}

// "<symbol> = <number> <unit>".
QString reading_of(const Quantity &quantity, const QString &number)
{
    // The number is taken as written, with any power of ten already on it, so the unit comes last.
    QString line = quantity.symbol + QStringLiteral(" = ") + number;
    if (!quantity.unit.isEmpty())
        line += u' ' + quantity.unit;
    return line;
}

} // namespace

namespace {

// Whether a number's digits are nothing but zeros.
bool all_zeros(const std::string &digits)
{
    // Sign and point are passed over, so "-0.00" counts as zeros, and so does a text without
    // digits.
    return digits.find_first_of("123456789") == std::string::npos;
}

// A number with more digits than this before its point takes a power of ten
// of its own: a value far off a zoomed axis would otherwise be written out in
// hundreds of digits.
constexpr double most_label_units = 1e9;

} // namespace

// Writes the sample in the axis's power first and, only where that reads badly, again in the power
// label_exponent() gives for the value itself. The returned power is the one the digits were
// written in, so the two must stay together.
ReadoutNumber sample_value(const ChartSamples &samples, qsizetype index, Qt::Orientation coordinate,
                           int power, bool logarithmic)
{
    const auto value_of = [&](qsizetype k) {
        const QPointF &point = samples.points()[k];
        return coordinate == Qt::Horizontal ? point.x() : point.y();
    };
    const double value = value_of(index);
    std::vector<double> neighbours;
    // A step that returns the index it started from means there is no sample that way: at either
    // end only one neighbour is compared, and for a lone sample none.
    for (const int direction : {-1, 1})
        if (const qsizetype neighbour = samples.step(index, direction); neighbour != index)
            neighbours.push_back(value_of(neighbour));
    // The neighbours are rescaled along with the value, since texts can only be told apart in the
    // same units. Both attempts below go through here.
    const auto written = [&](int in_power) {
        std::vector<double> others;
        for (const double neighbour : neighbours)
            others.push_back(in_label_units(neighbour, in_power));
        const double in_units = in_label_units(value, in_power);
        // On a logarithmic axis, three significant digits at the least.
        int least = 2;
        // For 0.00977 the logarithm rounds down to -3, so 2 + 3 = 5 decimals show the digits 977;
        // for 12 it is 1, and the minimum of two decimals holds. Zero and values that are not
        // finite are kept out, as their logarithm has no whole number to convert.
        if (logarithmic && std::isfinite(in_units) && in_units != 0)
            least = std::max(2, 2 - static_cast<int>(std::floor(std::log10(std::fabs(in_units)))));
        return distinct_text(in_units, others, least);
    };
    const std::string digits = written(power);
    if (power != 0 && all_zeros(digits))
        return {QString::fromStdString(written(label_exponent(value))), label_exponent(value)};
    // Measured in label units, not on the raw value: 2.5e12 on an axis of power 3 is 2.5e9 units
    // and takes its own power, while 2.5e11 is 2.5e8 and keeps the axis's.
    if (std::fabs(in_label_units(value, power)) >= most_label_units)
        return {QString::fromStdString(written(label_exponent(value))), label_exponent(value)};
    return {QString::fromStdString(digits), power};
}

// Unlike sample_value() this compares with no neighbours, as it is given a bare value and no
// samples.
ReadoutNumber further_value(double value, int power)
{
    const std::string digits = fixed_point_text(in_label_units(value, power), 2);
    // Values that are not finite leave here in the axis's power, before a power of their own is
    // sought for them.
    if (!std::isfinite(value)
        || (!all_zeros(digits) && std::fabs(in_label_units(value, power)) < most_label_units))
        return {QString::fromStdString(digits), power};
    // Zero is zero in any unit; anything else reads at least one digit.
    const int own = label_exponent(value);
    return {QString::fromStdString(distinct_text(in_label_units(value, own), {0.0})), own};
}

QString number_text(const ReadoutNumber &number, bool markup)
{
    return number.digits + power_text(number.power, markup);
}

QString sample_number(const ChartSamples &samples, qsizetype index, Qt::Orientation coordinate,
                      int power, bool markup, bool logarithmic)
{
    return number_text(sample_value(samples, index, coordinate, power, logarithmic), markup);
}

QString plain_axis_number(double value, int power)
{
    // Keeps the given power however small or large the value is, without the change of units that
    // sample_value() makes.
    return QString::fromStdString(fixed_point_text(in_label_units(value, power), 2))
        + power_text(power, false);
}

std::vector<ReadoutLine> readout_lines(const ChartReading &reading, const ChartSamples &samples,
                                       qsizetype index, const AxisPowers &powers)
{
    // The order is fixed, x and then y, and each takes the power and the logarithmic flag of its
    // own axis.
    return {{reading.x.symbol, sample_value(samples, index, Qt::Horizontal, powers.x, powers.x_log),
             reading.x.unit},
            {reading.y.symbol, sample_value(samples, index, Qt::Vertical, powers.y, powers.y_log),
             reading.y.unit}};
}

QString line_markup(const ReadoutLine &line)
{
    // The Quantity only carries the line's symbol and unit to reading_of(); the number is written
    // in markup to match the symbol.
    return reading_of(Quantity{line.symbol, line.unit}, number_text(line.number, true));
}

QString line_plain(const QString &plain_symbol, const ReadoutLine &line)
{
    return reading_of(Quantity{plain_symbol, line.unit}, number_text(line.number, false));
}

QString readout_line(const Quantity &quantity, const ChartSamples &samples, qsizetype index,
                     Qt::Orientation coordinate, int power, bool logarithmic)
{
    return line_markup({quantity.symbol,
                        sample_value(samples, index, coordinate, power, logarithmic),
                        quantity.unit});
}

QString readout_rich_text(const ChartReading &reading, const ChartSamples &samples, qsizetype index,
                          const AxisPowers &powers, const QString &stop)
{
    QStringList lines;
    // Each line is converted by itself and the break added afterwards, so that the tag never
    // passes through the markup conversion.
    for (const ReadoutLine &line : readout_lines(reading, samples, index, powers))
        lines.append(rich_text_from_markup(line_markup(line)));
    // The stop is plain text going into rich text, so it is escaped: "a < b" would otherwise be
    // read as the start of a tag.
    if (!stop.isEmpty())
        lines.append(stop.toHtmlEscaped());
    return lines.join(QStringLiteral("<br>"));
}

PlainQuantities plain_quantities(const ChartReading &reading)
{
    // Only the symbols are in markup; the units are taken over as they are.
    return {{plain_text_from_markup(reading.x.symbol), reading.x.unit},
            {plain_text_from_markup(reading.y.symbol), reading.y.unit}};
}

QString readout_plain_text(const PlainQuantities &quantities, const ChartSamples &samples,
                           qsizetype index, const AxisPowers &powers, const QString &stop)
{
    // The numbers are asked for without markup, to match the symbols, which plain_quantities() has
    // already made plain.
    QString text
        = reading_of(quantities.x,
                     sample_number(samples, index, Qt::Horizontal, powers.x, false, powers.x_log))
        + QStringLiteral(", ")
        + reading_of(quantities.y,
                     sample_number(samples, index, Qt::Vertical, powers.y, false, powers.y_log));
    if (!stop.isEmpty())
        text += QStringLiteral(", ") + stop;
    return text;
}

QString chart_description(const QString &reading, const QString &note, const QStringList &legend,
                          const QStringList &marks)
{
    QStringList parts{reading, note};
    if (!marks.isEmpty())
        parts.append(QStringLiteral("Riferimenti: ") + marks.join(QStringLiteral("; ")));
    if (!legend.isEmpty())
        parts.append(QStringLiteral("Legenda: ") + legend.join(QStringLiteral("; ")));
    // Done after all parts are in, so that an empty one leaves no stray separator: a reading "R",
    // no note and the labels a and b give "R. Legenda: a; b". In Qt a null string equals an empty
    // one, so both are removed.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(". "));
}

QString column_heading(const Quantity &quantity)
{
    const QString symbol = plain_text_from_markup(quantity.symbol);
    return quantity.unit.isEmpty() ? symbol : symbol + QStringLiteral(" (") + quantity.unit + u')';
}

QString tab_separated(const ChartReading &reading, const QList<QPointF> &points,
                      const std::vector<CopiedColumn> &further)
{
    // Built as UTF-8 in a std::string and converted once at the end, since the number texts come
    // as std::string too.
    std::string text = column_heading(reading.x).toStdString();
    text += '\t';
    text += column_heading(reading.y).toStdString();
    for (const CopiedColumn &column : further) {
        text += '\t';
        text += column.heading.toStdString();
    }
    text += '\n';
    // About 40 characters a line, and 20 more a column.
    text.reserve(text.size()
                 + static_cast<std::size_t>(points.size()) * (40 + 20 * further.size()));
    for (qsizetype k = 0; k < points.size(); ++k) {
        // x_text is an empty function unless the chart's owner sets it, and calling it then would
        // throw.
        text += reading.x_text ? reading.x_text(points[k].x()) : shortest_text(points[k].x());
        text += '\t';
        text += shortest_text(points[k].y());
        for (const CopiedColumn &column : further) {
            // The tab is written before it is known whether there is a value, so that an empty
            // cell still keeps the later columns in place.
            text += '\t';
            const double x = points[k].x();
            // The function goes first: ChartMenu hands over the points of a curve with a function
            // as well, and those may lie on other x than the samples.
            if (column.function) {
                // Both ends of the span count as inside. An x that is nan fails the comparison and
                // leaves the cell empty.
                if (x >= column.function->from && x <= column.function->to)
                    text += shortest_text(column.function->at(x));
            } else if (column.points && k < column.points->size()) {
                // Matched by position, not by x, so the caller must pass only points that follow
                // the samples' order.
                text += shortest_text((*column.points)[k].y());
            }
        }
        text += '\n';
    }
    return QString::fromStdString(text);
}
