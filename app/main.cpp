// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow root;
    SCCalculatorApp app(&root);
    root.show();
    return application.exec();
}
