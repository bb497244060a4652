// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/accessibilityrequestguard.h"

#include <QAccessibleInterface>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <algorithm>

namespace {

// Where Qt's bridge answers for every accessible object of the program, on the
// connection it names so.
constexpr char bus_name[] = "a11y";
constexpr char objects_path[] = "/org/a11y/atspi/accessible";
constexpr char text_interface[] = "org.a11y.atspi.Text";
constexpr char editable_text_interface[] = "org.a11y.atspi.EditableText";

QDBusConnection accessibility_bus()
{
    return QDBusConnection(QString::fromLatin1(bus_name));
}

// The text of the object a request is addressed to: the last part of its path
// is the object's unique id. None for the application's root or a stale id.
QAccessibleTextInterface *text_of(const QDBusMessage &message)
{
    const QString path = message.path();
    bool number = false;
    const QAccessible::Id id = path.mid(path.lastIndexOf(u'/') + 1).toUInt(&number);
    if (!number)
        return nullptr;
    QAccessibleInterface *accessible = QAccessible::accessibleInterface(id);
    return accessible != nullptr && accessible->isValid() ? accessible->textInterface() : nullptr;
}

} // namespace

QList<QVariant> bounded_request_arguments(const QString &interface, const QString &member,
                                          QList<QVariant> arguments, int length)
{
    if (arguments.size() != 3)
        return arguments;
    if (interface == QLatin1String(text_interface) && member == QLatin1String("GetRangeExtents")) {
        // The bridge reads an end of -1 as the text's end; any other end, and
        // any start, outside the text is cut to it. A range that holds no
        // character becomes 0 to 0, which the bridge answers with no rectangle
        // at once.
        const int start = std::clamp(arguments.at(0).toInt(), 0, length);
        const int given_end = arguments.at(1).toInt();
        const int end = given_end == -1 ? length : std::clamp(given_end, 0, length);
        arguments[0] = end > start ? start : 0;
        arguments[1] = end > start ? end : 0;
    } else if (interface == QLatin1String(editable_text_interface)
               && member == QLatin1String("InsertText")) {
        // InsertText(position, text, length): the bridge makes the text `length`
        // characters long, cut or padded, before it inserts it.
        const auto given = int(arguments.at(1).toString().size());
        arguments[2] = std::clamp(arguments.at(2).toInt(), 0, given);
    }
    return arguments;
}

AccessibilityRequestGuard::AccessibilityRequestGuard()
{
    QAccessible::installActivationObserver(this);
    // The bridge may have registered already, or do so before the event loop turns.
    QTimer::singleShot(0, this, [this] { stand_in(); });
}

AccessibilityRequestGuard::~AccessibilityRequestGuard()
{
    QAccessible::removeActivationObserver(this);
    if (!bridge)
        return;
    // The bridge answers on its own again, for whatever comes before the program ends.
    QDBusConnection bus = accessibility_bus();
    bus.unregisterObject(QString::fromLatin1(objects_path), QDBusConnection::UnregisterTree);
    bus.registerVirtualObject(QString::fromLatin1(objects_path), bridge, QDBusConnection::SubPath);
}

void AccessibilityRequestGuard::accessibilityActiveChanged(bool active)
{
    // Told before the bridge registers its object: it is there at the next turn.
    if (active)
        QTimer::singleShot(0, this, [this] { stand_in(); });
}

void AccessibilityRequestGuard::stand_in()
{
    QDBusConnection bus = accessibility_bus();
    if (bridge || !bus.isConnected())
        return;
    const QString path = QString::fromLatin1(objects_path);
    auto *registered = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(path));
    if (registered == nullptr || registered == this)
        return;
    bus.unregisterObject(path, QDBusConnection::UnregisterTree);
    if (!bus.registerVirtualObject(path, this, QDBusConnection::SubPath)) {
        bus.registerVirtualObject(path, registered, QDBusConnection::SubPath);
        return;
    }
    bridge = registered;
}

bool AccessibilityRequestGuard::handleMessage(const QDBusMessage &message,
                                              const QDBusConnection &connection)
{
    if (!bridge)
        return false;
    // A copy shares the request's serial, so the bridge's reply still answers it.
    QDBusMessage bounded = message;
    const QAccessibleTextInterface *text = text_of(message);
    bounded.setArguments(bounded_request_arguments(message.interface(), message.member(),
                                                   message.arguments(),
                                                   text != nullptr ? text->characterCount() : 0));
    return bridge->handleMessage(bounded, connection);
}

QString AccessibilityRequestGuard::introspect(const QString &path) const
{
    return bridge ? bridge->introspect(path) : QString();
}
