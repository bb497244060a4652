// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/multiplerequestguard.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

// Sits in front of Qt in the native event stream and checks each MULTIPLE selection request with
// one round trip to the X server, which tells the size of the list but not its content. A
// well-formed list goes on to Qt untouched; for another the filter sends the refusal itself and
// swallows the event. The constructor stores the connection and the atom before it installs the
// filter, which relies on both.
constexpr char multiple_name[] = "MULTIPLE";

// Whether the request's property holds whole pairs of 32-bit atoms. Asked for
// no data at all, the server still gives the format and the size in bytes.
bool holds_whole_pairs(xcb_connection_t *connection, const xcb_selection_request_event_t &request)
{
    if (request.property == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, request.requestor, request.property,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
        nullptr);
    // With a length of 0 asked for, bytes_after is the property's whole size: 16 bytes are two
    // pairs and pass, 12 bytes are three atoms and fail. A missing property has format 0 and fails
    // too.
    const bool whole = reply && reply->format == 32 && reply->bytes_after > 0
        && reply->bytes_after % (2 * sizeof(xcb_atom_t)) == 0;
    std::free(reply);
    return whole;
}

void refuse(xcb_connection_t *connection, const xcb_selection_request_event_t &request)
{
    xcb_selection_notify_event_t notify;
    std::memset(&notify, 0, sizeof notify);
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    // A property of None tells the requestor that the conversion was refused.
    notify.property = XCB_ATOM_NONE;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&notify));
    xcb_flush(connection);
}

} // namespace

MultipleRequestGuard::MultipleRequestGuard()
{
    // The offscreen platform answers for X11 too, without a connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !x11->connection())
        return;
    connection = x11->connection();
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof multiple_name - 1, multiple_name),
        nullptr);
    if (!reply)
        return;
    multiple = reply->atom;
    std::free(reply);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MultipleRequestGuard::~MultipleRequestGuard()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool MultipleRequestGuard::nativeEventFilter(const QByteArray &event_type, void *message, qintptr *)
{
    if (event_type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks an event that a client sent with SendEvent; masked off, such a request is
    // checked as well.
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    const auto &request = *reinterpret_cast<const xcb_selection_request_event_t *>(event);
    if (request.target != multiple || holds_whole_pairs(connection, request))
        return false;
    refuse(connection, request);
    return true;
}
