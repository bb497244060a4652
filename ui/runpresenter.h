// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/analisiguasto.h"
#include "model/correnteeulero.h"
#include "model/faultparameters.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Announcer;
class Axes;
class ChartInteraction;
class FigureCanvas;
class ResultLabel;
class RunComparison;

// One run of the model as the window keeps it: what it was given, what it gave
// and the figures worked out of it. Everything the window shows or copies of a
// run is made from here, never read back from a widget.
struct RunRecord {
    modello::FaultParameters parameters;
    modello::CurrentTrace trace;
    double Icc_picco_max = 0; // the largest absolute current, A
    double ratio_x_r = 0;
    // What the chart says of the step, empty where the step follows the branch.
    QString step_note;
    // The analysis behind "Confronto con la IEC 60909", made when first asked for.
    std::optional<modello::AnalisiGuasto> analysis;
};

// The captions of the five parameters in the order of FaultParameters, as the
// panel's rows and the copies show them.
const std::array<QString, 5> &parameter_captions();
// The captions of the two results, which their labels show before ": ".
QString peak_caption();
QString ratio_caption();

// Presents the runs in the window: keeps the last one's record, writes it into
// the two result labels, plots it with what the comparison shows beside it,
// tells it to a screen reader, and makes the copies of it ("Copia risultati" in
// the chart's menu). It reads no field and catches nothing: the window reads
// the parameters and reports what fails.
class RunPresenter : public QObject
{
public:
    // The widgets it shows the runs on; all of them outlive it.
    struct Views {
        ResultLabel *peak_label = nullptr;
        ResultLabel *ratio_label = nullptr;
        Axes *ax = nullptr;
        FigureCanvas *canvas = nullptr;
        ChartInteraction *interaction = nullptr;
        Announcer *announcer = nullptr;
    };

    // Adds the comparison's entries and "Copia risultati" to the chart's menu.
    // `results_written` runs each time the labels have a new run's texts,
    // before the chart is touched.
    RunPresenter(const Views &views, std::function<void()> results_written);
    ~RunPresenter() override;

    // Runs the model on `parameters` and shows the run: the labels first, then
    // the chart. What the model refuses (RamoNonValido) is thrown before
    // anything changes; a failure while drawing leaves the labels and the
    // record of the new run.
    void present(const modello::FaultParameters &parameters);
    // The last run the model accepted; none before the first.
    const std::optional<RunRecord> &last_run() const { return last; }

    // Plots the last run again, with what is pinned or switched on beside it.
    void draw();

    // The lines of "Confronto con la IEC 60909" for the last run, which must be
    // there; the analysis runs on the first call after a run. Throws what the
    // analysis throws.
    QString iec_comparison();
    // The last run's five inputs and two results, a caption and a value on each
    // line, tab-separated; empty before the first run.
    QString results_text() const;

private:
    void copy_results() const;
    QString peak_text() const;
    QString ratio_text() const;

    Views views;
    std::function<void()> results_written;
    std::unique_ptr<RunComparison> comparison;
    std::optional<RunRecord> last;
};
