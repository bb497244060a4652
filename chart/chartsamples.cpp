// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartsamples.h"

#include "model/axisticks.h"
#include "model/correnteeulero.h"
#include "model/testonumeri.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

using modello::dt;
using modello::in_unita_di_etichetta;
using modello::testo_breve;

namespace {

// Enough for 17 significant digits: more tell no doubles apart.
constexpr int most_decimals = 17;

std::string fixed(double value, int decimals)
{
    // Label units stay below 10^6 (larger magnitudes take a power of ten out),
    // but a sample beyond the view may be far larger.
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
    if (written.ec != std::errc())
        return testo_breve(value);
    return std::string(buffer.data(), written.ptr);
}

// The number of the drawn sample `index`, its time or its current, in units
// of 10^power, with the fewest decimals (two at least) that tell it from its
// drawn neighbours, and the power after it in markup or in plain text.
QString readout_number(const ChartSamples &samples, qsizetype index, bool current, int power,
                       bool markup)
{
    const auto value_of = [&](qsizetype k) {
        const QPointF &point = samples.points()[k];
        return in_unita_di_etichetta(current ? point.y() : point.x(), power);
    };
    const double value = value_of(index);
    std::vector<double> others;
    for (const int direction : {-1, 1}) {
        const qsizetype neighbour = samples.step(index, direction);
        if (neighbour != index && value_of(neighbour) != value)
            others.push_back(value_of(neighbour));
    }
    std::string text = fixed(value, most_decimals);
    for (int decimals = 2; decimals < most_decimals; ++decimals) {
        const std::string candidate = fixed(value, decimals);
        if (std::none_of(others.begin(), others.end(),
                         [&](double other) { return fixed(other, decimals) == candidate; })) {
            text = candidate;
            break;
        }
    }
    QString number = QString::fromStdString(text);
    if (power != 0) {
        const QString exponent = QString::fromStdString(testo_breve(power));
        number += markup ? QStringLiteral("\u00D710$^{") + exponent + QStringLiteral("}$")
                         : QStringLiteral("\u00D710^") + exponent;
    }
    return number;
}

} // namespace

ChartSamples::ChartSamples(const QList<QPointF> &points)
    : all(points)
{
    for (qsizetype k = 0; k < all.size(); ++k) {
        const QPointF &point = all[k];
        if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
            if (!gap)
                gap = k;
            continue;
        }
        drawn.push_back(k);
        drawn_times.push_back(point.x());
        if (!largest || std::fabs(point.y()) > std::fabs(all[*largest].y()))
            largest = k;
    }
}

std::optional<qsizetype> ChartSamples::nearest(double t) const
{
    if (drawn.empty())
        return std::nullopt;
    // The first drawn sample at or after t, and the one before it.
    const auto after = std::lower_bound(drawn_times.begin(), drawn_times.end(), t);
    if (after == drawn_times.begin())
        return drawn.front();
    if (after == drawn_times.end())
        return drawn.back();
    const auto before = after - 1;
    const auto pick = *after - t < t - *before ? after : before;
    return drawn[static_cast<std::size_t>(pick - drawn_times.begin())];
}

std::optional<qsizetype> ChartSamples::first() const
{
    return drawn.empty() ? std::nullopt : std::optional(drawn.front());
}

std::optional<qsizetype> ChartSamples::last() const
{
    return drawn.empty() ? std::nullopt : std::optional(drawn.back());
}

std::optional<qsizetype> ChartSamples::peak() const
{
    return largest;
}

std::size_t ChartSamples::rank(qsizetype index) const
{
    return static_cast<std::size_t>(std::lower_bound(drawn.begin(), drawn.end(), index)
                                    - drawn.begin());
}

qsizetype ChartSamples::step(qsizetype index, int count) const
{
    const auto at = static_cast<long long>(rank(index)) + count;
    const auto last_rank = static_cast<long long>(drawn.size()) - 1;
    return drawn[static_cast<std::size_t>(std::clamp(at, 0LL, last_rank))];
}

qsizetype ChartSamples::shifted(qsizetype index, double dt) const
{
    const qsizetype target = *nearest(all[index].x() + dt);
    if (target != index || dt == 0)
        return target;
    return step(index, dt > 0 ? 1 : -1);
}

std::optional<qsizetype> ChartSamples::first_not_drawn() const
{
    return gap;
}

QString readout_time_markup(const ChartSamples &samples, qsizetype index, int power)
{
    return QStringLiteral("$t$ = ") + readout_number(samples, index, false, power, true)
        + QStringLiteral(" ms");
}

QString readout_current_markup(const ChartSamples &samples, qsizetype index, int power)
{
    return QStringLiteral("$i$ = ") + readout_number(samples, index, true, power, true)
        + QStringLiteral(" kA");
}

QString readout_text(const ChartSamples &samples, qsizetype index, int x_power, int y_power)
{
    return QStringLiteral("t = ") + readout_number(samples, index, false, x_power, false)
        + QStringLiteral(" ms, i = ") + readout_number(samples, index, true, y_power, false)
        + QStringLiteral(" kA");
}

QString curve_summary(const ChartSamples &samples, int x_power, int y_power)
{
    if (samples.points().isEmpty())
        return {};
    const std::optional<qsizetype> peak = samples.peak();
    if (!peak)
        return QStringLiteral("Nessun punto della curva è un numero finito");
    QString summary = QStringLiteral("Picco: ")
        + readout_number(samples, *peak, true, y_power, false) + QStringLiteral(" kA a ")
        + readout_number(samples, *peak, false, x_power, false) + QStringLiteral(" ms");
    if (const std::optional<qsizetype> gone = samples.first_not_drawn()) {
        // Not a drawn sample: its time alone, in the axis's units.
        const double t = in_unita_di_etichetta(samples.points()[*gone].x(), x_power);
        QString time = QString::fromStdString(fixed(t, 2));
        if (x_power != 0)
            time += QStringLiteral("\u00D710^") + QString::fromStdString(testo_breve(x_power));
        summary += QStringLiteral("; da ") + time
            + QStringLiteral(" ms la corrente non è più un numero finito");
    }
    return summary;
}

std::string sample_time_text(double ms)
{
    // The samples lie k dt apart; k dt computed in binary is a few units in
    // the last place off the decimal k 0.05, which is what the time means.
    constexpr double grid = dt * 1000;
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

QString tab_separated(const QList<QPointF> &points, const std::vector<CopiedColumn> &further)
{
    std::string text = "t (ms)\ti (kA)";
    for (const CopiedColumn &column : further) {
        text += '\t';
        text += column.heading.toStdString();
    }
    text += '\n';
    // About 40 characters a line, and 20 more a column.
    text.reserve(text.size()
                 + static_cast<std::size_t>(points.size()) * (40 + 20 * further.size()));
    for (qsizetype k = 0; k < points.size(); ++k) {
        text += sample_time_text(points[k].x());
        text += '\t';
        text += testo_breve(points[k].y());
        for (const CopiedColumn &column : further) {
            text += '\t';
            if (k < column.points->size())
                text += testo_breve((*column.points)[k].y());
        }
        text += '\n';
    }
    return QString::fromStdString(text);
}
