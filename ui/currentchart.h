// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartkeys.h"
#include "chart/chartreading.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <string>
#include <vector>

class Axes;
class ChartSamples;

// The chart of a fault current as the window reads it: the readout in t (ms)
// and i (kA), the summary of the curve, the copy's time column on the
// integration's grid, Page Up and Page Down by 1 ms, and the crests of the
// current as the stops of Ctrl+Right and Ctrl+Left.
ChartReading current_reading();

// One line on the whole curve: its peak with its sign and time, "Picco:
// -92.25 kA a 13.95 ms", and where the samples stop being numbers, if they do;
// empty without samples. The numbers as in the readout, in the units of the
// axes' labels.
QString current_summary(const ChartSamples &samples, const AxisPowers &powers);
// The same line on a curve of another quantity in kA over ms: `caption` before
// the largest value ("Picco"), `quantity` where the samples stop being numbers
// ("la corrente"), and `none` where no sample is one.
QString extreme_summary(const ChartSamples &samples, const AxisPowers &powers,
                        const QString &caption, const QString &quantity, const QString &none);

// The time of a sample, in ms, as the copied data write it: a time on the
// integration's grid of dt (0.05 ms) as the exact decimal of k 0.05 ("0.15"),
// any other in the shortest text that reads back as the same double; "inf",
// "-inf" and "nan" for times that are not finite numbers.
std::string sample_time_text(double ms);

// The crests of the current among the points (ms, kA), its local extremes as
// creste() finds them, each named as the readout says it ("1ª cresta").
std::vector<ReadoutStop> crest_stops(const QList<QPointF> &points);
// "1ª cresta", "2ª cresta", ...: the readout's line for the crest `ordinal`, from 1.
QString crest_text(std::size_t ordinal);

// What a screen reader hears after the user changes the view: the times shown,
// within the curve's, in the units of the axis's labels: "Vista da 20.00 a
// 40.00 ms", or "Vista intera, da 0.00 a 99.95 ms" in the fitted view.
QString view_text(const Axes &axes);
// What it hears where a key finds the readout at an end: "Inizio della curva",
// "Fine della curva", "Nessuna cresta più indietro", "Nessuna cresta più avanti".
QString readout_end_text(ReadoutEnd end);
