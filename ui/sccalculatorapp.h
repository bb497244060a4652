// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"
#include "ui/boundvalue.h"
#include "ui/runrecord.h"

#include <QStringList>

#include <memory>
#include <optional>

class Announcer;
class Axes;
class ChartInteraction;
class Figure;
class FigureCanvas;
class MethodStudyWindow;
class NetworkDataDialog;
class QFrame;
class QGroupBox;
class QMainWindow;
class QObject;
class QWidget;
class ResultLabel;
class RunPresenter;
class SelectableMessageBox;

// The main window's content: the parameter panel on the left, the chart on the
// right, and the update action, which reads the fields and has the run
// presented (RunPresenter) or reports what failed. The window itself is the
// given root window, which the caller owns. Its widgets reach this object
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
    // The update action: reads the fields and has the run presented. Every
    // failure is reported in a modal box and goes no further. While a
    // modal box is open (its own, or any other) it does nothing.
    void plot_current();
    // Opens "Dati di rete"; on "Applica" puts the V_eff, f, R and L of the
    // chosen fault point and case into the fields and says, for a screen
    // reader, that the button is to be pressed; it runs nothing. Does nothing
    // while a modal box is open.
    void derive_from_network_data();
    // Opens the box "Confronto con la IEC 60909" for the last successful run:
    // the analysis is computed here, on demand; a run of the branch "Dati di
    // rete" last applied ends with the point and case it came from. Does
    // nothing while a modal box is open.
    void compare_with_iec_60909();
    // Opens "Studio del metodo numerico" for the last successful run, made on
    // first use and kept; it follows every later run while it is shown. Does
    // nothing while a modal box is open.
    void open_method_study();

private:
    // "Ricava da dati di rete..." in the panel's context menu, in each field's own
    // and on Ctrl+D.
    void add_network_data_entry(QGroupBox *panel);
    // Lets a long result widen the panel only as far as the window has room
    // beside the chart at its least width; beyond that it wraps.
    void fit_results();
    // "Confronto con la IEC 60909..." in the chart's context menu and on I.
    void add_iec_comparison_entry();
    // "Studio del metodo numerico..." in the chart's context menu and on M.
    void add_method_study_entry();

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
    // The toolkit widget of `canvas`, which places it in the window.
    QWidget *canvas_widget = nullptr;
    // "Confronto con la IEC 60909", made on first use and kept.
    SelectableMessageBox *iec_box = nullptr;
    // Made on first use and kept, so that it opens again with the data last applied.
    NetworkDataDialog *network_dialog = nullptr;
    // A window of its own beside this one, made on first use and kept.
    MethodStudyWindow *method_study = nullptr;
    // The branch "Dati di rete" last applied, and where it came from, which a
    // run of it keeps for the box "Confronto con la IEC 60909" and the report.
    struct StudyBranch {
        modello::FaultParameters branch;
        RunOrigin origin;
        bool came_from(const modello::FaultParameters &run) const
        {
            return run.V_eff == branch.V_eff && run.f == branch.f && run.R == branch.R
                && run.L == branch.L;
        }
    };
    std::optional<StudyBranch> study_branch;
    // Reading, zooming and copying the chart.
    std::unique_ptr<ChartInteraction> interaction;
    // The last run, what the labels and the chart show of it, and its copies.
    std::unique_ptr<RunPresenter> runs;
    // The context of the connections that call this object: the last member, it
    // takes them along before any other member goes.
    std::unique_ptr<QObject> context;
};
