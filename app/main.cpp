// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"
#include "ui/startupfault.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    install_startup_fault_handler();
    QApplication application(argc, argv);
    QMainWindow root;
    SCCalculatorApp app(&root);
    root.show();
    return application.exec();
}
