// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axes.h"
#include "chart/chartreading.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class ChartInteraction;
class FigureCanvas;
class QAction;
class QImage;
class QMenu;
class QWidget;

// Keys for press_keys(): a key may carry its modifiers (Qt::Key_Plus | Qt::KeypadModifier).
using Keys = QList<int>;

// The canvas's pixel at `x` (data units), a share of the plot's height from its
// top, read from the ends of the axes as shown: a zoomed view ends where it was asked.
QPoint pixel_at(const Axes *axes, double x, double height_share = 0.5);
// One turn of the wheel over a widget, in eighths of a degree.
void wheel_over(QWidget *widget, const QPoint &position, int eighths_of_a_degree);
// A drag with the left button from `from` to `to`, over a point half way.
void drag_over(QWidget *widget, const QPoint &from, const QPoint &to);
// Gives the canvas the focus from the keyboard and clicks each key on it.
void press_keys_on(QWidget *canvas, const Keys &keys);
// "Copia dati" as a user asks for it on `canvas`: `how` is "menu entry" (its
// context menu's first entry) or "Ctrl+C on the chart". `lines` gets the
// clipboard's text line by line, which its tab-separated copy must equal.
void copy_data_from(QWidget *canvas, const QString &how, QStringList &lines);

// A figure on a canvas, shown as a window of its own, with the interaction that
// reads it: the chart layer as any program would use it, without the main
// window. A test class derives from it and calls open() in init() and close()
// in cleanup(), or keeps one for itself.
class ChartFixture
{
public:
    enum class Wait { Exposed, Active };

    // The reading the fixture's chart speaks of: a voltage u (V) over a time
    // t (s), Page Up and Page Down by 1 s, a summary of its largest |u| and,
    // where the test sets them, stops.
    static ChartReading reading();

    ChartFixture();
    ~ChartFixture();
    ChartFixture(const ChartFixture &) = delete;
    ChartFixture &operator=(const ChartFixture &) = delete;

    // A canvas of `size` with its figure and interaction, empty and shown; true
    // once it is as `wait` asks.
    [[nodiscard]] bool open(QSize size = QSize(600, 400), Wait wait = Wait::Exposed);
    // The interaction first, then the canvas and its figure.
    void close();

    FigureCanvas *canvas() const { return view.get(); }
    Axes *chart() const;
    ChartInteraction *interaction() const { return reader.get(); }

    // Draws `points` as a program does: one red line with a legend label, a
    // title, both axis texts, the dashed grid, the legend and `note`; then the
    // interaction reads it and the canvas is painted.
    void show_plot(const QList<QPointF> &points, const QString &note = {});
    // The same for axes the caller has set up: draw(), the reading, the paint.
    void show_axes();

    QPoint at(double x, double height_share = 0.5) const;
    void move_to(const QPoint &position);
    void drag(const QPoint &from, const QPoint &to);
    void press_keys(const Keys &keys);
    void wheel(const QPoint &position, int eighths_of_a_degree);

    // The readout as painted: its text, a line for each line, empty while it is
    // hidden, and its box while it is shown.
    QString readout_text() const;
    std::optional<QRectF> readout_box() const;
    QImage grab_canvas() const;
    // Opens the context menu over the plot, as a right click does.
    QMenu *open_menu() const;
    QAction *context_menu_entry(const QString &text) const;

private:
    std::unique_ptr<FigureCanvas> view;
    std::unique_ptr<ChartInteraction> reader;
};
