// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/studiometodo.h"

#include <QList>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QWidget>

#include <array>
#include <vector>

// The floor of the study window's benchmark: a bare widget that paints the
// study's three figures with nothing but QPainter calls, in the places the
// window's canvases take: the exact current and the three methods, their
// errors, and the order plot on decades with its reference lines and the step
// marked. Each figure has a fixed grid of five by four, its ranges the data's
// own smallest and largest values, one rich-text title and a legend; no ticks
// worked out, no layout, no hit-testing. What the window costs beyond it is the
// price of the chart layer being general.
class FloorStudy : public QWidget
{
public:
    // `places` are the three figures' rectangles in this widget.
    FloorStudy(const std::array<QRect, 3> &places, QWidget *parent = nullptr);

    // The model's study of a new step beside the order plot of the branch: the
    // points of the next paint (the caller repaints).
    void set_study(const modello::StudioDelPasso &study, const modello::Convergenza &order);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line {
        QList<QPointF> points;
        QColor colour;
        Qt::PenStyle style = Qt::SolidLine;
    };
    struct Plot {
        QRect place;
        QStaticText title;
        std::vector<Line> lines;
        std::vector<QStaticText> legend;
    };
    void paint_plot(QPainter &painter, const Plot &plot) const;

    std::array<Plot, 3> plots;
};
