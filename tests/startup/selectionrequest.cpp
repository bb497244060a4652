// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// A small X client that asks the owner of the CLIPBOARD selection for a
// conversion to MULTIPLE, with an atom list of its own in the request's
// property, as any client on the display may. It prints what came back:
// "refused" (the owner answered without a property), or "served" followed by
// the text the owner wrote for the first target, UTF8_STRING. It ends with
// status 1 when the selection has no owner, loses it while waiting (its owner
// died) or gives no answer within 10 s.
//
// Usage: selectionrequest <list>
//   pairs     two target/property pairs, as a well-behaved client sends them
//   odd       three pairs and one stray atom: a list of odd length
//   lone      one atom alone

#include "xcbreply.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

xcb_window_t owner(xcb_connection_t *connection, xcb_atom_t selection)
{
    const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    return reply ? reply->owner : xcb_window_t{XCB_WINDOW_NONE};
}

std::string text_of(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
        nullptr));
    if (!reply || reply->format != 8)
        return {};
    return {static_cast<const char *>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// Sends the request and prints its answer; gives the exit status.
int ask(xcb_connection_t *connection, const std::string &list)
{
    const xcb_atom_t clipboard = atom(connection, "CLIPBOARD");
    const xcb_atom_t multiple = atom(connection, "MULTIPLE");
    const xcb_atom_t atom_pair = atom(connection, "ATOM_PAIR");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    const xcb_atom_t targets = atom(connection, "TARGETS");
    const xcb_atom_t request = atom(connection, "TERVALON_TEST_MULTIPLE");
    const xcb_atom_t first = atom(connection, "TERVALON_TEST_FIRST");
    const xcb_atom_t second = atom(connection, "TERVALON_TEST_SECOND");
    const xcb_atom_t third = atom(connection, "TERVALON_TEST_THIRD");

    std::vector<xcb_atom_t> atoms;
    if (list == "pairs")
        atoms = {utf8, first, targets, second};
    else if (list == "odd")
        atoms = {utf8, first, targets, second, utf8, third, utf8};
    else if (list == "lone")
        atoms = {utf8};
    else
        return 2;

    if (owner(connection, clipboard) == XCB_WINDOW_NONE) {
        std::puts("no owner");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, request, atom_pair, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    xcb_convert_selection(connection, window, clipboard, multiple, request, XCB_CURRENT_TIME);
    xcb_flush(connection);

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) {
        while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                continue;
            const auto *notify
                = reinterpret_cast<const xcb_selection_notify_event_t *>(event.get());
            if (notify->property == XCB_ATOM_NONE) {
                std::puts("refused");
            } else {
                std::printf("served %s\n", text_of(connection, window, first).c_str());
            }
            return 0;
        }
        if (xcb_connection_has_error(connection))
            break;
        if (owner(connection, clipboard) == XCB_WINDOW_NONE) {
            std::puts("owner gone");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::puts("no answer");
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const int status = xcb_connection_has_error(connection) ? 2 : ask(connection, argv[1]);
    xcb_disconnect(connection);
    return status;
}
