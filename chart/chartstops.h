// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// A sample of the followed line that the readout's keys step to, and the line
// that the readout adds while it shows it.
struct ReadoutStop {
    qsizetype sample;
    QString name;
};

// The stops of a line among its points (x ascending), drawn points only: a
// stop whose point is not drawn cannot be shown. Every index is one into the
// points.
class ChartStops
{
public:
    ChartStops(const std::vector<ReadoutStop> &stops, const QList<QPointF> &points);

    bool empty() const { return stops.empty(); }
    // The first stop after the point `index`, and the last one before it.
    std::optional<qsizetype> after(qsizetype index) const;
    std::optional<qsizetype> before(qsizetype index) const;
    // The first stop at `index` or after it, and the last one at it or before.
    std::optional<qsizetype> from(qsizetype index) const;
    std::optional<qsizetype> up_to(qsizetype index) const;
    // Where Ctrl+Right (`forward`) or Ctrl+Left goes: the stop after or before
    // the sample `shown`, or without one, the first at or after the view's
    // first sample `left`, or the last at or before its last one `right`.
    std::optional<qsizetype> step(std::optional<qsizetype> shown, bool forward, qsizetype left,
                                  qsizetype right) const;
    // The name of the stop at the point `index`; nothing if it is none.
    std::optional<QString> name_at(qsizetype index) const;

private:
    // By sample, ascending.
    std::vector<ReadoutStop> stops;
};
