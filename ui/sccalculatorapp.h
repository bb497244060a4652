// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"
#include "ui/boundvalue.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class Announcer;
class Axes;
class ChartInteraction;
class Figure;
class FigureCanvas;
class NetworkDataDialog;
class QFrame;
class QGroupBox;
class QMainWindow;
class QObject;
class QWidget;
class ResultLabel;
class SelectableMessageBox;
class RunComparison;

// The main window's content: the parameter panel on the left, the chart on the
// right, and the update action that joins them to the model. The window itself
// is the given root window, which the caller owns. Its widgets reach this object
// only through connections that go with it: a window that outlives its content
// does nothing when pressed.
class SCCalculatorApp
{
public:
    explicit SCCalculatorApp(QMainWindow *master);
    ~SCCalculatorApp();
    SCCalculatorApp(const SCCalculatorApp &) = delete;
    SCCalculatorApp &operator=(const SCCalculatorApp &) = delete;

    void create_menu();
    // Does nothing while a modal box is open, like plot_current().
    void show_info_window();
    void create_main_widgets();
    // The update action: reads the fields, runs the model, shows the results.
    // Every failure is reported in a modal box and goes no further. While a
    // modal box is open (its own, or any other) it does nothing.
    void plot_current();
    // Opens "Dati di rete"; on "Applica" puts its V_eff, f, R and L into the
    // fields, and nothing else. Does nothing while a modal box is open.
    void derive_from_network_data();
    // Opens the box "Confronto con la IEC 60909" for the last successful run:
    // the analysis is computed here, on demand. Does nothing while a modal box
    // is open.
    void compare_with_iec_60909();

private:
    // Plots the last run, with what is pinned or switched on beside it.
    void draw_chart();
    // "Copia risultati" in the chart's context menu: the five inputs of the last
    // run and its two results, caption and value on each line.
    void add_results_copy_entry();
    QString results_text() const;
    // "Ricava da dati di rete..." in the panel's context menu and on Ctrl+D.
    void add_network_data_entry(QGroupBox *panel);
    // Lets a long result widen the panel only as far as the window has room
    // beside the chart at its least width; beyond that it wraps.
    void fit_results();
    // "Confronto con la IEC 60909..." in the chart's context menu and on I.
    void add_iec_comparison_entry();

    QMainWindow *master;
    BoundValue V_eff;
    BoundValue f;
    BoundValue R;
    BoundValue L;
    BoundValue phi_guasto_deg;
    QFrame *plot_frame = nullptr;
    QGroupBox *input_frame = nullptr;
    // The two columns of captions and fields, with their cells' margins.
    int columns_width = 0;
    Announcer *announcer = nullptr;
    ResultLabel *peak_label = nullptr;
    ResultLabel *ratio_label = nullptr;
    Figure *fig = nullptr;
    Axes *ax = nullptr;
    FigureCanvas *canvas = nullptr;
    QWidget *canvas_widget = nullptr;
    // The text of the last run's comparison with IEC 60909, once it has been asked for.
    QString iec_comparison;
    // "Confronto con la IEC 60909", made on first use and kept.
    SelectableMessageBox *comparison_box = nullptr;
    // Made on first use and kept, so that it opens again with the data last applied.
    NetworkDataDialog *network_dialog = nullptr;
    // Reading, zooming and copying the chart.
    std::unique_ptr<ChartInteraction> reading;
    // Pinned runs and the exact current beside the current run.
    std::unique_ptr<RunComparison> comparison;
    // The inputs of the last run that succeeded; none before the first.
    std::optional<modello::FaultParameters> last_run;
    // The context of the connections that call this object: the last member, it
    // takes them along before any other member goes.
    std::unique_ptr<QObject> context;
};
