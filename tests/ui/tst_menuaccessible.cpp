// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/menuaccessible.h"

#include "chart/figurecanvas.h"
#include "mainwindowfixture.h"
#include "ui/copyabletable.h"
#include "chart/menuentryaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

// The program's menus as assistive technology reads them: each entry an object
// whose place in its menu is known, a checkable one a check box with its state,
// and a menu opened from the keyboard opens at its first entry that can be
// chosen, which a screen reader hears.
class TestMenuAccessible : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and around each data row, so the six
    // keyboard rows each get a window of their own.
    void init();
    void cleanup();

    void chart_menu_entries_tell_their_kind_place_and_state();
    void a_checkable_entry_is_checked_through_its_action();
    // Qt Test pairs this slot with the next by its _data suffix; a rename has to change both.
    void keyboard_menus_open_at_their_first_entry_data();
    void keyboard_menus_open_at_their_first_entry();
    void menu_bar_menus_and_their_entries_find_each_other();
    void an_entry_of_two_menus_belongs_to_the_one_shown();
};

void TestMenuAccessible::init()
{
    // A widget takes the keyboard focus only in an active window, and the tests below set the
    // focus and send keys.
    QVERIFY(open({}, Wait::Active));
}

void TestMenuAccessible::cleanup()
{
    // The chart menu tests leave their menu open, and a failed check returns early with one
    // showing. Closing the topmost popup makes the one beneath it active, so the loop runs until
    // none is left, and only then does the window close.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    close();
}

void TestMenuAccessible::chart_menu_entries_tell_their_kind_place_and_state()
{
    QMenu *menu = open_chart_menu();
    QVERIFY(menu);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
    // Shows that the program's own interface answers for the menu, not the one Qt supplies for a
    // QMenu.
    QVERIFY(dynamic_cast<MenuAccessible *>(accessible) != nullptr);
    QCOMPARE(accessible->role(), QAccessible::PopupMenu);
    const QList<QAction *> actions = menu->actions();
    // Separators count as children too, so child k is action k. The tests below rely on this when
    // they use an action's index as a child's.
    QCOMPARE(accessible->childCount(), int(actions.size()));
    int checkable = 0;
    for (int k = 0; k < actions.size(); ++k) {
        QAccessibleInterface *entry = accessible->child(k);
        QVERIFY(entry && entry->isValid());
        QCOMPARE(entry->object(), actions[k]);
        // A screen reader takes an object whose place is unknown for one gone.
        QCOMPARE(accessible->indexOfChild(entry), k);
        QCOMPARE(entry->parent(), accessible);
        const QAccessible::State state = entry->state();
        if (actions[k]->isSeparator()) {
            QCOMPARE(entry->role(), QAccessible::Separator);
            continue;
        }
        // The ampersand marks the mnemonic and is not read out: "&Copia" is named "Copia". text()
        // returns a copy, so the action keeps its mark.
        QCOMPARE(entry->text(QAccessible::Name), actions[k]->text().remove(u'&'));
        QCOMPARE(state.disabled, !actions[k]->isEnabled());
        QVERIFY(!state.invisible);
        // An entry's rect is in screen coordinates and actionGeometry in the menu's own, hence the
        // mapping. Only the centre is compared, so a difference at the borders does not matter.
        QVERIFY(
            menu->actionGeometry(actions[k]).contains(menu->mapFromGlobal(entry->rect().center())));
        if (actions[k]->isCheckable()) {
            ++checkable;
            QCOMPARE(entry->role(), QAccessible::CheckBox);
            QVERIFY(state.checkable);
            QCOMPARE(state.checked, actions[k]->isChecked());
        } else {
            QCOMPARE(entry->role(), QAccessible::MenuItem);
            QVERIFY(!state.checked);
        }
        // The way back from a screen position: the centre of an entry's rectangle must lead to
        // that same interface object.
        QCOMPARE(accessible->childAt(entry->rect().center().x(), entry->rect().center().y()),
                 entry);
    }
    // "Soluzione esatta", "Componenti" and "Linee di riferimento IEC".
    QCOMPARE(checkable, 3);
    // With n entries the valid indices are 0 to n - 1; the ones just outside, -1 and n, must give
    // null.
    QCOMPARE(accessible->child(-1), nullptr);
    QCOMPARE(accessible->child(int(actions.size())), nullptr);
}

// Toggled from assistive technology, the entry is checked, says so, and the
// chart shows the exact current.
void TestMenuAccessible::a_checkable_entry_is_checked_through_its_action()
{
    QMenu *menu = open_chart_menu();
    QVERIFY(menu);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
    QAccessibleInterface *exact = nullptr;
    for (int k = 0; k < accessible->childCount(); ++k)
        if (accessible->child(k)->text(QAccessible::Name) == QStringLiteral("Soluzione esatta"))
            exact = accessible->child(k);
    QVERIFY(exact);
    // The action toggles, so the test proves something only if it starts from unchecked.
    QVERIFY(!exact->state().checked);
    QAccessibleActionInterface *actions = exact->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(exact->state().checked);
    // The entry's state alone would not show that the toggle reached the figure; the second curve
    // does.
    QCOMPARE(int(chart()->curves().size()), 2);
}

void TestMenuAccessible::keyboard_menus_open_at_their_first_entry_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("menu_key");
    QTest::newRow("the chart, Shift+F10") << "chart" << false;
    QTest::newRow("the chart, the menu key") << "chart" << true;
    QTest::newRow("a field, Shift+F10") << "field" << false;
    QTest::newRow("a field, the menu key") << "field" << true;
    QTest::newRow("a table, Shift+F10") << "table" << false;
    QTest::newRow("a table, the menu key") << "table" << true;
}

// The active entry is the menu's first that can be chosen, and the one that
// assistive technology is told has the focus.
void TestMenuAccessible::keyboard_menus_open_at_their_first_entry()
{
    QFETCH(QString, where);
    QFETCH(bool, menu_key);
    // Declared outside the branch so that the table lives until the end of the function; the chart
    // and field rows leave it null.
    std::unique_ptr<CopyableTable> table;
    QWidget *target = nullptr;
    if (where == QStringLiteral("chart")) {
        target = canvas();
    } else if (where == QStringLiteral("field")) {
        target = field(QStringLiteral("R"));
    } else {
        // Without a parent the table is a window of its own, so it has to be shown, exposed and
        // made active before it can take the focus.
        table = std::make_unique<CopyableTable>(QStringLiteral("tabella"), nullptr);
        table->setColumnCount(2);
        table->setRowCount(2);
        table->show();
        QVERIFY(QTest::qWaitForWindowExposed(table.get()));
        QApplication::setActiveWindow(table.get());
        target = table.get();
    }
    target->setFocus(Qt::TabFocusReason);
    // The menu key is imitated by the context menu event it leads to, marked as coming from the
    // keyboard and with no real position. Shift+F10 goes in as a plain key press, which the
    // program has to turn into a menu itself.
    if (menu_key) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QCoreApplication::sendEvent(target, &request);
    } else {
        QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
    }
    // Read straight after the event, so the menu must be up by the time its handler returns. One
    // opened with exec() would hold the test above this line until it closed.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction *first = nullptr;
    // Works out the expected entry from the actions alone: in a menu of a disabled entry, a
    // separator and an enabled entry, it is the one at index 2.
    for (QAction *entry : menu->actions())
        if (!first && !entry->isSeparator() && entry->isEnabled())
            first = entry;
    QVERIFY(first);
    QCOMPARE(menu->activeAction(), first);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
    QAccessibleInterface *entry = accessible->child(int(menu->actions().indexOf(first)));
    QVERIFY(entry->state().focused);
    // Closed here, before the table that a row may have made is destroyed on return.
    menu->close();
}

// A menu of the menu bar is the child of its entry there, and that entry its parent.
void TestMenuAccessible::menu_bar_menus_and_their_entries_find_each_other()
{
    QAction *quit = menu_entry(QStringLiteral("Esci"));
    QVERIFY(quit);
    QMenu *file = nullptr;
    // The menu is found by the entry it holds, not by its title or place; items of the bar that
    // open no menu are passed over.
    for (QAction *item : root->menuBar()->actions())
        if (item->menu() && item->menu()->actions().contains(quit))
            file = item->menu();
    QVERIFY(file);
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(file);
    QAccessibleInterface *opener = menu->parent();
    QVERIFY(opener);
    // menuAction() is the action that stands for the menu in the bar, so the chain runs from the
    // bar to this entry, then to the menu and its entries.
    QCOMPARE(opener->object(), file->menuAction());
    QCOMPARE(opener->role(), QAccessible::MenuItem);
    QCOMPARE(opener->childCount(), 1);
    QCOMPARE(opener->child(0), menu);
    QCOMPARE(opener->indexOfChild(menu), 0);
    QCOMPARE(opener->parent()->object(), root->menuBar());
    QCOMPARE(opener->parent()->indexOfChild(opener),
             int(root->menuBar()->actions().indexOf(file->menuAction())));
    QAccessibleInterface *entry = menu->child(int(file->actions().indexOf(quit)));
    QCOMPARE(entry->role(), QAccessible::MenuItem);
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Esci"));
}

// "Ricava da dati di rete..." is in every field's menu, each made as it opens
// and gone as it closes: its entry belongs to the menu shown now.
void TestMenuAccessible::an_entry_of_two_menus_belongs_to_the_one_shown()
{
    QAccessibleInterface *entry = nullptr;
    // The second field is the real test: the same action was already asked for its interface in
    // the first field's menu, and must now answer with the second as parent and owner.
    for (const QString &name : {QStringLiteral("V_eff"), QStringLiteral("f")}) {
        QLineEdit *line_edit = field(name);
        line_edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(line_edit, Qt::Key_F10, Qt::ShiftModifier);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
        QAction *derive = menu->actions().last();
        QCOMPARE(derive->text(), QStringLiteral("Ricava da dati di rete..."));
        entry = accessible->child(int(menu->actions().indexOf(derive)));
        QVERIFY(entry->isValid());
        QCOMPARE(entry->parent(), accessible);
        QCOMPARE(static_cast<MenuEntryAccessible *>(entry)->owner(), menu);
        QVERIFY(menu->geometry().contains(entry->rect().center()));
        menu->close();
        // Deferred deletions normally wait for the event loop, which this function does not return
        // to between passes. Sending them now lets the first menu go before the second opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Makes the QApplication and runs the slots. The moc output is included after it because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same file, below the
// class.
QTEST_MAIN(TestMenuAccessible)
#include "tst_menuaccessible.moc"
