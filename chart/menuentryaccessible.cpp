// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/menuentryaccessible.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

// "&Copia" is "Copia", "A && B" is "A & B", as a menu shows them.
QString without_mnemonic(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    // A skipped "&" moves k on to the next character, which is added without being looked at
    // again. So in "A && B" the first "&" is dropped and the second kept, giving "A & B", while a
    // lone "&" at the very end is dropped.
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k] == u'&' && k + 1 < text.size())
            ++k;
        else if (text[k] == u'&')
            continue;
        plain += text[k];
    }
    return plain;
}

QAction *active_action(QWidget *owner)
{
    if (auto *menu = qobject_cast<QMenu *>(owner))
        return menu->activeAction();
    if (auto *bar = qobject_cast<QMenuBar *>(owner))
        return bar->activeAction();
    return nullptr;
}

} // namespace

MenuEntryAccessible::MenuEntryAccessible(QWidget *owner, QAction *action)
    : menu(owner)
    , entry(action)
{ }

bool MenuEntryAccessible::isValid() const
{
    // Both are QPointers, which turn null when the widget or the action is destroyed, so this
    // interface can outlive either of them.
    return menu && entry;
}

QObject *MenuEntryAccessible::object() const
{
    return entry;
}

QWindow *MenuEntryAccessible::window() const
{
    return menu ? menu->window()->windowHandle() : nullptr;
}

QAccessibleInterface *MenuEntryAccessible::parent() const
{
    // Follows the current owner: after set_owner() the parent, the window and the place are those
    // of the new menu.
    return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

QAccessibleInterface *MenuEntryAccessible::child(int index) const
{
    if (index == 0 && entry && entry->menu())
        return QAccessible::queryAccessibleInterface(entry->menu());
    return nullptr;
}

int MenuEntryAccessible::childCount() const
{
    return entry && entry->menu() ? 1 : 0;
}

int MenuEntryAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Compares the objects behind the interfaces, not the interface pointers. The submenu is at
    // index 0, as in child().
    return child && entry && entry->menu() && child->object() == entry->menu() ? 0 : -1;
}

QAccessibleInterface *MenuEntryAccessible::childAt(int x, int y) const
{
    // Null without a submenu. The coordinates are the screen's, as rect() gives them.
    QAccessibleInterface *submenu = child(0);
    return submenu && submenu->rect().contains(x, y) ? submenu : nullptr;
}

QString MenuEntryAccessible::text(QAccessible::Text kind) const
{
    if (!entry)
        return {};
    if (kind == QAccessible::Name)
        return without_mnemonic(entry->text());
    if (kind == QAccessible::Accelerator)
        return entry->shortcut().toString();
    return {};
}

void MenuEntryAccessible::setText(QAccessible::Text, const QString &) { }

QRect MenuEntryAccessible::rect() const
{
    // actionGeometry() is relative to the menu or bar, so the result is moved by the owner's
    // origin on the screen. Without an owner both casts fail and the rectangle stays empty.
    QRect place;
    if (auto *in_menu = qobject_cast<QMenu *>(menu))
        place = in_menu->actionGeometry(entry);
    else if (auto *bar = qobject_cast<QMenuBar *>(menu))
        place = bar->actionGeometry(entry);
    return menu ? place.translated(menu->mapToGlobal(QPoint(0, 0))) : place;
}

QAccessible::Role MenuEntryAccessible::role() const
{
    // Tested first, so that a separator is never given as a check box or a menu item.
    if (entry && entry->isSeparator())
        return QAccessible::Separator;
    return entry && entry->isCheckable() ? QAccessible::CheckBox : QAccessible::MenuItem;
}

QAccessible::State MenuEntryAccessible::state() const
{
    QAccessible::State state;
    // The lines after this use both pointers unchecked.
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !menu->isVisible() || !entry->isVisible();
    state.focused = active_action(menu) == entry;
    state.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking);
    // A separator counts as disabled even where its action is enabled.
    state.disabled = entry->isSeparator() || !entry->isEnabled();
    state.checkable = entry->isCheckable();
    state.checked = entry->isChecked();
    return state;
}

void *MenuEntryAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast is needed before the pointer becomes void *: the action interface is the second
    // base, and its part of the object has an address of its own.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList MenuEntryAccessible::actionNames() const
{
    if (!entry || entry->isSeparator())
        return {};
    // A submenu comes before checkability: such an entry offers only to show its menu.
    if (entry->menu())
        return {showMenuAction()};
    return entry->isCheckable() ? QStringList{toggleAction(), pressAction()}
                                : QStringList{pressAction()};
}

void MenuEntryAccessible::doAction(const QString &actionName)
{
    if (!isValid() || !entry->isEnabled())
        return;
    // Both names lead to trigger(), which also flips the state of a checkable entry.
    if (actionName == pressAction() || actionName == toggleAction()) {
        entry->trigger();
    } else if (actionName == showMenuAction()) {
        // Works as a switch: a submenu already open is closed, otherwise the entry becomes the
        // active one of its bar or menu.
        if (entry->menu() && entry->menu()->isVisible())
            entry->menu()->hide();
        else if (auto *bar = qobject_cast<QMenuBar *>(menu))
            bar->setActiveAction(entry);
        else if (auto *in_menu = qobject_cast<QMenu *>(menu))
            in_menu->setActiveAction(entry);
    }
}

QStringList MenuEntryAccessible::keyBindingsForAction(const QString &) const
{
    return {};
}

QAccessibleInterface *menu_entry_accessible(QWidget *owner, QAction *action)
{
    QAccessibleInterface *found = QAccessible::queryAccessibleInterface(action);
    if (auto *ours = dynamic_cast<MenuEntryAccessible *>(found)) {
        // There is one interface for each action, so asking for it through another menu moves the
        // same object there, also for those who already hold it.
        ours->set_owner(owner);
        return ours;
    }
    // The old interface must go before the new one is registered, as Qt keeps one for each object.
    if (found != nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(found));
    auto *made = new MenuEntryAccessible(owner, action);
    // Registering hands the interface to Qt, which then owns it and finds it at the next query;
    // callers must not delete it.
    QAccessible::registerAccessibleInterface(made);
    return made;
}
