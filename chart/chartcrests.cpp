// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartcrests.h"

#include "model/analisiguasto.h"
#include "model/testonumeri.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using modello::creste;
using modello::testo_breve;

// Each lookup is a binary search in the one vector filled here, so it must be ascending: nothing
// sorts it, and it keeps the order in which creste() returns the crests.
ChartCrests::ChartCrests(const QList<QPointF> &points)
{
    // Every point gives a value, even one that is not finite, so that a position in this list is
    // also an index into the points.
    std::vector<double> currents;
    currents.reserve(static_cast<std::size_t>(points.size()));
    for (const QPointF &point : points)
        currents.push_back(point.y());
    for (const std::size_t k : creste(currents)) {
        const QPointF &point = points[static_cast<qsizetype>(k)];
        // A crest that is not drawn cannot be shown.
        if (std::isfinite(point.x()) && std::isfinite(point.y()))
            indices.push_back(static_cast<qsizetype>(k));
    }
}

std::optional<qsizetype> ChartCrests::after(qsizetype index) const
{
    return from(index + 1);
}

std::optional<qsizetype> ChartCrests::before(qsizetype index) const
{
    return up_to(index - 1);
}

std::optional<qsizetype> ChartCrests::from(qsizetype index) const
{
    const auto found = std::lower_bound(indices.begin(), indices.end(), index);
    if (found == indices.end())
        return std::nullopt;
    return *found;
}

std::optional<qsizetype> ChartCrests::up_to(qsizetype index) const
{
    // The search finds the first crest beyond `index`, and the one before it is the answer: with
    // crests at 3 and 8, up_to(7) finds 8 and steps back to 3.
    const auto found = std::upper_bound(indices.begin(), indices.end(), index);
    if (found == indices.begin())
        return std::nullopt;
    return *std::prev(found);
}

std::optional<std::size_t> ChartCrests::ordinal(qsizetype index) const
{
    const auto found = std::lower_bound(indices.begin(), indices.end(), index);
    // The search also stops at a later crest: with crests at 3 and 8, 5 finds 8 and is none.
    if (found == indices.end() || *found != index)
        return std::nullopt;
    return static_cast<std::size_t>(found - indices.begin()) + 1;
}

QString crest_text(std::size_t ordinal)
{
    return QString::fromStdString(testo_breve(static_cast<double>(ordinal)))
        + QStringLiteral("ª cresta");
}
