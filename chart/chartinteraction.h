// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axes.h"
#include "chart/chartcrests.h"
#include "chart/chartsamples.h"
#include "chart/chartzoom.h"

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QRect>

#include <optional>

class ChartMenu;
class ChartReadout;
class FigureCanvas;
class QEvent;
class QKeyEvent;
class QMenu;

// Reading the figure on a canvas whose plot `axes` draws: the value under the
// pointer, zoom, copy, and the same from the keyboard and for assistive
// technology. None of it changes what the plot holds or runs an update.
//
// - Over the plot area the drawn sample nearest to the pointer's time is
//   marked, with its time and current beside it (a ChartReadout); it goes when
//   the pointer leaves the plot or the window is no longer active.
// - A drag with the left button zooms to the dragged rectangle, the wheel
//   zooms the time axis around the pointer, a double click returns to the
//   fitted view. Never closer than a thousandth of the fitted ranges, nor
//   beyond them.
// - The context menu (right button, menu key, Shift+F10) copies the data as
//   tab-separated text (also Ctrl+C) or the chart as an image, and resets the view.
// - With the focus on the chart, Left and Right move the readout by a sample,
//   Page Up and Page Down by 1 ms, Home and End to the first and last drawn
//   sample, P to the peak; Escape hides it. A zoomed view follows it. + and -
//   (main keyboard or keypad) zoom the time axis around the readout's sample,
//   or the middle of the view, Shift+Left and Shift+Right move a zoomed view by
//   a tenth of its width, and 0 returns to the fitted view.
//   Ctrl+Right and Ctrl+Left move it to the next and the previous crest (a
//   local extreme of the current), and the readout then says which one it is.
// - The view's accessible name is the chart's title; its description the
//   readout while one is shown, otherwise a summary of the curve, and then
//   the plot's note, if it has one.
class ChartInteraction : public QObject
{
    Q_OBJECT

public:
    // `axes` draws the chart of `view`; both must outlive this object.
    ChartInteraction(FigureCanvas *view, Axes *axes);
    ~ChartInteraction() override;

    // The plot has been drawn anew: its samples are read again, the readout
    // goes and the accessible texts follow. `name` is the chart's title in plain
    // text, its accessible name; `colour` the followed line's, the readout's dot's.
    void plotted(const QString &name, const QColor &colour);

    // The sample that the readout shows, if it is shown.
    std::optional<qsizetype> readout_sample() const { return shown_sample; }
    const ChartReadout &readout() const;
    // The chart's context menu, which a window may add entries to.
    QMenu *context_menu() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool viewport_event(QEvent *event);
    bool key_pressed(QKeyEvent *event);
    // Ctrl+Right and Ctrl+Left: the next and the previous crest.
    bool crest_key(QKeyEvent *event);
    // +, - and 0 zoom the time axis, Shift+Left and Shift+Right move a zoomed view.
    bool view_key(int key, Qt::KeyboardModifiers modifiers);
    // The plot area in the viewport's coordinates.
    QRect plot_rect() const;
    void point_at(const QPoint &viewport_position);
    void show_sample(qsizetype index, bool by_keys);
    void place_readout();
    void hide_readout();
    void describe();
    void keep_in_view(qsizetype index);
    // Shows `asked` as far as the closest zoom and the fitted view allow.
    void show_view(const Axes::View &asked);
    // After a new view: the menu's entries and the readout's place follow it.
    void view_shown();
    void open_menu(const QPoint &global_position);
    void open_menu_from_keyboard();

    FigureCanvas *view;
    Axes *axes;
    ChartSamples samples;
    std::optional<qsizetype> shown_sample;
    bool shown_by_keys = false;
    // The crests of the samples, found on the first crest key after a plot,
    // and which crest the readout shows, when a crest key took it there.
    std::optional<ChartCrests> crests;
    std::optional<std::size_t> shown_crest;
    QColor line_colour;
    ChartZoom zoom;
    ChartMenu *menu;
};
