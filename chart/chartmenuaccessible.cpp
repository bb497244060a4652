// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartmenuaccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRect>
#include <QStringList>
#include <QWindow>

namespace {

// An entry's text as it reads, without the marks of its mnemonic ("&&" is one "&").
QString without_mnemonic(const QString &text)
{
    // "&Copy" gives "Copy" and "A && B" gives "A & B"; a single mark at the very end is dropped
    // too.
    QString plain;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == u'&') {
            if (k + 1 < text.size() && text[k + 1] == u'&') {
                plain += u'&';
                // Steps over the second mark of the pair, which would otherwise be read as the
                // start of a mnemonic.
                ++k;
            }
            continue;
        }
        plain += text[k];
    }
    return plain;
}

} // namespace

QAccessibleInterface *chart_menu_entry(QMenu *menu, QAction *action)
{
    // The lookup comes first because the cache finds an interface by its object(), here the
    // action: a second one for the same action would be registered beside the first.
    if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(action))
        return made;
    // From its registration on the cache owns the entry, so callers must not delete it.
    QAccessibleInterface *entry = new ChartMenuEntryAccessible(menu, action);
    QAccessible::registerAccessibleInterface(entry);
    return entry;
}

ChartMenuAccessible::ChartMenuAccessible(QMenu *menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{ }

QMenu *ChartMenuAccessible::menu() const
{
    return static_cast<QMenu *>(widget());
}

QAccessibleInterface *ChartMenuAccessible::parent() const
{
    // The interface of the widget the menu was made on, which ChartMenu sets to the canvas.
    return QAccessible::queryAccessibleInterface(menu()->parentWidget());
}

// Separators and hidden entries count as well: child() and indexOfChild() use the same list, so an
// index means the same in all three.
int ChartMenuAccessible::childCount() const
{
    return static_cast<int>(menu()->actions().size());
}

QAccessibleInterface *ChartMenuAccessible::child(int index) const
{
    const QList<QAction *> actions = menu()->actions();
    return index >= 0 && index < actions.size() ? chart_menu_entry(menu(), actions[index])
                                                : nullptr;
}

int ChartMenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // An object that is no QAction casts to null, which is not in the list, so it gives -1 like a
    // foreign action.
    return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction *>(child->object())));
}

QAccessibleInterface *ChartMenuAccessible::childAt(int x, int y) const
{
    // Assistive technology asks in screen coordinates, actionAt() in the menu's own. A separator
    // gives null here although child() lists it.
    QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action && !action->isSeparator() ? chart_menu_entry(menu(), action) : nullptr;
}

// Both are held by QPointer, which turns null when its object is deleted. The cache may hold this
// interface longer than the menu lives, so the methods test the pointers before using them.
ChartMenuEntryAccessible::ChartMenuEntryAccessible(QMenu *menu, QAction *action)
    : owner(menu)
    , entry(action)
{ }

bool ChartMenuEntryAccessible::isValid() const
{
    return owner && entry;
}

QObject *ChartMenuEntryAccessible::object() const
{
    return entry;
}

QWindow *ChartMenuEntryAccessible::window() const
{
    // Null as well while the menu has no native window yet.
    return owner ? owner->windowHandle() : nullptr;
}

QAccessibleInterface *ChartMenuEntryAccessible::parent() const
{
    return owner ? QAccessible::queryAccessibleInterface(owner.data()) : nullptr;
}

QAccessibleInterface *ChartMenuEntryAccessible::child(int) const
{
    return nullptr;
}

int ChartMenuEntryAccessible::childCount() const
{
    return 0;
}

int ChartMenuEntryAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *ChartMenuEntryAccessible::childAt(int, int) const
{
    return nullptr;
}

QString ChartMenuEntryAccessible::text(QAccessible::Text kind) const
{
    if (!entry)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return without_mnemonic(entry->text());
    case QAccessible::Accelerator:
        // The key as the platform writes it, empty where the action has no shortcut.
        return entry->shortcut().toString(QKeySequence::NativeText);
    default:
        return {};
    }
}

void ChartMenuEntryAccessible::setText(QAccessible::Text, const QString &)
{
    // The entry's text is the program's; assistive technology does not set it.
}

QRect ChartMenuEntryAccessible::rect() const
{
    if (!owner || !entry)
        return {};
    // Relative to the menu, so only the corner is mapped to the screen; the size stays.
    const QRect geometry = owner->actionGeometry(entry);
    return QRect(owner->mapToGlobal(geometry.topLeft()), geometry.size());
}

QAccessible::Role ChartMenuEntryAccessible::role() const
{
    // An entry whose action is gone still answers MenuItem; isValid() and state() tell that it is
    // gone.
    return entry && entry->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State ChartMenuEntryAccessible::state() const
{
    QAccessible::State state;
    if (!owner || !entry) {
        state.invalid = true;
        return state;
    }
    state.invisible = !owner->isVisible() || !entry->isVisible();
    state.focusable = !entry->isSeparator();
    // The menu's active action stands for the focus, since actions are not widgets and cannot hold
    // it themselves.
    state.focused = owner->activeAction() == entry;
    state.disabled = entry->isSeparator() || !entry->isEnabled();
    state.checkable = entry->isCheckable();
    state.checked = entry->isChecked();
    return state;
}

void *ChartMenuEntryAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast is needed: with two base classes the action interface lies at another address than
    // the object, and a void pointer to the object itself would be misread by the caller.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList ChartMenuEntryAccessible::actionNames() const
{
    if (!entry || entry->isSeparator())
        return {};
    return {pressAction()};
}

void ChartMenuEntryAccessible::doAction(const QString &name)
{
    // Goes through trigger(), so the same slots run as for a click. Names other than the press
    // action are ignored.
    if (name == pressAction() && entry && entry->isEnabled())
        entry->trigger();
}

QStringList ChartMenuEntryAccessible::keyBindingsForAction(const QString &) const
{
    // The shortcut is told by text() as the accelerator instead.
    return {};
}
