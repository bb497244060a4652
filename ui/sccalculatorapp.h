// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/boundvalue.h"

#include <memory>

class Axes;
class ChartInteraction;
class QChart;
class QChartView;
class QFrame;
class QMainWindow;
class QObject;
class QWidget;
class ResultLabel;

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

private:
    // Lets a long result widen the panel only as far as the window has room
    // beside the chart at its least width; beyond that it wraps.
    void fit_results();

    QMainWindow *master;
    BoundValue V_eff;
    BoundValue f;
    BoundValue R;
    BoundValue L;
    BoundValue phi_guasto_deg;
    QFrame *plot_frame = nullptr;
    QWidget *input_frame = nullptr;
    // The two columns of captions and fields, with their cells' margins.
    int columns_width = 0;
    ResultLabel *peak_label = nullptr;
    ResultLabel *ratio_label = nullptr;
    QChart *fig = nullptr;
    std::unique_ptr<Axes> ax;
    QChartView *canvas = nullptr;
    QWidget *canvas_widget = nullptr;
    // Reading, zooming and copying the chart; goes before the axes it uses.
    std::unique_ptr<ChartInteraction> reading;
    // The context of the connections that call this object: the last member, it
    // takes them along before any other member goes.
    std::unique_ptr<QObject> context;
};
