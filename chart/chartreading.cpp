// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartreading.h"

#include "chart/chartsamples.h"
#include "chart/core/axisticks.h"
#include "chart/core/numberformat.h"
#include "chart/mathtext.h"

#include <algorithm>
#include <cmath>

namespace {

QString power_text(int power, bool markup)
{
    if (power == 0)
        return {};
    const QString exponent = QString::fromStdString(shortest_text(power));
    return markup ? QStringLiteral("\u00D710$^{") + exponent + QStringLiteral("}$")
                  : QStringLiteral("\u00D710^") + exponent;
}

// "<symbol> = <number> <unit>".
QString reading_of(const Quantity &quantity, const QString &number)
{
    QString line = quantity.symbol + QStringLiteral(" = ") + number;
    if (!quantity.unit.isEmpty())
        line += u' ' + quantity.unit;
    return line;
}

} // namespace

QString sample_number(const ChartSamples &samples, qsizetype index, Qt::Orientation coordinate,
                      int power, bool markup, bool logarithmic)
{
    const auto value_of = [&](qsizetype k) {
        const QPointF &point = samples.points()[k];
        return in_label_units(coordinate == Qt::Horizontal ? point.x() : point.y(), power);
    };
    std::vector<double> neighbours;
    for (const int direction : {-1, 1})
        if (const qsizetype neighbour = samples.step(index, direction); neighbour != index)
            neighbours.push_back(value_of(neighbour));
    const double value = value_of(index);
    int least = 2;
    if (logarithmic && std::isfinite(value) && value != 0)
        least = std::max(2, 2 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    return QString::fromStdString(distinct_text(value, neighbours, least))
        + power_text(power, markup);
}

QString plain_axis_number(double value, int power)
{
    return QString::fromStdString(fixed_point_text(in_label_units(value, power), 2))
        + power_text(power, false);
}

QString readout_line(const Quantity &quantity, const ChartSamples &samples, qsizetype index,
                     Qt::Orientation coordinate, int power, bool logarithmic)
{
    return reading_of(quantity,
                      sample_number(samples, index, coordinate, power, true, logarithmic));
}

QString readout_rich_text(const ChartReading &reading, const ChartSamples &samples, qsizetype index,
                          const AxisPowers &powers, const QString &stop)
{
    QString text = rich_text_from_markup(readout_line(reading.x, samples, index, Qt::Horizontal,
                                                      powers.x, powers.x_log))
        + QStringLiteral("<br>")
        + rich_text_from_markup(readout_line(reading.y, samples, index, Qt::Vertical, powers.y,
                                             powers.y_log));
    if (!stop.isEmpty())
        text += QStringLiteral("<br>") + stop.toHtmlEscaped();
    return text;
}

PlainQuantities plain_quantities(const ChartReading &reading)
{
    return {{plain_text_from_markup(reading.x.symbol), reading.x.unit},
            {plain_text_from_markup(reading.y.symbol), reading.y.unit}};
}

QString readout_plain_text(const PlainQuantities &quantities, const ChartSamples &samples,
                           qsizetype index, const AxisPowers &powers, const QString &stop)
{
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
        text += reading.x_text ? reading.x_text(points[k].x()) : shortest_text(points[k].x());
        text += '\t';
        text += shortest_text(points[k].y());
        for (const CopiedColumn &column : further) {
            text += '\t';
            if (k < column.points->size())
                text += shortest_text((*column.points)[k].y());
        }
        text += '\n';
    }
    return QString::fromStdString(text);
}
