// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/accessibilityrequestguard.h"
#include "startup/clipboardhandover.h"
#include "startup/desktopidentity.h"
#include "startup/multiplerequestguard.h"
#include "startup/platformchoice.h"
#include "startup/sessionbus.h"
#include "startup/startupfault.h"
#include "startup/toolkitarguments.h"
#include "startup/toolkittranslations.h"
#include "ui/guidekey.h"
#include "ui/sccalculatorapp.h"
#include "ui/splashscreen.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char *argv[])
{
    if (!scale_factor_is_a_number())
        return EXIT_FAILURE;
    install_startup_fault_handler();
    choose_platform();
    rule_out_session_bus_autolaunch();
    // The program takes no arguments: the toolkit is given only its name.
    ToolkitArguments toolkit_arguments(argc, argv);
    QApplication application(toolkit_arguments.argc, toolkit_arguments.argv);
    if (!screens_can_be_painted())
        return EXIT_FAILURE;
    MultipleRequestGuard multiple_request_guard;
    AccessibilityRequestGuard accessibility_request_guard;
    ClipboardHandover clipboard_handover;
    load_toolkit_translations(application);
    set_desktop_identity();
    // F1 opens the user's guide in every window, from here on.
    GuideKey guide_key;
    QMainWindow root;
    // Never seen before the splash has gone, not even for a moment.
    root.hide();
    // The splash's 3000 ms start here and include the main window's construction.
    SplashScreen splash(&root);
    SCCalculatorApp app(&root);
    return application.exec();
}
