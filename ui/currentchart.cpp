// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/currentchart.h"

#include "chart/axes.h"
#include "chart/chartsamples.h"
#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/testonumeri.h"
#include "ui/displayunits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

using modello::creste;
using modello::dt;
using modello::testo_breve;

ChartReading current_reading()
{
    ChartReading reading;
    reading.x = {QStringLiteral("$t$"), QStringLiteral("ms")};
    reading.y = {QStringLiteral("$i$"), QStringLiteral("kA")};
    reading.summary = current_summary;
    reading.x_text = sample_time_text;
    reading.page_step = 1;
    reading.stops = crest_stops;
    return reading;
}

QString current_summary(const ChartSamples &samples, const AxisPowers &powers)
{
    return extreme_summary(samples, powers, QStringLiteral("Picco"), QStringLiteral("la corrente"),
                           QStringLiteral("Nessun punto della curva è un numero finito"));
}

QString extreme_summary(const ChartSamples &samples, const AxisPowers &powers,
                        const QString &caption, const QString &quantity, const QString &none)
{
    if (samples.points().isEmpty())
        return {};
    const std::optional<qsizetype> peak = samples.peak();
    if (!peak)
        return none;
    QString summary = caption + QStringLiteral(": ")
        + sample_number(samples, *peak, Qt::Vertical, powers.y, false) + QStringLiteral(" kA a ")
        + sample_number(samples, *peak, Qt::Horizontal, powers.x, false) + QStringLiteral(" ms");
    if (const std::optional<qsizetype> gone = samples.first_not_drawn())
        // Not a drawn sample: its time alone, in the axis's units.
        summary += QStringLiteral("; da ")
            + plain_axis_number(samples.points()[*gone].x(), powers.x) + QStringLiteral(" ms ")
            + quantity + QStringLiteral(" non è più un numero finito");
    return summary;
}

std::string sample_time_text(double ms)
{
    // The samples lie k dt apart; k dt computed in binary is a few units in
    // the last place off the decimal k 0.05, which is what the time means.
    constexpr double grid = milliseconds(dt);
    const double steps = std::round(ms / grid);
    if (!std::isfinite(ms) || std::fabs(steps) > 1e12
        || std::fabs(ms - steps * grid) > 1e-9 * std::max(1.0, std::fabs(ms)))
        return testo_breve(ms);
    // k 0.05 is k 5 hundredths: the integer k 5 with its decimal point moved two places.
    const auto hundredths = static_cast<long long>(steps) * 5;
    const long long magnitude = hundredths < 0 ? -hundredths : hundredths;
    std::string text = hundredths < 0 ? "-" : "";
    std::array<char, 24> whole{};
    const auto written = std::to_chars(whole.data(), whole.data() + whole.size(), magnitude / 100);
    text.append(whole.data(), written.ptr);
    const long long fraction = magnitude % 100;
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}

std::vector<ReadoutStop> crest_stops(const QList<QPointF> &points)
{
    std::vector<double> currents;
    currents.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF &point : points)
        currents.push_back(point.y());
    std::vector<ReadoutStop> stops;
    // Counted among the crests that are drawn: a crest that is not drawn cannot be shown.
    for (const std::size_t k : creste(currents)) {
        const QPointF &point = points[static_cast<qsizetype>(k)];
        if (std::isfinite(point.x()) && std::isfinite(point.y()))
            stops.push_back({static_cast<qsizetype>(k), crest_text(stops.size() + 1)});
    }
    return stops;
}

QString crest_text(std::size_t ordinal)
{
    return QString::fromStdString(testo_breve(static_cast<double>(ordinal)))
        + QStringLiteral("ª cresta");
}

QString view_text(const Axes &axes)
{
    const Axes::View shown = axes.axis_view();
    const Axes::View data = axes.fitted_view();
    // The axis reaches past the curve on either side: the times of the curve in view.
    double from = std::max(shown.left, data.left);
    double to = std::min(shown.right, data.right);
    if (from > to) {
        from = shown.left;
        to = shown.right;
    }
    const int power = axes.x_ticks().exponent;
    return (axes.zoomed() ? QStringLiteral("Vista da ") : QStringLiteral("Vista intera, da "))
        + plain_axis_number(from, power) + QStringLiteral(" a ") + plain_axis_number(to, power)
        + QStringLiteral(" ms");
}

QString readout_end_text(ReadoutEnd end)
{
    switch (end) {
    case ReadoutEnd::first_sample:
        return QStringLiteral("Inizio della curva");
    case ReadoutEnd::last_sample:
        return QStringLiteral("Fine della curva");
    case ReadoutEnd::no_stop_before:
        return QStringLiteral("Nessuna cresta più indietro");
    case ReadoutEnd::no_stop_after:
        break;
    }
    return QStringLiteral("Nessuna cresta più avanti");
}
