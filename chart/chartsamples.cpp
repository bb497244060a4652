// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartsamples.h"

#include "chart/core/logticks.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Filters a line's points once into two parallel lists, the indices of the drawable samples and
// their x on the axis's own scale, then answers lookups by binary search. nearest searches by x
// and rank by index; step clamps a rank to the list, and shifted combines nearest with step. The
// searches need points in ascending x, and step and shifted need an index that is itself drawn.
ChartSamples::ChartSamples(const QList<QPointF> &points, bool x_log, bool y_log)
    : all(points)
    , x_decades(x_log)
{
    // Read through the caller's data, which a write access would copy.
    const QPointF *point = all.constData();
    const qsizetype count = all.size();
    drawn.reserve(static_cast<std::size_t>(count));
    drawn_x.reserve(static_cast<std::size_t>(count));
    double largest_magnitude = -1;
    for (qsizetype k = 0; k < count; ++k) {
        const double x = x_log ? log_axis_decade(point[k].x()) : point[k].x();
        const double y = y_log ? log_axis_decade(point[k].y()) : point[k].y();
        if (!std::isfinite(x) || !std::isfinite(y)) {
            if (!gap)
                gap = k;
            continue;
        }
        drawn.push_back(k);
        drawn_x.push_back(x);
        // Compares the raw y, not its decade: on a logarithmic axis 0.001 has decade -3, whose
        // size would beat the 1 of 10. Starting from -1 lets a line of zeros have a peak.
        if (std::fabs(point[k].y()) > largest_magnitude) {
            largest_magnitude = std::fabs(point[k].y());
            largest = k;
        }
    }
}

std::optional<qsizetype> ChartSamples::nearest(double x) const
{
    if (drawn.empty())
        return std::nullopt;
    // Zero and negative x have no decade; minus infinity sends them to the first drawn sample.
    if (x_decades)
        x = x > 0 ? std::log10(x) : -INFINITY;
    // The first drawn sample at or after x, and the one before it.
    const auto after = std::lower_bound(drawn_x.begin(), drawn_x.end(), x);
    if (after == drawn_x.begin())
        return drawn.front();
    if (after == drawn_x.end())
        return drawn.back();
    const auto before = after - 1;
    const auto pick = *after - x < x - *before ? after : before;
    return drawn[static_cast<std::size_t>(pick - drawn_x.begin())];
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
    // Signed, so that a step back past the start can go negative before the clamp: rank 1 and
    // count -10 give -9, then rank 0.
    const auto at = static_cast<long long>(rank(index)) + count;
    const auto last_rank = static_cast<long long>(drawn.size()) - 1;
    return drawn[static_cast<std::size_t>(std::clamp(at, 0LL, last_rank))];
}

qsizetype ChartSamples::shifted(qsizetype index, double dx) const
{
    const qsizetype target = *nearest(all[index].x() + dx);
    // With samples at 0, 10 and 20, a dx of 2 from 10 still finds 10, so the step goes on to 20.
    if (target != index || dx == 0)
        return target;
    return step(index, dx > 0 ? 1 : -1);
}

std::optional<qsizetype> ChartSamples::first_not_drawn() const
{
    return gap;
}
