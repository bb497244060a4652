// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/sessionbus.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

void rule_out_session_bus_autolaunch()
{
    // libdbus starts a bus only for an X display, and looks for dbus-launch
    // where it was built to find it before it looks in PATH.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus")))
        return;
    if (QFileInfo::exists(QStringLiteral("/usr/bin/dbus-launch"))
        || !QStandardPaths::findExecutable(QStringLiteral("dbus-launch")).isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
