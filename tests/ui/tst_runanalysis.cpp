// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "model/correnteeulero.h"
#include "ui/displayunits.h"
#include "ui/selectablemessagebox.h"

#include "mainwindowfixture.h"
#include "modalcatcher.h"
#include "model/analisiguasto.h"
#include "renderedreadout.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QContextMenuEvent>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSize>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <vector>

using modello::calcola_corrente_eulero;
using modello::creste;
using modello::CurrentTrace;

using Edits = MainWindowFixture::Edits;
using Keys = QList<QKeyCombination>;

// The analysis of a run in the main window: the box that sets the last
// successful run beside IEC 60909, opened from the chart's menu or with I.
class TestRunAnalysis : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // QTest runs init() and cleanup() around each row of each test below, so a row starts from a
    // freshly opened window and no zoom, readout or field value carries over to the next one.
    void init();
    void cleanup();

    // QTest pairs a slot with the one of the same name plus "_data", which supplies its rows. The
    // two must be renamed together, or QFETCH finds no column to read.
    void box_sets_the_run_beside_the_standard_data();
    void box_sets_the_run_beside_the_standard();
    void box_opens_from_the_menu_and_the_key_data();
    void box_opens_from_the_menu_and_the_key();
    void box_keeps_the_last_successful_run();
    void box_says_in_words_what_it_cannot_compute_data();
    void box_says_in_words_what_it_cannot_compute();
    void box_text_can_be_selected_and_copied();
    void box_states_the_published_accuracy();
    void note_tells_the_side_of_the_stability_limit_data();
    void note_tells_the_side_of_the_stability_limit();
    void note_stays_beside_the_legend_at_every_size_data();
    void note_stays_beside_the_legend_at_every_size();
    void chart_at_rest_is_pixel_identical();
    void crest_keys_move_the_readout_data();
    void crest_keys_move_the_readout();
    void crest_keys_bring_a_crest_into_a_zoomed_view();

private:
    QString description() const;
    // The sample that the readout shows, or -1.
    int reading_sample() const;
    // Opens the chart's context menu and hands it back still open, or null when no menu came up.
    // The caller closes it; cleanup() does so when a failed check returns first.
    QMenu *open_menu() const;
    // Opens the box with I on the focused chart: what the catcher saw.
    QList<ModalCatcher::Box> open_box_with_key();
};

namespace {

// The title that tells the analysis box from the error boxes, which the catcher records in the
// same list.
const QString box_title = QStringLiteral("Confronto con la IEC 60909");
const QString entry_text = QStringLiteral("Confronto con la IEC 60909...");

// Closes the text when f is 0. When the standard applies, the accuracy sentence comes after it.
// The rows of expected texts share it, so a change of wording is made here once.
const QString voltage_note
    = QStringLiteral("V_eff è la tensione efficace della sorgente del ramo: per un guasto "
                     "trifase la tensione di fase c·Un/√3 (vedi la guida, «Guasto trifase "
                     "franco»).");
// The last line of the box when the standard applies. The tests use it both as expected text and
// as the sign that a row holds the whole box; box_states_the_published_accuracy() looks for the
// box's own last line in the validation page.
const QString accuracy = QStringLiteral(
    "Per ogni X/R da 1 a 50 a 50 Hz la i_p della IEC 60909 è entro lo 0.56 % del picco esatto "
    "all'angolo peggiore, ed entro lo 0.64 % del picco calcolato a quell'angolo.");

// A text with every run of blanks, line breaks included, made one space.
QString on_one_line(QString text)
{
    // The text is taken by value, so replace() changes only this copy and the caller's string
    // stays as it was.
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

// Leaves an active window holding the result of the default fields. The keyboard tests depend on
// the window being active, since keys go to the widget that has the focus there.
void TestRunAnalysis::init()
{
    QVERIFY(open({}, Wait::Active));
    // Events still queued from the opening are delivered now, so that a late resize or repaint
    // does not fall in the middle of a test that measures the layout or compares images.
    QCoreApplication::processEvents();
}

void TestRunAnalysis::cleanup()
{
    // A menu from open_menu() is still up if a check failed before the test closed it. It goes
    // first, because an open popup takes the mouse and keyboard input meant for other windows.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    close();
}

QString TestRunAnalysis::description() const
{
    // Asked through the accessible interface, the way a screen reader gets it, so the tests cover
    // the interface as well as the text behind it.
    return QAccessible::queryAccessibleInterface(canvas())->text(QAccessible::Description);
}

int TestRunAnalysis::reading_sample() const
{
    // With no readout there is no dot to locate, and -1 cannot be mistaken for a sample index.
    if (!canvas()->readout().is_shown())
        return -1;
    // The point under the readout's dot, found by its time.
    const double t = chart()->to_data(canvas()->readout().dot_centre()).x();
    // The dot's pixel position does not give back a sample's time exactly, so the closest sample
    // is taken. Samples are 0.05 ms apart: a dot read at 4.26 ms gives sample 85, at 4.25 ms. On a
    // tie the strict comparison keeps the earlier sample.
    const QList<QPointF> &points = chart()->data();
    int nearest = 0;
    for (int k = 1; k < points.size(); ++k)
        if (std::fabs(points[k].x() - t) < std::fabs(points[nearest].x() - t))
            nearest = k;
    return nearest;
}

QMenu *TestRunAnalysis::open_menu() const
{
    // A context menu event carries both the position in the widget and the one on the screen. It
    // is sent rather than posted, so the handler has run by the time the active popup is looked
    // up, and the event can live on the stack.
    const QPoint at = canvas()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas()->mapToGlobal(at));
    QCoreApplication::sendEvent(canvas(), &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Returns a copy of the catcher's list, so a caller can keep the boxes of one call while a later
// call clears the list and fills it again.
QList<ModalCatcher::Box> TestRunAnalysis::open_box_with_key()
{
    // Boxes from earlier steps, such as the error box of a refused run, would otherwise be counted
    // with the one opened here.
    catcher->boxes.clear();
    // A box closed just before leaves the window to be activated again.
    root->activateWindow();
    // An empty list makes the caller's check for exactly one box fail, instead of sending the key
    // to a window that would not receive it.
    if (!QTest::qWaitForWindowActive(root.get()))
        return {};
    // The key opens the box only when the chart has the focus; typed in a field, the same key is
    // just a letter. The list is read as soon as the click returns, so the box has to be recorded
    // within it.
    canvas()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas(), Qt::Key_I);
    return catcher->boxes;
}

void TestRunAnalysis::box_sets_the_run_beside_the_standard_data()
{
    // Pairs of field name and text, typed into the fields before the run is computed. Fields that
    // a row does not name keep their defaults.
    QTest::addColumn<Edits>("edits");
    // A row that ends with voltage_note or accuracy gives the whole text of the box; one that ends
    // with anything else gives only its beginning. Appending either note to a partial row
    // therefore turns it into an exact comparison.
    QTest::addColumn<QString>("expected");

    // With X = 2π·50·0.001 = 0.3142 Ω, |Z| = √(0.1² + 0.3142²) = 0.3297 Ω and I''k = 20000/0.3297
    // = 60.66 kA. Then κ = 1.02 + 0.98·e^(−0.955) = 1.397 and i_p = 1.397·√2·60.66 = 119.86 kA.
    // The step is 0.05 ms, so R·dt/L = 0.1·0.00005/0.001 = 0.005.
    QTest::newRow("defaults")
        << Edits{}
        << QStringList{
               "Ultimo calcolo riuscito: V_eff = 20000 V, f = 50 Hz, R = 0.1 Ω, L = 0.001 H, "
               "phi_g = 90°",
               "",
               "Impedenza del ramo |Z| = √(R² + X²): 0.3297 Ω",
               "Costante di tempo L/R: 10.00 ms",
               "Rapporto del passo R·dt/L = 0.005000: stabile, la parte unidirezionale si smorza "
               "senza oscillare",
               "",
               "Corrente simmetrica iniziale I''k = V_eff/|Z|: 60.66 kA",
               "Fattore di picco κ = 1.02 + 0.98·e^(−3R/X): 1.397",
               "Picco IEC 60909 i_p = κ·√2·I''k: 119.86 kA",
               "",
               "All'angolo di 90.00°: picco di Eulero 92.25 kA, picco esatto 92.22 kA (+0.03 %)",
               "Angolo più gravoso per Eulero: 0.54°: picco di Eulero 119.84 kA, picco esatto "
               "119.64 kA (+0.17 %)",
               "Angolo più gravoso per la soluzione esatta: 0.00°: picco di Eulero 119.84 kA, "
               "picco esatto 119.64 kA (+0.16 %)",
               "",
               "Corrente termica IEC 60909 per T_k = 0.1 s: I_th = I''k·√(m + n) = 63.86 kA (m = "
               "0.108, n = 1 lontano dai generatori), I_th²·T_k = 407.8 kA²s",
               "Integrale di Joule ∫i²·dt dei 100 ms simulati, all'angolo di 90.00°: Eulero 359.6 "
               "kA²s, soluzione esatta 357.8 kA²s",
               "",
               voltage_note,
               accuracy,
           }.join(u'\n');
    // A larger resistance damps the unidirectional part sooner: L/R falls to 2 ms and 3R/X rises
    // to 4.77, so κ is 1.02 + 0.98·0.0084 = 1.028, close to its floor of 1.02.
    QTest::newRow("R 0.5")
        << Edits{{"R", "0.5"}}
        << QStringList{
               "Ultimo calcolo riuscito: V_eff = 20000 V, f = 50 Hz, R = 0.5 Ω, L = 0.001 H, "
               "phi_g = 90°",
               "",
               "Impedenza del ramo |Z| = √(R² + X²): 0.5905 Ω",
               "Costante di tempo L/R: 2.00 ms",
               "Rapporto del passo R·dt/L = 0.02500: stabile, la parte unidirezionale si smorza "
               "senza oscillare",
               "",
               "Corrente simmetrica iniziale I''k = V_eff/|Z|: 33.87 kA",
               "Fattore di picco κ = 1.02 + 0.98·e^(−3R/X): 1.028",
               "Picco IEC 60909 i_p = κ·√2·I''k: 49.25 kA",
               "",
               "All'angolo di 90.00°: picco di Eulero 48.17 kA, picco esatto 48.01 kA (+0.34 %)",
               "Angolo più gravoso per Eulero: 0.04°: picco di Eulero 48.91 kA, picco esatto "
               "48.78 kA (+0.28 %)",
               "Angolo più gravoso per la soluzione esatta: 0.00°: picco di Eulero 48.91 kA, "
               "picco esatto 48.78 kA (+0.28 %)",
               "",
               "Corrente termica IEC 60909 per T_k = 0.1 s: I_th = I''k·√(m + n) = 34.34 kA (m = "
               "0.028, n = 1 lontano dai generatori), I_th²·T_k = 117.9 kA²s",
               "Integrale di Joule ∫i²·dt dei 100 ms simulati, all'angolo di 90.00°: Eulero 110.6 "
               "kA²s, soluzione esatta 109.8 kA²s",
               "",
               voltage_note,
               accuracy,
           }.join(u'\n');
    // A constant source has no reactance, so |Z| is R alone. The current climbs towards
    // √2·20000/0.1 = 282.84 kA and in 100 ms, ten time constants, reaches 282.83 kA. The worst
    // angle is 90°, where the sine is 1. The thermal current and the accuracy sentence drop out
    // along with the standard.
    QTest::newRow("f 0: the standard does not apply")
        << Edits{{"f", "0"}}
        << QStringList{
               "Ultimo calcolo riuscito: V_eff = 20000 V, f = 0 Hz, R = 0.1 Ω, L = 0.001 H, phi_g "
               "= 90°",
               "",
               "Impedenza del ramo |Z| = √(R² + X²): 0.1000 Ω",
               "Costante di tempo L/R: 10.00 ms",
               "Rapporto del passo R·dt/L = 0.005000: stabile, la parte unidirezionale si smorza "
               "senza oscillare",
               "",
               "IEC 60909: la norma non si applica con f = 0 Hz, perché vale per una sorgente "
               "alternata (f > 0): I''k, κ e i_p non sono definiti.",
               "",
               "All'angolo di 90.00°: picco di Eulero 282.83 kA, picco esatto 282.83 kA "
               "(+0.00 %)",
               "Angolo più gravoso per Eulero: 90.00°: picco di Eulero 282.83 kA, picco esatto "
               "282.83 kA (+0.00 %)",
               "Angolo più gravoso per la soluzione esatta: 90.00°: picco di Eulero 282.83 kA, "
               "picco esatto 282.83 kA (+0.00 %)",
               "",
               "Integrale di Joule ∫i²·dt dei 100 ms simulati, all'angolo di 90.00°: Eulero 6801 "
               "kA²s, soluzione esatta 6800 kA²s",
               "",
               voltage_note,
           }.join(u'\n');
    // Here R·dt/L = 100·0.00005/0.001 = 5, so each step multiplies the error by 1 − 5 = −4 and the
    // samples overflow a double after about 500 of the 2000 steps. Euler's figures are then
    // replaced by words, while the exact solution and the standard, which do not depend on the
    // step, keep their numbers.
    QTest::newRow("diverged run: R 100")
        << Edits{{"R", "100"}}
        << QStringList{
               "Ultimo calcolo riuscito: V_eff = 20000 V, f = 50 Hz, R = 100 Ω, L = 0.001 H, "
               "phi_g = 90°",
               "",
               "Impedenza del ramo |Z| = √(R² + X²): 100.0 Ω",
               "Costante di tempo L/R: 0.01 ms",
               "Rapporto del passo R·dt/L = 5.000 ≥ 2: passo instabile, risultati non attendibili",
               "",
               "Corrente simmetrica iniziale I''k = V_eff/|Z|: 0.20 kA",
               "Fattore di picco κ = 1.02 + 0.98·e^(−3R/X): 1.020",
               "Picco IEC 60909 i_p = κ·√2·I''k: 0.29 kA",
               "",
               "All'angolo di 90.00°: picco di Eulero non calcolabile (i campioni non sono più "
               "numeri finiti), picco esatto 0.28 kA",
               "Angolo più gravoso per Eulero: non calcolabile (i campioni non sono più numeri "
               "finiti)",
               "Angolo più gravoso per la soluzione esatta: 0.00°: picco di Eulero non "
               "calcolabile (i campioni non sono più numeri finiti), picco esatto 0.28 kA",
               "",
               "Corrente termica IEC 60909 per T_k = 0.1 s: I_th = I''k·√(m + n) = 0.20 kA (m = "
               "0.026, n = 1 lontano dai generatori), I_th²·T_k = 0.004102 kA²s",
               "Integrale di Joule ∫i²·dt dei 100 ms simulati, all'angolo di 90.00°: Eulero non "
               "calcolabile (i campioni non sono più numeri finiti), soluzione esatta 0.003999 "
               "kA²s",
               "",
               voltage_note,
               accuracy,
           }.join(u'\n');
    // The model's own worst angle is the crest, where the zigzag adds a quarter
    // to the peak; the exact current's is 0 degrees.
    QTest::newRow("oscillating: R 1, L 40 µH")
        << Edits{{"R", "1"}, {"L", "40e-6"}}
        << QStringList{
               "Ultimo calcolo riuscito: V_eff = 20000 V, f = 50 Hz, R = 1 Ω, L = 4e-05 H, phi_g "
               "= 90°",
               "",
               "Impedenza del ramo |Z| = √(R² + X²): 1.000 Ω",
               "Costante di tempo L/R: 0.04 ms",
               "Rapporto del passo R·dt/L = 1.250: oscillazione numerica: lo zig-zag cambia segno "
               "a ogni passo e si riduce a 0.250 volte, sotto l'1 % dopo 4 passi (0.20 ms); il "
               "picco può superare quello vero fino al 25.02 %",
               "",
               "Corrente simmetrica iniziale I''k = V_eff/|Z|: 20.00 kA",
               "Fattore di picco κ = 1.02 + 0.98·e^(−3R/X): 1.020",
               "Picco IEC 60909 i_p = κ·√2·I''k: 28.85 kA",
               "",
               "All'angolo di 90.00°: picco di Eulero 35.36 kA, picco esatto 28.28 kA (+25.01 %)",
               "Angolo più gravoso per Eulero: 90.00°: picco di Eulero 35.36 kA, picco esatto "
               "28.28 kA (+25.01 %)",
               "Angolo più gravoso per la soluzione esatta: 0.00°: picco di Eulero 28.28 kA, "
               "picco esatto 28.28 kA (+0.01 %)",
           }.join(u'\n');
    // Every angle gives the same peak: no angle is named as the worst for the model.
    QTest::newRow("flat in angle: R 1, L 0.1 mH")
        << Edits{{"R", "1"}, {"L", "1e-4"}}
        << QStringList{
               "Ultimo calcolo riuscito: V_eff = 20000 V, f = 50 Hz, R = 1 Ω, L = 1e-04 H, phi_g "
               "= 90°",
               "",
               "Impedenza del ramo |Z| = √(R² + X²): 1.000 Ω",
               "Costante di tempo L/R: 0.10 ms",
               "Rapporto del passo R·dt/L = 0.5000: stabile, la parte unidirezionale si smorza "
               "senza oscillare",
               "",
               "Corrente simmetrica iniziale I''k = V_eff/|Z|: 19.99 kA",
               "Fattore di picco κ = 1.02 + 0.98·e^(−3R/X): 1.020",
               "Picco IEC 60909 i_p = κ·√2·I''k: 28.84 kA",
               "",
               "All'angolo di 90.00°: picco di Eulero 28.28 kA, picco esatto 28.27 kA (+0.02 %)",
               "Angolo più gravoso per Eulero: nessuno, ogni angolo dà lo stesso picco di Eulero "
               "entro lo 0.01 % (28.28 kA)",
               "Angolo più gravoso per la soluzione esatta: 0.00°: picco di Eulero 28.28 kA, "
               "picco esatto 28.27 kA (+0.02 %)",
           }.join(u'\n');
}

// The whole text for the defaults, R 0.5, f 0 and a diverged run; the first
// lines of a run whose step makes the curve oscillate and of one whose peak
// is flat in angle.
void TestRunAnalysis::box_sets_the_run_beside_the_standard()
{
    // Types and names have to match the columns of the data function: QFETCH looks a value up by
    // name and stops the program if its type differs.
    QFETCH(Edits, edits);
    QFETCH(QString, expected);
    set_fields_and_press(edits);
    // The run itself raised no error box, so the analysis that follows is that of the edited
    // fields and not of an earlier run.
    QVERIFY(catcher->boxes.isEmpty());
    const QList<ModalCatcher::Box> boxes = open_box_with_key();
    QCOMPARE(boxes.size(), 1);
    const ModalCatcher::Box &box = boxes.front();
    QCOMPARE(box.title, box_title);
    QVERIFY(box.modal);
    QCOMPARE(box.parent, root.get());
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    // The ending of the expected text chooses the comparison. The two rows on oscillation and on a
    // peak flat in angle stop after the worst angles, so the box's text is cut to their length
    // before it is compared.
    if (!expected.endsWith(accuracy) && !expected.endsWith(voltage_note))
        QCOMPARE(box.text.left(expected.size()), expected);
    else
        QCOMPARE(box.text, expected);
}

void TestRunAnalysis::box_opens_from_the_menu_and_the_key_data()
{
    // The text both names the row and selects the branch in the test. The last row is reached
    // through the final else, so a new way of opening the box needs a branch of its own before
    // that.
    QTest::addColumn<QString>("how");
    QTest::newRow("menu entry") << "menu entry";
    QTest::newRow("I on the focused chart") << "I on the focused chart";
    QTest::newRow("I elsewhere does nothing") << "I elsewhere does nothing";
}

void TestRunAnalysis::box_opens_from_the_menu_and_the_key()
{
    QFETCH(QString, how);
    if (how == "menu entry") {
        // The menu stays open while its entries are examined, and has to be closed by hand below.
        QMenu *menu = open_menu();
        QVERIFY(menu);
        QAction *entry = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == entry_text)
                entry = action;
        QVERIFY(entry);
        QVERIFY(entry->isEnabled());
        // The key shown beside the entry is the one that the next row presses on the chart.
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::Key_I));
        // The entry opens the menu's last group, that of the windows the chart opens.
        const QList<QAction *> actions = menu->actions();
        const qsizetype at = actions.indexOf(entry);
        QVERIFY(actions[at - 1]->isSeparator());
        // Together with the separator just before the entry, the absence of another one from there
        // to the end places it at the head of the last group. Adding a separator below it would
        // fail here.
        QVERIFY(std::none_of(actions.begin() + at, actions.end(),
                             [](const QAction *action) { return action->isSeparator(); }));
        // Triggering an action from code does not close the menu that holds it, as a click would,
        // hence the explicit close.
        entry->trigger();
        menu->close();
        QCOMPARE(catcher->boxes.size(), 1);
        QCOMPARE(catcher->boxes.front().title, box_title);
    } else if (how == "I on the focused chart") {
        QCOMPARE(open_box_with_key().size(), 1);
    } else {
        QLineEdit *r = field(QStringLiteral("R"));
        // Focus given by Tab selects the whole text of a line edit, and a typed letter would
        // replace it. Moving the cursor to the end drops the selection, so the letter is appended
        // and the text can be compared with the old one plus "i".
        r->setFocus(Qt::TabFocusReason);
        const QString before = r->text();
        r->end(false);
        QTest::keyClick(r, Qt::Key_I);
        // Gives a box opened through a queued event the time to appear before its absence is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(catcher->boxes.isEmpty());
        QCOMPARE(r->text(), before + "i");
    }
}

// A refused or unreadable run leaves the box with the last one that succeeded,
// and the box names that run's inputs, whatever the fields now hold.
void TestRunAnalysis::box_keeps_the_last_successful_run()
{
    set_fields_and_press({{"R", "0.5"}});
    // Kept as the reference for the loop below; being a copy, it survives each clearing of the
    // catcher's list.
    const QList<ModalCatcher::Box> first = open_box_with_key();
    QCOMPARE(first.size(), 1);
    const QString inputs = QStringLiteral("Ultimo calcolo riuscito: V_eff = 20000 V, f = 50 Hz, "
                                          "R = 0.5 Ω, L = 0.001 H, phi_g = 90°");
    QCOMPARE(first.front().text.section(u'\n', 0, 0), inputs);
    // Three ways to fail: a resistance of zero, a decimal comma that cannot be read as a number,
    // and a negative inductance. The edits pile up, so R still holds "0,5" when L is set to -1.
    for (const Edits &refused : {Edits{{"R", "0"}}, Edits{{"R", "0,5"}}, Edits{{"L", "-1"}}}) {
        // The previous turn left the analysis box in the list; without this the error box would
        // not be the only one counted.
        catcher->boxes.clear();
        set_fields_and_press(refused);
        QCOMPARE(catcher->boxes.size(), 1);
        QVERIFY(catcher->boxes.front().title.startsWith(QStringLiteral("Errore")));
        const QList<ModalCatcher::Box> again = open_box_with_key();
        QCOMPARE(again.size(), 1);
        // The whole text is compared, not just the line of inputs, so a figure recomputed from the
        // refused fields would show as well.
        QCOMPARE(again.front().text, first.front().text);
        QCOMPARE(again.front().text.section(u'\n', 0, 0), inputs);
    }
}

void TestRunAnalysis::box_says_in_words_what_it_cannot_compute_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("said"); // a line the box holds whole
    // With no voltage the peak is zero at each angle, so no angle can be called the worst and a
    // percentage would divide by zero.
    QTest::newRow("V_eff 0: no share of a zero peak")
        << Edits{{"V_eff", "0"}}
        << "Angolo più gravoso per Eulero: nessuno, la corrente è nulla a ogni angolo";
    // L/R = 1/1e-300 = 1e300 s, which is 1e303 ms. It still fits a double, but in fixed notation
    // it would run to over 300 digits and overflow the line, so the exponent form is expected.
    QTest::newRow("L/R of 1e303 ms: no number of 300 digits")
        << Edits{{"V_eff", "1e300"}, {"R", "1e-300"}, {"L", "1"}}
        << "Costante di tempo L/R: 1.000e+303 ms";
    // The reactance is 314·1e-308, about 3e-306 Ω, and 1e308 V over it is about 3e613 A, far above
    // the largest double, near 1.8e308. The quotient is infinite and must be put into words.
    QTest::newRow("currents beyond a double")
        << Edits{{"V_eff", "1e308"}, {"R", "1e-308"}, {"L", "1e-308"}}
        << "Corrente simmetrica iniziale I''k = V_eff/|Z|: non calcolabile (supera il massimo "
           "rappresentabile)";
    // Cells of a 400th of a period below half an ulp of the time: the search
    // never ended.
    QTest::newRow("f 1e15: bounded, and said")
        << Edits{{"f", "1e15"}}
        << "Angolo più gravoso per la soluzione esatta: 0.00°: picco di Eulero 4.80 kA, picco "
           "esatto non calcolato (i 99.95 ms dei campioni contengono più di 1000 periodi)";
    // Since sin(−x + φ) = sin(x + 180° − φ), a source at −50 Hz and 30° is the one at 50 Hz and
    // 180° − 30° = 150°.
    QTest::newRow("f -50: read as 50 Hz at 180° less the angle")
        << Edits{{"f", "-50"}, {"phi_guasto_deg", "30"}}
        << "Con f < 0 la sorgente V_eff·√2·sin(2πf·t + φ) è quella di f = 50 Hz all'angolo 180° "
           "− φ = 150.00°: i picchi e gli integrali sono quelli di quel calcolo.";
}

// Whatever the numbers, the box writes no "nan" and no "inf", cuts no word at
// its edge, and says what it cannot compute.
void TestRunAnalysis::box_says_in_words_what_it_cannot_compute()
{
    QFETCH(Edits, edits);
    QFETCH(QString, said);
    set_fields_and_press(edits);
    QVERIFY(catcher->boxes.isEmpty());
    // Starts at zero and is filled by the hook below, so the later check that it is positive also
    // proves that the hook ran.
    int width = 0;
    QFont font;
    // The catcher calls this while the box is still open, the only time its text view can be
    // measured. The locals are captured by reference and read after open_box_with_key() returns.
    catcher->while_selectable_open = [&](QDialog *dialog) {
        auto *box = qobject_cast<SelectableMessageBox *>(dialog);
        QVERIFY(box);
        const QTextDocument *document = box->text_view()->document();
        // What is left for a line of text: the document's width less its margin on either side.
        width = static_cast<int>(document->textWidth() - 2 * document->documentMargin());
        font = box->text_view()->font();
    };
    const QList<ModalCatcher::Box> boxes = open_box_with_key();
    QCOMPARE(boxes.size(), 1);
    const QString text = boxes.front().text;
    QVERIFY2(!text.contains(QStringLiteral("nan")), qPrintable(text));
    // The search is for the bare letters, so an ordinary word that contains them, such as
    // "infinito", would fail it too. New wording in the box has to avoid them.
    QVERIFY2(!text.contains(QStringLiteral("inf")), qPrintable(text));
    // Split into lines first, so the sentence must be a complete line of the box and not just a
    // part of one.
    QVERIFY2(text.split(u'\n').contains(said), qPrintable(text));
    QVERIFY(width > 0);
    // A line can wrap only between words, so it is enough that the widest single word fits. The
    // font is the one taken from the open box, as another would give other widths.
    const QFontMetrics metrics(font);
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
        QVERIFY2(metrics.horizontalAdvance(word) <= width, qPrintable(word));
}

void TestRunAnalysis::box_text_can_be_selected_and_copied()
{
    // Emptied first, so that text left by an earlier copy cannot pass for the one made here.
    QApplication::clipboard()->clear();
    QString shown;
    Qt::TextInteractionFlags flags;
    // This flag and the next start at the opposite of what is expected, so they fail the checks
    // below if the hook does not set them.
    bool rich = true;
    bool has_icon = false;
    QString whole;
    QString selected;
    catcher->while_selectable_open = [&](QDialog *dialog) {
        auto *box = qobject_cast<SelectableMessageBox *>(dialog);
        QVERIFY(box);
        shown = box->text();
        flags = box->text_interaction_flags();
        rich = box->text_view()->acceptRichText();
        for (const QLabel *label : box->findChildren<QLabel *>())
            has_icon = has_icon || !label->pixmap().isNull();
        // The offscreen platform does not activate a new window by itself.
        QApplication::setActiveWindow(box);
        QCOMPARE(QApplication::activeWindow(), box);
        // With nothing selected, the copy takes the whole text. The keys go to the box itself, not
        // to its text view, so the box has to handle the shortcut.
        QTest::keySequence(box, QKeySequence::Copy);
        whole = QApplication::clipboard()->text();
        // A selection made in the text is what Ctrl+C copies then.
        QTextCursor nine = box->text_view()->textCursor();
        // The anchor goes to 0 and the position to 9, which selects the first nine characters,
        // "Ultimo ca", the space included.
        nine.setPosition(0);
        nine.setPosition(9, QTextCursor::KeepAnchor);
        // textCursor() returns a copy, so the selection takes effect only once it is set back on
        // the view.
        box->text_view()->setTextCursor(nine);
        QTest::keySequence(box, QKeySequence::Copy);
        selected = QApplication::clipboard()->text();
    };
    QCOMPARE(open_box_with_key().size(), 1);
    QVERIFY(flags.testFlag(Qt::TextSelectableByMouse));
    QVERIFY(flags.testFlag(Qt::TextSelectableByKeyboard));
    // Plain text: nothing in it is taken for markup.
    QVERIFY(!rich);
    QVERIFY(has_icon);
    QVERIFY(shown.startsWith(QStringLiteral("Ultimo calcolo riuscito")));
    QCOMPARE(whole, shown);
    QCOMPARE(selected, QStringLiteral("Ultimo ca"));
}

// The box's accuracy sentence is the one that the validation page publishes,
// whose figures the validation's tests hold.
void TestRunAnalysis::box_states_the_published_accuracy()
{
    // The path is a string literal defined by the build, so the test reads the page from the place
    // it was configured with.
    QFile page(QStringLiteral(TERVALON_VALIDATION_PAGE));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // The page may break the sentence over several lines, while in the box it is a single line.
    // Blanks are collapsed on the page's side only, so the box's sentence must itself use single
    // spaces.
    const QString published = on_one_line(QString::fromUtf8(page.readAll()));
    const QList<ModalCatcher::Box> boxes = open_box_with_key();
    QCOMPARE(boxes.size(), 1);
    const QString sentence = boxes.front().text.section(u'\n', -1);
    QVERIFY(sentence.startsWith(QStringLiteral("Per ogni X/R")));
    // The page has to quote the sentence between straight double quotes. Searching with the quotes
    // makes sure that it is published whole, with nothing before or after it.
    QVERIFY2(published.contains(QStringLiteral("\"") + sentence + QStringLiteral("\"")),
             qPrintable(sentence));
}

void TestRunAnalysis::note_tells_the_side_of_the_stability_limit_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("note");
    QTest::newRow("defaults: none") << Edits{} << QString();
    // The ratio is 50/50.1 = 0.998. Below 1 the factor 1 − R·dt/L is still positive, so the
    // unidirectional part shrinks without changing sign and there is nothing to warn about.
    QTest::newRow("R 1, L 50.1 µH: just below 1, none")
        << Edits{{"R", "1"}, {"L", "50.1e-6"}} << QString();
    // At a ratio of exactly 1 the factor 1 − R·dt/L is 0: the unidirectional part is gone after
    // one step, with no sign left to alternate.
    QTest::newRow("R 1, L 50 µH: on the first limit, no zigzag")
        << Edits{{"R", "1"}, {"L", "50e-6"}}
        << "R·dt/L = 1.000: la parte unidirezionale si annulla in un passo, senza oscillazione "
           "numerica";
    // The factor is 1 − 1.25 = −0.25. After three steps 0.25³ = 1.6 % is left and after four 0.39
    // %, hence "sotto l'1 % dopo 4 passi", and 4·0.05 ms = 0.20 ms.
    QTest::newRow("R 1, L 40 µH: oscillating")
        << Edits{{"R", "1"}, {"L", "40e-6"}}
        << "R·dt/L = 1.250: oscillazione numerica: lo zig-zag cambia segno a ogni passo e si "
           "riduce a 0.250 volte, sotto l'1 % dopo 4 passi (0.20 ms); il picco può superare "
           "quello vero fino al 25.02 %";
    // Never rounded to 2.00, and the zigzag lasts to the end of the window.
    QTest::newRow("R 1, L 25.0125 µH: just below 2")
        << Edits{{"R", "1"}, {"L", "25.0125e-6"}}
        << "R·dt/L = 1.999: oscillazione numerica: lo zig-zag cambia segno a ogni passo e si "
           "riduce a 0.999 volte, e all'ultimo campione (99.95 ms) ne resta il 13.5 %; il picco "
           "può superare quello vero fino al 99.92 %";
    // The ratio is 50/24 = 2.083 and the factor −1.083: each step flips the sign and enlarges the
    // error, slowly enough that the samples stay finite over the window.
    QTest::newRow("R 1, L 24 µH: unstable")
        << Edits{{"R", "1"}, {"L", "24e-6"}}
        << "R·dt/L = 2.083 ≥ 2: passo instabile, risultati non attendibili";
    // A factor of −4 drives the samples beyond a double within the window. The note has the same
    // form as for a slower growth, with only the ratio changed.
    QTest::newRow("R 1, L 10 µH: diverged")
        << Edits{{"R", "1"}, {"L", "10e-6"}}
        << "R·dt/L = 5.000 ≥ 2: passo instabile, risultati non attendibili";
}

// The note inside the plot, beside the legend and never over it, and the same
// words at the end of the accessible description, with or without a readout.
void TestRunAnalysis::note_tells_the_side_of_the_stability_limit()
{
    QFETCH(Edits, edits);
    QFETCH(QString, note);
    // A note from an earlier run must not stay.
    set_fields_and_press({{"R", "1"}, {"L", "20e-6"}});
    // Edits touch only the fields they name. Without this step the row with no edits would be
    // computed with the unstable values above, and its note would be mistaken for one left behind.
    set_fields_and_press({{"R", "0.1"}, {"L", "0.001"}});
    set_fields_and_press(edits);
    QVERIFY(catcher->boxes.isEmpty());
    QCOMPARE(chart()->note(), note);
    const Axes::Layout &layout = chart()->layout();
    const QString summary = description();
    // Below the limit the note takes no room in the layout, and the description starts with the
    // peak and does not mention the ratio.
    if (note.isEmpty()) {
        QVERIFY(!layout.note);
        QVERIFY(summary.startsWith(QStringLiteral("Picco: ")));
        QVERIFY(!summary.contains(QStringLiteral("R·dt/L")));
        return;
    }
    QVERIFY(layout.note);
    QVERIFY(layout.legend);
    QVERIFY(layout.area.contains(*layout.note));
    // Both rectangles come from one layout, so they can be compared directly. The legend's
    // presence is checked first, because an empty optional must not be dereferenced.
    QVERIFY(!layout.note->intersects(*layout.legend));
    QVERIFY2(summary.endsWith(QStringLiteral(". ") + note), qPrintable(summary));
    canvas()->setFocus(Qt::TabFocusReason);
    // P puts the readout on the peak. The description then opens with the time and current read
    // there instead of the summary, and the note must still close it.
    QTest::keyClick(canvas(), Qt::Key_P);
    QVERIFY2(description().startsWith(QStringLiteral("t = ")), qPrintable(description()));
    QVERIFY2(description().endsWith(QStringLiteral(". ") + note), qPrintable(description()));
}

void TestRunAnalysis::note_stays_beside_the_legend_at_every_size_data()
{
    QTest::addColumn<QSize>("window");
    // An invalid size means that the window keeps the one it opened with.
    QTest::newRow("default window") << QSize();
    QTest::newRow("narrow, the note wraps") << QSize(620, 500);
    QTest::newRow("wide and low") << QSize(1600, 420);
    QTest::newRow("too small for it") << QSize(330, 260);
}

// Whatever the size, the note is inside the plot and off the legend, or not
// shown at all; its text stays whole for assistive technology.
void TestRunAnalysis::note_stays_beside_the_legend_at_every_size()
{
    QFETCH(QSize, window);
    if (window.isValid()) {
        root->resize(window);
        // The new size reaches the canvas only through later events. Waiting until the canvas is
        // narrower than the window asked for keeps the layout from being read at the old size.
        QTRY_VERIFY(canvas()->size().width() < window.width());
    }
    // The ratio is 50/24 = 2.083, past the second limit, so there is a note to place at each of
    // the sizes.
    set_fields_and_press({{"R", "1"}, {"L", "24e-6"}});
    QCoreApplication::processEvents();
    const Axes::Layout &layout = chart()->layout();
    // A missing note is accepted here, as there may be no free room for it; the two rows where it
    // has to appear are checked separately below.
    if (layout.note) {
        QVERIFY(layout.area.contains(*layout.note));
        if (layout.legend)
            QVERIFY(!layout.note->intersects(*layout.legend));
    }
    // The tag is a plain C string, so one side is made a QByteArray to compare the characters and
    // not the pointers. Renaming a row without changing this text would silently skip its check.
    if (QTest::currentDataTag() == QByteArray("default window"))
        QVERIFY(layout.note);
    if (QTest::currentDataTag() == QByteArray("narrow, the note wraps")) {
        QVERIFY(layout.note);
        // More than two lines of the canvas's font in height: the note was wrapped to the width
        // left to it, not merely moved.
        QVERIFY(layout.note->height() > 2 * QFontMetricsF(canvas()->font()).height());
    }
    QVERIFY(description().endsWith(chart()->note()));
}

// At rest the chart is painted as it was before it had notes: the defaults give
// the figure that the chart's own calls give without one, and a run with a
// note leaves nothing behind on the next run.
void TestRunAnalysis::chart_at_rest_is_pixel_identical()
{
    // Taken before any edit, from the run made with the defaults when the window opened. It is the
    // reference for both comparisons below.
    const QImage at_rest = canvas()->figure()->image(1);

    Figure plain;
    Axes &ax = *plain.axes();
    // The arguments have to equal the defaults of the fields: 20000 V, 50 Hz, 0.1 Ω, 0.001 H and
    // 90°. A change of default in the window needs the same change here.
    ax.plot(chart_points(calcola_corrente_eulero(20000, 50, 0.1, 0.001, 90)),
            QColor(0xFF, 0x00, 0x00), QStringLiteral("Corrente Totale $i(t)$"));
    ax.set_title(QStringLiteral("Corrente di Corto Circuito $I_{cc}(t)$ (Metodo di Eulero)"));
    ax.set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    ax.set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
    ax.grid(Qt::DashLine, 0.7);
    ax.legend();
    ax.draw();
    // Colours, size and font come from the canvas, so that only the content of the chart can make
    // the two images differ. Equality of images covers their size as well as each pixel.
    plain.set_colours(canvas()->figure()->colours());
    plain.lay_out(canvas()->size(), canvas()->figure()->font());
    QVERIFY(plain.image(1) == at_rest);

    set_fields_and_press({{"R", "1"}, {"L", "24e-6"}});
    // Shows that the comparison can tell two runs apart, so that the equality after going back to
    // the defaults means something.
    QVERIFY(canvas()->figure()->image(1) != at_rest);
    set_fields_and_press({{"R", "0.1"}, {"L", "0.001"}});
    QVERIFY(!chart()->layout().note);
    QVERIFY(canvas()->figure()->image(1) == at_rest);
}

void TestRunAnalysis::crest_keys_move_the_readout_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<Keys>("keys");
    // The crest reached, counted from 1 among the model's crests; 0 for a
    // readout on `sample` that names no crest.
    QTest::addColumn<int>("crest");
    // Used as given only when the crest is 0. Otherwise the test works the sample out from the
    // model, and the -1 in those rows is a placeholder.
    QTest::addColumn<int>("sample");
    QTest::addColumn<QString>("readout"); // checked where given

    const QKeyCombination next(Qt::ControlModifier, Qt::Key_Right);
    const QKeyCombination previous(Qt::ControlModifier, Qt::Key_Left);
    const QKeyCombination home(Qt::Key_Home);
    const QKeyCombination end(Qt::Key_End);
    // Samples are 0.05 ms apart, so 4.25 ms is sample 85.
    QTest::newRow("Home, Ctrl+Right: the first crest")
        << Edits{} << Keys{home, next} << 1 << -1
        << QStringLiteral("t = 4.25 ms\ni = 69.152 kA\n1ª cresta");
    // At 90° the second crest is the larger: 92.25 kA, negative, against 69.152 kA for the first.
    // The order is that of time, not of height.
    QTest::newRow("Home, Ctrl+Right twice: the second, the peak")
        << Edits{} << Keys{home, next, next} << 2 << -1
        << QStringLiteral("t = 13.95 ms\ni = -92.25 kA\n2ª cresta");
    QTest::newRow("and Ctrl+Left: back to the first")
        << Edits{} << Keys{home, next, next, previous} << 1 << -1 << QString();
    QTest::newRow("Ctrl+Right without a readout: the first in view")
        << Edits{} << Keys{next} << 1 << -1 << QString();
    // A crest of -1 stands for the last one drawn, so the row does not have to know how many there
    // are.
    QTest::newRow("Ctrl+Left without a readout: the last in view")
        << Edits{} << Keys{previous} << -1 << -1 << QString();
    // With the defaults the peak is the second crest, so the next one is the third.
    QTest::newRow("P, Ctrl+Right: the crest after the peak")
        << Edits{} << Keys{QKeyCombination(Qt::Key_P), next} << 3 << -1 << QString();
    // The last sample is number 1999, at 1999·0.05 = 99.95 ms. It is not a crest, so the readout
    // has only its two lines.
    QTest::newRow("End, Ctrl+Right: no crest after, it stays")
        << Edits{} << Keys{end, next} << 0 << 1999 << QStringLiteral("t = 99.95 ms\ni = 24.20 kA");
    QTest::newRow("Home, Ctrl+Left: no crest before, it stays")
        << Edits{} << Keys{home, previous} << 0 << 0 << QStringLiteral("t = 0.00 ms\ni = 0.00 kA");
    // The first crest is sample 85, and a plain Right moves one sample on, to 86. The line that
    // names the crest must go with it.
    QTest::newRow("Ctrl+Right, Right: a sample on, no crest named")
        << Edits{} << Keys{home, next, QKeyCombination(Qt::Key_Right)} << 0 << 86 << QString();
    QTest::newRow("phi 0: the first crest is the peak")
        << Edits{{"phi_guasto_deg", "0"}} << Keys{home, next} << 1 << -1
        << QStringLiteral("t = 8.65 ms\ni = 119.84 kA\n1ª cresta");
    // The samples overflow partway through the window, so the last crest to reach is the last
    // finite one, well before the end of the trace.
    QTest::newRow("diverged: the last crest is drawn")
        << Edits{{"R", "1"}, {"L", "10e-6"}} << Keys{previous} << -1 << -1 << QString();
}

// The readout goes to the crests that creste() finds in the model's samples,
// says which one it shows, and so does the accessible description.
void TestRunAnalysis::crest_keys_move_the_readout()
{
    QFETCH(Edits, edits);
    QFETCH(Keys, keys);
    QFETCH(int, crest);
    QFETCH(int, sample);
    QFETCH(QString, readout);
    set_fields_and_press(edits);
    // The texts come in the order in which the model takes its arguments: V_eff, f, R, L and the
    // angle. Reading them back from the fields makes the reference trace follow whatever the row
    // typed.
    const QStringList texts = field_texts();
    const CurrentTrace trace
        = calcola_corrente_eulero(texts[0].toDouble(), texts[1].toDouble(), texts[2].toDouble(),
                                  texts[3].toDouble(), texts[4].toDouble());
    // Crests on samples that overflowed are left out, because the chart has no point there for a
    // readout to rest on.
    std::vector<std::size_t> drawn;
    for (const std::size_t k : creste(trace.i))
        if (std::isfinite(trace.i[k]))
            drawn.push_back(k);
    // More than three, so that the third crest exists and the last one is not among the first
    // three that the rows name.
    QVERIFY(drawn.size() > 3);
    if (crest != 0) {
        // Turns the row's crest into an index: 1 gives 0, and -1 gives the last. The crest is then
        // rewritten as its ordinal, so for ten drawn crests -1 becomes index 9 and the readout
        // must say "10ª cresta".
        const std::size_t at = crest > 0 ? static_cast<std::size_t>(crest - 1) : drawn.size() - 1;
        sample = static_cast<int>(drawn[at]);
        crest = static_cast<int>(at + 1);
    }

    canvas()->setFocus(Qt::TabFocusReason);
    for (const QKeyCombination key : keys)
        QTest::keyClick(canvas(), key.key(), key.keyboardModifiers());
    QCOMPARE(reading_sample(), sample);
    const QString shown = RenderedReadout::text_of(canvas());
    const QStringList lines = shown.split(u'\n');
    // Time and current take a line each, and a third is there only on a crest. The count also
    // catches a crest named where there is none.
    QCOMPARE(lines.size(), crest != 0 ? 3 : 2);
    if (crest != 0)
        QCOMPARE(lines[2], QStringLiteral("%1ª cresta").arg(crest));
    if (!readout.isEmpty())
        QCOMPARE(shown, readout);
    // The description writes a power of ten as "×10^300", the readout as superscript.
    const auto plain_power = [](QString line) {
        // The two strings run in parallel: the place of a superscript in the first is the place of
        // its plain character in the second, with the minus sign last in both.
        const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹⁻");
        const QString plain = QStringLiteral("0123456789-");
        const qsizetype at = line.indexOf(QStringLiteral("×10"));
        if (at < 0)
            return line;
        QString power;
        for (qsizetype k = at + 3; k < line.size() && superscripts.contains(line[k]); ++k)
            power += plain[superscripts.indexOf(line[k])];
        // "×10³⁰⁰ kA" becomes "×10^300 kA". Each superscript is one QChar and gives one plain
        // character, so the length of the power is also the number of characters to skip in the
        // line.
        return line.left(at + 3) + u'^' + power + line.mid(at + 3 + power.size());
    };
    const QString spoken = description();
    // The description joins the readout's lines with a comma and a space. Only its start is
    // compared, since a crest or a note may follow.
    QVERIFY2(spoken.startsWith(plain_power(lines[0]) + ", " + plain_power(lines[1])),
             qPrintable(spoken));
    if (crest != 0)
        QVERIFY2(spoken.contains(", " + lines[2]), qPrintable(spoken));
}

// From a zoomed view the crest key starts in it and the view follows the
// readout to crests beyond it.
void TestRunAnalysis::crest_keys_bring_a_crest_into_a_zoomed_view()
{
    // A window of 10 ms, from 40 to 50 ms, about one half period at 50 Hz and therefore about the
    // distance between two crests.
    chart()->set_view({40, 50, -100, 100});
    // A copy of the view as the chart took it, kept because the keys below move the chart's own.
    const Axes::View zoomed = chart()->view();
    const double left = zoomed.left;
    canvas()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas(), Qt::Key_Right, Qt::ControlModifier);
    const int first = reading_sample();
    QVERIFY(first >= 0);
    const double t = chart()->data()[first].x();
    // Without a readout the search starts from the edge of the view, so the first crest is one
    // inside it and not the first of the whole trace.
    QVERIFY2(t >= left && t <= zoomed.right, qPrintable(QString::number(t)));
    // Crests are about 10 ms apart, so these presses carry the readout well beyond 50 ms. A press
    // with no crest left to reach leaves it where it is.
    for (int k = 0; k < 6; ++k)
        QTest::keyClick(canvas(), Qt::Key_Right, Qt::ControlModifier);
    const double later = chart()->data()[reading_sample()].x();
    QVERIFY(later > zoomed.right);
    // The view has to move along with the readout; showing the whole trace again would also bring
    // the crest into sight, but would lose the user's zoom.
    QVERIFY(chart()->zoomed());
    QVERIFY(chart()->view().left <= later && later <= chart()->view().right);
}

// Provides main(), with the QApplication that the widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestRunAnalysis)
#include "tst_runanalysis.moc"
