// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/multiplerequestguard.h"

#include "startup/selectionconversion.h"

#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace {

// A clipboard manager asks for every target offered, once each: some 20 for
// an image. A list of more pairs is refused whole.
constexpr std::uint32_t most_pairs = 64;
// What one request may have written in all; a pair beyond it is not converted.
constexpr std::size_t most_bytes_written = std::size_t{32} << 20;

enum AtomIndex { multiple, clipboard, targets, timestamp, save_targets };
using Atoms = std::array<std::uint32_t, 5>;
constexpr std::array<const char *, 5> atom_names{"MULTIPLE", "CLIPBOARD", "TARGETS", "TIMESTAMP",
                                                 "SAVE_TARGETS"};

struct FreeDeleter {
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// What is written for one target.
struct Conversion {
    xcb_atom_t type;
    std::uint8_t format;
    QByteArray bytes;
};

// Asks for all the atoms of `names` before it waits for the first.
std::vector<xcb_atom_t> interned(xcb_connection_t *connection, const QList<QByteArray> &names)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const QByteArray &name : names)
        cookies.push_back(xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()),
                                          name.constData()));
    std::vector<xcb_atom_t> found;
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        found.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
    return found;
}

QByteArray name_of(xcb_connection_t *connection, xcb_get_atom_name_cookie_t cookie)
{
    const Reply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection, cookie, nullptr));
    if (!reply)
        return {};
    return {xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get())};
}

template <typename T> QByteArray bytes_of(const std::vector<T> &items)
{
    return {reinterpret_cast<const char *>(items.data()),
            static_cast<qsizetype>(items.size() * sizeof(T))};
}

// What is written for `target`, named `name`, of `data`, held since `since`.
std::optional<Conversion> converted(xcb_connection_t *connection, const Atoms &atoms,
                                    const QMimeData &data, xcb_atom_t target,
                                    const QByteArray &name, std::uint32_t since)
{
    if (target == atoms[targets]) {
        QList<QByteArray> offered = offered_targets(data);
        offered.append({"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS"});
        return Conversion{XCB_ATOM_ATOM, 32, bytes_of(interned(connection, offered))};
    }
    if (target == atoms[timestamp])
        return since == 0 ? std::nullopt
                          : std::optional(Conversion{XCB_ATOM_INTEGER, 32,
                                                     bytes_of(std::vector<std::uint32_t>{since})});
    if (const std::optional<QByteArray> bytes = converted_selection(data, name))
        return Conversion{target, 8, *bytes};
    return std::nullopt;
}

// Sends the answer, and waits for the server's word on it and on the requests
// before it: a requestor gone meanwhile is no error for Qt to print.
void notify(xcb_connection_t *connection, const xcb_selection_request_event_t &request,
            xcb_atom_t property, std::vector<xcb_void_cookie_t> writes = {})
{
    xcb_selection_notify_event_t notify;
    std::memset(&notify, 0, sizeof notify);
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = property;
    writes.push_back(xcb_send_event_checked(connection, 0, request.requestor,
                                            XCB_EVENT_MASK_NO_EVENT,
                                            reinterpret_cast<const char *>(&notify)));
    for (const xcb_void_cookie_t cookie : writes)
        std::free(xcb_request_check(connection, cookie));
}

} // namespace

MultipleRequestGuard::MultipleRequestGuard()
{
    // The offscreen platform answers for X11 too, without a connection.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != u"xcb" || !x11 || !x11->connection())
        return;
    connection = x11->connection();
    const std::vector<xcb_atom_t> found
        = interned(connection, QList<QByteArray>(atom_names.begin(), atom_names.end()));
    std::copy(found.begin(), found.end(), atoms.begin());
    // What Qt itself writes in one request (the request's own 24 bytes aside).
    largest_property = std::size_t{xcb_get_maximum_request_length(connection)} * 4 - 24;
    // Qt asks XFixes to tell its window of every new owner of both selections.
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (xfixes && xfixes->present)
        new_owner_event = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MultipleRequestGuard::~MultipleRequestGuard()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

int MultipleRequestGuard::index_of(std::uint32_t selection) const
{
    if (selection == atoms[clipboard])
        return 0;
    return selection == XCB_ATOM_PRIMARY ? 1 : -1;
}

bool MultipleRequestGuard::nativeEventFilter(const QByteArray &event_type, void *message, qintptr *)
{
    if (!connection || event_type != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (new_owner_event != 0 && type == new_owner_event) {
        const auto &owner = *reinterpret_cast<const xcb_xfixes_selection_notify_event_t *>(event);
        if (const int index = index_of(owner.selection); index >= 0)
            owned_since[index] = owner.owner == owner.window ? owner.selection_timestamp : 0;
        return false;
    }
    if (type != XCB_SELECTION_REQUEST)
        return false;
    const auto &request = *reinterpret_cast<const xcb_selection_request_event_t *>(event);
    if (request.target != atoms[multiple])
        return false;
    answer(request);
    return true;
}

void MultipleRequestGuard::answer(const xcb_selection_request_event_t &request)
{
    // As Qt does: only a selection it owns, and not for a time before it took it.
    const int index = index_of(request.selection);
    const QClipboard::Mode mode = index == 0 ? QClipboard::Clipboard : QClipboard::Selection;
    const QClipboard *board = QGuiApplication::clipboard();
    const bool owned = index >= 0 && (index == 0 ? board->ownsClipboard() : board->ownsSelection());
    const bool too_old = owned && owned_since[index] != 0 && request.time != XCB_CURRENT_TIME
        && request.time < owned_since[index];
    const QMimeData *data = owned && !too_old ? board->mimeData(mode) : nullptr;
    if (!data || request.property == XCB_ATOM_NONE) {
        notify(connection, request, XCB_ATOM_NONE);
        return;
    }

    // The one read of the list: whatever the client writes into it later is
    // never read, and what it holds now is copied.
    const Reply<xcb_get_property_reply_t> list(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, request.requestor, request.property,
                                                XCB_GET_PROPERTY_TYPE_ANY, 0, 2 * most_pairs),
                               nullptr));
    const int length = list ? xcb_get_property_value_length(list.get()) : 0;
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(xcb_atom_t);
    if (!list || list->format != 32 || list->bytes_after != 0 || count == 0 || count % 2 != 0) {
        notify(connection, request, XCB_ATOM_NONE);
        return;
    }
    std::vector<xcb_atom_t> pairs(count);
    std::memcpy(pairs.data(), xcb_get_property_value(list.get()), count * sizeof(xcb_atom_t));

    // Each target named is converted once, its name asked for first.
    std::vector<xcb_atom_t> named;
    for (std::size_t k = 0; k < count; k += 2)
        if (pairs[k] != XCB_ATOM_NONE
            && std::find(named.begin(), named.end(), pairs[k]) == named.end())
            named.push_back(pairs[k]);
    std::vector<xcb_get_atom_name_cookie_t> name_cookies;
    for (const xcb_atom_t target : named)
        name_cookies.push_back(xcb_get_atom_name(connection, target));
    std::vector<std::optional<Conversion>> conversions;
    for (std::size_t k = 0; k < named.size(); ++k)
        conversions.push_back(converted(connection, atoms, *data, named[k],
                                        name_of(connection, name_cookies[k]), owned_since[index]));

    // A pair that cannot be served has its property put back as None.
    std::vector<xcb_void_cookie_t> writes;
    std::size_t written = 0;
    bool some_failed = false;
    const auto conversion_of = [&](xcb_atom_t target) -> const Conversion * {
        const auto found = std::find(named.begin(), named.end(), target);
        if (found == named.end())
            return nullptr;
        const std::optional<Conversion> &conversion = conversions[found - named.begin()];
        return conversion ? &*conversion : nullptr;
    };
    for (std::size_t k = 0; k < count; k += 2) {
        const Conversion *conversion = conversion_of(pairs[k]);
        const std::size_t size
            = conversion ? static_cast<std::size_t>(conversion->bytes.size()) : 0;
        if (!conversion || pairs[k + 1] == XCB_ATOM_NONE || size > largest_property
            || written + size > most_bytes_written) {
            pairs[k + 1] = XCB_ATOM_NONE;
            some_failed = true;
            continue;
        }
        writes.push_back(xcb_change_property_checked(
            connection, XCB_PROP_MODE_REPLACE, request.requestor, pairs[k + 1], conversion->type,
            conversion->format, static_cast<std::uint32_t>(size * 8 / conversion->format),
            conversion->bytes.constData()));
        written += size;
    }
    if (some_failed)
        writes.push_back(xcb_change_property_checked(
            connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, list->type, 32,
            static_cast<std::uint32_t>(count), pairs.data()));
    notify(connection, request, request.property, std::move(writes));
}
