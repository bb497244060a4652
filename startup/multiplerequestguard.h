// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

struct xcb_connection_t;

// Any X client may ask the owner of a selection to convert it to MULTIPLE,
// naming its target/property pairs in a property of its own window. Qt 6.4
// reads that list past its end when its length is odd (a heap overflow that
// aborts the program). For as long as this object lives, such a request, and
// any MULTIPLE list that is not made of whole pairs of 32-bit atoms, is
// answered with a refusal before Qt sees it. On a platform other than X11 it
// does nothing. To be built after the QApplication.
class MultipleRequestGuard : public QAbstractNativeEventFilter
{
public:
    MultipleRequestGuard();
    ~MultipleRequestGuard() override;
    MultipleRequestGuard(const MultipleRequestGuard &) = delete;
    MultipleRequestGuard &operator=(const MultipleRequestGuard &) = delete;

    bool nativeEventFilter(const QByteArray &event_type, void *message, qintptr *result) override;

private:
    // The display's connection, or null away from X11.
    xcb_connection_t *connection = nullptr;
    std::uint32_t multiple = 0;
};
