// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>

class FigureCanvas;
class QObject;
class QString;

// What assistive technology is told of a figure's canvas: a chart, named and
// described by the canvas's accessible name and description (the plain title,
// and the readout or the curve's summary), which ChartInteraction keeps. Its
// children are, beside the canvas's own widgets, the sample the readout shows
// (a SampleAccessible) and the canvas's context menu while it is open: a menu
// is a window of its own, which Qt leaves out of the application's tree.
class ChartAccessible : public QAccessibleWidget
{
public:
    explicit ChartAccessible(FigureCanvas *canvas);
    ~ChartAccessible() override;
    ChartAccessible(const ChartAccessible &) = delete;
    ChartAccessible &operator=(const ChartAccessible &) = delete;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    // The readout shows a sample that `text` tells: a new child for it, which
    // takes the focus where `focus` is set and the chart has the focus.
    void show_sample(const QString &text, bool focus);
    // The readout is gone, and so is its child; the focus, if it had it, goes
    // back to the chart.
    void hide_sample();
    // The canvas's context menu has opened: the children are told anew.
    void menu_opened();

private:
    QList<QAccessibleInterface *> extra_children() const;
    // Tells that the interface `id` (0: none) is gone, and deletes it.
    static void drop(QAccessible::Id id);

    // The registered id of the sample's interface, 0 for none.
    QAccessible::Id sample = 0;
};

// The factory that QAccessible asks for the interface of an object: a
// ChartAccessible for a FigureCanvas, a MenuAccessible for its context
// menu, nothing for anything else.
QAccessibleInterface *chart_accessible_for(const QString &class_name, QObject *object);
