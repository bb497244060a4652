// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// The samples of the chart's line as the chart holds them, in display units
// (x: time in ms, ascending; y: current in kA), for reading values off it. Only
// drawn samples, those with both coordinates finite, are ever found: the
// others have no place on the line. Every index is one into points().
class ChartSamples
{
public:
    ChartSamples() = default;
    explicit ChartSamples(const QList<QPointF> &points);

    const QList<QPointF> &points() const { return all; }

    // The drawn sample whose time is nearest to `t` (the earlier one on a tie).
    std::optional<qsizetype> nearest(double t) const;
    std::optional<qsizetype> first() const;
    std::optional<qsizetype> last() const;
    // The drawn sample of the largest absolute current, the first of equals.
    std::optional<qsizetype> peak() const;
    // The drawn sample `count` drawn samples after `index` (before it, if
    // negative), or the first or last one where there are fewer. `index` is a
    // drawn sample.
    qsizetype step(qsizetype index, int count) const;
    // The drawn sample nearest to the time of `index` plus `dt`, and at least
    // the next one in that direction, where there is one.
    qsizetype shifted(qsizetype index, double dt) const;
    // The first sample that is not drawn, if any.
    std::optional<qsizetype> first_not_drawn() const;

private:
    // The position of a drawn sample among the drawn ones.
    std::size_t rank(qsizetype index) const;

    QList<QPointF> all;
    // The indices of the drawn samples, ascending, and their times.
    std::vector<qsizetype> drawn;
    std::vector<double> drawn_times;
    std::optional<qsizetype> largest;
    std::optional<qsizetype> gap;
};

// The readout of the drawn sample `index`, in the chart texts' $...$ markup:
// "$t$ = 13.95 ms" and "$i$ = -92.25 kA". Each number is written in the units
// of its axis's labels: `power` is the power of ten that the axis leaves out of
// them, written after the number ("$i$ = 1.23×10$^{300}$ kA"), and it has the
// fewest decimals, two at least, that tell it from the drawn samples on either
// side (where their values differ), so that a step of the readout never reads
// the same.
QString readout_time_markup(const ChartSamples &samples, qsizetype index, int power);
QString readout_current_markup(const ChartSamples &samples, qsizetype index, int power);
// The same on one line of plain text: "t = 13.95 ms, i = -92.25 kA", a power
// of ten as "×10^300".
QString readout_text(const ChartSamples &samples, qsizetype index, int x_power, int y_power);
// One line on the whole curve: its peak with its sign and time, "Picco:
// -92.25 kA a 13.95 ms", and where the samples stop being numbers, if they do;
// empty without samples. The numbers as in the readout.
QString curve_summary(const ChartSamples &samples, int x_power, int y_power);
// A further line's currents beside the followed one's, under its heading.
struct CopiedColumn {
    QString heading;
    const QList<QPointF> *points;
};
// The samples as tab-separated text, for a spreadsheet: the header line
// "t (ms)<TAB>i (kA)", with one heading more for each further column, then one
// line for each sample in order, with a decimal point whatever the locale. A
// time on the samples' grid of 0.05 ms is written as the exact decimal of
// k 0.05 ("0.15"), any other number in the shortest text that reads back as the
// same double; "inf", "-inf" and "nan" for samples that are not finite numbers.
// A further column shorter than `points` leaves its cells empty.
QString tab_separated(const QList<QPointF> &points, const std::vector<CopiedColumn> &further = {});
// The time of a sample, in ms, as tab_separated() writes it.
std::string sample_time_text(double ms);
