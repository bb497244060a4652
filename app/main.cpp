// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"
#include "ui/splashscreen.h"
#include "ui/startupfault.h"
#include "ui/toolkittranslations.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char *argv[])
{
    install_startup_fault_handler();
    QApplication application(argc, argv);
    if (!screens_can_be_painted())
        return EXIT_FAILURE;
    load_toolkit_translations(application);
    QMainWindow root;
    // Never seen before the splash has gone, not even for a moment.
    root.hide();
    // The splash's 3000 ms start here and include the main window's construction.
    SplashScreen splash(&root);
    SCCalculatorApp app(&root);
    return application.exec();
}
