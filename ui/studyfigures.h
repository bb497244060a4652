// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartreading.h"
#include "model/integratori.h"
#include "model/studiometodo.h"

#include <QString>

#include <array>
#include <memory>

class ChartInteraction;
class QColor;
class FigureCanvas;
class QWidget;

// Which of the three methods the figures show, indexed by MetodoNumerico.
using ShownMethods = std::array<bool, 3>;

// The three figures of the study of the step, each on a canvas of its own that
// is read, zoomed and copied as the main window's chart is:
// - the current: the exact current on its fine grid and each method shown at its
//   samples, the readout on the first method shown (the exact current without one);
// - the error of each method shown against the exact current, at its samples;
// - the order plot: the largest error of each method over the first 100 ms
//   against the step, on logarithmic axes, with the reference lines of slope 1
//   and 2 and the step studied marked upright.
// It plots what the model computed and computes nothing itself.
class StudyFigures
{
public:
    // The canvases are children of `parent`.
    explicit StudyFigures(QWidget *parent);
    ~StudyFigures();
    StudyFigures(const StudyFigures &) = delete;
    StudyFigures &operator=(const StudyFigures &) = delete;

    FigureCanvas *current_canvas() const { return current.canvas; }
    FigureCanvas *error_canvas() const { return error.canvas; }
    FigureCanvas *order_canvas() const { return order.canvas; }

    // Plots `study` in the first two figures and `convergence` in the third,
    // with the methods `shown`; a figure given nothing is drawn without lines.
    // Each canvas is painted before this returns.
    void show(const modello::StudioDelPasso *study, const modello::Convergenza *convergence,
              const ShownMethods &shown);

private:
    struct Plot {
        FigureCanvas *canvas = nullptr;
        std::unique_ptr<ChartInteraction> interaction;
    };

    void plot_current(const modello::StudioDelPasso *study, const ShownMethods &shown);
    void plot_error(const modello::StudioDelPasso *study, const ShownMethods &shown);
    void plot_order(const modello::Convergenza *convergence, const modello::StudioDelPasso *study,
                    const ShownMethods &shown);
    // The interaction follows the new lines, whose summary names `followed`, and
    // the canvas is painted.
    static void finish(Plot &plot, ChartReading reading);

    Plot current;
    Plot error;
    Plot order;
};

// The line each method is drawn in, on every figure: explicit Euler red, as the
// main window's current; the others in colours that stand out from it.
QColor method_colour(modello::MetodoNumerico method);

// The summary of the order plot: the measured order of each method shown,
// "Ordini misurati: Eulero esplicito 1.00, Regola dei trapezi 2.00".
QString orders_summary(const modello::Convergenza &convergence, const ShownMethods &shown);
