// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// The program's start-up sequence as app/main.cpp runs it, for a test that
// watches the X server from outside. After each step it sets a property
// TERVALON_<STEP> on the root window, through the connection on which Qt
// sends its own requests: the server handles them in order, so every window
// that the step mapped has been mapped before the property changes. With an
// argument of N milliseconds, the main window's build takes at least that long.
//
// Usage: startupsteps [build milliseconds]

#include "startup/toolkitarguments.h"
#include "ui/sccalculatorapp.h"
#include "ui/splashscreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QThread>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xcb/xcb.h>

namespace {

void mark_step(const char *step)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11->connection();
    const std::string name = std::string("TERVALON_") + step;
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    std::free(atom);
    xcb_flush(connection);
}

} // namespace

int main(int argc, char *argv[])
{
    int build_ms = 0;
    if (argc > 1) {
        const char *end = argv[1] + std::strlen(argv[1]);
        if (std::from_chars(argv[1], end, build_ms).ptr != end)
            return 2;
    }
    ToolkitArguments toolkit_arguments(argc, argv);
    QApplication application(toolkit_arguments.argc, toolkit_arguments.argv);
    if (!qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return 2;
    QMainWindow root;
    root.hide();
    mark_step("ROOT_HIDDEN");
    SplashScreen splash(&root);
    mark_step("SPLASH_BUILT");
    SCCalculatorApp app(&root);
    QThread::msleep(static_cast<unsigned long>(build_ms));
    mark_step("MAIN_BUILT");
    return application.exec();
}
