// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QEvent;
class QWidget;

// A visible sign of the keyboard focus on a widget whose own look shows none,
// such as a selectable label: while the widget has the focus, a thin frame in
// the palette's highlight colour is painted over its edges after the widget
// has painted itself. Without the focus the widget looks exactly as it would
// without the cue. The cue belongs to the widget.
class FocusCue : public QObject
{
public:
    explicit FocusCue(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *widget;
};
