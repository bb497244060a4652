// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "chartfixture.h"
#include "mainwindowfixture.h"
#include "modalcatcher.h"
#include "model/correnteeulero.h"
#include "paintcounter.h"
#include "readoutnumbers.h"
#include "renderedaxes.h"
#include "renderedreadout.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

using modello::calcola_corrente_eulero;
using modello::CurrentTrace;

using Edits = QList<std::pair<QString, QString>>;

// The main window's use of the chart layer: what its chart says of a fault
// current (the readout in t and i, the summary, the copy with its times on the
// integration's grid), the entries it adds, the single paint of the update
// action, and the fitted view, legend and note of its runs at every size.
class TestWindowChart : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readout_changes_nothing_in_the_window();
    void keys_move_the_readout_data();
    void keys_move_the_readout();
    void context_menu_holds_the_windows_entries_after_the_charts();
    void copy_data_puts_the_samples_on_the_clipboard_data();
    void copy_data_puts_the_samples_on_the_clipboard();
    void copy_data_of_a_diverged_run_writes_nan();
    void copy_data_keeps_the_last_successful_run();
    void accessible_name_and_description_data();
    void accessible_name_and_description();
    void description_of_a_zoomed_view_says_its_range_and_its_peak();
    void update_action_paints_the_chart_once_data();
    void update_action_paints_the_chart_once();
    void fitted_view_of_a_run_fills_the_axis_data();
    void fitted_view_of_a_run_fills_the_axis();
    void legend_and_note_keep_apart_at_every_window_size_data();
    void legend_and_note_keep_apart_at_every_window_size();
    void canvas_asks_for_six_by_four_inches();

private:
    void press_keys(const Keys &keys);
    QString readout_text() const;
    QMenu *open_menu() const;

    CurrentTrace defaults;
};

namespace {

const QString summary_of_defaults = QStringLiteral("Picco: -92.25 kA a 13.95 ms");

std::vector<double> times_ms(const CurrentTrace &trace)
{
    std::vector<double> times;
    for (const double t : trace.t)
        times.push_back(t * 1000);
    return times;
}

std::vector<double> currents_ka(const CurrentTrace &trace)
{
    std::vector<double> currents;
    for (const double i : trace.i)
        currents.push_back(i / 1000);
    return currents;
}

// The readout of sample k of a trace, as its two lines read on the screen,
// with the current axis leaving out 10^y_power.
QString readout_of(const CurrentTrace &trace, std::size_t k, int y_power = 0)
{
    return QStringLiteral("t = ") + readout_number_of(times_ms(trace), k, 0, Power::superscript)
        + QStringLiteral(" ms\ni = ")
        + readout_number_of(currents_ka(trace), k, y_power, Power::superscript)
        + QStringLiteral(" kA");
}

// The same as the accessible description says it, on one line.
QString description_of(const CurrentTrace &trace, std::size_t k, int y_power = 0)
{
    return QStringLiteral("t = ") + readout_number_of(times_ms(trace), k, 0, Power::caret)
        + QStringLiteral(" ms, i = ")
        + readout_number_of(currents_ka(trace), k, y_power, Power::caret) + QStringLiteral(" kA");
}

double read_number(const QString &text)
{
    const std::string digits = text.toStdString();
    double value = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return read.ptr == digits.data() + digits.size() ? value : std::nan("");
}

// What the event loop would still do once the caller has returned.
void run_event_loop_once()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

void TestWindowChart::init()
{
    QVERIFY(open({}, Wait::Active));
    QCoreApplication::processEvents();
    defaults = calcola_corrente_eulero(20000, 50, 0.1, 0.001, 90);
    QApplication::clipboard()->clear();
}

void TestWindowChart::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    close();
}

void TestWindowChart::press_keys(const Keys &keys)
{
    press_keys_on(canvas(), keys);
}

QString TestWindowChart::readout_text() const
{
    return RenderedReadout::text_of(canvas());
}

QMenu *TestWindowChart::open_menu() const
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at(50), canvas()->mapToGlobal(at(50)));
    QCoreApplication::sendEvent(canvas(), &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Moving the readout over the plot and along it from the keys leaves the
// window as it was: its fields, results and chart, and no box.
void TestWindowChart::readout_changes_nothing_in_the_window()
{
    const Snapshot before = snapshot();
    const int renders_before = canvas()->renders();
    for (double t = 0; t <= 100; t += 3.3)
        QTest::mouseMove(canvas(), at(t));
    const int control = Qt::ControlModifier;
    press_keys({Qt::Key_P, Qt::Key_Right, Qt::Key_End, Qt::Key_Right | control});
    QCoreApplication::processEvents();
    QCOMPARE(snapshot(), before);
    QCOMPARE(canvas()->renders(), renders_before);
    QVERIFY(catcher->boxes.isEmpty());
}

void TestWindowChart::keys_move_the_readout_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("sample"); // -1: no readout

    const Edits none;
    QTest::newRow("P: the peak") << none << Keys{Qt::Key_P} << 279;
    QTest::newRow("P, Right") << none << Keys{Qt::Key_P, Qt::Key_Right} << 280;
    QTest::newRow("P, Left, Left") << none << Keys{Qt::Key_P, Qt::Key_Left, Qt::Key_Left} << 277;
    QTest::newRow("P, Page Down: 1 ms later") << none << Keys{Qt::Key_P, Qt::Key_PageDown} << 299;
    QTest::newRow("P, Page Up: 1 ms earlier") << none << Keys{Qt::Key_P, Qt::Key_PageUp} << 259;
    QTest::newRow("Home") << none << Keys{Qt::Key_P, Qt::Key_Home} << 0;
    QTest::newRow("End") << none << Keys{Qt::Key_End} << 1999;
    QTest::newRow("End, Right: stays") << none << Keys{Qt::Key_End, Qt::Key_Right} << 1999;
    QTest::newRow("Home, Page Up: stays") << none << Keys{Qt::Key_Home, Qt::Key_PageUp} << 0;
    QTest::newRow("Right without a readout: the first sample") << none << Keys{Qt::Key_Right} << 0;
    QTest::newRow("Escape hides it") << none << Keys{Qt::Key_P, Qt::Key_Escape} << -1;
    QTest::newRow("other keys do nothing") << none << Keys{Qt::Key_A, Qt::Key_Up, Qt::Key_0} << -1;
    // The finite part of a diverged run ends at sample 497.
    const Edits diverged{{"R", "1"}, {"L", "10e-6"}};
    QTest::newRow("diverged: End, the last drawn sample") << diverged << Keys{Qt::Key_End} << 497;
    QTest::newRow("diverged: Page Down stops there")
        << diverged << Keys{Qt::Key_End, Qt::Key_Left, Qt::Key_PageDown} << 497;
}

void TestWindowChart::keys_move_the_readout()
{
    QFETCH(Edits, edits);
    QFETCH(Keys, keys);
    QFETCH(int, sample);
    if (!edits.isEmpty())
        set_fields_and_press(edits);
    QStringList texts;
    for (const QString name : {"V_eff", "f", "R", "L", "phi_guasto_deg"})
        texts.append(field(name)->text());
    const CurrentTrace trace
        = calcola_corrente_eulero(texts[0].toDouble(), texts[1].toDouble(), texts[2].toDouble(),
                                  texts[3].toDouble(), texts[4].toDouble());
    press_keys(keys);
    if (sample < 0) {
        QCOMPARE(readout_text(), QString());
        QVERIFY(canvas()->accessibleDescription().startsWith(QStringLiteral("Picco: ")));
        return;
    }
    const auto k = static_cast<std::size_t>(sample);
    const int power = chart()->y_ticks().exponent;
    QCOMPARE(readout_text(), readout_of(trace, k, power));
    // A run past the stability limit carries the plot's note at the end.
    const QString note = edits.isEmpty()
        ? QString()
        : QStringLiteral(". R·dt/L = 5.000 ≥ 2: passo instabile, risultati non attendibili");
    QCOMPARE(canvas()->accessibleDescription(), description_of(trace, k, power) + note);
    QVERIFY(canvas()->readout().dot_shown());
}

void TestWindowChart::context_menu_holds_the_windows_entries_after_the_charts()
{
    QMenu *menu = open_menu();
    QVERIFY(menu);
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries.append(action->text());
    // The chart's own entries first, then the window's.
    QCOMPARE(entries.mid(0, 3), (QStringList{"Copia dati", "Copia immagine", "Ripristina vista"}));
    QVERIFY(entries.contains(QStringLiteral("Copia risultati")));
    QVERIFY(entries.contains(QStringLiteral("Fissa per il confronto")));
    QVERIFY(entries.contains(QStringLiteral("Confronto con la IEC 60909...")));
    menu->close();
}

void TestWindowChart::copy_data_puts_the_samples_on_the_clipboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("menu entry") << "menu entry";
    QTest::newRow("Ctrl+C on the chart") << "Ctrl+C on the chart";
}

void TestWindowChart::copy_data_puts_the_samples_on_the_clipboard()
{
    QFETCH(QString, how);
    // Zoomed and with a readout: the whole run all the same.
    drag_over(canvas(), at(5, 0.2), at(45, 0.9));
    QTest::mouseMove(canvas(), at(20));
    QStringList lines;
    copy_data_from(canvas(), how, lines);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(lines.back(), QString());
    QCOMPARE(lines[0], QStringLiteral("t (ms)\ti (kA)"));
    QCOMPARE(lines[1], QStringLiteral("0\t0"));
    // The peak of the defaults, 279 steps of 50 us: 13.95 ms as a decimal, which
    // the binary time is a bit above.
    QVERIFY2(lines[280].startsWith(QStringLiteral("13.95\t-92.24")), qPrintable(lines[280]));
    for (std::size_t k = 0; k < 2000; ++k) {
        const QStringList fields = lines[static_cast<qsizetype>(k) + 1].split(u'\t');
        QCOMPARE(fields.size(), 2);
        // The time is the decimal nearest to the model's, within a few units
        // in its last place; the current reads back as the model's double, in kA.
        const double time = defaults.t[k] * 1000;
        QVERIFY2(std::fabs(read_number(fields[0]) - time) <= 4e-16 * std::max(1.0, time),
                 qPrintable(fields[0]));
        QCOMPARE(read_number(fields[1]), defaults.i[k] / 1000);
    }
}

void TestWindowChart::copy_data_of_a_diverged_run_writes_nan()
{
    set_fields_and_press({{"R", "1"}, {"L", "10e-6"}});
    const CurrentTrace diverged = calcola_corrente_eulero(20000, 50, 1, 10e-6, 90);
    QMenu *menu = open_menu();
    menu->actions().front()->trigger();
    menu->close();
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(read_number(lines[498].section(u'\t', 1)), diverged.i[497] / 1000);
    QCOMPARE(lines[499].section(u'\t', 1),
             diverged.i[498] > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
    for (qsizetype line = 500; line <= 2000; ++line)
        QVERIFY2(lines[line].endsWith(QStringLiteral("\tnan")), qPrintable(lines[line]));
    QCOMPARE(lines[2000].section(u'\t', 0, 0), QStringLiteral("99.95"));
}

void TestWindowChart::copy_data_keeps_the_last_successful_run()
{
    set_fields_and_press({{"R", "0"}});
    QCOMPARE(catcher->boxes.size(), 1);
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    press_keys({});
    QTest::keySequence(canvas(), QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(read_number(lines[280].section(u'\t', 1)), defaults.i[279] / 1000);
}

void TestWindowChart::accessible_name_and_description_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("description");

    QTest::newRow("defaults") << Edits{} << Keys{} << summary_of_defaults;
    QTest::newRow("with the readout at the peak")
        << Edits{} << Keys{Qt::Key_P} << "t = 13.95 ms, i = -92.25 kA";
    QTest::newRow("readout hidden again")
        << Edits{} << Keys{Qt::Key_P, Qt::Key_Escape} << summary_of_defaults;
    QTest::newRow("fault at zero crossing: a positive peak")
        << Edits{{"phi_guasto_deg", "0"}} << Keys{} << "Picco: 119.84 kA a 8.65 ms";
    // In the axis's power of ten, not 301 digits; the plot's note at the end.
    QTest::newRow("diverged run")
        << Edits{{"R", "1"}, {"L", "10e-6"}} << Keys{}
        << "Picco: 4.74\u00D710^300 kA a 24.85 ms; da 24.90 ms la corrente non è più un numero "
           "finito. R·dt/L = 5.000 ≥ 2: passo instabile, risultati non attendibili";
    // The axis reads -0.006 .. 0.006 kA: enough decimals to tell the samples apart.
    const CurrentTrace one_volt = calcola_corrente_eulero(1, 50, 0.1, 0.001, 90);
    QTest::newRow("V_eff = 1: the peak in milliamperes") << Edits{{"V_eff", "1"}} << Keys{}
                                                         << "Picco: "
            + readout_number_of(currents_ka(one_volt), 279, 0, Power::caret) + " kA a 13.95 ms";
    QTest::newRow("V_eff = 1: the readout one sample after the peak")
        << Edits{{"V_eff", "1"}} << Keys{Qt::Key_P, Qt::Key_Right} << description_of(one_volt, 280);
}

void TestWindowChart::accessible_name_and_description()
{
    QFETCH(Edits, edits);
    QFETCH(Keys, keys);
    QFETCH(QString, description);
    if (!edits.isEmpty())
        set_fields_and_press(edits);
    press_keys(keys);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(canvas());
    QCOMPARE(accessible->text(QAccessible::Name),
             QStringLiteral("Corrente di Corto Circuito Icc(t) (Metodo di Eulero)"));
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY(accessible->state().focusable);
    QCOMPARE(accessible->role(), QAccessible::Chart);
}

void TestWindowChart::description_of_a_zoomed_view_says_its_range_and_its_peak()
{
    // As the guide gives it: from 20 to 40 ms, the defaults' crest near 34 ms.
    const Axes::View fitted = chart()->axis_view();
    chart()->set_view({20, 40, fitted.bottom, fitted.top});
    press_keys({});
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(canvas());
    QCOMPARE(accessible->text(QAccessible::Description),
             QStringLiteral("Vista: t da 20.00 a 40.00 ms: Picco: -86.83 kA a 34.05 ms"));
}

void TestWindowChart::update_action_paints_the_chart_once_data()
{
    QTest::addColumn<QString>("voltage");
    // A new range on the current axis and new labels, or the very same picture.
    QTest::newRow("new values") << QStringLiteral("30000");
    QTest::newRow("same values") << QStringLiteral("20000");
}

void TestWindowChart::update_action_paints_the_chart_once()
{
    QFETCH(QString, voltage);
    set_fields({{QStringLiteral("V_eff"), voltage}});
    run_event_loop_once();

    PaintCounter counter(canvas());
    plot_button()->click();
    QCOMPARE(counter.paints, 1);
    QCOMPARE(counter.partial, 0);
    run_event_loop_once();
    QCOMPARE(counter.paints, 1);
    QVERIFY(catcher->boxes.isEmpty());
}

void TestWindowChart::fitted_view_of_a_run_fills_the_axis_data()
{
    QTest::addColumn<QString>("phi");
    QTest::addColumn<QStringList>("y_labels");
    QTest::newRow("defaults, at 90 degrees")
        << QStringLiteral("90") << QStringList{"-100", "-50", "0", "50", "100"};
    // The crest of 119.84 kA: the axis ends at 150, not 200.
    QTest::newRow("at the voltage's zero crossing")
        << QStringLiteral("0") << QStringList{"-100", "-50", "0", "50", "100", "150"};
}

void TestWindowChart::fitted_view_of_a_run_fills_the_axis()
{
    QFETCH(QString, phi);
    QFETCH(QStringList, y_labels);
    set_fields_and_press({{"phi_guasto_deg", phi}});
    const RenderedAxes shown = RenderedAxes::of(chart());
    QCOMPARE(shown.y_labels, y_labels);
    QCOMPARE(shown.x_labels, (QStringList{"0", "20", "40", "60", "80", "100"}));
    const Axes::View data = chart()->fitted_view();
    const Axes::View axis = chart()->axis_view();
    QVERIFY((data.top - data.bottom) / (axis.top - axis.bottom) > 0.8);
}

void TestWindowChart::legend_and_note_keep_apart_at_every_window_size_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("components");
    for (const QSize size : {QSize(900, 650), QSize(700, 500), QSize(600, 400), QSize(620, 500),
                             QSize(1600, 420), QSize(480, 420), QSize(330, 260)})
        for (const bool components : {false, true})
            QTest::addRow("%dx%d%s", size.width(), size.height(),
                          components ? ", exact and components" : "")
                << size << components;
}

// A run past the stability limit has a note; with the exact current and its
// components the legend has four entries. At every size the legend is shown
// inside the plot, the note inside it too where it is shown, never over the
// legend, and what the legend cannot show whole is told in full.
void TestWindowChart::legend_and_note_keep_apart_at_every_window_size()
{
    QFETCH(QSize, window);
    QFETCH(bool, components);
    root->resize(window);
    QTRY_VERIFY(canvas()->size().width() < window.width());
    if (components)
        for (const QString entry : {"Soluzione esatta", "Componenti"})
            for (QAction *action : canvas()->findChild<QMenu *>()->actions())
                if (action->text() == entry)
                    action->trigger();
    set_fields_and_press({{"R", "1"}, {"L", "24e-6"}});
    QCoreApplication::processEvents();
    const Axes::Layout &layout = chart()->layout();
    QVERIFY(layout.legend);
    QVERIFY(layout.area.contains(*layout.legend));
    if (layout.note) {
        QVERIFY(layout.area.contains(*layout.note));
        QVERIFY(!layout.note->intersects(*layout.legend));
    }
    const QString description
        = QAccessible::queryAccessibleInterface(canvas())->text(QAccessible::Description);
    QVERIFY(description.contains(chart()->note()));
    if (!layout.legend_whole)
        QVERIFY2(description.endsWith(QStringLiteral("Legenda: ")
                                      + chart()->legend_labels().join(QStringLiteral("; "))),
                 qPrintable(description));
    QCOMPARE(chart()->legend_labels().size(), components ? 4 : 1);
}

void TestWindowChart::canvas_asks_for_six_by_four_inches()
{
    const QScreen *screen = canvas()->screen();
    QCOMPARE(canvas()->sizeHint(),
             QSize(qRound(6 * screen->logicalDotsPerInchX()),
                   qRound(4 * screen->logicalDotsPerInchY())));
}

QTEST_MAIN(TestWindowChart)
#include "tst_windowchart.moc"
