// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QMetaObject>

#include <cstdint>

class QEventLoop;
struct xcb_connection_t;

// On X11, what the program put on the clipboard is handed to the clipboard
// manager, if one runs, when the program ends. Qt does it on its own in the
// QApplication's destructor, and waits up to 5 s for an answer before it warns
// on the console: a manager that hangs holds the exit that long. For as long
// as this object lives, the program hands its clipboard over itself when the
// event loop has ended, waits for the manager's answer at most half a second,
// and then lets go of the clipboard, which leaves Qt nothing to wait for (the
// manager, that has its copy, then takes the clipboard over). On a
// platform other than X11 it does nothing. To be built after the QApplication.
class ClipboardHandover : public QAbstractNativeEventFilter
{
public:
    ClipboardHandover();
    ~ClipboardHandover() override;
    ClipboardHandover(const ClipboardHandover &) = delete;
    ClipboardHandover &operator=(const ClipboardHandover &) = delete;

    bool nativeEventFilter(const QByteArray &event_type, void *message, qintptr *result) override;

private:
    void hand_over();
    // Runs the event loop until the filter sees `event` (an X event type), or
    // for at most `longest_ms`.
    void wait_for(std::uint8_t event, int longest_ms);

    xcb_connection_t *connection = nullptr;
    QMetaObject::Connection at_quit;
    // The window that asks the manager for its answer.
    std::uint32_t requestor = 0;
    std::uint8_t awaited = 0;
    QEventLoop *waiting = nullptr;
};
