// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>

// The names an announcer is shown with, in order: each show is what assistive
// technology is told of (offscreen, the toolkit tells no one, so its events
// cannot be seen). Installed as an event filter on the announcer.
class ShowRecorder : public QObject
{
public:
    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            names.append(static_cast<QWidget *>(watched)->accessibleName());
        return false;
    }
};
