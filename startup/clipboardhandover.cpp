// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/clipboardhandover.h"

#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QString>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

// A manager that works answers within milliseconds.
constexpr int longest_answer_ms = 500;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

xcb_window_t owner_of(xcb_connection_t *connection, xcb_atom_t selection)
{
    xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return owner;
}

} // namespace

ClipboardHandover::ClipboardHandover()
{
    // The offscreen platform answers for X11 too, without a connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !x11->connection())
        return;
    connection = x11->connection();
    QCoreApplication::instance()->installNativeEventFilter(this);
    at_quit = QObject::connect(qGuiApp, &QCoreApplication::aboutToQuit, qGuiApp,
                               [this] { hand_over(); });
}

ClipboardHandover::~ClipboardHandover()
{
    QObject::disconnect(at_quit);
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void ClipboardHandover::hand_over()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const xcb_atom_t manager = atom(connection, "CLIPBOARD_MANAGER");
    if (clipboard->ownsClipboard() && owner_of(connection, manager) != XCB_WINDOW_NONE) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        requestor = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, requestor, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The manager then asks the clipboard's owner, this program, for every
        // target, and answers once it has them; the event loop serves it.
        xcb_convert_selection(connection, requestor, manager, atom(connection, "SAVE_TARGETS"),
                              atom(connection, "TERVALON_SAVE_TARGETS"), XCB_CURRENT_TIME);
        xcb_flush(connection);
        wait_for(XCB_SELECTION_NOTIFY, longest_answer_ms);
        xcb_destroy_window(connection, requestor);
        requestor = 0;
    }
    // Qt waits for the manager when it owns either selection; PRIMARY is
    // owned as soon as a result's text is selected.
    clipboard->clear(QClipboard::Clipboard);
    clipboard->clear(QClipboard::Selection);
    xcb_flush(connection);
}

void ClipboardHandover::wait_for(std::uint8_t event, int longest_ms)
{
    xcb_flush(connection);
    QEventLoop loop;
    QTimer::singleShot(longest_ms, &loop, &QEventLoop::quit);
    awaited = event;
    waiting = &loop;
    loop.exec();
    waiting = nullptr;
    awaited = 0;
}

bool ClipboardHandover::nativeEventFilter(const QByteArray &event_type, void *message, qintptr *)
{
    if (!waiting || event_type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != awaited)
        return false;
    // The answer is for a window of this object's own: Qt has no use for it.
    if (reinterpret_cast<const xcb_selection_notify_event_t *>(event)->requestor != requestor)
        return false;
    waiting->quit();
    return true;
}
