// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartstops.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Keeps the stops that lie on finite points, sorted by sample, and finds neighbours by binary
// search. from and up_to include the given index; after and before reuse them one index further on
// or back, and step chooses among the four. The constructor's sort is what makes the searches
// valid.
bool before_sample(const ReadoutStop &stop, qsizetype sample)
{
    return stop.sample < sample;
}

// std::upper_bound passes the sought value first, so the arguments are in the opposite order to
// before_sample.
bool sample_before(qsizetype sample, const ReadoutStop &stop)
{
    return sample < stop.sample;
}

} // namespace

ChartStops::ChartStops(const std::vector<ReadoutStop> &all, const QList<QPointF> &points)
{
    for (const ReadoutStop &stop : all) {
        // Must come before the read of points below, which needs a valid index.
        if (stop.sample < 0 || stop.sample >= points.size())
            continue;
        const QPointF &point = points[stop.sample];
        if (std::isfinite(point.x()) && std::isfinite(point.y()))
            stops.push_back(stop);
    }
    // Stable, so that of several stops on one sample name_at gives the one listed first.
    std::stable_sort(stops.begin(), stops.end(), [](const ReadoutStop &a, const ReadoutStop &b) {
        return a.sample < b.sample;
    });
}

std::optional<qsizetype> ChartStops::after(qsizetype index) const
{
    return from(index + 1);
}

std::optional<qsizetype> ChartStops::before(qsizetype index) const
{
    return up_to(index - 1);
}

std::optional<qsizetype> ChartStops::from(qsizetype index) const
{
    const auto found = std::lower_bound(stops.begin(), stops.end(), index, before_sample);
    if (found == stops.end())
        return std::nullopt;
    return found->sample;
}

std::optional<qsizetype> ChartStops::up_to(qsizetype index) const
{
    const auto found = std::upper_bound(stops.begin(), stops.end(), index, sample_before);
    // With stops at 3 and 7, index 7 gives 7, 5 gives 3, and 2 has no stop to give.
    if (found == stops.begin())
        return std::nullopt;
    return std::prev(found)->sample;
}

std::optional<qsizetype> ChartStops::step(std::optional<qsizetype> shown, bool forward,
                                          qsizetype left, qsizetype right) const
{
    if (shown)
        return forward ? after(*shown) : before(*shown);
    return forward ? from(left) : up_to(right);
}

std::optional<QString> ChartStops::name_at(qsizetype index) const
{
    const auto found = std::lower_bound(stops.begin(), stops.end(), index, before_sample);
    if (found == stops.end() || found->sample != index)
        return std::nullopt;
    return found->name;
}
