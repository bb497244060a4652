// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// A small X client that asks the owner of the CLIPBOARD selection for a
// conversion to MULTIPLE, with an atom list of its own in the request's
// property, as any client on the display may. It prints what came back, and
// ends with status 1 when the selection has no owner, loses it while waiting
// (its owner died) or gives no answer within 10 s.
//
// Usage: selectionrequest <list>
//   pairs     two target/property pairs, as a well-behaved client sends them:
//             prints "served" and the text the owner wrote for the first
//             target, UTF8_STRING, or "refused" (an answer without a property)
//   odd       three pairs and one stray atom: a list of odd length
//   lone      one atom alone
//   unknown   UTF8_STRING and a target nobody offers: prints "served", the
//             text, and the list as the owner left it, the second pair's
//             property None where the owner could not convert it
//   most      64 pairs, each asking for image/png where the owner offers it,
//             else for UTF8_STRING, into a property of its own: prints
//             "served 64 pairs," and how many got the same data as the first
//   many      the same with 400 pairs
//   race      100 times over: a list of whole pairs, rewritten to an odd list
//             and back as fast as the server takes it until the answer comes.
//             Prints "answered 100 attempts:" and how many were served and
//             refused
//   agree     every target the owner offers but MULTIPLE, PIXMAP and BITMAP,
//             first one request each, then all of them in one MULTIPLE
//             request: prints "agree on N targets" when each pair got the same
//             type, format and data as its own request (a refusal and an
//             answer that wrote nothing count alike), else the targets that
//             differ

#include "xcbreply.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Property {
    xcb_atom_t type = XCB_ATOM_NONE;
    uint8_t format = 0;
    std::string bytes;
    bool operator==(const Property &) const = default;
};

class Requestor
{
public:
    explicit Requestor(xcb_connection_t *connection)
        : connection(connection)
        , clipboard(atom(connection, "CLIPBOARD"))
        , multiple(atom(connection, "MULTIPLE"))
        , atom_pair(atom(connection, "ATOM_PAIR"))
        , utf8(atom(connection, "UTF8_STRING"))
        , targets(atom(connection, "TARGETS"))
        , request(atom(connection, "TERVALON_TEST_MULTIPLE"))
        , first(atom(connection, "TERVALON_TEST_FIRST"))
        , second(atom(connection, "TERVALON_TEST_SECOND"))
        , third(atom(connection, "TERVALON_TEST_THIRD"))
        , window(xcb_generate_id(connection))
    {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    }

    bool has_owner() const
    {
        const Reply<xcb_get_selection_owner_reply_t> reply(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, clipboard), nullptr));
        return reply && reply->owner != XCB_WINDOW_NONE;
    }

    Property read(xcb_atom_t property) const
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
                                   nullptr));
        if (!reply)
            return {};
        return {reply->type, reply->format,
                std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                            static_cast<std::size_t>(xcb_get_property_value_length(reply.get())))};
    }

    std::vector<xcb_atom_t> atoms_of(xcb_atom_t property) const
    {
        const Property value = read(property);
        std::vector<xcb_atom_t> atoms(value.format == 32 ? value.bytes.size() / 4 : 0);
        value.bytes.copy(reinterpret_cast<char *>(atoms.data()), atoms.size() * 4);
        return atoms;
    }

    void write_list(xcb_atom_t property, const std::vector<xcb_atom_t> &atoms) const
    {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, atom_pair, 32,
                            static_cast<uint32_t>(atoms.size()), atoms.data());
    }

    // Asks for the selection in `target` into `property` and waits for the
    // owner's answer, calling `meanwhile` (if given) between looks for it: the
    // property the owner named, None for a refusal, or nothing at all when no
    // answer came.
    std::optional<xcb_atom_t> convert(xcb_atom_t target, xcb_atom_t property,
                                      const std::function<void()> &meanwhile = {})
    {
        xcb_convert_selection(connection, window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(connection);
        const auto until = Clock::now() + std::chrono::seconds(10);
        auto owner_checked = Clock::now();
        while (Clock::now() < until && !xcb_connection_has_error(connection)) {
            while (const Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection)}) {
                if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY)
                    return reinterpret_cast<const xcb_selection_notify_event_t *>(event.get())
                        ->property;
            }
            if (Clock::now() - owner_checked > std::chrono::milliseconds(100)) {
                if (!has_owner()) {
                    std::puts("owner gone");
                    return std::nullopt;
                }
                owner_checked = Clock::now();
            }
            if (meanwhile) {
                meanwhile();
                xcb_flush(connection);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        std::puts("no answer");
        return std::nullopt;
    }

    std::string name_of(xcb_atom_t name) const
    {
        const Reply<xcb_get_atom_name_reply_t> reply(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, name), nullptr));
        if (!reply)
            return "?";
        return {xcb_get_atom_name_name(reply.get()),
                static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get()))};
    }

    // Two target/property pairs, as a well-behaved client sends them.
    std::vector<xcb_atom_t> pairs() const { return {utf8, first, targets, second}; }
    // Three pairs and a stray atom.
    std::vector<xcb_atom_t> odd() const
    {
        return {utf8, first, targets, second, utf8, third, utf8};
    }

    xcb_connection_t *const connection;
    const xcb_atom_t clipboard;
    const xcb_atom_t multiple;
    const xcb_atom_t atom_pair;
    const xcb_atom_t utf8;
    const xcb_atom_t targets;
    // The request's own property, and those of its pairs.
    const xcb_atom_t request;
    const xcb_atom_t first;
    const xcb_atom_t second;
    const xcb_atom_t third;
    const xcb_window_t window;
};

std::string text_of(const Property &value)
{
    return value.format == 8 ? value.bytes : std::string();
}

// Asks for MULTIPLE with `list` in the request's property: the status to end
// with where there is no more to do (no answer, or "refused" printed), nothing
// where the owner served the request.
std::optional<int> ask_multiple(Requestor &requestor, const std::vector<xcb_atom_t> &list)
{
    requestor.write_list(requestor.request, list);
    const std::optional<xcb_atom_t> answer
        = requestor.convert(requestor.multiple, requestor.request);
    if (!answer)
        return 1;
    if (*answer == XCB_ATOM_NONE) {
        std::puts("refused");
        return 0;
    }
    return std::nullopt;
}

// One MULTIPLE request with a fixed list; prints its answer.
int ask_once(Requestor &requestor, const std::string &list)
{
    const xcb_atom_t request = requestor.request;
    const xcb_atom_t first = requestor.first;
    std::vector<xcb_atom_t> atoms;
    if (list == "pairs") {
        atoms = requestor.pairs();
    } else if (list == "odd") {
        atoms = requestor.odd();
    } else if (list == "lone") {
        atoms = {requestor.utf8};
    } else if (list == "unknown") {
        atoms = {requestor.utf8, first, atom(requestor.connection, "TERVALON_TEST_NO_SUCH_TARGET"),
                 requestor.second};
    } else {
        return 2;
    }

    if (const std::optional<int> ended = ask_multiple(requestor, atoms))
        return *ended;
    std::string line = "served " + text_of(requestor.read(first));
    if (list == "unknown") {
        line += " with";
        for (const xcb_atom_t left : requestor.atoms_of(request))
            line += " " + (left == XCB_ATOM_NONE ? std::string("None") : requestor.name_of(left));
    }
    std::puts(line.c_str());
    return 0;
}

// `count` pairs that all ask for one target, each into a property of its own.
int repeated(Requestor &requestor, int count)
{
    xcb_connection_t *connection = requestor.connection;
    const xcb_atom_t request = requestor.request;
    if (requestor.convert(requestor.targets, request).value_or(XCB_ATOM_NONE) != request)
        return 1;
    const std::vector<xcb_atom_t> offered = requestor.atoms_of(request);
    const xcb_atom_t png = atom(connection, "image/png");
    const xcb_atom_t asked
        = std::find(offered.begin(), offered.end(), png) != offered.end() ? png : requestor.utf8;
    std::vector<xcb_atom_t> atoms;
    for (int k = 0; k < count; ++k)
        atoms.insert(
            atoms.end(),
            {asked, atom(connection, ("TERVALON_TEST_PAIR_" + std::to_string(k)).c_str())});
    if (const std::optional<int> ended = ask_multiple(requestor, atoms))
        return *ended;
    const Property first = requestor.read(atoms[1]);
    int alike = first.bytes.empty() ? 0 : 1;
    for (int k = 1; k < count; ++k)
        alike += requestor.read(atoms[2 * k + 1]) == first && !first.bytes.empty();
    std::printf("served %d pairs, %d of them alike\n", count, alike);
    return 0;
}

// The guard reads the request's list; anything that reads it again may find
// another one.
int race(Requestor &requestor)
{
    const xcb_atom_t request = requestor.request;
    const std::vector<xcb_atom_t> pairs = requestor.pairs();
    const std::vector<xcb_atom_t> odd = requestor.odd();

    constexpr int attempts = 100;
    constexpr int most_rewrites = 5000;
    int served = 0;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        requestor.write_list(request, pairs);
        int rewrites = 0;
        const std::optional<xcb_atom_t> answer
            = requestor.convert(requestor.multiple, request, [&] {
                  if (rewrites < most_rewrites)
                      requestor.write_list(request, rewrites++ % 2 == 0 ? odd : pairs);
                  else
                      std::this_thread::sleep_for(std::chrono::milliseconds(5));
              });
        if (!answer) {
            std::printf("at attempt %d of %d\n", attempt, attempts);
            return 1;
        }
        served += *answer != XCB_ATOM_NONE;
    }
    std::printf("answered %d attempts: %d served, %d refused\n", attempts, served,
                attempts - served);
    return 0;
}

int agree(Requestor &requestor)
{
    xcb_connection_t *connection = requestor.connection;
    const xcb_atom_t targets = requestor.targets;
    const xcb_atom_t request = requestor.request;
    const xcb_atom_t single = atom(connection, "TERVALON_TEST_SINGLE");
    if (requestor.convert(targets, single).value_or(XCB_ATOM_NONE) != single)
        return 1;
    std::vector<xcb_atom_t> offered;
    // MULTIPLE needs a list of its own; a conversion to a drawable has none.
    for (const xcb_atom_t target : requestor.atoms_of(single))
        if (target != requestor.multiple && target != XCB_ATOM_PIXMAP && target != XCB_ATOM_BITMAP)
            offered.push_back(target);

    std::vector<Property> alone;
    for (const xcb_atom_t target : offered) {
        const std::optional<xcb_atom_t> answer = requestor.convert(target, single);
        if (!answer)
            return 1;
        alone.push_back(*answer == XCB_ATOM_NONE ? Property{} : requestor.read(single));
    }

    std::vector<xcb_atom_t> list;
    std::vector<xcb_atom_t> properties;
    for (std::size_t k = 0; k < offered.size(); ++k) {
        properties.push_back(atom(connection, ("TERVALON_TEST_PAIR_" + std::to_string(k)).c_str()));
        list.insert(list.end(), {offered[k], properties.back()});
    }
    if (const std::optional<int> ended = ask_multiple(requestor, list))
        return *ended;
    const std::vector<xcb_atom_t> left = requestor.atoms_of(request);
    std::string differing;
    for (std::size_t k = 0; k < offered.size(); ++k) {
        const bool failed = 2 * k + 1 >= left.size() || left[2 * k + 1] == XCB_ATOM_NONE;
        const Property together = failed ? Property{} : requestor.read(properties[k]);
        if (together != alone[k])
            differing += " " + requestor.name_of(offered[k]);
    }
    if (differing.empty())
        std::printf("agree on %zu targets\n", offered.size());
    else
        std::printf("differ on%s\n", differing.c_str());
    return 0;
}

int ask(xcb_connection_t *connection, const std::string &list)
{
    Requestor requestor(connection);
    if (!requestor.has_owner()) {
        std::puts("no owner");
        return 1;
    }
    if (list == "race")
        return race(requestor);
    if (list == "agree")
        return agree(requestor);
    if (list == "most")
        return repeated(requestor, 64);
    if (list == "many")
        return repeated(requestor, 400);
    return ask_once(requestor, list);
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
