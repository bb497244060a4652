// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>

#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

class Axes;
class QAction;
class QMenu;
class QPen;
class QWidget;
class RenameCurveDialog;

// What the chart shows beside the current run: pinned runs and the exact current
// with its two components. The entries are added to the chart's context menu:
// "Fissa per il confronto" (also F on the focused chart) keeps the current run,
// up to six, a seventh dropping the oldest; "Togli le curve fissate" drops them
// all; "Rinomina curva..." (also N) gives a pinned run a name of the user's, which its
// legend shows in place of its parameters; "Soluzione esatta" and "Componenti"
// are checkable and follow every run until they are unchecked. Each entry
// plots the chart again from the last run through `redraw`, without reading
// the fields or running the integration again, and has `say` tell a screen
// reader what it did and what the chart shows now ("Curva fissata; nel
// grafico: corrente di Eulero, 1 curva fissata").
class RunComparison : public QObject
{
public:
    static constexpr std::size_t most_pinned = 6;

    // `menu` and `chart` (whose focus takes the key F) hold the entries; the
    // owner of this object keeps it no longer than the chart.
    RunComparison(QMenu *menu, QWidget *chart, std::function<void()> redraw,
                  std::function<void(const QString &)> say);

    // The run the chart shows now: its inputs and its samples in display units.
    void set_current(const modello::FaultParameters &parameters, const QList<QPointF> &points);

    // Plots the pinned runs, oldest first, the current run over them in `colour`
    // with the legend text `label`, then the exact current and its components
    // where they are switched on, from their closed form for every view; the
    // readout follows the current run and gives every other line's value
    // beside it. A pinned run whose step does not let its decaying part die
    // away (RegimeDelPasso::instabile) is drawn but left out of the fitted view.
    void plot(Axes &axes, const QColor &colour, const QString &label) const;
    // What the plot's note says of the comparison: the pinned runs that the
    // scale leaves out, if any; empty otherwise.
    QString note() const;

    void pin();
    void unpin_all();
    // Opens "Rinomina curva" on the pinned run of this index (oldest first),
    // which is also its line's index in the plot. Does nothing while a modal
    // box is open or where there is no such run.
    void rename(std::size_t pinned_run);
    // Names the pinned run of this index; an empty name gives it back the
    // legend of its parameters. The name must be one that kept_run_name() gave
    // of a text that refused_run_name() takes (ui/pinnedrunlabel.h). `say`
    // tells the new name, or that it is gone, and what the chart shows now.
    void set_name(std::size_t pinned_run, const QString &name);
    bool exact_shown() const;
    bool components_shown() const;
    // What the chart shows, as `say` tells it after an entry: "nel grafico:
    // corrente di Eulero", then the pinned runs, the exact current and its
    // components where they are shown.
    QString shown_text() const;

    // A pinned run as a report lists it: its legend text and parameters'
    // legend in plain text, its name (empty where it has none) and its colour.
    struct PinnedEntry {
        QString legend;
        QString parameters;
        QString name;
        QColor colour;
    };
    std::vector<PinnedEntry> pinned_entries() const;

private:
    struct Run {
        modello::FaultParameters parameters;
        QList<QPointF> points;
        // A pinned run keeps the colour it was given while it stays.
        QColor colour;
        QString name;
    };
    // The entries that act on pinned runs are enabled only where they can.
    void enable_entries();
    // The pinned runs that diverge, in the order pinned.
    std::vector<const Run *> diverged() const;

    // Plots the chart again and says `done` and what it shows now.
    void redraw_and_say(const QString &done);

    std::function<void()> redraw;
    std::function<void(const QString &)> say;
    QWidget *chart;
    // Made on first use and kept.
    RenameCurveDialog *rename_dialog = nullptr;
    std::optional<Run> current;
    std::deque<Run> pinned;
    QAction *pin_action;
    QAction *unpin_action;
    QAction *rename_action;
    QAction *exact_action;
    QAction *components_action;
};

// The colours of the pinned runs, in the order they are taken, and of the
// exact current and its alternating and unidirectional parts: each stands out
// from the chart's light and dark backgrounds alike.
const std::array<QColor, RunComparison::most_pinned> &pinned_run_colours();
QColor exact_current_colour();
QColor alternating_part_colour();
QColor unidirectional_part_colour();
