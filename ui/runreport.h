// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/runcomparison.h"
#include "ui/runrecord.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

class Figure;
class QMimeData;

// The report of one run for an engineer's file ("Copia relazione"): a title,
// the date and time and the program's version; the five inputs in six
// significant digits; the two results with the window's captions and what the
// peak is; the lines of the box "Confronto con la IEC 60909"; the study the
// branch came from, where it came from "Dati di rete"; the pinned runs'
// legend; the chart; the note on the step; the accuracy of IEC 60909's i_p with
// the page that shows it; and the inputs in full. The same sections are
// written as plain text, as HTML with the chart as an embedded PNG, and as a
// PDF of A4 pages with the chart as vectors. Every figure is the record's or
// the model's text of it; every text of the user's is written as text.
class RunReport
{
public:
    // What the report says beside the record: the box's lines (an empty
    // string between groups), the pinned runs, when it was made and the
    // program's version.
    struct Context {
        QStringList iec_lines;
        std::vector<RunComparison::PinnedEntry> pinned;
        QString made;
        QString version;
    };

    RunReport(const RunRecord &run, const Context &context);

    QString title() const { return heading; }
    QString plain_text() const;
    // The chart is the PNG `chart_png`, shown `chart_size` pixels large.
    QString html(const QByteArray &chart_png, const QSizeF &chart_size) const;
    // The PDF with `chart` drawn as vectors where the chart goes, at the size
    // it was laid out for; `resolution` is the dots per inch it was laid out at.
    QByteArray pdf(const Figure &chart, int resolution) const;
    // The three on one clipboard item: application/pdf, text/html (the chart
    // a PNG of the figure's pixels) and text/plain.
    QMimeData *mime_data(const Figure &chart, int resolution) const;

private:
    using Table = ReportTable;
    // Lines set one under the other, a table, a text kept as it is laid out
    // (the case's block), or the place of the chart.
    struct Block {
        enum class Kind { lines, table, preformatted, chart };
        Kind kind = Kind::lines;
        QStringList lines;
        Table table;
    };
    struct Section {
        QString heading;
        std::vector<Block> blocks;
    };

    // The HTML with `chart` (an element) where the chart goes.
    QString html_with(const QString &chart) const;

    QString heading;
    QString subtitle;
    std::vector<Section> sections;
};

// The program's version, as the build was given it.
QString program_version();
