// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/networkdatadialog.h"

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "mainwindowfixture.h"
#include "modalcatcher.h"
#include "model/casodirete.h"
#include "model/testonumeri.h"
#include "showrecorder.h"
#include "ui/announcer.h"
#include "ui/copyabletable.h"
#include "ui/errormark.h"
#include "ui/sccalculatorapp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <cmath>
#include <functional>
#include <memory>

using modello::leggi_numero;
using modello::testo_breve;

// "Dati di rete": what it works out from what is typed, how it refuses a bad
// datum, the table of fault points, the cases it copies and pastes, and what
// "Applica" and "Annulla" do to the window.

class TestNetworkDataDialog : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before a test function and cleanup() after it, and does so again for
    // each data row, so a row starts from a newly opened window and not from what the previous row
    // left.
    void init();
    void cleanup();

    // Qt Test pairs slots by name: a slot ending in _data fills the table, and the slot without
    // the suffix then runs once per row. Renaming one of a pair without the other breaks the link,
    // and QFETCH finds no data.
    void typing_a_case_shows_its_impedances_data();
    void typing_a_case_shows_its_impedances();
    void engineers_points_and_cases_come_from_one_dialog();
    void bad_field_is_refused_with_its_message_data();
    void bad_field_is_refused_with_its_message();
    void marks_wait_for_an_edit_or_applica();
    void overlong_text_is_refused_with_the_window_s_box();
    void window_at_rest_is_unchanged();
    void panel_menu_and_ctrl_d_open_the_dialog_data();
    void panel_menu_and_ctrl_d_open_the_dialog();
    void fields_menu_has_the_edit_entries_then_the_dialog_data();
    void fields_menu_has_the_edit_entries_then_the_dialog();
    void switching_a_unit_or_a_datum_converts_the_value_data();
    void switching_a_unit_or_a_datum_converts_the_value();
    void voltage_factors_follow_the_level_of_U_n();
    void sections_are_added_and_removed_up_to_six();
    void layout_keeps_its_width();
    void table_copies_as_text_and_html();
    void every_control_is_named_and_the_results_can_be_reached();
    void case_goes_to_the_clipboard_and_comes_back();
    void hostile_case_changes_nothing_data();
    void hostile_case_changes_nothing();
    void applica_fills_four_fields_and_changes_no_label();
    void annulla_changes_nothing_data();
    void annulla_changes_nothing();
    void dialog_opens_again_with_the_data_last_applied();
    void iec_box_names_the_point_and_case_of_a_run_from_the_study();

private:
    void press_ctrl_d();
    // Runs `act` on the dialog while it is open, after `open` has opened it.
    void while_open(const std::function<void()> &open,
                    const std::function<void(NetworkDataDialog *)> &act);
};

namespace {

// A 630 kVA transformer, u_k 6 %, X/R 5, 20 / 0.4 kV, on a 20 kV network of
// 500 MVA, fault on the 400 V bus with c 1.05 (low voltage, +6 %).
const QStringList transformer_case{"U_n=0.4",
                                   "U_nQ=20",
                                   "c_Q=1.10",
                                   "valore_rete=500",
                                   "trasformatore=on",
                                   "S_rT=630",
                                   "u_kr=6",
                                   "dato_trasformatore=1",
                                   "valore_trasformatore=5",
                                   "U_rTHV=20",
                                   "U_rTLV=0.4"};

// The engineer's study: R/X 0.1 at Q, 6.5 kW of copper losses, 30 m of cable
// of 0.0754 + j 0.08 ohm/km to a board, at 160 °C at the end of the fault.
const QStringList engineers_case{"U_n=0.4",
                                 "U_nQ=20",
                                 "c_Q=1.10",
                                 "valore_rete=500",
                                 "rapporto_rete=1",
                                 "x_r_rete=0.1",
                                 "trasformatore=on",
                                 "S_rT=630",
                                 "u_kr=6",
                                 "dato_trasformatore=0",
                                 "valore_trasformatore=6.5",
                                 "U_rTHV=20",
                                 "U_rTLV=0.4",
                                 "aggiungi_sezione=click",
                                 "R_1_1=0.0754",
                                 "X_1_1=0.08",
                                 "lunghezza_1=30",
                                 "theta_e_1=160"};

// Finds a push button at any depth under `dialog` by its object name. An unknown name gives a null
// pointer, which the callers use unchecked, so the names here must match the object names set in
// the dialog.
QPushButton *button(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QPushButton *>(name);
}

// Finds fields that are hidden too, such as those of a section not yet added. Tests that care
// whether a field is in use therefore ask isVisible() as well.
QLineEdit *edit(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QLineEdit *>(name);
}

// Takes the table's real object name. The short form "punti" is known to shown() alone, so callers
// of this helper write "punti_di_guasto".
CopyableTable *table(QWidget *dialog, const QString &name)
{
    return dialog->findChild<CopyableTable *>(name);
}

// What the dialog shows under `key`: a label's name, "impedenze:row:column" or
// "punti:row:column" for a cell, "impedenze:row" for a row's caption.
QString shown(QWidget *dialog, const QString &key)
{
    // The number of parts picks the source. "risultato_R" has one part and is a label;
    // "impedenze:1" has two and is the caption of row 1; "punti:2:7" has three and is row 2,
    // column 7 of the fault points.
    const QStringList parts = key.split(u':');
    if (parts.size() == 1) {
        auto *label = dialog->findChild<QLabel *>(key);
        return label ? label->text() : QStringLiteral("no label ") + key;
    }
    // "punti" is widened to the table's object name here, while "impedenze" is already one.
    CopyableTable *cells
        = table(dialog, parts[0] == "punti" ? QStringLiteral("punti_di_guasto") : parts[0]);
    const int row = parts[1].toInt();
    // The table of points is empty while a datum is refused. Giving back a text for a row past the
    // end makes the comparison fail with a readable value, where item() would give a null pointer
    // to dereference.
    if (row >= cells->rowCount())
        return QStringLiteral("no row %1").arg(row);
    // Row captions sit in the vertical header and are not cells, so they need a path of their own.
    if (parts.size() == 2)
        return cells->verticalHeaderItem(row)->text();
    return cells->item(row, parts[2].toInt())->text();
}

// Checks "key=text" lines against shown(). A failed QCOMPARE marks the test as failed but returns
// from this helper alone, so the calling test goes on with its next statement.
void expect_shown(QWidget *dialog, const QStringList &expected)
{
    for (const QString &line : expected) {
        // The split is at the first "=" and section(u'=', 1) takes the rest whole. "risultato_R=R
        // = 0.087563 Ohm" therefore gives the key "risultato_R" and the text "R = 0.087563 Ohm",
        // with its own equals sign kept.
        const QString key = line.section(u'=', 0, 0);
        QCOMPARE(shown(dialog, key), line.section(u'=', 1));
    }
}

// The names of the fields that carry a mark.
QStringList marked(QWidget *dialog)
{
    // A field without an ErrorMark child and one whose mark is not shown are both left out.
    QStringList names;
    for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
        if (const auto *mark = field->findChild<ErrorMark *>(); mark && mark->shown())
            names.append(field->objectName());
    // Sorted so that expected lists don't depend on the order of the children. The order is by
    // character code, capitals first: "U_rTLV" comes before "u_kr".
    names.sort();
    return names;
}

// Every text and choice of the dialog, for "changes nothing".
QStringList dialog_state(QWidget *dialog)
{
    // Comparing two of these lists covers order, text and choice at once. The visibility of a
    // field is written too, because a removed section or a group's hidden field would otherwise
    // look the same as one in use with equal text.
    QStringList state;
    for (const QLineEdit *field : dialog->findChildren<QLineEdit *>())
        state.append(field->objectName() + '=' + field->text()
                     + (field->isVisible() ? "" : " (hidden)"));
    for (const QComboBox *chooser : dialog->findChildren<QComboBox *>())
        state.append(chooser->objectName() + '=' + chooser->currentText());
    // A group box that isn't checkable reads as "=off" in every state, which does no harm as the
    // list is compared with another of the same dialog.
    for (const QGroupBox *group : dialog->findChildren<QGroupBox *>())
        state.append(group->title() + (group->isChecked() ? "=on" : "=off"));
    for (const QCheckBox *box : dialog->findChildren<QCheckBox *>())
        state.append(box->text() + (box->isChecked() ? "=on" : "=off"));
    return state;
}

// A dialog of its own, shown, for the tests that need no main window around it.
struct ShownDialog {
    // Shows the dialog with show() and not exec(), so the test function keeps control and drives
    // it directly. It has to be shown: isVisible() on its fields, focus and layout widths mean
    // nothing for a dialog that isn't.
    explicit ShownDialog(QWidget *parent)
        : dialog(parent)
    {
        dialog.show();
        exposed = QTest::qWaitForWindowExposed(&dialog);
    }
    // Held by value although it has a parent. It must be destroyed before that parent, which would
    // otherwise delete an object it doesn't own on the heap; as a local of a test function it is
    // gone before cleanup() runs.
    NetworkDataDialog dialog;
    // Offscreen a window is exposed at once; the tests read its widgets either way.
    bool exposed = false;
};

} // namespace

// A check that fails here makes Qt Test leave out the body of the test, so the bodies may use
// `root`, `field()` and `catcher` without asking whether the window opened.
void TestNetworkDataDialog::init()
{
    QVERIFY(open());
}

void TestNetworkDataDialog::cleanup()
{
    close();
}

void TestNetworkDataDialog::press_ctrl_d()
{
    // The key goes to a focused entry field and not to the window, as when a user types. The
    // window's shortcut has to win over whatever the field would do with Ctrl+D itself.
    QTest::keyClick(field("R"), Qt::Key_D, Qt::ControlModifier);
}

// Runs a modal dialog from a test. `open` is expected to stay inside the dialog's event loop until
// the dialog closes, so `act` can't follow it in sequence: it is queued first and runs from within
// that loop.
void TestNetworkDataDialog::while_open(const std::function<void()> &open,
                                       const std::function<void(NetworkDataDialog *)> &act)
{
    // A window's shortcuts work while it is the active one, as it is again
    // once a dialog over it has closed.
    root->activateWindow();
    // Activation arrives as an event, so the check is repeated while events are processed, not
    // made once.
    QTRY_COMPARE(QApplication::activeWindow(), root.get());
    bool acted = false;
    // A zero timer fires when an event loop next runs, here the dialog's. It must be started
    // before open(), which returns after the dialog has closed. The references captured stay valid
    // because this function is still waiting in open().
    QTimer::singleShot(0, root.get(), [&] {
        // The modal widget is looked for first. The search among the window's children is there
        // for a dialog opened without being modal: it is then found, fails the check on isModal()
        // below and is closed.
        auto *dialog = qobject_cast<NetworkDataDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            dialog = root->findChild<NetworkDataDialog *>();
        // However `act` ends, a failed check included, the dialog closes.
        struct Closer {
            // A check that fails inside a lambda just returns from it. Without this destructor the
            // dialog would stay open, open() would not return and the whole run would hang.
            QDialog *dialog;
            ~Closer()
            {
                // `act` may already have closed the dialog through "Applica" or "Annulla";
                // rejecting is for one still on the screen.
                if (dialog && dialog->isVisible())
                    dialog->reject();
            }
        } closer{dialog};
        // Comes after `closer` is built, so that a failure here closes the dialog as well.
        QVERIFY(dialog && dialog->isVisible() && dialog->isModal());
        // Set before `act` runs: a failure inside `act` is then reported as itself, and not
        // followed by "the dialog did not open".
        acted = true;
        act(dialog);
    });
    open();
    QVERIFY2(acted, "the dialog did not open");
    // After open() returns no modal widget may be left, or it would block the window for the steps
    // that follow in the same test.
    QVERIFY(!QApplication::activeModalWidget());
}

// The expected figures can be followed by hand. In the table of points columns 3, 4 and 5 are R, X
// and |Z| in mOhm and column 7 is I''k in kA; rows come in pairs, the largest case and then the
// smallest.
void TestNetworkDataDialog::typing_a_case_shows_its_impedances_data()
{
    QTest::addColumn<QStringList>("edits");
    // "key=text" for each label or cell (see shown()); the impedances in mOhm.
    QTest::addColumn<QStringList>("expected");

    // Z_Q = c·U²/S = 1.1 · 20² / 500 = 0.88 ohm, the 880 mOhm of column 5. The X/R ratio isn't
    // typed and starts at 10, so R = 880/√101 = 87.563 and X is ten times that. I''k = 12702 V /
    // 0.88 ohm = 14.434 kA.
    QTest::newRow("feeder alone from its power, 20 kV")
        << QStringList{"U_n=20", "U_nQ=20", "valore_rete=500"}
        << QStringList{"impedenze:0=Rete a monte Z_Q", "impedenze:0:0=87.563",
                       "impedenze:0:1=875.63", "risultato_K_T=Nessun trasformatore",
                       "punto_scelto=Punto di connessione Q, caso massimo",
                       "risultato_V_eff=V_eff = c·U_n/√3 = 12702 V", "risultato_R=R = 0.087563 Ohm",
                       "risultato_L=L = X/(2π·f) = 0.0027872 H",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 14.434 kA", "punti:0:5=880",
                       "punti:1:2=1",
                       // c_min 1.00: 14.434 / 1.1
                       "punti:1:7=13.122"};
    // From the current the impedance is 1.05 · 400 V / (√3 · 20 kA) = 12.124 mOhm. With X/R 3 it
    // splits into R = 12.124/√10 = 3.8341 and X = 11.502, and dividing the voltage by it gives the
    // 20 kA back.
    QTest::newRow("feeder alone from its current, 400 V")
        << QStringList{"U_n=0.4",     "U_nQ=0.4",       "c_Q=1.05",
                       "dato_rete=1", "valore_rete=20", "x_r_rete=3"}
        << QStringList{"impedenze:0:0=3.8341", "impedenze:0:1=11.502", "punti:0:5=12.124",
                       "risultato_L=L = X/(2π·f) = 3.6613e-05 H",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 20 kA"};
    // The feeder's 0.88 ohm at 20 kV becomes 0.352 mOhm on the 400 V side, times (0.4/20)². The
    // transformer is 6 % of 0.4²/0.63 = 15.238 mOhm, and K_T = 0.95 · 1.05 / (1 + 0.6 · 0.058835)
    // = 0.96349 scales its R from 2.9884 to 2.8793. The feeder takes no K_T.
    QTest::newRow("transformer on the network, with K_T")
        << transformer_case
        << QStringList{"impedenze:0=Rete a monte Z_Qt",
                       "impedenze:0:0=0.035025",
                       "impedenze:0:1=0.35025",
                       "impedenze:1=Trasformatore K_T·Z_T",
                       "impedenze:1:0=2.8793",
                       "impedenze:1:1=14.397",
                       "risultato_K_T=x_T = 0.058835, K_T = 0.96349 con c_max = 1.05",
                       "punto_scelto=Morsetti del trasformatore, caso massimo",
                       "punti:0:3=2.9143",
                       "punti:0:4=14.747",
                       "punti:0:5=15.032",
                       "risultato_V_eff=V_eff = c·U_n/√3 = 242.49 V",
                       "risultato_R=R = 0.0029143 Ohm",
                       "risultato_L=L = X/(2π·f) = 4.6941e-05 H",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 16.131 kA"};
    // With the correction off the transformer's own 2.9884 and 14.942 are added to the feeder: R =
    // 2.9884 + 0.0350 = 3.0235. The larger impedance lowers the current from 16.131 to 15.556 kA.
    // The caption loses its K_T, but x_T is still shown.
    QTest::newRow("transformer on the network, without K_T")
        << transformer_case + QStringList{"correzione_K_T=off"}
        << QStringList{"impedenze:1=Trasformatore Z_T",
                       "impedenze:1:0=2.9884",
                       "impedenze:1:1=14.942",
                       "punti:0:3=3.0235",
                       "punti:0:4=15.292",
                       "risultato_K_T=x_T = 0.058835, K_T non applicato",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 15.556 kA"};
    // Losses give R_T = 6.5 kW · (400 V / 630 kVA)² = 2.6203 mOhm, and K_T 0.96334 brings it to
    // 2.5242. The cable adds 50 m · 0.0754 = 3.77, so R at its end is 0.0404 + 2.5242 + 3.77 =
    // 6.3347. Row 2 is that end in the largest case, after the terminals' two rows.
    QTest::newRow("transformer from its losses and a cable")
        << transformer_case
            + QStringList{"dato_rete=1",
                          "valore_rete=12.5",
                          "dato_trasformatore=0",
                          "valore_trasformatore=6.5",
                          "aggiungi_sezione=click",
                          "R_1_1=0.0754",
                          "X_1_1=0.08",
                          "lunghezza_1=50",
                          "theta_e_1=20"}
        << QStringList{"impedenze:0:0=0.040444",
                       "impedenze:0:1=0.40444",
                       "impedenze:1:0=2.5242",
                       "impedenze:1:1=14.461",
                       "impedenze:2=Sezione 1 Z_L",
                       "impedenze:2:0=3.77",
                       "impedenze:2:1=4",
                       "punti:2:0=Fine della sezione 1",
                       "punti:2:3=6.3347",
                       "punti:2:4=18.865",
                       "punti:2:7=12.185",
                       "risultato_K_T=x_T = 0.059106, K_T = 0.96334 con c_max = 1.05"};
}

// Types the row's edits in the order given, then reads the dialog and not the model, so captions,
// units and rounding are checked along with the numbers.
void TestNetworkDataDialog::typing_a_case_shows_its_impedances()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, expected);
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    // An untouched dialog has no study, so the one found after typing must come from the edits.
    QVERIFY(!dialog.study());

    type_into(&dialog, edits);
    expect_shown(&dialog, expected);
    // A complete case leaves the message line empty, as well as the marks and the refusal.
    QCOMPARE(shown(&dialog, "messaggio"), QString());
    QVERIFY(dialog.study().has_value());
    QCOMPARE(marked(&dialog), QStringList());
}

// The engineer's two fault points and both cases from one filled dialog, with
// the figures of her independent calculation; then the +10 % tolerance.
void TestNetworkDataDialog::engineers_points_and_cases_come_from_one_dialog()
{
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    type_into(&dialog, engineers_case);
    // Two fault points, the terminals and the end of the section, each with two cases.
    QCOMPARE(table(&dialog, "punti_di_guasto")->rowCount(), 4);
    // At the board R = 0.0350 + 2.5242 + 30 m · 0.0754 = 4.8213 mOhm. In the smallest case the
    // cable's 2.262 grows by 1 + 0.004 · (160 - 20) = 1.56 to 3.529, while its X stays, and 0.95 ·
    // 400/√3 V over 18.256 mOhm gives 12.018 kA.
    expect_shown(&dialog,
                 {"punti:0:0=Morsetti del trasformatore", "punti:0:1=massimo", "punti:1:1=minimo",
                  "punti:2:0=Fine della sezione 1",
                  // The board, largest: c 1.05.
                  "punti:2:2=1.05", "punti:2:3=4.8213", "punti:2:4=17.211", "punti:2:7=13.567",
                  "punti:2:8=1.4429", "punti:2:9=27.684", "punti:2:10=13.567",
                  // The board, smallest: c 0.95, K_T at c_max, the cable at 160 °C.
                  "punti:3:2=0.95", "punti:3:7=12.018",
                  "risultato_K_T=x_T = 0.059106, K_T = 0.96334 con c_max = 1.05"});
    // The cable at 20 °C in the smallest case: 12.275 kA.
    type_into(&dialog, {"theta_e_1=20"});
    // Without the heating the resistance is that of the largest case, 4.8213, so |Z| = 17.874 mOhm
    // and 219.39 V / 17.874 mOhm = 12.275 kA.
    expect_shown(&dialog, {"punti:3:7=12.275"});

    // Low voltage with +10 %: c_max 1.10, K_T 1.0092, 16.150 kA at the terminals.
    type_into(&dialog, {"fattori=1"});
    // Choosing an entry of the list writes both factors into their fields, with two decimals; the
    // table of points shows the same factor in its short form, 1.1.
    QCOMPARE(edit(&dialog, "c_max")->text(), QStringLiteral("1.10"));
    QCOMPARE(edit(&dialog, "c_min")->text(), QStringLiteral("0.90"));
    // K_T follows c_max: 0.95 · 1.10 / (1 + 0.6 · 0.059106) = 1.0092. It can be above one, so it
    // raises the transformer's impedance here where it lowered it before.
    expect_shown(&dialog,
                 {"punti:0:7=16.15", "punti:0:2=1.1",
                  "risultato_K_T=x_T = 0.059106, K_T = 1.0092 con c_max = 1.1"});
}

// Most rows take a case that is valid and spoil one datum, so that the field blamed can be told
// for certain. The edits are typed in order, and a later one for the same field replaces the
// earlier.
void TestNetworkDataDialog::bad_field_is_refused_with_its_message_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    // Complete as it stands: the ratio, c_Q, the frequency and the other data not listed keep the
    // values the dialog opens with.
    const QStringList feeder{"U_n=20", "U_nQ=20", "valore_rete=500"};
    // The messages put the typed text between U+2068 and U+2069, which isolate its writing
    // direction. They can't be seen in a failure's output, so two texts that look equal may differ
    // by them.
    QTest::newRow("decimal comma, as the window's reader says")
        << feeder + QStringList{"U_n=0,4"} << "U_n"
        << QStringLiteral("il campo «Tensione nominale U_n [kV]» contiene «\u20680,4\u2069», che "
                          "non è un numero: usare il punto come separatore decimale, per esempio "
                          "0.1.");
    QTest::newRow("empty field")
        << feeder + QStringList{"valore_rete="} << "valore_rete"
        << QStringLiteral("il campo «Potenza di cortocircuito S''kQ [MVA]» è vuoto: inserire un "
                          "numero.");
    // The same field holds a power or a current depending on "dato_rete", and the message has to
    // use the caption now in force, I''kQ and not S''kQ.
    QTest::newRow("the chosen datum names the field")
        << feeder + QStringList{"dato_rete=1", "valore_rete=x"} << "valore_rete"
        << QStringLiteral("il campo «Corrente di cortocircuito I''kQ [kA]» contiene «\u2068x\u2069»"
                          ", che non è un numero.");
    QTest::newRow("voltage factor typed as a word")
        << feeder + QStringList{"c_Q=alto"} << "c_Q"
        << QStringLiteral("il campo «Fattore di tensione c_Q» contiene «\u2068alto\u2069», che "
                          "non è un numero.");
    // Zero has to be stopped before the results are worked out, since L = X/(2π·f) divides by the
    // frequency.
    QTest::newRow("frequency zero") << feeder + QStringList{"frequenza=0"} << "frequenza"
                                    << QStringLiteral("il campo «Frequenza f [Hz]» deve essere "
                                                      "tra 10 e 1000 Hz.");
    // The peak search's cells follow the period: the frequency is bounded.
    QTest::newRow("frequency of a megahertz")
        << feeder + QStringList{"frequenza=1e6"} << "frequenza"
        << QStringLiteral("il campo «Frequenza f [Hz]» deve essere tra 10 e 1000 Hz.");
    QTest::newRow("network at another voltage without a transformer")
        << feeder + QStringList{"U_nQ=15"} << "U_nQ"
        << QStringLiteral("il campo «Tensione nominale U_nQ [kV]» deve essere uguale a U_n: senza "
                          "trasformatore la rete a monte è alla tensione del guasto.");
    // In volts this is 1e309, beyond the largest double, about 1.8e308. Two infinite or absurd
    // voltages must be answered by the range of U_n and not by a comparison between the two.
    QTest::newRow("voltages of 1e306 kV, out of range rather than a mismatch")
        << QStringList{"U_n=1e306", "U_nQ=1e306", "valore_rete=500"} << "U_n"
        << QStringLiteral("il campo «Tensione nominale U_n [kV]» deve essere tra 100 V e 1000 kV.");
    QTest::newRow("fault voltage of 20 kV behind a 20/0.4 kV transformer")
        << transformer_case + QStringList{"U_n=20"} << "U_n"
        << QStringLiteral("il campo «Tensione nominale U_n [kV]» deve essere entro il 10 % di "
                          "U_rTLV: il guasto è sul lato del trasformatore verso il guasto.");
    // 0.4445/0.4 is 1.11125, just past the tolerance of 10 %, where the row before is far beyond
    // it.
    QTest::newRow("fault voltage 11 % from U_rTLV")
        << transformer_case + QStringList{"U_n=0.4445"} << "U_n"
        << QStringLiteral("il campo «Tensione nominale U_n [kV]» deve essere entro il 10 % di "
                          "U_rTLV: il guasto è sul lato del trasformatore verso il guasto.");
    QTest::newRow("transformer of another network")
        << transformer_case + QStringList{"U_rTHV=10"} << "U_rTHV"
        << QStringLiteral("il campo «Tensione nominale lato rete U_rTHV [kV]» deve essere entro "
                          "il 10 % di U_nQ: è la tensione del lato verso la rete a monte.");
    QTest::newRow("u_kr of a hundred per cent")
        << transformer_case + QStringList{"u_kr=100"} << "u_kr"
        << QStringLiteral("il campo «Tensione di cortocircuito u_kr [%]» deve essere maggiore di "
                          "zero e minore di 100.");
    // The limit itself: 6 · 630 / 100 = 37.8 kW. With losses equal to it R_T would be the whole of
    // Z_T and leave no reactance, so equality is refused too.
    QTest::newRow("losses as large as the impedance")
        << transformer_case + QStringList{"dato_trasformatore=0", "valore_trasformatore=37.8"}
        << "valore_trasformatore"
        << QStringLiteral("il campo «Perdite nel rame P_krT [kW]» deve essere minore di "
                          "u_kr·S_rT/100: la resistenza del trasformatore non può raggiungere la "
                          "sua impedenza.");
    // At 20 kV the second entry of the list is "Altri valori", which makes the factors editable.
    // c_max keeps the 1.10 of the table, and 1.15 is above it.
    QTest::newRow("smallest factor above the largest")
        << feeder + QStringList{"fattori=1", "c_min=1.15"} << "c_min"
        << QStringLiteral("il campo «Fattore di tensione c_min» deve essere minore o uguale a "
                          "c_max.");
    QTest::newRow("weakest feeder stronger than the strongest")
        << feeder + QStringList{"valore_rete_min=600"} << "valore_rete_min"
        << QStringLiteral("il campo «Valore minimo S''kQmin [MVA], se diverso» deve essere "
                          "minore o uguale a S''kQ.");
    QTest::newRow("negative cable length")
        << transformer_case
            + QStringList{"aggiungi_sezione=click", "R_1_1=0.1", "X_1_1=0.08", "lunghezza_1=-1",
                          "theta_e_1=160"}
        << "lunghezza_1"
        << QStringLiteral("il campo «La lunghezza della sezione 1 [m]» deve essere tra 0 e "
                          "1000 km.");
    // Each number can be held in a double but their product, 1e600, can't. The range of R' stops
    // it first, which is why R_1_1 is blamed and not the length.
    QTest::newRow("cable beyond the range of numbers")
        << transformer_case
            + QStringList{"aggiungi_sezione=click", "R_1_1=1e300", "X_1_1=0", "lunghezza_1=1e300",
                          "theta_e_1=160"}
        << "R_1_1"
        << QStringLiteral("il campo «R' della sezione 1 [Ohm/km]» deve essere tra 0 e 1000 "
                          "Ohm/km.");
    // The first section is valid, so this shows that the number in the caption and the field
    // marked both follow the section at fault.
    QTest::newRow("second section colder than twenty degrees")
        << transformer_case + QStringList{"aggiungi_sezione=click",
                                          "R_1_1=0.1",
                                          "X_1_1=0.08",
                                          "lunghezza_1=10",
                                          "theta_e_1=160",
                                          "aggiungi_sezione=click",
                                          "R_1_2=0.1",
                                          "X_1_2=0.08",
                                          "lunghezza_2=10",
                                          "theta_e_2=10"}
        << "theta_e_2"
        << QStringLiteral("il campo «θ_e della sezione 2 [°C]» deve essere tra 20 e 400 °C.");
    QTest::newRow("no fault duration")
        << feeder + QStringList{"T_k=0"} << "T_k"
        << QStringLiteral("il campo «Durata del guasto T_k, per I_th [s]» deve essere tra 0.001 "
                          "e 10 s.");
}

// A refused datum must leave no trace of a result: no study, no rows and a dash for the current.
// Figures left over from the previous edit would look like an answer to the data now typed.
void TestNetworkDataDialog::bad_field_is_refused_with_its_message()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, field);
    QFETCH(QString, message);
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    type_into(&dialog, edits);

    QCOMPARE(shown(&dialog, "messaggio"), message);
    QVERIFY(!dialog.study());
    QCOMPARE(table(&dialog, "punti_di_guasto")->rowCount(), 0);
    QCOMPARE(shown(&dialog, "risultato_I_k"), QStringLiteral("I''k = c·U_n/(√3·|Z|) = -"));
    // The field is marked, and tells why to the pointer and to a screen reader.
    QCOMPARE(marked(&dialog), QStringList{field});
    // Goes through all the fields, not just the blamed one, to catch a tooltip or a description
    // left on a field that is no longer at fault.
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        const bool blamed = edit->objectName() == field;
        QCOMPARE(edit->toolTip(), blamed ? message : QString());
        QCOMPARE(edit->accessibleDescription(), blamed ? message : QString());
    }
    // A bad value is told in the dialog itself; a message box is kept for text too long to enter.
    QVERIFY(catcher->boxes.isEmpty());
}

// Nothing is marked before it is edited: the dialog opens without a mark.
// "Applica" marks every field still refused and gives the first the focus.
void TestNetworkDataDialog::marks_wait_for_an_edit_or_applica()
{
    while_open([this] { press_ctrl_d(); },
               [](NetworkDataDialog *dialog) {
                   QCOMPARE(marked(dialog), QStringList());
                   // Missing data get this neutral line at the start, while the message that names
                   // a field waits until one has been edited.
                   QCOMPARE(shown(dialog, "messaggio"),
                            QStringLiteral("Dati incompleti: la tabella si riempie quando ogni "
                                           "campo ha un valore valido."));
                   // A good value marks nothing; a bad one marks its own field only.
                   type_into(dialog, {"U_n=0.4", "U_nQ=x"});
                   QCOMPARE(marked(dialog), QStringList{"U_nQ"});
                   // A group switched on adds nothing until its fields are edited.
                   type_into(dialog, {"trasformatore=on"});
                   QCOMPARE(marked(dialog), QStringList{"U_nQ"});

                   QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
                   // "Applica" closes the dialog when there is a study; with data refused it has
                   // to stay open for them to be put right.
                   QVERIFY(dialog->isVisible());
                   // c_Q, the ratio and the frequency are not in the list because they open with
                   // valid values, and U_n because 0.4 was typed. The rest is empty, but for U_nQ
                   // with its "x".
                   QCOMPARE(marked(dialog),
                            (QStringList{"S_rT", "U_nQ", "U_rTHV", "U_rTLV", "u_kr", "valore_rete",
                                         "valore_trasformatore"}));
                   // First means first in the dialog and not in the sorted list, where S_rT comes
                   // before U_nQ.
                   QCOMPARE(dialog->focusWidget(), edit(dialog, "U_nQ"));
                   QCOMPARE(shown(dialog, "messaggio"),
                            QStringLiteral("il campo «Tensione nominale U_nQ [kV]» contiene "
                                           "«\u2068x\u2069», che non è un numero."));
                   // The fields of a group switched off are never read, nor marked.
                   type_into(dialog, {"trasformatore=off", "U_nQ=0.4", "valore_rete=20"});
                   QCOMPARE(marked(dialog), QStringList());
                   QVERIFY(dialog->study());
               });
}

// As in the window's fields: never cut, refused whole, and told in a box, here
// over the dialog.
void TestNetworkDataDialog::overlong_text_is_refused_with_the_window_s_box()
{
    while_open([this] { press_ctrl_d(); },
               [this](NetworkDataDialog *dialog) {
                   auto *field = dialog->findChild<QLineEdit *>("U_n");
                   type_into(dialog, {"U_n=0.4"});
                   // The long text goes through a real paste and not setText(), since the refusal
                   // belongs to what a user enters.
                   QApplication::clipboard()->setText(QString(5000, u'1'));
                   field->setFocus();
                   // Moves the cursor to the end without selecting. With the text selected a paste
                   // would replace "0.4"; here any part let in would show up after it.
                   field->end(false);
                   QTest::keySequence(field, QKeySequence::Paste);
                   QCOMPARE(field->text(), QStringLiteral("0.4"));
                   // The box may appear after the paste has returned, so the check waits for it
                   // while events are processed.
                   QTRY_COMPARE(catcher->boxes.size(), 1);
                   QCOMPARE(catcher->boxes.front().title, QStringLiteral("Testo troppo lungo"));
                   // The parent matters because the dialog is modal: a box belonging to the main
                   // window could open behind it or be blocked by it.
                   QCOMPARE(catcher->boxes.front().parent, dialog);
                   QVERIFY(catcher->boxes.front().text.contains(
                       QStringLiteral("«Tensione nominale U_n [kV]»")));
                   QVERIFY(dialog->isVisible());
               });
}

// Guards the main window against additions: the way into the dialog is a context menu and a
// shortcut, so the counts of fields, buttons, labels and menu entries must not grow.
void TestNetworkDataDialog::window_at_rest_is_unchanged()
{
    QCOMPARE(field_texts(), (QStringList{"20000", "50", "0.1", "0.001", "90"}));
    // The dialog is created when it is first asked for, not with the window.
    QVERIFY(!root->findChild<NetworkDataDialog *>());
    // The panel has what it had: five captions and fields, the button, three labels.
    auto *panel = root->centralWidget()->findChild<QGroupBox *>();
    QCOMPARE(panel->title(), QStringLiteral("Parametri di Rete e Guasto"));
    QCOMPARE(panel->findChildren<QLineEdit *>().size(), 5);
    QCOMPARE(panel->findChildren<QPushButton *>().size(), 1);
    QCOMPARE(panel->findChildren<QLabel *>().size(), 8);
    const auto cascades = root->menuBar()->actions();
    // Two menus of one entry each, so an entry added to the menu bar for the dialog would fail
    // here.
    QCOMPARE(cascades.size(), 2);
    for (QAction *cascade : cascades)
        QCOMPARE(cascade->menu()->actions().size(), 1);
    // Nothing of the entry is seen until asked for: the panel's menu alone exists.
    QCOMPARE(panel->findChildren<QMenu *>().size(), 1);
    QVERIFY(!panel->findChild<QMenu *>()->isVisible());
    QVERIFY(catcher->boxes.isEmpty());
}

void TestNetworkDataDialog::panel_menu_and_ctrl_d_open_the_dialog_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("right click beside the button") << "menu";
    QTest::newRow("Ctrl+D with a field focused") << "field";
    QTest::newRow("Ctrl+D with the chart focused") << "chart";
    QTest::newRow("the entry of a field's own menu") << "field menu";
}

// Builds a different `open` for each way, then hands it to while_open(). The ways have to lead to
// the same dialog and leave the fields alone.
void TestNetworkDataDialog::panel_menu_and_ctrl_d_open_the_dialog()
{
    QFETCH(QString, way);
    auto *panel = root->centralWidget()->findChild<QGroupBox *>();
    QMenu *menu = panel->findChild<QMenu *>();
    QCOMPARE(menu->actions().size(), 1);
    QAction *entry = menu->actions().front();
    QCOMPARE(entry->text(), QStringLiteral("Ricava da dati di rete..."));
    QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));

    std::function<void()> open;
    if (way == "menu") {
        // Captures the pointers by value: the lambda is called after this block has ended.
        open = [panel, menu] {
            // Below the last result label, in the panel's empty part.
            const QPoint at(panel->width() / 2, panel->height() - 20);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, panel->mapToGlobal(at));
            // If a label or a field lay at this point it would be the one to get a real right
            // click, and the event sent to the panel below would prove nothing.
            QVERIFY(panel->childAt(at) == nullptr);
            QApplication::sendEvent(panel, &event);
            QVERIFY(menu->isVisible());
            // Returns after the dialog has closed, so the menu is closed after that.
            menu->actions().front()->trigger();
            menu->close();
        };
    } else if (way == "field menu") {
        open = [this] {
            QLineEdit *L = field("L");
            L->setFocus();
            QTest::keyClick(L, Qt::Key_F10, Qt::ShiftModifier);
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(popup);
            // The entry is the last of the field's menu. It is taken while the popup is open and
            // triggered once the popup is closed, so that no popup holds the input while the modal
            // dialog is up.
            QAction *derive = popup->actions().back();
            popup->close();
            derive->trigger();
        };
    } else {
        // A misspelt row name would otherwise fall through to the chart and pass without testing
        // its way.
        if (way != "field" && way != "chart")
            QFAIL(qPrintable("unknown way of opening the dialog: " + way));
        // The cast gives both arms of the conditional one type, QWidget pointer; a line edit and
        // the canvas don't convert to each other.
        QWidget *focus = way == "field" ? static_cast<QWidget *>(field("R")) : canvas();
        open = [focus] {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_D, Qt::ControlModifier);
        };
    }
    QString title;
    // The title is copied out while the dialog exists. `act` does nothing more, and while_open()
    // rejects the dialog when it ends.
    while_open(open, [&title](NetworkDataDialog *dialog) { title = dialog->windowTitle(); });
    QCOMPARE(title, QStringLiteral("Dati di rete"));
    // Ctrl+D deleted nothing in the field.
    QCOMPARE(field_texts(), (QStringList{"20000", "50", "0.1", "0.001", "90"}));
}

// One row per entry field of the window with the mouse, then the two keyboard ways on one field
// each.
void TestNetworkDataDialog::fields_menu_has_the_edit_entries_then_the_dialog_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("how");
    for (const QString &name : field_names)
        QTest::newRow(qPrintable(name + ", right click")) << name << "right click";
    QTest::newRow("R, menu key") << "R"
                                 << "menu key";
    QTest::newRow("phi, Shift+F10") << "phi_guasto_deg"
                                    << "Shift+F10";
}

// The toolkit's own entries first, in Qt's Italian where it is installed, then
// ours; the panel's menu is not the one that opens.
void TestNetworkDataDialog::fields_menu_has_the_edit_entries_then_the_dialog()
{
    QFETCH(QString, name);
    QFETCH(QString, how);
    auto *panel = root->centralWidget()->findChild<QGroupBox *>();
    QMenu *ours = panel->findChild<QMenu *>();
    QLineEdit *entry = field(name);
    entry->setFocus();
    if (how == "right click") {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                entry->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(entry, &event);
    } else if (how == "menu key") {
        // An event from the keyboard carries no pointer position, here null points, so the menu
        // has to open without relying on one.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(entry, &event);
    } else {
        QTest::keyClick(entry, Qt::Key_F10, Qt::ShiftModifier);
    }
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QVERIFY(menu != ours);
    const QList<QAction *> actions = menu->actions();
    // Needed before the indexes below: our entry, the separator and Qt's last entry are counted
    // back from the end, and the list must be long enough for them.
    QVERIFY(actions.size() > 3);
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    QCOMPARE(actions.back()->text(), QStringLiteral("Ricava da dati di rete..."));
    // The edit entries are Qt's own, the last of them select all, which works.
    actions[actions.size() - 3]->trigger();
    menu->close();
    // Shows that the entry taken as select all really did its work on this field.
    QCOMPARE(entry->selectedText(), entry->text());
    QVERIFY(!ours->isVisible());
    // Opening the menu must not create the dialog; choosing the entry does.
    QVERIFY(!root->findChild<NetworkDataDialog *>());
}

// `edits` set the stage, `switch_edit` is the one change under test, and `text` is what `field`
// must then hold. An empty `text` means that the value can't be converted and is taken away.
void TestNetworkDataDialog::switching_a_unit_or_a_datum_converts_the_value_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("switch_edit");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");

    const QStringList feeder{"U_n=20", "U_nQ=20", "valore_rete=500"};
    // 500 MVA at 20 kV is 14.4338 kA, not 500 kA.
    QTest::newRow("S''kQ to I''kQ") << feeder << "dato_rete=1"
                                    << "valore_rete"
                                    << "14.43375673";
    QTest::newRow("and back") << feeder + QStringList{"dato_rete=1"} << "dato_rete=0"
                              << "valore_rete"
                              << "500";
    QTest::newRow("the weakest feeder too")
        << feeder + QStringList{"valore_rete_min=250"} << "dato_rete=1"
        << "valore_rete_min"
        << "7.216878365";
    // The conversion needs U_nQ. Leaving the 500 in place would turn 500 MVA into 500 kA, so the
    // field is emptied and the message says so.
    QTest::newRow("no U_nQ to convert with: taken away")
        << QStringList{"U_n=20", "valore_rete=500"} << "dato_rete=1"
        << "valore_rete" << QString();
    // No ratio is typed: the 0.1 comes from the X/R of 10 the field opens with.
    QTest::newRow("X/R to R/X") << feeder << "rapporto_rete=1"
                                << "x_r_rete"
                                << "0.1";
    // R_T is 2.6203 mOhm out of a Z_T of 15.238, so X_T = √(15.238² - 2.6203²) = 15.011 and the
    // ratio is 5.72876.
    QTest::newRow("P_krT to X_T/R_T")
        << transformer_case + QStringList{"dato_trasformatore=0", "valore_trasformatore=6.5"}
        << "dato_trasformatore=1"
        << "valore_trasformatore"
        << "5.728760619";
    // R_T is Z_T/√26 when X/R is 5, and the losses are the same share of u_kr·S_rT/100: 37.8/√26 =
    // 7.41319 kW.
    QTest::newRow("X_T/R_T to P_krT") << transformer_case << "dato_trasformatore=0"
                                      << "valore_trasformatore"
                                      << "7.413189908";
    QTest::newRow("kV to V") << feeder << "unita_U_n=1"
                             << "U_n"
                             << "20000";
    QTest::newRow("kVA to MVA") << transformer_case << "unita_S_rT=1"
                                << "S_rT"
                                << "0.63";
    QTest::newRow("a section's length, m to km")
        << feeder + QStringList{"aggiungi_sezione=click", "lunghezza_1=30"} << "unita_sezioni_3=1"
        << "lunghezza_1"
        << "0.03";
    // One ohm per kilometre is one milliohm per metre, so the digits must stay while the unit
    // changes. One chooser serves the column for all the sections.
    QTest::newRow("R' in mOhm/m, the same number")
        << feeder + QStringList{"aggiungi_sezione=click", "R_1_1=0.0754"} << "unita_sezioni_1=1"
        << "R_1_1"
        << "0.0754";
    QTest::newRow("T_k in ms") << feeder << "unita_T_k=1"
                               << "T_k"
                               << "1000";
}

void TestNetworkDataDialog::switching_a_unit_or_a_datum_converts_the_value()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, switch_edit);
    QFETCH(QString, field);
    QFETCH(QString, text);
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    type_into(&dialog, edits);
    // A copy taken before the switch. It is empty for rows that don't fill in a whole case, such
    // as one with just a section's length.
    const std::optional<modello::StudioRadiale> before = dialog.study();
    type_into(&dialog, {switch_edit});
    QCOMPARE(edit(&dialog, field)->text(), text);
    // Shown from its start.
    QCOMPARE(edit(&dialog, field)->cursorPosition(), 0);
    if (text.isEmpty()) {
        QVERIFY(shown(&dialog, "messaggio").contains(QStringLiteral("è stato tolto")));
        // With its value gone the case is no longer complete, so there are no currents to compare.
        return;
    }
    // The same network in other words: the same fault currents.
    QCOMPARE(dialog.study().has_value(), before.has_value());
    if (before) {
        const double I_k = dialog.study()->punti[0].massimo.ramo.I_k;
        // The converted text has ten significant digits, which can shift the value by a few parts
        // in 1e10. The tolerance of 1e-9 lets that pass but not a wrong conversion.
        QVERIFY2(std::fabs(I_k / before->punti[0].massimo.ramo.I_k - 1) < 1e-9,
                 qPrintable(QString::number(I_k)));
    }
}

// Walks U_n from empty to low voltage, to 20 kV and back, and checks which entries the list offers
// and which one stays chosen.
void TestNetworkDataDialog::voltage_factors_follow_the_level_of_U_n()
{
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    auto *factors = dialog.findChild<QComboBox *>("fattori");
    const auto offered = [factors] {
        QStringList items;
        for (int k = 0; k < factors->count(); ++k)
            items.append(factors->itemText(k));
        return items;
    };
    const QString low_6 = QStringLiteral("BT con tolleranza +6 %");
    const QString low_10 = QStringLiteral("BT con tolleranza +10 %");
    const QString above = QStringLiteral("MT e AT, oltre 1 kV");
    // While U_n is empty its level isn't known, so the entries for both levels are on offer.
    QCOMPARE(offered(), (QStringList{low_6, low_10, above, "Altri valori"}));
    type_into(&dialog, {"U_n=0.4", "fattori=1"});
    // At 400 V the entry for more than 1 kV goes, and the choice of +10 % survives the list being
    // cut.
    QCOMPARE(offered(), (QStringList{low_6, low_10, "Altri valori"}));
    QCOMPARE(factors->currentText(), low_10);
    // The values of the table are not typed over; "Altri valori" lets them be.
    QVERIFY(edit(&dialog, "c_max")->isReadOnly());
    type_into(&dialog, {"U_n=20"});
    // The chosen entry no longer exists at 20 kV. The one for the new level takes its place and
    // writes its own factors.
    QCOMPARE(offered(), (QStringList{above, "Altri valori"}));
    QCOMPARE(edit(&dialog, "c_max")->text(), QStringLiteral("1.10"));
    QCOMPARE(edit(&dialog, "c_min")->text(), QStringLiteral("1.00"));
    // The same index as above now means something else: with two entries left, 1 is "Altri valori"
    // and no longer +10 %.
    type_into(&dialog, {"fattori=1", "c_max=1.08"});
    QVERIFY(!edit(&dialog, "c_max")->isReadOnly());
    type_into(&dialog, {"U_n=0.4"});
    QCOMPARE(factors->currentText(), QStringLiteral("Altri valori"));
    // Factors typed by hand are not replaced when the level changes back.
    QCOMPARE(edit(&dialog, "c_max")->text(), QStringLiteral("1.08"));
}

// Up to six sections; removing one moves those after it up, with their texts.
void TestNetworkDataDialog::sections_are_added_and_removed_up_to_six()
{
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    type_into(&dialog, transformer_case);
    QPushButton *add = button(&dialog, "aggiungi_sezione");
    // The fields of a section exist from the start and are hidden, so the helper finds them and
    // visibility is what tells whether the section is there.
    QVERIFY(!edit(&dialog, "R_1_1")->isVisible());
    // Each section gets figures made from its own number, such as R' 0.3 and 3 m for the third, so
    // that a text moved to the wrong place can be recognised. arg() fills in both occurrences of
    // %1.
    for (int n = 1; n <= 6; ++n) {
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(dialog.focusWidget(), edit(&dialog, QStringLiteral("R_1_%1").arg(n)));
        type_into(&dialog,
                  {QStringLiteral("R_1_%1=0.%1").arg(n), QStringLiteral("X_1_%1=0.08").arg(n),
                   QStringLiteral("lunghezza_%1=%1").arg(n),
                   QStringLiteral("theta_e_%1=160").arg(n)});
    }
    QVERIFY(!add->isEnabled());
    // A click on the disabled button must not add a seventh section; the counts that follow check
    // it.
    QTest::mouseClick(add, Qt::LeftButton);
    // The terminals and six section ends make 7 points, and two cases each make 14 rows. The
    // impedances are the feeder, the transformer and six sections, 8 rows.
    QCOMPARE(dialog.study()->punti.size(), 7u);
    QCOMPARE(table(&dialog, "punti_di_guasto")->rowCount(), 14);
    QCOMPARE(table(&dialog, "impedenze")->rowCount(), 8);
    QCOMPARE(shown(&dialog, "punti:13:0"), QStringLiteral("Fine della sezione 6"));

    // With the second gone the third becomes the second, with its 0.3, and the sixth becomes the
    // fifth, with its 6 m.
    QTest::mouseClick(button(&dialog, "togli_sezione_2"), Qt::LeftButton);
    QVERIFY(add->isEnabled());
    QCOMPARE(dialog.study()->punti.size(), 6u);
    QCOMPARE(edit(&dialog, "R_1_2")->text(), QStringLiteral("0.3"));
    QCOMPARE(edit(&dialog, "lunghezza_5")->text(), QStringLiteral("6"));
    QVERIFY(!edit(&dialog, "R_1_6")->isVisible());
    // The focus goes to the section that has moved into the place of the one removed, not to a
    // hidden field.
    QCOMPARE(dialog.focusWidget(), edit(&dialog, "R_1_2"));
    // Counts down so that the button clicked is that of the last section left; counting up would
    // run past the end as the others move up.
    for (int n = 5; n >= 1; --n)
        QTest::mouseClick(button(&dialog, QStringLiteral("togli_sezione_%1").arg(n)),
                          Qt::LeftButton);
    QCOMPARE(dialog.study()->punti.size(), 1u);
    // With no section left there is no field to go to, so the button that adds one takes the
    // focus.
    QCOMPARE(dialog.focusWidget(), add);
}

// The width never follows what the dialog shows: captions, choices, marks,
// messages or the number of sections.
void TestNetworkDataDialog::layout_keeps_its_width()
{
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    // The hint and the minimum show a layout that asks for more room even when the window hasn't
    // grown yet; the actual width shows one that has.
    const auto widths = [&dialog] {
        return std::array<int, 3>{dialog.sizeHint().width(), dialog.minimumSizeHint().width(),
                                  dialog.width()};
    };
    const std::array<int, 3> at_rest = widths();
    // The steps add up: each acts on what the last one left. The first adds one section and a
    // later one five more, so the full six are reached.
    const QList<QStringList> steps{
        engineers_case,
        {"dato_rete=1"},
        {"correzione_K_T=off", "dato_trasformatore=1"},
        {"trasformatore=off"},
        {"U_n=not a number at all, and a long one too"},
        {"aggiungi_sezione=click", "aggiungi_sezione=click", "aggiungi_sezione=click",
         "aggiungi_sezione=click", "aggiungi_sezione=click"},
        {"fattori=2", "unita_U_n=1", "unita_sezioni_3=1"},
    };
    for (const QStringList &step : steps) {
        type_into(&dialog, step);
        // Layout changes are posted as events. Without processing them the widths would still be
        // those of before the step.
        QCoreApplication::processEvents();
        QCOMPARE(widths(), at_rest);
    }
    // The inside must fit as well: the outer width could hold while the data needed scrolling
    // sideways.
    QCOMPARE(dialog.findChild<QScrollArea *>("dati")->horizontalScrollBar()->isVisible(), false);
}

void TestNetworkDataDialog::table_copies_as_text_and_html()
{
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    type_into(&dialog, engineers_case);
    CopyableTable *points = table(&dialog, "punti_di_guasto");
    points->setFocus();
    // Row 2 is the end of the section in the largest case, after the two rows of the terminals.
    points->selectRow(2);
    QTest::keySequence(points, QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    // The copied text is a line of headings and one row, each ended by a newline, so splitting
    // gives a third, empty part.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].split(u'\t').size(), 15);
    QVERIFY(lines[0].startsWith(QStringLiteral("Punto di guasto\tCaso\tc\tR [mOhm]\t")));
    QCOMPARE(lines[1].split(u'\t').mid(0, 3),
             (QStringList{"Fine della sezione 1", "massimo", "1.05"}));
    QCOMPARE(lines[1].split(u'\t')[7], QStringLiteral("13.567"));
    const QString html = QApplication::clipboard()->mimeData()->html();
    QVERIFY(html.startsWith(QStringLiteral("<table><tr><th>Punto di guasto</th>")));
    QVERIFY(html.contains(QStringLiteral("<td>13.567</td>")));
    // One for the headings and one for the row: the selection alone is copied, in the HTML as in
    // the text.
    QCOMPARE(html.count(QStringLiteral("<tr>")), 2);

    // The menu from the keyboard, and every row.
    QTest::keyClick(points, Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Copia"));
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("Copia tutta la tabella"));
    menu->actions()[1]->trigger();
    menu->close();
    // Four rows and the headings, whatever the selection was.
    QCOMPARE(QApplication::clipboard()->text().count(u'\n'), 5);

    // The impedances copy the same way, each row with its element.
    CopyableTable *impedances = table(&dialog, "impedenze");
    impedances->setFocus();
    // A click on a cell selects its row.
    QTest::mouseClick(impedances->viewport(), Qt::LeftButton, {},
                      impedances->visualRect(impedances->model()->index(1, 1)).center());
    QTest::keySequence(impedances, QKeySequence::Copy);
    // The captions come from the vertical header and fill the first column, which has no heading
    // of its own: hence the tab at the start.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("\tR [mOhm]\tX [mOhm]\nTrasformatore K_T·Z_T\t2.5242\t14.461\n"));
}

// Every control has a name a screen reader says; the mark adds no object to
// the field; the derived values and the tables take the focus from the keyboard.
void TestNetworkDataDialog::every_control_is_named_and_the_results_can_be_reached()
{
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    type_into(&dialog, engineers_case);
    // Two more sections are added with their fields left empty, so that controls of several
    // sections are gone through.
    type_into(&dialog, {"aggiungi_sezione=click", "aggiungi_sezione=click"});
    QList<QWidget *> controls;
    // Hidden controls are left out: a screen reader can't reach them, and their names may wait
    // until they are shown.
    for (QWidget *widget : dialog.findChildren<QWidget *>())
        if (widget->isVisible()
            && (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QAbstractButton *>(widget)
                || qobject_cast<CopyableTable *>(widget)))
            controls.append(widget);
    // Makes sure that the filter has found the controls; with an empty list the loop would pass
    // without checking anything.
    QVERIFY(controls.size() > 40);
    for (QWidget *control : controls) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name).trimmed();
        QVERIFY2(!name.isEmpty(),
                 qPrintable(control->objectName() + " " + control->metaObject()->className()));
        // A chooser is named by its caption, then its value; never by its value alone.
        if (const auto *chooser = qobject_cast<QComboBox *>(control))
            QVERIFY2(name.startsWith(chooser->accessibleName())
                         && !chooser->accessibleName().isEmpty(),
                     qPrintable(chooser->objectName() + ": " + name));
    }
    QCOMPARE(edit(&dialog, "R_1_2")->accessibleName(),
             QStringLiteral("R' della sezione 2 [Ohm/km]"));
    QCOMPARE(button(&dialog, "togli_sezione_2")->accessibleName(),
             QStringLiteral("Togli la sezione 2"));

    // A marked field has no child for its mark; its description says why.
    type_into(&dialog, {"R_1_2=x"});
    QLineEdit *marked_field = edit(&dialog, "R_1_2");
    QVERIFY(marked_field->findChild<ErrorMark *>()->shown());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(marked_field);
    // An accessible child would make a screen reader announce the mark as a separate object inside
    // the field.
    QCOMPARE(accessible->childCount(), 0);
    QVERIFY(accessible->text(QAccessible::Description).startsWith(QStringLiteral("il campo «R'")));
    type_into(&dialog, {"R_1_2=0.1"});
    // The description is cleared as soon as this field is valid, though the rest of its section is
    // still empty.
    QCOMPARE(accessible->text(QAccessible::Description), QString());

    for (const char *name : {"risultato_K_T", "punto_scelto", "risultato_V_eff", "risultato_R",
                             "risultato_L", "risultato_I_k"}) {
        auto *label = dialog.findChild<QLabel *>(name);
        // focusPolicy() is a set of flags, so the bit for the Tab key is tested and a label that
        // takes the mouse's focus too still passes.
        QVERIFY2(label->focusPolicy() & Qt::TabFocus, name);
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    }
    for (const char *name : {"impedenze", "punti_di_guasto"})
        QVERIFY2(table(&dialog, name)->focusPolicy() & Qt::TabFocus, name);
}

// Copies a case, reads it back with the model's own reader, then pastes it over different data and
// different units. The block must hold the case itself and not the way the dialog was showing it.
void TestNetworkDataDialog::case_goes_to_the_clipboard_and_comes_back()
{
    ShownDialog shown_dialog(root.get());
    NetworkDataDialog &dialog = shown_dialog.dialog;
    type_into(&dialog, engineers_case + QStringList{"valore_rete_min=250"});
    QTest::mouseClick(button(&dialog, "copia_caso"), Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("Tervalon, caso di rete, versione 1\n")));
    QVERIFY(copied.contains(QStringLiteral("\nsezione_1_lunghezza_m = 30\n")));
    // The dialog was given R/X 0.1, but the block has one form for the ratio, X/R.
    QVERIFY(copied.contains(QStringLiteral("\nrete_rapporto_X_R = 10\n")));
    QCOMPARE(shown(&dialog, "messaggio"), QStringLiteral("Caso copiato negli appunti, 25 righe."));
    const modello::DatiStudio data = modello::leggi_caso(copied.toStdString());
    QCOMPARE(data.sezioni.size(), 1u);
    // The block and the model use base units: 250 MVA is 250e6 VA.
    QCOMPARE(data.valore_min, std::optional(250e6));

    // Another case typed over it, other units chosen; the paste gives the first back.
    const QStringList before = dialog_state(&dialog);
    type_into(&dialog,
              {"U_n=0.42", "trasformatore=off", "togli_sezione_1=click", "unita_U_n=1",
               "unita_sezioni_3=1"});
    QApplication::clipboard()->setText(copied);
    QTest::mouseClick(button(&dialog, "incolla_caso"), Qt::LeftButton);
    QCOMPARE(shown(&dialog, "messaggio"), QStringLiteral("Caso incollato."));
    // In the units now chosen.
    QCOMPARE(edit(&dialog, "U_n")->text(), QStringLiteral("400"));
    QCOMPARE(edit(&dialog, "lunghezza_1")->text(), QStringLiteral("0.03"));
    // The paste keeps the choice of R/X and turns the block's 10 into 0.1.
    QCOMPARE(edit(&dialog, "x_r_rete")->text(), QStringLiteral("0.1"));
    // The weakest feeder of 250 MVA doubles the feeder's impedance in the smallest case, to 0.704
    // mOhm, and brings the current from 12.018 down to 11.797 kA. The largest case keeps 500 MVA
    // and its 13.567.
    expect_shown(&dialog, {"punti:2:7=13.567", "punti:3:7=11.797"});
    type_into(&dialog, {"unita_U_n=0", "unita_sezioni_3=0"});
    QCOMPARE(dialog_state(&dialog), before);

    // Nothing to copy while a datum is refused: said, and the clipboard kept.
    type_into(&dialog, {"u_kr=0"});
    // A known text, so that a refused copy which emptied or replaced the clipboard would be seen.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::mouseClick(button(&dialog, "copia_caso"), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    QVERIFY(shown(&dialog, "messaggio")
                .startsWith(QStringLiteral(
                    "Caso non copiato: il campo «Tensione di cortocircuito u_kr [%]»")));
}

// The bad texts are made from a block the program writes itself, each with one thing spoilt, so
// the refusal can't be due to anything else. Messages give the line, counted from 1.
void TestNetworkDataDialog::hostile_case_changes_nothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The case is built in base units, 20 kV and 500 MVA, with the model's defaults for the rest.
    const std::string block = modello::testo_del_caso([] {
        modello::DatiStudio d;
        d.U_n = d.rete.U_nQ = 20e3;
        d.rete.valore = 500e6;
        return d;
    }());
    const QString good = QString::fromStdString(block);
    // Ten characters of the eighth line are kept, "rete_poten", which stop before the equals sign.
    QTest::newRow("truncated in a line")
        << good.left(good.indexOf("rete_potenza") + 10)
        << "Caso non incollato: riga 8: manca il segno «=» tra la chiave e il valore.";
    // Seven whole lines remain and nothing in them is wrong; the missing last line is what gives
    // the cut away, reported where it should have continued.
    QTest::newRow("truncated after a line")
        << good.left(good.indexOf("rete_potenza"))
        << "Caso non incollato: riga 8: il caso finisce senza la riga «fine»: è troncato.";
    // 16 << 20 is 16777216 characters against a limit of 8192 bytes. The size is what gets
    // reported, not the digits.
    QTest::newRow("sixteen mebibytes")
        << QString(16 << 20, u'1')
        << "Caso non incollato: il testo è troppo lungo per un caso di rete: più di 8192 byte.";
    QTest::newRow("another version") << QString(good).replace("versione 1", "versione 9")
                                     << "Caso non incollato: riga 1: la versione «9» del caso non "
                                        "è nota: questo programma legge la versione 1.";
    // Many number readers accept "nan", so it has to be refused as not finite and not just as bad
    // text.
    QTest::newRow("not a number")
        << QString(good).replace("frequenza_Hz = 50", "frequenza_Hz = nan")
        << "Caso non incollato: riga 5: il valore di «frequenza_Hz» non è un numero finito.";
    QTest::newRow("control character")
        << QString(good).replace("= 20\n", "= 2\u00070\n")
        << "Caso non incollato: riga 2: contiene un carattere di controllo (codice esadecimale 7).";
    // The second entry is put just before the last line, and the message gives both places. Taking
    // either value in silence would be a guess.
    QTest::newRow("duplicated key")
        << QString(good).replace("fine\n", "fattore_c_max = 1\nfine\n")
        << "Caso non incollato: riga 14: la chiave «fattore_c_max» c'è già alla riga 3.";
    QTest::newRow("a report, not a case")
        << QStringLiteral("V_eff\t20000\nf\t50\n")
        << "Caso non incollato: riga 1: non è l'inizio di un caso di rete: la prima riga deve "
           "essere «Tervalon, caso di rete, versione 1».";
    QTest::newRow("empty clipboard")
        << QString() << "Caso non incollato: il testo è vuoto: non contiene un caso di rete.";
}

void TestNetworkDataDialog::hostile_case_changes_nothing()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Created before the dialog opens and kept until the test ends, so the filter is there for as
    // long as the announcer can send it events.
    auto shows = std::make_unique<ShowRecorder>();
    while_open([this] { press_ctrl_d(); },
               [&](NetworkDataDialog *dialog) {
                   dialog->findChild<Announcer *>()->installEventFilter(shows.get());
                   type_into(dialog, transformer_case);
                   const QStringList before = dialog_state(dialog);
                   QApplication::clipboard()->setText(text);
                   QTest::mouseClick(button(dialog, "incolla_caso"), Qt::LeftButton);
                   QCOMPARE(shown(dialog, "messaggio"), message);
                   // Exactly one announcement, the refusal: typing the case announced nothing, and
                   // the message on the screen is also spoken.
                   QCOMPARE(shows->names, QStringList{message});
                   // A block refused halfway must not have filled some of the fields. The whole
                   // dialog is compared, and the earlier study must still be there.
                   QCOMPARE(dialog_state(dialog), before);
                   QVERIFY(dialog->study());
               });
    QVERIFY(catcher->boxes.isEmpty());
}

void TestNetworkDataDialog::applica_fills_four_fields_and_changes_no_label()
{
    // A value other than the 90 the window opens with, so that a reset of the angle would be
    // noticed as well as a change.
    field("phi_guasto_deg")->setText(QStringLiteral("30"));
    const QStringList labels = result_texts();
    const Axes *axes = canvas()->figure()->axes();
    const QList<QPointF> points = axes->data();
    auto shows = std::make_unique<ShowRecorder>();
    // Looked up by name, since the dialog has an Announcer of its own.
    root->findChild<Announcer *>(QStringLiteral("announcer"))->installEventFilter(shows.get());

    std::optional<modello::RiduzioneRete> branch;
    while_open([this] { press_ctrl_d(); },
               [&branch](NetworkDataDialog *dialog) {
                   // 60 Hz, because the window already holds 50 and an unchanged frequency would
                   // prove nothing.
                   type_into(dialog, transformer_case + QStringList{"frequenza=60"});
                   // The terminals in the largest case: the table's first row.
                   QCOMPARE(dialog->choice()->point, 0u);
                   QVERIFY(dialog->choice()->caso == modello::Caso::massimo);
                   // Copied out before "Applica" closes the dialog, to be compared with the
                   // window's fields afterwards.
                   branch = dialog->study()->punti[0].massimo.ramo;
                   QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
               });
    QVERIFY(branch);

    // Every digit of the branch, read back exactly: V_eff, f, R, L at 60 Hz,
    // each shown from its start.
    const QStringList texts = field_texts();
    QCOMPARE(texts[0], QString::fromStdString(testo_breve(branch->V_eff)));
    QCOMPARE(texts[1], QStringLiteral("60"));
    // Compared for exact equality, without a tolerance: the text written in the field must read
    // back as the very same double, so that nothing is lost between the dialog and the
    // calculation.
    QCOMPARE(leggi_numero(texts[2].toStdString(), ""), branch->Z_k.R);
    QCOMPARE(leggi_numero(texts[3].toStdString(), ""), branch->L);
    QCOMPARE(texts[4], QStringLiteral("30"));
    for (const QString &name : {QStringLiteral("V_eff"), QStringLiteral("R"), QStringLiteral("L")})
        QCOMPARE(field(name)->cursorPosition(), 0);
    // Independent figures, so that the branch itself is checked and not just its transfer: 1.05 ·
    // 400/√3 = 242.487 V.
    QVERIFY(std::fabs(branch->V_eff / 242.487 - 1) < 1e-5);
    QVERIFY(std::fabs(branch->Z_k.R / 2.91435e-3 - 1) < 1e-5);
    // X_k = 14.7469 mohm at 120 pi rad/s.
    QVERIFY(std::fabs(branch->L / 3.91173e-5 - 1) < 1e-5);
    QCOMPARE(shows->names,
             QStringList{QStringLiteral("campi aggiornati; premere CALCOLA E TRACCIA CORRENTE")});

    // Labels and chart wait for the button.
    QCOMPARE(result_texts(), labels);
    // Filling the fields doesn't run the calculation. The announcement asks for the button because
    // the results shown still belong to the old values.
    QCOMPARE(axes->data(), points);
    QVERIFY(catcher->boxes.isEmpty());
    press();
    // After the run the labels follow the new fields: 14.7469 / 2.91435 = 5.06.
    QCOMPARE(result_texts()[1], QStringLiteral("Rapporto X/R: 5.06"));
}

void TestNetworkDataDialog::annulla_changes_nothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Annulla") << false;
    QTest::newRow("Escape") << true;
}

void TestNetworkDataDialog::annulla_changes_nothing()
{
    QFETCH(bool, escape);
    // Taken before the dialog opens, and compared after each of the two times it is closed.
    const Snapshot before = snapshot();
    QStringList at_rest;
    while_open([this] { press_ctrl_d(); },
               [escape, &at_rest](NetworkDataDialog *dialog) {
                   // The dialog's state as first opened, kept to compare with the second opening.
                   at_rest = dialog_state(dialog);
                   type_into(dialog, engineers_case + QStringList{"unita_U_n=1", "dato_rete=1"});
                   // The case is complete and could have been applied, so the cancelling really
                   // has something to throw away.
                   QVERIFY(dialog->study());
                   // Both ways of leaving are tried: the key goes to the dialog itself, the click
                   // to its button.
                   if (escape)
                       QTest::keyClick(dialog, Qt::Key_Escape);
                   else
                       QTest::mouseClick(button(dialog, "annulla"), Qt::LeftButton);
               });
    QCOMPARE(snapshot(), before);

    // The dialog too is as it was before: nothing typed, the transformer off, no section.
    while_open([this] { press_ctrl_d(); },
               [&at_rest](NetworkDataDialog *dialog) {
                   // Covers units and choices too, which were changed above along with the texts.
                   QCOMPARE(dialog_state(dialog), at_rest);
                   QCOMPARE(dialog->findChild<QLineEdit *>("U_n")->text(), QString());
                   QCOMPARE(dialog->findChild<QLineEdit *>("c_Q")->text(), QStringLiteral("1.10"));
                   QVERIFY(!dialog->findChild<QGroupBox *>("trasformatore")->isChecked());
                   QVERIFY(!dialog->findChild<QLineEdit *>("R_1_1")->isVisible());
                   QVERIFY(!dialog->study());
                   QCOMPARE(marked(dialog), QStringList());
               });
    QCOMPARE(snapshot(), before);
}

// The opposite of a cancelled dialog: what was applied is there when it opens again, complete
// enough to show its result without an edit.
void TestNetworkDataDialog::dialog_opens_again_with_the_data_last_applied()
{
    const auto open = [this] { press_ctrl_d(); };
    while_open(open, [](NetworkDataDialog *dialog) {
        type_into(dialog, transformer_case);
        QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
    });
    const QStringList applied = field_texts();

    // Then switching K_T off is one click, and applying it changes R and L only.
    QString I_k;
    while_open(open, [&I_k](NetworkDataDialog *dialog) {
        QCOMPARE(dialog->findChild<QLineEdit *>("S_rT")->text(), QStringLiteral("630"));
        QCOMPARE(shown(dialog, "risultato_I_k"),
                 QStringLiteral("I''k = c·U_n/(√3·|Z|) = 16.131 kA"));
        QTest::mouseClick(dialog->findChild<QCheckBox *>("correzione_K_T"), Qt::LeftButton);
        // Read before "Applica", which closes the dialog.
        I_k = shown(dialog, "risultato_I_k");
        QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
    });
    QCOMPARE(I_k, QStringLiteral("I''k = c·U_n/(√3·|Z|) = 15.556 kA"));
    const QStringList again = field_texts();
    // The voltage and the frequency don't depend on K_T. R and L do, as the transformer's
    // impedance is no longer scaled by 0.96349: R goes from 2.9143 to 3.0235 mOhm.
    QCOMPARE(again[0], applied[0]);
    QCOMPARE(again[1], applied[1]);
    QVERIFY(again[2] != applied[2]);
    QVERIFY(again[3] != applied[3]);
}

// The box of a run from the study ends with the point, the case, I_b and the
// DC component; a run of other values is no longer the study's.
void TestNetworkDataDialog::iec_box_names_the_point_and_case_of_a_run_from_the_study()
{
    while_open([this] { press_ctrl_d(); },
               [](NetworkDataDialog *dialog) {
                   type_into(dialog, engineers_case);
                   // The board, largest currents.
                   table(dialog, "punti_di_guasto")->setCurrentCell(2, 0);
                   QCOMPARE(shown(dialog, "punto_scelto"),
                            QStringLiteral("Fine della sezione 1, caso massimo"));
                   QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
               });
    // Any angle: the four values are the study's.
    set_fields_and_press({{"phi_guasto_deg", "0"}});
    // I_b is the 13.567 kA of the board. The DC part is √2 · 13.567 · e^(-2π·50·0.02·R/X), with
    // R/X = 4.8213/17.211, which gives 3.30 kA, and √(13.567² + 3.30²) = 13.96 kA.
    const QString lines
        = QStringLiteral("\n\nDal calcolo di rete: Fine della sezione 1, caso massimo (c = 1.05)\n"
                         "Corrente di interruzione simmetrica I_b = I''k (lontano dai "
                         "generatori): 13.57 kA\n"
                         "Componente continua a t_min = 20 ms: i_DC = 3.30 kA, corrente di "
                         "interruzione asimmetrica 13.96 kA");
    app->compare_with_iec_60909();
    QTRY_COMPARE(catcher->boxes.size(), 1);
    // The lines come last in the box, so only its end is compared; the full text is printed on a
    // failure.
    QVERIFY2(catcher->boxes.back().text.endsWith(lines), qPrintable(catcher->boxes.back().text));

    // One of the four values taken from the study now differs, so the point and the case must no
    // longer be named, even though the study was applied before.
    set_fields_and_press({{"R", "0.01"}});
    app->compare_with_iec_60909();
    QTRY_COMPARE(catcher->boxes.size(), 2);
    QVERIFY(!catcher->boxes.back().text.contains(QStringLiteral("Dal calcolo di rete")));
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in this
// source and has Q_OBJECT, so the generated .moc must be included after it.
QTEST_MAIN(TestNetworkDataDialog)
#include "tst_networkdatadialog.moc"
