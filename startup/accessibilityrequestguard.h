// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QDBusVirtualObject>
#include <QList>
#include <QPointer>
#include <QVariant>

class QDBusConnection;
class QDBusMessage;
class QString;

// Qt 6.4's AT-SPI bridge trusts the numbers of two requests of assistive
// technology. Asked for the extents of a range of text, it asks the text for
// the rectangle of every offset from the range's start to its end, inside the
// text or not: 0 to 2^28 holds the window for seconds, and 0 to 2^31 - 1 for
// good. Asked to insert a text, it first makes the text as long as the request
// says, up to 2^31 - 1 characters. For as long as this object lives, such a
// request reaches the bridge with the arguments of bounded_request_arguments;
// every other request reaches it as it came. It stands between the
// accessibility bus and the bridge from the moment the bridge registers there;
// with no bridge (away from X11, or no accessibility bus) it does nothing.
// To be built after the QApplication.
class AccessibilityRequestGuard : public QDBusVirtualObject, public QAccessible::ActivationObserver
{
    Q_OBJECT

public:
    AccessibilityRequestGuard();
    ~AccessibilityRequestGuard() override;
    AccessibilityRequestGuard(const AccessibilityRequestGuard &) = delete;
    AccessibilityRequestGuard &operator=(const AccessibilityRequestGuard &) = delete;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;
    QString introspect(const QString &path) const override;
    void accessibilityActiveChanged(bool active) override;

private:
    // Takes the bridge's place on the bus, if it is there and this is not yet.
    void stand_in();

    QPointer<QDBusVirtualObject> bridge;
};

// The arguments with which a request of `member` of the AT-SPI `interface`, to an
// object whose text is `length` characters long, reaches the bridge: the range
// of GetRangeExtents cut to the text, and 0 to 0 where it holds no character
// of it (-1 as its end is the text's end); the length of InsertText cut to the
// text it gives. Any other request's arguments as they came.
QList<QVariant> bounded_request_arguments(const QString &interface, const QString &member,
                                          QList<QVariant> arguments, int length);
