// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// Counts the paint events that reach one widget, and those of them that left
// part of the widget out, and gathers the region they painted. Shared by the
// window tests and the benchmarks.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
        : widget(widget)
    {
        widget->installEventFilter(this);
    }

    int paints = 0;
    int partial = 0;
    QRegion painted;

    void reset()
    {
        paints = partial = 0;
        painted = QRegion();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget && event->type() == QEvent::Paint) {
            ++paints;
            // QRegion::contains(QRect) tells whether they overlap, not whether the
            // region covers the rectangle.
            const QRegion region = static_cast<QPaintEvent *>(event)->region();
            if (!QRegion(widget->rect()).subtracted(region).isEmpty())
                ++partial;
            painted += region;
        }
        return false;
    }

private:
    QWidget *widget;
};
