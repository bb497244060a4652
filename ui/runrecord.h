// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/correntetermica.h"
#include "model/faultparameters.h"
#include "model/piccoiec60909.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

// A table as the report shows it: a caption, the headings and rows of cells,
// and how many first columns name a row: a table too wide for a page is set
// in parts, each beginning with them.
struct ReportTable {
    QString caption;
    QStringList headings;
    std::vector<QStringList> rows;
    qsizetype key_columns = 1;
};

// Where a run's branch came from, where it was not typed: the study of
// "Dati di rete" whose fault point and case "Applica" wrote into the fields.
// The window keeps it with a run of the branch last applied; the report then
// holds it whole.
struct RunOrigin {
    // The fault point, the case and the study's figures for them, a line each.
    QStringList point_and_case;
    // The study's tables: its impedances and its fault points.
    std::vector<ReportTable> tables;
    // The study's data as "Copia caso" puts them on the clipboard.
    QString case_block;
};

// One run of the model as the window keeps it: what it was given, what it gave
// and the figures worked out of it. Everything the window shows or copies of a
// run is made from here, never read back from a widget.
struct RunRecord {
    modello::FaultParameters parameters;
    modello::CurrentTrace trace;
    double Icc_picco_max = 0; // the largest absolute current, A
    // The first sample of that current; none where a sample is not a number.
    std::optional<std::size_t> peak_sample;
    double ratio_x_r = 0;
    // IEC 60909's I''k, kappa and i_p of the branch, and its thermal current
    // for T_k = T_end; none at f = 0.
    std::optional<modello::PiccoIec60909> iec;
    std::optional<modello::CorrenteTermica> thermal;
    // What the chart says of the step, empty where the step follows the branch.
    QString step_note;
    // Where the branch came from, where it came from "Dati di rete".
    std::optional<RunOrigin> origin;
    // The analysis behind "Confronto con la IEC 60909", made when first asked for.
    std::optional<modello::AnalisiGuasto> analysis;
};
