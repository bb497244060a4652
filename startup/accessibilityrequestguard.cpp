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

// GetRangeExtents(start, end, coordinate type): the bridge asks every offset from
// start to end, end included, -1 meaning the end of the text. Offsets outside
// the text have no rectangle, so the answer is the same from -1 to the text's end.
QList<QVariant> bounded_range_extents(QList<QVariant> arguments, int length)
{
    const int start = arguments.at(0).toInt();
    const int end = arguments.at(1).toInt();
    arguments[0] = std::clamp(start, -1, length);
    if (end != -1)
        arguments[1] = std::clamp(end, -1, length);
    return arguments;
}

// InsertText(position, text, length): the bridge makes the text `length`
// characters long, cut or padded, before it inserts it.
QList<QVariant> bounded_insertion(QList<QVariant> arguments)
{
    const auto given = int(arguments.at(1).toString().size());
    arguments[2] = std::clamp(arguments.at(2).toInt(), 0, given);
    return arguments;
}

} // namespace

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
    const QString interface = message.interface();
    const QString member = message.member();
    const QList<QVariant> arguments = message.arguments();
    // A copy shares the request's serial, so the bridge's reply still answers it.
    QDBusMessage bounded = message;
    if (interface == QLatin1String(text_interface) && member == QLatin1String("GetRangeExtents")
        && arguments.size() == 3) {
        if (QAccessibleTextInterface *text = text_of(message))
            bounded.setArguments(bounded_range_extents(arguments, text->characterCount()));
    } else if (interface == QLatin1String(editable_text_interface)
               && member == QLatin1String("InsertText") && arguments.size() == 3) {
        bounded.setArguments(bounded_insertion(arguments));
    }
    return bridge->handleMessage(bounded, connection);
}

QString AccessibilityRequestGuard::introspect(const QString &path) const
{
    return bridge ? bridge->introspect(path) : QString();
}
