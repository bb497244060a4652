// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axes.h"
#include "chart/chartkeys.h"
#include "chart/chartreading.h"
#include "chart/chartsamples.h"
#include "chart/chartstops.h"
#include "chart/chartzoom.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

class ChartMenu;
class FigureCanvas;
class QEvent;
class QKeyEvent;
class QMenu;

// Reading the figure on a canvas whose plot `axes` draws: the value under the
// pointer, zoom, copy, and the same from the keyboard and for assistive
// technology. None of it changes what the plot holds or runs an update. What
// the readout, the description and the copy say of the data is the owner's
// ChartReading (set_reading).
//
// - Over the plot area the drawn sample of the followed line nearest to the
//   pointer's x is marked, with its x and y beside it (a ChartReadout); it goes
//   when the pointer leaves the plot or the window is no longer active.
// - A drag with the left button zooms to the dragged rectangle, the wheel
//   zooms the x axis around the pointer, a double click returns to the
//   fitted view. Never closer than a thousandth of the fitted ranges, nor
//   beyond them. A double click on a legend entry tells which line it names
//   (legend_entry_activated) and leaves the view as it is, where that signal
//   is connected.
// - The context menu (right button, menu key, Shift+F10) copies the data as
//   tab-separated text (also Ctrl+C) or the chart as an image, and resets the view.
// - With the focus on the chart, Left and Right move the readout by a sample,
//   Page Up and Page Down by the reading's page step, Home and End to the
//   first and last drawn sample, P to the sample of the largest absolute y;
//   Escape hides it. A zoomed view follows it. + and - (main keyboard or
//   keypad) zoom the x axis around the readout's sample, or the middle of the
//   view, Shift+Left and Shift+Right move a zoomed view by a tenth of its
//   width, and 0 returns to the fitted view. Ctrl+Right and Ctrl+Left move it
//   to the next and the previous of the reading's stops, and the readout then
//   says which one it is.
// - The canvas's accessible name is the plot's title; its description the
//   readout while one is shown, otherwise the reading's summary of the line,
//   then the plot's note, if it has one, the labels of its reference lines
//   and marked points, and the legend's whole labels where the legend shows
//   them cut short or has more than one.
// - What a screen reader hears of a new view, of a key that finds the
//   readout at an end or of a copy is the owner's to word: the signals tell
//   it when.
class ChartInteraction : public QObject
{
    Q_OBJECT

public:
    // `axes` draws the chart of `canvas`; both must outlive this object.
    ChartInteraction(FigureCanvas *canvas, Axes *axes);
    ~ChartInteraction() override;

    // How the data are read; it takes effect at the next plotted().
    void set_reading(const ChartReading &reading);
    const ChartReading &reading() const { return how; }

    // The plot has been drawn anew: its samples are read again, the readout
    // goes and the accessible texts follow.
    void plotted();

    // The sample that the readout shows, if it is shown.
    std::optional<qsizetype> readout_sample() const { return shown_sample; }
    // The chart's context menu, which a window may add entries to.
    QMenu *context_menu() const;

signals:
    // The user asked for a zoom, a pan or the fitted view (keys, wheel, drag,
    // double click, the menu), even one that the limits left as it was; not
    // sent where the view follows the readout.
    void view_changed();
    // A key would move the readout past `end`: it stays where it is.
    void readout_stopped(ReadoutEnd end);
    // A double click on the legend's entry of the line of this index, in the
    // order the lines were plotted.
    void legend_entry_activated(std::size_t line);
    // The menu, or Ctrl+C, has put the data or the image on the clipboard.
    void data_copied();
    void image_copied();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool viewport_event(QEvent *event);
    bool key_pressed(QKeyEvent *event);
    // Left, Right, Page Up, Page Down, Home, End and P.
    bool move_readout(ChartKey key);
    // Ctrl+Right and Ctrl+Left: the next and the previous stop.
    bool step_to_stop(bool forward);
    // + and -: the x axis zoomed around the readout's sample, or the view's middle.
    void zoom_around_readout(double factor);
    // The plot area in the canvas's coordinates.
    QRect plot_rect() const;
    AxisPowers powers() const;
    // The powers the readout writes the sample `index` in.
    AxisPowers sample_powers(qsizetype index) const;
    // Whether the legend shows its labels cut short, or not all of them.
    bool legend_cut() const { return axes->layout().legend && !axes->layout().legend_whole; }
    void point_at(const QPoint &position);
    void show_sample(qsizetype index, bool by_keys);
    // The readout's lines for the sample shown: its x and y, then each other
    // line that has a symbol and a value at that x.
    std::vector<ReadoutLine> sample_lines() const;
    // A line's symbol in rich or plain text, worked out once for each.
    const QString &symbol_in(const QString &markup, bool rich) const;
    void place_readout();
    // What the description says of a zoomed view without a readout: the
    // range shown and the reading's summary of the samples in it.
    QString view_summary() const;
    // No sample shown, without a word to assistive technology.
    void forget_readout();
    void hide_readout();
    void describe();
    void keep_in_view(qsizetype index);
    // Shows `asked` as far as the closest zoom and the fitted view allow.
    void show_view(const Axes::View &asked);
    // After a new view: the menu's entries and the readout's place follow it.
    void view_shown();

    FigureCanvas *canvas;
    Axes *axes;
    ChartReading how;
    PlainQuantities plain;
    ChartSamples samples;
    std::optional<qsizetype> shown_sample;
    std::vector<ReadoutLine> shown_lines;
    bool shown_by_keys = false;
    mutable QHash<QString, QString> rich_symbols;
    mutable QHash<QString, QString> plain_symbols;
    // The stops of the samples, found on the first stop key after a plot, and
    // the name of the one the readout shows, when a stop key took it there.
    std::optional<ChartStops> stops;
    std::optional<QString> shown_stop;
    // Whether the description tells the legend's labels, which it does while
    // the legend cannot show them whole.
    bool legend_told_cut = false;
    // The view the description was made for.
    Axes::View described_view;
    ChartZoom zoom;
    ChartMenu *menu;
};
