// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/announcer.h"

#include "chart/figurecanvas.h"
#include "mainwindowfixture.h"
#include "model/faultparameters.h"
#include "model/testoanalisi.h"
#include "showrecorder.h"
#include "ui/fieldaccessible.h"
#include "ui/selectablemessagebox.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>
#include <memory>
#include <utility>

using modello::FaultParameters;

// Drives the main window by keys, mouse and menu entries and compares what a screen reader would
// be told with the expected Italian text. Most expectations are lists of names that a recorder,
// installed as an event filter on the window's announcer, gathers and announced() takes away, so a
// comparison covers what was said since the list was last taken. on_chart() turns the steps in the
// data rows into key presses or menu triggers on the chart. Dialogs are met through the fixture's
// catcher or in_dialog(), and checks on the focus and the chart's state run beside those on the
// text.
class TestScreenReaderFeedback : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // QtTest calls init() before and cleanup() after every data row, not just every test, so no
    // row starts with the view, pins or field texts another one left.
    void init();
    void cleanup();

    void fields_answer_through_their_own_interface();
    // QtTest finds the rows of a test by its name with _data added; a test renamed without its
    // data function loses its rows, and QFETCH then has nothing to fetch.
    void word_keys_in_a_field_leave_queries_that_answer_data();
    void word_keys_in_a_field_leave_queries_that_answer();
    void results_are_announced_with_the_focus_kept_data();
    void results_are_announced_with_the_focus_kept();
    void announcing_shows_nothing();
    void error_box_hands_the_focus_to_the_field_it_names_data();
    void error_box_hands_the_focus_to_the_field_it_names();
    void a_run_the_step_does_not_follow_ends_with_its_note_data();
    void a_run_the_step_does_not_follow_ends_with_its_note();
    void comparison_entries_say_what_the_chart_shows_now_data();
    void comparison_entries_say_what_the_chart_shows_now();
    void chart_keys_say_the_view_and_the_ends_of_the_readout_data();
    void chart_keys_say_the_view_and_the_ends_of_the_readout();
    void the_mouse_s_zoom_says_the_view();
    void iec_box_is_read_again_line_by_line();
    void a_name_a_refused_name_and_the_report_are_heard();
    void each_copy_says_what_it_put_on_the_clipboard_data();
    void each_copy_says_what_it_put_on_the_clipboard();

private:
    // Names the announcer was shown with, in order, since the last call.
    QStringList announced();
    // One step on the focused chart: a key ("Home", "Ctrl+Right", "Shift+Left",
    // "+", "F"...) or "menu:" and the text of a menu entry to trigger.
    void on_chart(const QString &step);

    // Owned here, because installEventFilter() takes no ownership of the filter; made anew by
    // init() for each row.
    std::unique_ptr<ShowRecorder> shows;
};

void TestScreenReaderFeedback::init()
{
    // focusWidget() and activeWindow() are null while no window of the application is active, and
    // many tests compare them, so the window has to be open and active before a test starts.
    QVERIFY(open(QSize(), Wait::Active));
    // Made after the window has opened: what the announcer was shown with during the opening is
    // not in the list, which starts empty for the test.
    shows = std::make_unique<ShowRecorder>();
    root->findChild<Announcer *>()->installEventFilter(shows.get());
}

void TestScreenReaderFeedback::cleanup()
{
    // The window goes first, so the recorder is still in place for events that the closing itself
    // sends.
    close();
    shows.reset();
}

QStringList TestScreenReaderFeedback::announced()
{
    // Taking the list also empties it. Two calls with nothing announced between them give the list
    // and then an empty one, which is how a test can check a second press or a silence on its own.
    return std::exchange(shows->names, {});
}

void TestScreenReaderFeedback::on_chart(const QString &step)
{
    // The failure macros below return from this helper only. The calling test goes on with its
    // next step, though QtTest has already marked it as failed.
    if (step.startsWith(QStringLiteral("menu:"))) {
        // "menu:" is five characters long, so "menu:Copia dati" leaves "Copia dati".
        const QString entry = step.mid(5);
        QMenu *menu = open_chart_menu();
        QVERIFY(menu);
        // The text must match an entry exactly and in full; the first match is triggered and ends
        // the step.
        for (QAction *action : menu->actions())
            if (action->text() == entry) {
                // trigger() on a disabled action does nothing. Without this check the failure
                // would only show later, as an announcement that never came.
                QVERIFY2(action->isEnabled(), qPrintable(entry));
                // Closed before the trigger, so that the action runs with no popup left to hold
                // the keyboard. The action is used after the close, which means it must outlive
                // it.
                menu->close();
                action->trigger();
                return;
            }
        // Reached only when no entry has the text, so a renamed entry fails under its own name.
        QFAIL(qPrintable(QStringLiteral("no entry ") + entry));
    }
    // The key names the steps may use. A new key in a data row has to be added here first.
    static const QHash<QString, int> keys{
        {QStringLiteral("Home"), Qt::Key_Home},     {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("+"), Qt::Key_Plus},        {QStringLiteral("-"), Qt::Key_Minus},
        {QStringLiteral("0"), Qt::Key_0},           {QStringLiteral("P"), Qt::Key_P},
        {QStringLiteral("F"), Qt::Key_F},           {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("C"), Qt::Key_C},           {QStringLiteral("R"), Qt::Key_R},
    };
    Qt::KeyboardModifiers modifiers;
    QString key = step;
    // Each prefix is taken off once, Ctrl+ before Shift+. "Ctrl+Right" gives the control modifier
    // and "Right"; "Shift+Ctrl+Left" would leave "Ctrl+Left", which is no key name, and fail. The
    // plain "+" starts with neither prefix and stays whole.
    for (const auto &[prefix, modifier] : {std::pair(QStringLiteral("Ctrl+"), Qt::ControlModifier),
                                           std::pair(QStringLiteral("Shift+"), Qt::ShiftModifier)})
        if (key.startsWith(prefix)) {
            modifiers |= modifier;
            key = key.mid(prefix.size());
        }
    // Looked up on a const hash, an unknown name would quietly give 0 as the key code, so it is
    // refused here with the whole step as the message.
    QVERIFY2(keys.contains(key), qPrintable(step));
    QTest::keyClick(canvas(), Qt::Key(keys[key]), modifiers);
}

void TestScreenReaderFeedback::fields_answer_through_their_own_interface()
{
    // The cast tells the application's own interface from the one Qt would supply for a line edit,
    // and is null as well when there is no interface. The name is then compared with the widget's,
    // so that the special interface does not lose it.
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
    // The cursor after Ctrl+Left and the start of the word are separate columns because they can
    // differ: in "0.1" the cursor stops at 2, while the word that holds it starts at 0.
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
    // The exponent's letter does not split the number: Ctrl+Left goes from 3 to 0 in one move, and
    // the word is all of "2e4".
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
    // With everything selected, the first typed character replaces the old text. The comparison
    // after the typing also shows that the field let each character in.
    line_edit->selectAll();
    QTest::keyClicks(line_edit, text);
    QCOMPARE(line_edit->text(), text);
    QAccessibleTextInterface *accessible
        = QAccessible::queryAccessibleInterface(line_edit)->textInterface();
    const int end = int(text.size());
    // No expected range holds -7, so a query that leaves the two offsets unwritten fails the
    // comparison instead of passing on an old value.
    int start = -7;
    int stop = -7;

    QTest::keyClick(line_edit, Qt::Key_End);
    QTest::keyClick(line_edit, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(line_edit->cursorPosition(), after_ctrl_left);
    // Offset -2 stands for the cursor. For "0.1" the cursor is at 2, and the answer must be the
    // whole "0.1" with the range 0 to 3.
    QCOMPARE(accessible->textAtOffset(-2, QAccessible::WordBoundary, &start, &stop), word);
    QCOMPARE(std::pair(start, stop), std::pair(word_start, word_start + int(word.size())));
    // One past the last character there is no word: the answer is an empty text with an empty
    // range at the end, 3 to 3 for "0.1", rather than offsets outside the text.
    QCOMPARE(accessible->textAtOffset(end, QAccessible::WordBoundary, &start, &stop), QString());
    QCOMPARE(std::pair(start, stop), std::pair(end, end));

    QTest::keyClick(line_edit, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(line_edit->cursorPosition(), end);
    // With the cursor at the end no character follows it, so the one at the cursor is empty and
    // the one before it is the last typed, "4" in "2e4". The line at the cursor is still the whole
    // text.
    QCOMPARE(accessible->textAtOffset(-2, QAccessible::CharBoundary, &start, &stop), QString());
    QCOMPARE(accessible->textBeforeOffset(-2, QAccessible::CharBoundary, &start, &stop),
             text.right(1));
    QCOMPARE(accessible->textAtOffset(-2, QAccessible::LineBoundary, &start, &stop), text);
}

void TestScreenReaderFeedback::results_are_announced_with_the_focus_kept_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("heard");
    // The ratio stays at 3.14 in all three rows, since neither the fault angle nor the voltage
    // enters it; only the peak changes, up to 119.84 with the angle at 0 and down to 0.00 without
    // voltage.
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
    // Space presses the button that has the focus; set by hand, the focus has a known place to be
    // compared with after each press.
    plot_button()->setFocus(Qt::TabFocusReason);
    // The second press gives the same text as the first. As announced() empties the list in
    // between, that text must come from the second press, and a list of one also rules out a press
    // that is heard twice.
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(plot_button(), Qt::Key_Space);
        QCOMPARE(announced(), QStringList{heard});
        QCOMPARE(QApplication::focusWidget(), plot_button());
    }
    auto *announcer = root->findChild<Announcer *>();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(announcer);
    // The role marks the announcer as a notification for assistive technology, and its name still
    // holds the last text after the list has been taken.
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
    // Taken before the press, with the fields as the window opened. click() does not move the
    // focus, so no focus frame can make the two pictures differ.
    const QImage at_rest = root->grab().toImage();
    plot_button()->click();
    // Shows that something was announced; without it the equal pictures would prove nothing. The
    // announcer is visible in Qt's sense, yet zero by zero in size.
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

    // The two titles separate two failures: a number that was read but that the model refuses,
    // such as R at 0 or below, and a text that cannot be read as a number at all, such as an empty
    // field or "1,5".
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
    // L comes first in the row but f is the field named, so the choice does not follow the order
    // of the edits.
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

    // Compared without waiting: the box has been shown and dealt with by the time the key press
    // returns.
    QCOMPARE(catcher->boxes.size(), 1);
    QCOMPARE(catcher->boxes.front().title, title);
    // The focus may come back only after further events once the box has closed, so this
    // comparison is retried; those after it rely on it having settled.
    QTRY_COMPARE(QApplication::focusWidget(), field(named));
    QCOMPARE(QApplication::activeWindow(), root.get());
    // The whole text is selected, so typing replaces the wrong value at once. For the empty V_eff
    // both sides are empty.
    QCOMPARE(field(named)->selectedText(), field(named)->text());
    // A run that fails announces no results; the error box alone speaks.
    QVERIFY(announced().isEmpty());
}

void TestScreenReaderFeedback::a_run_the_step_does_not_follow_ends_with_its_note_data()
{
    QTest::addColumn<Edits>("edits");
    // The same inputs as the edits, in the model's form, so that the test can ask the model for
    // its note. Both columns must change together, and the default parameters must equal what the
    // fields hold at the opening.
    QTest::addColumn<FaultParameters>("parameters");
    const FaultParameters defaults;
    QTest::newRow("the defaults: no note") << Edits{} << defaults;
    // R dt/L grows in step with R: 1 at 20, 1.25 at 25 and 5 at 100. An explicit Euler step
    // multiplies a deviation by 1 - R dt/L, which gives 0, then -0.25, which changes sign but dies
    // out, then -4, which grows without limit until the peak is nan.
    FaultParameters at_one = defaults;
    at_one.R = 20;
    QTest::newRow("R 20: R dt/L at 1") << Edits{{"R", "20"}} << at_one;
    FaultParameters zigzag = defaults;
    zigzag.R = 25;
    QTest::newRow("R 25: a zigzag at the start") << Edits{{"R", "25"}} << zigzag;
    FaultParameters unstable = defaults;
    unstable.R = 100;
    QTest::newRow("R 100: unstable, the peak nan") << Edits{{"R", "100"}} << unstable;
}

// The results, then the model's note on the step where it has one: heard at
// once, not only on the chart.
void TestScreenReaderFeedback::a_run_the_step_does_not_follow_ends_with_its_note()
{
    QFETCH(Edits, edits);
    QFETCH(FaultParameters, parameters);
    set_fields(edits);
    plot_button()->click();
    // The expected note comes from the model itself, so a change in its wording does not break
    // this test; what is checked is that window and chart pass it on unchanged.
    const QString note = QString::fromStdString(modello::nota_del_passo(parameters));
    // Read after the click, when the labels hold the new results; read earlier, they would give
    // the texts of the run before.
    QString heard = label(QStringLiteral("peak_label"))->text() + QStringLiteral(", ")
        + label(QStringLiteral("ratio_label"))->text();
    if (!note.isEmpty())
        heard += QStringLiteral(", ") + note;
    QCOMPARE(announced(), QStringList{heard});
    QCOMPARE(chart()->note(), note);
    // A peak that is not a number must be said as such, not dropped from the text.
    if (parameters.R == 100)
        QVERIFY(heard.startsWith(QStringLiteral("Corrente di Picco Ip (kA): nan, ")));
}

void TestScreenReaderFeedback::comparison_entries_say_what_the_chart_shows_now_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    // The curves the chart holds after the last step: the current itself, one for each pin, one
    // for the exact solution and two for the components.
    QTest::addColumn<int>("lines");
    const QString shown = QStringLiteral("; nel grafico: corrente di Eulero");
    const QString pinned = QStringLiteral("Curva fissata");
    QTest::newRow("F pins the run")
        << QStringList{"F"} << QStringList{pinned + shown + ", 1 curva fissata"} << 2;
    QTest::newRow("the menu's entry pins the run, twice")
        << QStringList{"menu:Fissa per il confronto", "menu:Fissa per il confronto"}
        << QStringList{pinned + shown + ", 1 curva fissata", pinned + shown + ", 2 curve fissate"}
        << 3;
    // Seven pins give seven announcements. The count rises from 1 to 6, and the seventh pin says
    // that the oldest was removed and still counts 6, so the chart ends with the current and six
    // pins, 7 lines.
    QStringList seven(7, QStringLiteral("F"));
    QStringList six_heard;
    // Kept out of the loop because one pin is said in the singular, "curva fissata", and the
    // others in the plural.
    six_heard << pinned + shown + ", 1 curva fissata";
    for (int n = 2; n <= 6; ++n)
        six_heard << pinned + shown + ", " + QString::number(n) + " curve fissate";
    six_heard << pinned + ", tolta la più vecchia" + shown + ", 6 curve fissate";
    QTest::newRow("a seventh pin drops the oldest") << seven << six_heard << 7;
    QTest::newRow("the pins removed")
        << QStringList{"F", "menu:Togli le curve fissate"}
        << QStringList{pinned + shown + ", 1 curva fissata", "Curve fissate tolte" + shown} << 1;
    QTest::newRow("the exact current on and off")
        << QStringList{"menu:Soluzione esatta", "menu:Soluzione esatta"}
        << QStringList{"Soluzione esatta mostrata" + shown + ", soluzione esatta",
                       "Soluzione esatta nascosta" + shown}
        << 1;
    // The lines add up to 5: the current, one pin, the exact solution and two components.
    QTest::newRow("the components beside a pin and the exact current")
        << QStringList{"F", "menu:Soluzione esatta", "menu:Componenti"}
        << QStringList{pinned + shown + ", 1 curva fissata",
                       "Soluzione esatta mostrata" + shown + ", 1 curva fissata, soluzione esatta",
                       "Componenti mostrate" + shown
                           + ", 1 curva fissata, soluzione esatta, componenti alternata e "
                             "unidirezionale"}
        << 5;
    QTest::newRow("the components off")
        << QStringList{"menu:Componenti", "menu:Componenti"}
        << QStringList{"Componenti mostrate" + shown + ", componenti alternata e unidirezionale",
                       "Componenti nascoste" + shown}
        << 1;
    const QString references = QStringLiteral("Linee di riferimento IEC");
    // The reference lines are switched on before the pin, yet the pin is named first: what the
    // chart shows is listed in a fixed order, not in the order of the steps.
    QTest::newRow("the IEC reference lines on, a pin beside them, and off")
        << QStringList{"menu:" + references, "F", "menu:" + references}
        << QStringList{references + " mostrate" + shown + ", linee di riferimento IEC",
                       pinned + shown + ", 1 curva fissata, linee di riferimento IEC",
                       references + " nascoste" + shown + ", 1 curva fissata"}
        << 2;
}

// Each entry says what it did and what the chart then shows, which is what the
// chart holds: one line for each thing it names.
void TestScreenReaderFeedback::comparison_entries_say_what_the_chart_shows_now()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QFETCH(int, lines);
    canvas()->setFocus(Qt::TabFocusReason);
    for (const QString &step : steps)
        on_chart(step);
    // One comparison for the whole row: each step must speak exactly once, and in turn.
    QCOMPARE(announced(), heard);
    QCOMPARE(int(chart()->curves().size()), lines);
}

void TestScreenReaderFeedback::chart_keys_say_the_view_and_the_ends_of_the_readout_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("heard");
    // The axis ends at 100 but the end heard is 99.95, so a view that reaches the right edge never
    // says 100.00.
    const QString whole = QStringLiteral("Vista intera, da 0.00 a 99.95 ms");
    const QString zoomed = QStringLiteral("Vista da 10.00 a 90.00 ms");
    // The x axis runs from 0 to 100 ms; + narrows it to 80 % around the middle.
    QTest::newRow("+ zooms around the middle") << QStringList{"+"} << QStringList{zoomed};
    QTest::newRow("- after +: the whole view")
        << QStringList{"+", "-"} << QStringList{zoomed, whole};
    QTest::newRow("0 in the whole view: still whole") << QStringList{"0"} << QStringList{whole};
    QTest::newRow("0 after +") << QStringList{"+", "0"} << QStringList{zoomed, whole};
    // A tenth of the 80 ms view is 8 ms: 10 to 90 becomes 18 to 98. The next step would end at
    // 106, so the view stops with its edge at 100 and its width kept, which is said as 20.00 to
    // 99.95.
    QTest::newRow("Shift+Right pans by a tenth, then stops at the end")
        << QStringList{"+", "Shift+Right", "Shift+Right"}
        << QStringList{zoomed, "Vista da 18.00 a 98.00 ms", "Vista da 20.00 a 99.95 ms"};
    // The same 8 ms to the left: 10 becomes 2, and the next step would start at -6, so the view
    // stops at 0 to 80.
    QTest::newRow("Shift+Left pans back, then stops at the start")
        << QStringList{"+", "Shift+Left", "Shift+Left"}
        << QStringList{zoomed, "Vista da 2.00 a 82.00 ms", "Vista da 0.00 a 80.00 ms"};
    QTest::newRow("Shift+Right in the whole view: still whole")
        << QStringList{"Shift+Right"} << QStringList{whole};
    QTest::newRow("the readout's moves say nothing of the view, even where it follows")
        << QStringList{"+", "Home", "Right", "End", "PageUp", "P"} << QStringList{zoomed};
    // The first Home moves the readout and is silent; the second finds it at the start already,
    // and only that is said.
    QTest::newRow("Home at the first sample")
        << QStringList{"Home", "Home"} << QStringList{"Inizio della curva"};
    QTest::newRow("Left at the first sample")
        << QStringList{"Home", "Left"} << QStringList{"Inizio della curva"};
    QTest::newRow("Page Up at the first sample")
        << QStringList{"Home", "PageUp"} << QStringList{"Inizio della curva"};
    QTest::newRow("End at the last sample")
        << QStringList{"End", "End"} << QStringList{"Fine della curva"};
    QTest::newRow("Right at the last sample")
        << QStringList{"End", "Right"} << QStringList{"Fine della curva"};
    QTest::newRow("Page Down at the last sample")
        << QStringList{"End", "PageDown"} << QStringList{"Fine della curva"};
    // Three presses, two announcements: the first one moves, and each later one is refused aloud.
    QTest::newRow("each key at the end is heard again")
        << QStringList{"End", "End", "End"} << QStringList{"Fine della curva", "Fine della curva"};
    QTest::newRow("Ctrl+Left before the first crest")
        << QStringList{"Home", "Ctrl+Left"} << QStringList{"Nessuna cresta più indietro"};
    QTest::newRow("Ctrl+Right past the last crest")
        << QStringList{"End", "Ctrl+Right"} << QStringList{"Nessuna cresta più avanti"};
    QTest::newRow("moves between the ends and crests say nothing")
        << QStringList{"Home", "Right", "Left", "Ctrl+Right", "Ctrl+Right", "Ctrl+Left", "P", "P"}
        << QStringList{};
}

// What a key on the chart changes without moving the readout is heard: a new
// view, with the times it shows, and a readout that can go no further.
void TestScreenReaderFeedback::chart_keys_say_the_view_and_the_ends_of_the_readout()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, heard);
    // The times in the rows are worked out from this starting axis; if it changed, this check
    // would fail before the texts do.
    QCOMPARE(chart()->axis_view().left, 0.0);
    QCOMPARE(chart()->axis_view().right, 100.0);
    canvas()->setFocus(Qt::TabFocusReason);
    for (const QString &key : keys)
        on_chart(key);
    QCOMPARE(announced(), heard);
    // Where it says a view, it is the one shown.
    if (!heard.isEmpty() && heard.last().startsWith(QStringLiteral("Vista da ")))
        QCOMPARE(chart()->zoomed(), true);
    if (!heard.isEmpty() && heard.last().startsWith(QStringLiteral("Vista intera")))
        QCOMPARE(chart()->zoomed(), false);
}

// The wheel, a drag, a double click and the menu's "Ripristina vista" say the
// view as the keys do; a click zooms nothing and says nothing.
void TestScreenReaderFeedback::the_mouse_s_zoom_says_the_view()
{
    const QString whole = QStringLiteral("Vista intera, da 0.00 a 99.95 ms");
    // Anchored at both ends and with two decimals required, so the text for the whole view cannot
    // match. The two captures are the start and end times.
    const QRegularExpression zoomed(
        QStringLiteral("^Vista da (\\d+\\.\\d\\d) a (\\d+\\.\\d\\d) ms$"));
    // 120 is one notch of a usual wheel. How far a notch zooms is not fixed here: it is enough
    // that both ends move inward.
    wheel(at(50), 120);
    QStringList heard = announced();
    QCOMPARE(heard.size(), 1);
    QRegularExpressionMatch match = zoomed.match(heard.front());
    QVERIFY2(match.hasMatch(), qPrintable(heard.front()));
    QVERIFY(match.captured(1).toDouble() > 0 && match.captured(2).toDouble() < 99.95);
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, at(50));
    QCOMPARE(announced(), QStringList{whole});

    // A click is a press and a release without a move between them, the same start as the drag
    // that follows, and must not be taken for a zoom.
    QTest::mouseClick(canvas(), Qt::LeftButton, {}, at(30));
    QVERIFY(announced().isEmpty());
    QTest::mousePress(canvas(), Qt::LeftButton, {}, at(20, 0.2));
    QTest::mouseMove(canvas(), at(40, 0.8));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, at(40, 0.8));
    heard = announced();
    QCOMPARE(heard.size(), 1);
    match = zoomed.match(heard.front());
    QVERIFY2(match.hasMatch(), qPrintable(heard.front()));
    // Mouse positions are whole pixels, which need not fall exactly on 20 and 40 ms, so 1 ms of
    // difference is allowed.
    QVERIFY(std::fabs(match.captured(1).toDouble() - 20) < 1);
    QVERIFY(std::fabs(match.captured(2).toDouble() - 40) < 1);

    canvas()->setFocus(Qt::TabFocusReason);
    // The drag has left the chart zoomed, so the menu entry has a view to restore.
    on_chart(QStringLiteral("menu:Ripristina vista"));
    QCOMPARE(announced(), QStringList{whole});
}

// The box's text takes the keys as it opens, from its start; Down reads it a
// line at a time, the lines a screen reader is given making up the whole text;
// Tab reaches OK, and Return from the text closes the box.
void TestScreenReaderFeedback::iec_box_is_read_again_line_by_line()
{
    // Filled in while the box is open and checked after it has closed. A failed check inside the
    // callback returns only from the callback, and these starting values then make the checks at
    // the end fail too.
    QString shown;
    QString read;
    bool focused_at_start = false;
    bool ok_after_tab = false;
    bool closed_by_return = false;
    catcher->while_selectable_open = [&](QDialog *dialog) {
        auto *box = qobject_cast<SelectableMessageBox *>(dialog);
        QVERIFY(box);
        // focusWidget() answers for the active window, so the box must be active before its focus
        // is read.
        QApplication::setActiveWindow(box);
        QTextEdit *text = box->text_view();
        shown = box->text();
        focused_at_start
            = QApplication::focusWidget() == text && text->textCursor().position() == 0;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(text);
        QVERIFY(accessible->state().readOnly);
        QVERIFY(accessible->state().focusable);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Testo del confronto"));
        QAccessibleTextInterface *reading = accessible->textInterface();
        QVERIFY(reading);
        // Every line in turn, as Down brings the caret to it, and no more.
        int start = -1;
        int end = -1;
        // The bound keeps the test from looping forever if the caret never settles. Each pass
        // reads the line at the caret, requires that it starts there, and presses Down; it ends
        // when the caret no longer moves or the line read reached the end of the text.
        for (int line = 0; line < 200; ++line) {
            const int before = reading->cursorPosition();
            read += reading->textAtOffset(before, QAccessible::LineBoundary, &start, &end);
            QCOMPARE(start, before);
            QTest::keyClick(text, Qt::Key_Down);
            if (reading->cursorPosition() == before || end == reading->characterCount())
                break;
        }
        QTest::keyClick(text, Qt::Key_Tab);
        ok_after_tab = qobject_cast<QPushButton *>(QApplication::focusWidget()) != nullptr
            && static_cast<QPushButton *>(QApplication::focusWidget())->text() == "OK";
        // Back from OK to the text, so that Return is pressed in the text and not on the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), text);
        QTest::keyClick(text, Qt::Key_Return);
        closed_by_return = !box->isVisible() && box->result() == QDialog::Accepted;
    };
    canvas()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas(), Qt::Key_I);
    QCOMPARE(catcher->boxes.size(), 1);
    // Enough lines to make the reading by line mean something; a text on one line would pass the
    // loop in a single pass.
    QVERIFY(shown.count(u'\n') > 10);
    QVERIFY(focused_at_start);
    // Equal to the character, line breaks included, so no line is skipped, repeated or cut.
    QCOMPARE(read, shown);
    QVERIFY(ok_after_tab);
    QVERIFY(closed_by_return);
    QTRY_COMPARE(QApplication::activeWindow(), root.get());
}

// A new name is heard with what the chart shows, and so is a name taken
// away; in the dialog a refused name is heard once, as it becomes refused,
// not at every key after. R, which shows nothing, says the report is copied.
void TestScreenReaderFeedback::a_name_a_refused_name_and_the_report_are_heard()
{
    canvas()->setFocus(Qt::TabFocusReason);
    on_chart(QStringLiteral("F"));
    // Drops what pinning the curve said, so that the next comparison sees only the renaming.
    announced();
    const QString shown = QStringLiteral("; nel grafico: corrente di Eulero, 1 curva fissata");
    QStringList refused;
    // The first callback opens the dialog and the second works in it. The result tells whether the
    // dialog was met, and the refusals heard are left in the list outside.
    const auto rename = [&](const QString &name) {
        return in_dialog(
            [this] { chart_menu_entry(QStringLiteral("Rinomina curva..."))->trigger(); },
            [&](QDialog *dialog) {
                // The dialog has an announcer of its own, so it needs a recorder of its own; the
                // one from init() hears only the main window.
                ShowRecorder in_dialog_shows;
                dialog->findChild<Announcer *>()->installEventFilter(&in_dialog_shows);
                auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("nome"));
                QVERIFY(field);
                // The limit is 40 characters. The 41st makes the name refused and is heard with
                // the count 41; the 42nd keeps it refused and must add nothing.
                QTest::keyClicks(field, QString(42, u'x'));
                field->setText(name);
                // Copied after the good name has replaced the long one and before Return, so the
                // single entry also shows that the good name was accepted silently.
                refused = in_dialog_shows.names;
                QTest::keyClick(field, Qt::Key_Return);
            });
    };
    QVERIFY(rename(QStringLiteral("Quadro BT")));
    QCOMPARE(refused, QStringList{"Il nome ha 41 caratteri: ne può avere al più 40."});
    QCOMPARE(announced(), QStringList{"Curva rinominata «Quadro BT»" + shown});
    // An empty name is not refused: it takes the curve's name away and has its own text.
    QVERIFY(rename(QString()));
    QCOMPARE(announced(), QStringList{"Nome della curva tolto" + shown});

    QTRY_COMPARE(QApplication::focusWidget(), canvas());
    QTest::keyClick(canvas(), Qt::Key_R);
    QCOMPARE(announced(), QStringList{"Relazione copiata negli appunti"});
}

void TestScreenReaderFeedback::each_copy_says_what_it_put_on_the_clipboard_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("heard");
    // A format the clipboard must offer after the copy, which ties the words heard to what was
    // really put there.
    QTest::addColumn<QString>("format");
    const QString data = QStringLiteral("Dati copiati negli appunti");
    const QString table = QStringLiteral("text/tab-separated-values");
    QTest::newRow("Copia dati") << "menu:Copia dati" << data << table;
    QTest::newRow("Ctrl+C on the chart") << "Ctrl+C" << data << table;
    QTest::newRow("Copia immagine") << "menu:Copia immagine"
                                    << "Immagine copiata negli appunti"
                                    << "image/svg+xml";
    QTest::newRow("Copia risultati") << "menu:Copia risultati"
                                     << "Risultati copiati negli appunti" << table;
    QTest::newRow("Copia relazione") << "menu:Copia relazione"
                                     << "Relazione copiata negli appunti"
                                     << "application/pdf";
    QTest::newRow("R on the chart") << "R"
                                    << "Relazione copiata negli appunti"
                                    << "application/pdf";
}

// A copy shows nothing: each one says what it put on the clipboard, which then
// holds it, and says it again when made again; the focus stays on the chart.
void TestScreenReaderFeedback::each_copy_says_what_it_put_on_the_clipboard()
{
    QFETCH(QString, step);
    QFETCH(QString, heard);
    QFETCH(QString, format);
    canvas()->setFocus(Qt::TabFocusReason);
    for (int copy = 0; copy < 2; ++copy) {
        // Emptied before each copy, so the format found afterwards cannot be left over from the
        // copy before.
        QApplication::clipboard()->clear();
        on_chart(step);
        QCOMPARE(announced(), QStringList{heard});
        const QMimeData *copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        // On failure the message lists the formats that are there instead.
        QVERIFY2(copied->hasFormat(format), qPrintable(copied->formats().join(u' ')));
        QCOMPARE(QApplication::focusWidget(), canvas());
    }
}

// Supplies main() with the application object the widgets need. The class is declared in this
// source file, so its moc output has to be included here for Q_OBJECT to link.
QTEST_MAIN(TestScreenReaderFeedback)
#include "tst_screenreaderfeedback.moc"
