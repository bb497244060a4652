// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/platformchoice.h"

#include <QString>
#include <QtGlobal>

void choose_platform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    // Qt itself goes by XDG_SESSION_TYPE; a compositor's socket says the same.
    const bool wayland_session = qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland"
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!wayland_session || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt tries the platforms of the list in turn and takes the first that opens.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
