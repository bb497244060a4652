// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartcolours.h"
#include "chart/chartreadout.h"

#include <QImage>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class Figure;
class QColor;
class QPointF;
class QString;

// The drawing surface of a figure: paints it whole once per change of the
// figure, of the size, the palette or the pixel ratio, into an image that every
// later paint copies, and the readout over that image. The figure's colours
// follow the palette, light or dark. While the canvas has the focus a frame in
// the palette's highlight colour runs along its edges, in the figure's margin;
// without the focus nothing of it is painted.
class FigureCanvas : public QWidget
{
public:
    // `figure` belongs to the canvas.
    explicit FigureCanvas(Figure *figure, QWidget *parent = nullptr);

    Figure *figure() const { return shown; }
    const ChartReadout &readout() const { return marker; }
    void show_readout(const QPointF &point, const std::vector<ReadoutText> &lines,
                      const QColor &colour);
    void hide_readout();
    // Brings the shown canvas up to date before returning: paints it once,
    // leaving the event loop nothing to paint again.
    void draw_now();
    // How many times the figure was painted whole, into the image.
    int renders() const { return rendered; }
    // The figure's nominal size at the screen's logical resolution.
    QSize sizeHint() const override;
    // The figure lays itself out in any size, down to nothing.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void figure_changed();

    Figure *shown;
    ChartReadout marker;
    QImage cache;
    bool stale = true;
    int rendered = 0;
    // What of the figure the image holds: its static revision and colours.
    std::optional<std::pair<quint64, ChartColours>> cached_static;
};
