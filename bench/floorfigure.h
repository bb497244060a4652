// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

// What the floors share: the margins of a figure's plot area, in pixels, and a
// rich text prepared once.
inline constexpr int floor_left_margin = 60;
inline constexpr int floor_right_margin = 16;
inline constexpr int floor_top_margin = 30;
inline constexpr int floor_bottom_margin = 50;
QStaticText floor_rich_text(const QString &text);

// The floor of the chart's benchmarks: a bare widget that paints the same
// figure as the chart layer with nothing but QPainter calls, hard-coded for
// the default curve (a 2000-point antialiased polyline, the dashed grid at
// opacity 0.7, axes, ticks and labels, rich-text title, axis texts and legend),
// and a readout. It knows no layout, no ticks and no hit-testing: whatever the
// real layer costs beyond it is the price of being general.
class FloorFigure : public QWidget
{
public:
    explicit FloorFigure(QWidget *parent = nullptr);

    // A new curve, painted whole at the next paint (the caller repaints).
    void set_points(const QList<QPointF> &points);
    void hide_readout() { readout_box = QRect(); }
    // Shows the readout at `position`, repainting the part it covered and covers.
    void move_readout(const QPoint &position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paint_figure(QPainter &painter) const;

    QList<QPointF> curve;
    QStaticText title;
    QStaticText xlabel;
    QStaticText ylabel;
    QStaticText legend;
    QStaticText readout_text;
    QImage cache;
    bool stale = true;
    QPoint readout_at;
    QRect readout_box;
};
