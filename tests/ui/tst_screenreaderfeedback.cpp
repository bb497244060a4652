// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/announcer.h"

#include "mainwindowfixture.h"
#include "showrecorder.h"
#include "ui/fieldaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestScreenReaderFeedback : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fields_answer_through_their_own_interface();
    void word_keys_in_a_field_leave_queries_that_answer_data();
    void word_keys_in_a_field_leave_queries_that_answer();
    void results_are_announced_with_the_focus_kept_data();
    void results_are_announced_with_the_focus_kept();
    void announcing_shows_nothing();
    void error_box_hands_the_focus_to_the_field_it_names_data();
    void error_box_hands_the_focus_to_the_field_it_names();

private:
    // Names the announcer was shown with, in order, since the last call.
    QStringList announced();

    std::unique_ptr<ShowRecorder> shows;
};

void TestScreenReaderFeedback::init()
{
    QVERIFY(open(QSize(), Wait::Active));
    shows = std::make_unique<ShowRecorder>();
    root->findChild<Announcer *>()->installEventFilter(shows.get());
}

void TestScreenReaderFeedback::cleanup()
{
    close();
    shows.reset();
}

QStringList TestScreenReaderFeedback::announced()
{
    return std::exchange(shows->names, {});
}

void TestScreenReaderFeedback::fields_answer_through_their_own_interface()
{
    for (const char *name : {"V_eff", "f", "R", "L", "phi_guasto_deg"}) {
        QAccessibleInterface *accessible
            = QAccessible::queryAccessibleInterface(field(QString::fromLatin1(name)));
        QVERIFY2(dynamic_cast<FieldAccessible *>(accessible) != nullptr, name);
        QCOMPARE(accessible->text(QAccessible::Name),
                 field(QString::fromLatin1(name))->accessibleName());
    }
}

void TestScreenReaderFeedback::word_keys_in_a_field_leave_queries_that_answer_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after_ctrl_left");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("word_start");

    QTest::newRow("V_eff 20000") << "V_eff"
                                 << "20000" << 0 << "20000" << 0;
    QTest::newRow("f 50") << "f"
                          << "50" << 0 << "50" << 0;
    // The line edit stops after a decimal point; the word there is the number.
    QTest::newRow("R 0.1") << "R"
                           << "0.1" << 2 << "0.1" << 0;
    QTest::newRow("L 0.001") << "L"
                             << "0.001" << 2 << "0.001" << 0;
    QTest::newRow("phi 0") << "phi_guasto_deg"
                           << "0" << 0 << "0" << 0;
    QTest::newRow("V_eff with an exponent") << "V_eff"
                                            << "2e4" << 0 << "2e4" << 0;
}

// What a screen reader asks after End and Ctrl+Left, then Ctrl+Right: the word
// at the cursor before and after each key, and the character there.
void TestScreenReaderFeedback::word_keys_in_a_field_leave_queries_that_answer()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, after_ctrl_left);
    QFETCH(QString, word);
    QFETCH(int, word_start);

    QLineEdit *line_edit = field(name);
    // Typed over the whole text, as after Tab into the field.
    line_edit->setFocus(Qt::TabFocusReason);
    line_edit->selectAll();
    QTest::keyClicks(line_edit, text);
    QCOMPARE(line_edit->text(), text);
    QAccessibleTextInterface *accessible
        = QAccessible::queryAccessibleInterface(line_edit)->textInterface();
    const int end = int(text.size());
    int start = -7;
    int stop = -7;

    QTest::keyClick(line_edit, Qt::Key_End);
    QTest::keyClick(line_edit, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(line_edit->cursorPosition(), after_ctrl_left);
    QCOMPARE(accessible->textAtOffset(-2, QAccessible::WordBoundary, &start, &stop), word);
    QCOMPARE(std::pair(start, stop), std::pair(word_start, word_start + int(word.size())));
    QCOMPARE(accessible->textAtOffset(end, QAccessible::WordBoundary, &start, &stop), QString());
    QCOMPARE(std::pair(start, stop), std::pair(end, end));

    QTest::keyClick(line_edit, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(line_edit->cursorPosition(), end);
    QCOMPARE(accessible->textAtOffset(-2, QAccessible::CharBoundary, &start, &stop), QString());
    QCOMPARE(accessible->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &stop),
             text.right(1));
    QCOMPARE(accessible->textAtOffset(-2, QAccessible::LineBoundary, &start, &stop), text);
}

void TestScreenReaderFeedback::results_are_announced_with_the_focus_kept_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("heard");
    QTest::newRow("the defaults again")
        << Edits{} << "Corrente di Picco Ip (kA): 92.25, Rapporto X/R: 3.14";
    QTest::newRow("fault at the voltage's zero")
        << Edits{{"phi_guasto_deg", "0"}}
        << "Corrente di Picco Ip (kA): 119.84, Rapporto X/R: 3.14";
    QTest::newRow("no voltage") << Edits{{"V_eff", "0"}}
                                << "Corrente di Picco Ip (kA): 0.00, Rapporto X/R: 3.14";
}

// Each press is heard, the same results of a second press too, and the focus
// stays on the button; the text heard is that of the two labels.
void TestScreenReaderFeedback::results_are_announced_with_the_focus_kept()
{
    QFETCH(Edits, edits);
    QFETCH(QString, heard);
    for (const auto &[name, text] : edits)
        field(name)->setText(text);
    plot_button()->setFocus(Qt::TabFocusReason);
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(plot_button(), Qt::Key_Space);
        QCOMPARE(announced(), QStringList{heard});
        QCOMPARE(QApplication::focusWidget(), plot_button());
    }
    auto *announcer = root->findChild<Announcer *>();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(accessible->role(), QAccessible::Notification);
    QCOMPARE(accessible->text(QAccessible::Name), heard);
    QVERIFY(catcher->boxes.isEmpty());
}

// At rest and after announcing, the window is the same to the pixel; the
// announcer takes no focus and no room.
void TestScreenReaderFeedback::announcing_shows_nothing()
{
    auto *announcer = root->findChild<Announcer *>();
    QVERIFY(announcer != nullptr);
    const QImage at_rest = root->grab().toImage();
    plot_button()->click();
    QCOMPARE(announced().size(), 1);
    QVERIFY(announcer->isVisible());
    QCOMPARE(announcer->size(), QSize(0, 0));
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
    QCOMPARE(root->grab().toImage(), at_rest);
}

void TestScreenReaderFeedback::error_box_hands_the_focus_to_the_field_it_names_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("named");

    const QString model = QStringLiteral("Errore di Input");
    const QString reading = QStringLiteral("Errore di Calcolo");
    QTest::newRow("R zero") << Edits{{"R", "0"}} << model << "R";
    QTest::newRow("L zero") << Edits{{"L", "0"}} << model << "L";
    QTest::newRow("R and L zero, R first") << Edits{{"R", "0"}, {"L", "0"}} << model << "R";
    QTest::newRow("R negative") << Edits{{"R", "-0.1"}} << model << "R";
    QTest::newRow("L negative, R right") << Edits{{"L", "-1e-3"}} << model << "L";
    QTest::newRow("V_eff empty") << Edits{{"V_eff", ""}} << reading << "V_eff";
    QTest::newRow("f not a number") << Edits{{"f", "x"}} << reading << "f";
    QTest::newRow("phi with a decimal comma")
        << Edits{{"phi_guasto_deg", "1,5"}} << reading << "phi_guasto_deg";
    QTest::newRow("the first unreadable of two") << Edits{{"L", "?"}, {"f", "?"}} << reading << "f";
}

void TestScreenReaderFeedback::error_box_hands_the_focus_to_the_field_it_names()
{
    QFETCH(Edits, edits);
    QFETCH(QString, title);
    QFETCH(QString, named);
    for (const auto &[name, text] : edits)
        field(name)->setText(text);
    plot_button()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(plot_button(), Qt::Key_Space);

    QCOMPARE(catcher->boxes.size(), 1);
    QCOMPARE(catcher->boxes.front().title, title);
    QTRY_COMPARE(QApplication::focusWidget(), field(named));
    QCOMPARE(QApplication::activeWindow(), root.get());
    QCOMPARE(field(named)->selectedText(), field(named)->text());
    QVERIFY(announced().isEmpty());
}

QTEST_MAIN(TestScreenReaderFeedback)
#include "tst_screenreaderfeedback.moc"
