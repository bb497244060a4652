// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// The crests of a chart's line, its local extremes of current as creste()
// finds them among the points (display units, time ascending), drawn points
// only. Every index is one into the points; crests are counted from 1.
class ChartCrests
{
public:
    explicit ChartCrests(const QList<QPointF> &points);

    bool empty() const { return indices.empty(); }
    // The first crest after the point `index`, and the last one before it.
    std::optional<qsizetype> after(qsizetype index) const;
    std::optional<qsizetype> before(qsizetype index) const;
    // The first crest at `index` or after it, and the last one at it or before.
    std::optional<qsizetype> from(qsizetype index) const;
    std::optional<qsizetype> up_to(qsizetype index) const;
    // Which crest the point `index` is, from 1; nothing if it is none.
    std::optional<std::size_t> ordinal(qsizetype index) const;

private:
    std::vector<qsizetype> indices;
};

// "1ª cresta", "2ª cresta", ...: the readout's line for a crest.
QString crest_text(std::size_t ordinal);
