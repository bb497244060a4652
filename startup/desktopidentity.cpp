// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/desktopidentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

// Sets two application-wide defaults that windows take up later: the desktop entry's name, without
// its .desktop suffix, and an icon from Qt's resources.
void set_desktop_identity()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tervalon.Tervalon"));
    QGuiApplication::setWindowIcon(
        QIcon(QStringLiteral(":/icons/io.github.tervalon.Tervalon.svg")));
}
