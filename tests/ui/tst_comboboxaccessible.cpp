// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/comboboxaccessible.h"

#include "ui/accessiblecontrols.h"
#include "ui/fieldaccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

// A combo box as assistive technology reads it: named by its caption, its
// value apart, its list and line edit as children, its action the list's.
class TestComboBoxAccessible : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each row of a table, not just once per test, so a row
    // never meets the box or the buddy left by the row before.
    void init();
    void cleanup();

    void named_by_its_caption_data();
    void named_by_its_caption();
    void children_are_its_list_and_line_edit_data();
    void children_are_its_list_and_line_edit();
    void its_action_opens_and_closes_the_list();

private:
    QComboBox *make_box(bool editable);

    // Owns the caption, and the box and layout that make_box adds. The caption pointer below is
    // only borrowed: it dangles after cleanup until the next init sets it again.
    std::unique_ptr<QWidget> window;
    QLabel *caption = nullptr;
};

void TestComboBoxAccessible::init()
{
    // Called again for each row within one process, and before a box exists, so the first query
    // for a box is already answered by the installed interface.
    install_accessible_controls();
    window = std::make_unique<QWidget>();
    caption = new QLabel(QStringLiteral("Fattore di tensione c"), window.get());
}

void TestComboBoxAccessible::cleanup()
{
    // Deleting the window takes its children with it, so nothing else needs freeing here.
    window.reset();
}

// Call it at most once per test: a widget holds one layout, and a second QGridLayout on the same
// window would not be installed. The box belongs to the window.
QComboBox *TestComboBoxAccessible::make_box(bool editable)
{
    auto *box = new QComboBox(window.get());
    box->setEditable(editable);
    box->addItems({QStringLiteral("1.05"), QStringLiteral("1.10")});
    // The second entry, because a filled box stands at index 0 by itself; "1.10" shows that the
    // current value is read and not just the first one.
    box->setCurrentIndex(1);
    auto *layout = new QGridLayout(window.get());
    layout->addWidget(caption, 0, 0);
    layout->addWidget(box, 0, 1);
    return box;
}

void TestComboBoxAccessible::named_by_its_caption_data()
{
    QTest::addColumn<bool>("editable");
    // A word instead of a pointer, because the table is built before init has made a window: "box"
    // makes the caption the box's buddy, "" leaves it only standing beside the box.
    QTest::addColumn<QString>("buddy_of");
    QTest::addColumn<QString>("accessible_name");
    QTest::addColumn<QString>("name");

    for (const bool editable : {true, false}) {
        const char *kind = editable ? "editable" : "fixed";
        // A fixed box says its value in its name, after the caption.
        const QString value = editable ? QString() : QStringLiteral(": 1.10");
        QTest::addRow("%s, its label's buddy", kind) << editable << "box"
                                                     << ""
                                                     << "Fattore di tensione c" + value;
        QTest::addRow("%s, its accessible name", kind) << editable << ""
                                                       << "Fattore c"
                                                       << "Fattore c" + value;
        // Both sources at once: the accessible name wins over the buddy's text.
        QTest::addRow("%s, its accessible name before its label", kind) << editable << "box"
                                                                        << "Fattore c"
                                                                        << "Fattore c" + value;
        // With no caption at all, the value is better than nothing.
        QTest::addRow("%s, no caption", kind) << editable << ""
                                              << ""
                                              << "1.10";
    }
}

void TestComboBoxAccessible::named_by_its_caption()
{
    QFETCH(bool, editable);
    QFETCH(QString, buddy_of);
    QFETCH(QString, accessible_name);
    QFETCH(QString, name);

    QComboBox *box = make_box(editable);
    if (buddy_of == QLatin1String("box"))
        caption->setBuddy(box);
    // An empty name counts as none, so the rows with "" fall back to the buddy or the value.
    box->setAccessibleName(accessible_name);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(dynamic_cast<ComboBoxAccessible *>(accessible) != nullptr);
    QCOMPARE(accessible->role(), QAccessible::ComboBox);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("1.10"));
    QVERIFY(accessible->state().expandable);
    // The state flag is a bit field of an integer type; the cast gives QCOMPARE the same type on
    // both sides.
    QCOMPARE(bool(accessible->state().editable), editable);
    if (editable) {
        // Its line edit is known by the box's caption where it has none of its own.
        QAccessibleInterface *line = QAccessible::queryAccessibleInterface(box->lineEdit());
        QCOMPARE(line->text(QAccessible::Name), name);
        QCOMPARE(line->text(QAccessible::Value), QStringLiteral("1.10"));
    }
}

void TestComboBoxAccessible::children_are_its_list_and_line_edit_data()
{
    QTest::addColumn<bool>("editable");
    QTest::newRow("editable") << true;
    QTest::newRow("fixed") << false;
}

void TestComboBoxAccessible::children_are_its_list_and_line_edit()
{
    QFETCH(bool, editable);
    QComboBox *box = make_box(editable);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    // A fixed box has no line edit, so its list is its only child.
    QCOMPARE(accessible->childCount(), editable ? 2 : 1);
    QAccessibleInterface *list = accessible->child(0);
    QCOMPARE(list->object(), box->view());
    QCOMPARE(accessible->indexOfChild(list), 0);
    // One past the last child of an editable box, and below the first: out of range gives null.
    QCOMPARE(accessible->child(2), nullptr);
    QCOMPARE(accessible->child(-1), nullptr);
    // The checks below need box->lineEdit(), which is null for a fixed box.
    if (!editable) {
        QCOMPARE(accessible->child(1), nullptr);
        return;
    }
    QAccessibleInterface *line = accessible->child(1);
    QVERIFY(dynamic_cast<FieldAccessible *>(line) != nullptr);
    QCOMPARE(line->object(), box->lineEdit());
    QCOMPARE(accessible->indexOfChild(line), 1);
    QCOMPARE(line->parent(), accessible);
    // The box has the focus for its line edit, which is the child that has it.
    box->setFocus();
    QCOMPARE(accessible->focusChild(), line);
    // childAt takes screen coordinates, hence the mapping from the line edit's own.
    const QPoint inside = box->lineEdit()->mapToGlobal(box->lineEdit()->rect().center());
    QCOMPARE(accessible->childAt(inside.x(), inside.y()), line);
}

void TestComboBoxAccessible::its_action_opens_and_closes_the_list()
{
    QComboBox *box = make_box(true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QAccessibleActionInterface *action
        = QAccessible::queryAccessibleInterface(box)->actionInterface();
    QVERIFY(action != nullptr);
    // The list is compared in order, so showMenu has to come before press.
    QCOMPARE(action->actionNames(),
             QStringList({QAccessibleActionInterface::showMenuAction(),
                          QAccessibleActionInterface::pressAction()}));
    // Press opens and showMenu closes, so both names are shown to toggle the same list. The waits
    // let the popup's events run before the state is read.
    action->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(box->view()->isVisible());
    QVERIFY(QAccessible::queryAccessibleInterface(box)->state().expanded);
    action->doAction(QAccessibleActionInterface::showMenuAction());
    QTRY_VERIFY(!box->view()->isVisible());
    QVERIFY(!QAccessible::queryAccessibleInterface(box)->state().expanded);
}

QTEST_MAIN(TestComboBoxAccessible)
#include "tst_comboboxaccessible.moc"
