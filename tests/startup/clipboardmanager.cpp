// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// A clipboard manager for the tests: it owns the CLIPBOARD_MANAGER selection
// and prints "ready". Then
//   silent  it never reads a request nor answers one, as a manager that hangs;
//   saving  at the first SAVE_TARGETS request it fetches the clipboard's text
//           (UTF8_STRING) from its owner, answers the request and prints
//           "saved " and the text. It ends with status 1 when no request
//           comes within 30 s.
//
// Usage: clipboardmanager silent|saving

#include "xcbreply.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The next event of `type`, or null after 30 s.
Reply<xcb_generic_event_t> next_event(xcb_connection_t *connection, uint8_t type)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until && !xcb_connection_has_error(connection)) {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)})
            if ((event->response_type & 0x7f) == type)
                return event;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
}

int serve(xcb_connection_t *connection, const std::string &mode)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t manager = atom(connection, "CLIPBOARD_MANAGER");
    xcb_set_selection_owner(connection, window, manager, XCB_CURRENT_TIME);
    xcb_flush(connection);
    std::puts("ready");
    std::fflush(stdout);
    if (mode == "silent") {
        std::this_thread::sleep_for(std::chrono::seconds(60));
        return 0;
    }

    const Reply<xcb_generic_event_t> event = next_event(connection, XCB_SELECTION_REQUEST);
    if (!event)
        return 1;
    const auto request = *reinterpret_cast<const xcb_selection_request_event_t *>(event.get());
    if (request.selection != manager || request.target != atom(connection, "SAVE_TARGETS"))
        return 1;

    const xcb_atom_t saved = atom(connection, "TERVALON_TEST_SAVED");
    xcb_convert_selection(connection, window, atom(connection, "CLIPBOARD"),
                          atom(connection, "UTF8_STRING"), saved, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const Reply<xcb_generic_event_t> fetched = next_event(connection, XCB_SELECTION_NOTIFY);
    std::string text;
    if (fetched
        && reinterpret_cast<const xcb_selection_notify_event_t *>(fetched.get())->property
            == saved) {
        const Reply<xcb_get_property_reply_t> value(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 1, window, saved, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
            nullptr));
        if (value && value->format == 8)
            text.assign(static_cast<const char *>(xcb_get_property_value(value.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(value.get())));
    }

    xcb_selection_notify_event_t notify;
    std::memset(&notify, 0, sizeof notify);
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
    xcb_flush(connection);
    std::printf("saved %s\n", text.c_str());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const int status = xcb_connection_has_error(connection) ? 2 : serve(connection, argv[1]);
    xcb_disconnect(connection);
    return status;
}
