// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>

#include <array>
#include <cstddef>
#include <cstdint>

struct xcb_connection_t;
struct xcb_selection_request_event_t;

// Any X client may ask the owner of a selection to convert it to MULTIPLE,
// naming its target/property pairs in a property of its own window. Qt 6.4
// reads that list past its end when its length is odd, a heap overflow that
// aborts the program, and the client may rewrite the list between any two
// reads of it. For as long as this object lives, Qt sees no such request: each
// is answered here from one read of the list, the targets converted as Qt
// converts them for a request of their own (startup/selectionconversion.h),
// each target once however often the list names it. A list of more than 64
// pairs, or one that is not made of whole pairs of 32-bit atoms, is refused.
// On a platform other than X11 it does nothing. To be built after the
// QApplication, before anything is copied.
class MultipleRequestGuard : public QAbstractNativeEventFilter
{
public:
    MultipleRequestGuard();
    ~MultipleRequestGuard() override;
    MultipleRequestGuard(const MultipleRequestGuard &) = delete;
    MultipleRequestGuard &operator=(const MultipleRequestGuard &) = delete;

    bool nativeEventFilter(const QByteArray &event_type, void *message, qintptr *result) override;

private:
    void answer(const xcb_selection_request_event_t &request);
    // CLIPBOARD 0, PRIMARY 1, any other selection -1.
    int index_of(std::uint32_t selection) const;

    // The display's connection, or null away from X11.
    xcb_connection_t *connection = nullptr;
    // MULTIPLE, CLIPBOARD, TARGETS, TIMESTAMP and SAVE_TARGETS.
    std::array<std::uint32_t, 5> atoms{};
    // The most one property may hold: what one request to the server carries.
    std::size_t largest_property = 0;
    // The type of XFixes' event of a selection's new owner; 0 without XFixes.
    std::uint8_t new_owner_event = 0;
    // When the program took CLIPBOARD and PRIMARY, as the server tells Qt's
    // window; 0 when unknown or owned by another client.
    std::array<std::uint32_t, 2> owned_since{};
};
