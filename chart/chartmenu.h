// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <functional>

class Axes;
class FigureCanvas;
struct ChartReading;
class QAction;
class QMenu;
class QPoint;
class QSize;
class QSizeF;

// The pixel ratio at which a figure of `size` is copied: the screen's `ratio`,
// or less where the image would not fit in `most_pixels` either way, so that
// a copy of a huge window stays as cheap as one of a whole screen.
qreal copied_image_ratio(const QSizeF &size, qreal ratio, const QSize &most_pixels);
// The most device pixels a copied image has each way: the screen's, or those
// of a 4096 px square where that is more, so that every window a screen can
// show, up to a 4K one, is copied pixel for pixel.
QSize copied_image_bound(const QSize &screen_pixels);

// Opens `menu` at `global_position` as a menu opened from the keyboard: with
// its first entry that can be chosen active, so that the keys start there and
// a screen reader hears the menu open.
void popup_from_keyboard(QMenu *menu, const QPoint &global_position);

// The context menu of a figure's canvas and its clipboard: "Copia dati" (the
// followed line's samples as tab-separated text in the words of the chart's
// reading, with a column for each further labelled line on the same x, also
// Ctrl+C on the focused canvas), "Copia immagine" (the
// figure without the readout, at the screen's pixel ratio but no larger than the
// screen, and as SVG) and "Ripristina vista" (back to the fitted view). A window
// may add entries of its own to menu(). A copy shows nothing: the signals
// tell the owner it was made, for it to tell a screen reader.
class ChartMenu : public QObject
{
    Q_OBJECT

public:
    // `reset_view` returns the plot to its fitted view; the objects outlive this one.
    ChartMenu(FigureCanvas *canvas, Axes *axes, const ChartReading *reading,
              std::function<void()> reset_view);

    QMenu *menu() const { return entries; }
    // The entries enabled as the plot now allows: data to copy, a view to reset.
    void follow_plot();
    void open(const QPoint &global_position, bool from_keyboard = false);
    // Opened from the keyboard: at the readout's dot, or in the middle of the
    // plot, with its first entry active.
    void open_from_keyboard();

signals:
    // The data, or the image, are on the clipboard.
    void data_copied();
    void image_copied();

private:
    void copy_data();
    void copy_image();

    FigureCanvas *canvas;
    Axes *axes;
    const ChartReading *reading;
    QMenu *entries;
    QAction *copy_data_action;
    QAction *copy_image_action;
    QAction *reset_view_action;
};
