// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class FloorFigure;
class QLabel;

// The floor of a whole press of the update button: what any window must do
// for one, with nothing of the program's own. A bare window whose group box
// holds the two result labels, beside the floor figure at the size of the
// chart surface; a press runs the same model, writes the same two texts and
// paints the new curve with bare QPainter calls, and the event loop then lays
// out and repaints the labels, as the main window's do.
class FloorPress : public QWidget
{
public:
    // `figure_size` is the chart surface's.
    explicit FloorPress(const QSize &figure_size);

    // One press at the voltage `V_eff`, the other parameters the defaults'.
    void press(double V_eff);
    FloorFigure *figure() const { return drawn; }

private:
    QLabel *peak;
    QLabel *ratio;
    FloorFigure *drawn;
};
