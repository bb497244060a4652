// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/startupfault.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char *no_platform_line = "Tervalon non può aprire la sua finestra: nessun display "
                                         "grafico raggiungibile (controllare DISPLAY).\n";

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler previous_handler = nullptr;
std::vector<HeldMessage> held_messages;

void during_startup(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Before the platform is up the one fatal message is Qt's "no Qt platform
    // plugin could be initialized", which qFatal() would follow with abort().
    if (type == QtFatalMsg) {
        std::fputs(no_platform_line, stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // "could not connect to display", "Could not load the Qt platform plugin":
    // said better by the line above if the start fails, and kept if it does not.
    if (std::string_view(context.category ? context.category : "").starts_with("qt.qpa.")) {
        held_messages.push_back({type, context.category, text});
        return;
    }
    previous_handler(type, context, text);
}

// Run by the QApplication constructor once the platform integration exists.
void platform_is_up()
{
    qInstallMessageHandler(previous_handler);
    for (const HeldMessage &message : held_messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previous_handler(message.type, context, message.text);
    }
    held_messages.clear();
}

} // namespace

void install_startup_fault_handler()
{
    // Qt hands back its default handler when none was installed.
    previous_handler = qInstallMessageHandler(during_startup);
    qAddPreRoutine(platform_is_up);
}
