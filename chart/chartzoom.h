// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axes.h"

#include <QPoint>

#include <optional>

class FigureCanvas;
class QPointF;
class QRubberBand;

// The zoom of a figure's plot: a drag with the left button shows exactly the
// dragged rectangle, the wheel narrows or widens the x range around the
// pointer (80 % a notch) with the x under it kept at its pixel, and the view
// shown is kept within what Axes::limited allows.
// A drag is ended without zooming by cancel_drag() (a second button, the
// context menu, a focus loss).
class ChartZoom
{
public:
    // Each notch of the wheel forward narrows the x range to this share, each
    // notch back widens it as much; the keys zoom by the same step.
    static constexpr double notch_factor = 0.8;

    // Both objects outlive this one.
    ChartZoom(FigureCanvas *canvas, Axes *axes);

    bool dragging() const { return drag_start.has_value(); }
    void start_drag(const QPoint &at);
    void drag_to(const QPoint &at);
    // Ends the drag; a rectangle at least a few pixels each way is zoomed to.
    void end_drag(const QPoint &at);
    void cancel_drag();
    void wheel(const QPoint &at, double notches);
    // Narrows (factor below 1) or widens the x range around `x`, which
    // `in_place` keeps at its pixel even where the plot's edge moves.
    void zoom_x(double x, double factor, bool in_place);
    // Moves a zoomed view along x by `share` of its width (negative: leftwards).
    void pan_x(double share);
    // Shows `asked` as far as the limits allow; the fitted view resets the zoom.
    void show(const Axes::View &asked);
    // Moves a zoomed view by whole tick steps until `point` (data units) is in it.
    void keep_in_view(const QPointF &point);

private:
    FigureCanvas *canvas;
    Axes *axes;
    std::optional<QPoint> drag_start;
    QRubberBand *band;
};
