// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/guidekey.h"

#include "ui/guidewindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>

GuideKey::GuideKey()
{
    QCoreApplication::instance()->installEventFilter(this);
}

GuideKey::~GuideKey() = default;

bool GuideKey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress
        || !static_cast<QKeyEvent *>(event)->matches(QKeySequence::HelpContents))
        return QObject::eventFilter(watched, event);
    // The key reaches the window and then its focused widget: the first of the
    // two opens the guide, and neither goes further.
    if (!guide)
        guide = std::make_unique<GuideWindow>();
    guide->open();
    return true;
}
