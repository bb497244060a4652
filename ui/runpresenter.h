// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"
#include "ui/runrecord.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Announcer;
class Axes;
class ChartInteraction;
class Figure;
class FigureCanvas;
class QAction;
class ResultLabel;
class RunComparison;
class RunReport;

// The captions of the five parameters in the order of FaultParameters, as the
// panel's rows and the copies show them.
const std::array<QString, 5> &parameter_captions();
// The captions of the two results, which their labels show before ": ".
QString peak_caption();
QString ratio_caption();

// Presents the runs in the window: keeps the last one's record, writes it into
// the two result labels, plots it with what the comparison shows beside it and,
// while "Linee di riferimento IEC" is checked, IEC 60909's +i_p and -i_p and a
// mark at the peak sample; tells it to a screen reader, and makes the copies
// of it ("Copia risultati", and "Copia relazione" also on R, in the chart's
// menu), each copy heard, the chart's own too. It reads no field and catches
// nothing: the window reads the parameters and reports what fails.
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

    // Adds the comparison's entries, "Linee di riferimento IEC", "Copia
    // risultati" and "Copia relazione" to the chart's menu.
    // `results_written` runs each time the labels have a new run's texts,
    // before the chart is touched.
    RunPresenter(const Views &views, std::function<void()> results_written);
    ~RunPresenter() override;

    // Runs the model on `parameters` and shows the run: the labels first, then
    // the chart. What the model refuses (RamoNonValido) is thrown before
    // anything changes; a failure while drawing leaves the labels and the
    // record of the new run. `origin` says where the branch came from, where
    // it came from "Dati di rete"; the record keeps it for the report.
    void present(const modello::FaultParameters &parameters,
                 std::optional<RunOrigin> origin = std::nullopt);
    // The last run the model accepted; none before the first.
    const std::optional<RunRecord> &last_run() const { return last; }

    // Plots the last run again, with what is pinned or switched on beside it.
    void draw();
    bool references_shown() const;

    // The lines of "Confronto con la IEC 60909" for the last run, which must be
    // there, an empty one between groups; the analysis runs on the first call
    // after a run. Throws what the analysis throws.
    QStringList iec_lines();
    QString iec_comparison();
    // The last run's five inputs in six significant digits, its two results
    // and IEC 60909's I''k, kappa, i_p and I_th, a caption and a value on each line,
    // tab-separated, then the inputs in full; empty before the first run.
    QString results_text() const;
    // The report of the last run, which must be there, as "Copia relazione"
    // makes it, its chart drawn on `chart` (the figure of the report's size,
    // laid out). Throws what the analysis throws.
    RunReport report(Figure &chart);
    // Puts the report of the last run on the clipboard; nothing before the first.
    void copy_report();

private:
    void copy_results() const;
    // The run's lines, texts and marks on `ax`, recorded for its draw().
    void plot_on(Axes &ax) const;
    QString peak_text() const;
    QString ratio_text() const;
    // What a screen reader hears of the reference lines after the comparison's
    // "nel grafico: ...": ", linee di riferimento IEC" where they are shown.
    QString references_heard() const;

    Views views;
    std::function<void()> results_written;
    std::unique_ptr<RunComparison> comparison;
    QAction *references_action;
    // The chart of the report, at its own size and in its light colours.
    std::unique_ptr<Figure> report_chart;
    std::optional<RunRecord> last;
};

// The resolution, in dots per inch, that the figures' texts are measured at:
// the screen's logical one.
int text_resolution();
