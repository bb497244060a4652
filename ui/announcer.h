// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

class QString;

// Has a screen reader speak a short text while the focus stays where it is,
// with nothing on the screen: a widget of no size that assistive technology
// sees as a notification, shown again with each text: a reader speaks a
// notification as it shows. (Changing the focused widget's name or description
// is not heard: Qt 6.4 sends such changes without the new text, and the reader
// drops them.)
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // Speaks `text`, the same text again too; nothing while the window is hidden.
    void announce(const QString &text);
};
