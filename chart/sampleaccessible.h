// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QString>

class FigureCanvas;
class QObject;
class QRect;
class QWindow;

// The sample that the readout shows, told to assistive technology as the one
// child of the chart: named by the readout's plain text ("x = 2.50, y =
// -0.75"), at the readout's box, focused while the chart has the focus. Each new
// sample gets an object of its own, so that a screen reader, which speaks an
// object as the focus comes to it, speaks every step of the readout: a change
// of a name or a description reaches it from Qt 6.4 without the new text, and
// it drops it.
class SampleAccessible : public QAccessibleInterface
{
public:
    SampleAccessible(FigureCanvas *canvas, const QString &text);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<FigureCanvas> canvas;
    QString said;
};
