// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/chartinteraction.h"
#include "chart/chartreading.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "model/correnteeulero.h"
#include "model/faultparameters.h"
#include "model/ramononvalido.h"
#include "showrecorder.h"
#include "ui/announcer.h"
#include "ui/resultlabel.h"
#include "ui/runpresenter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

using modello::FaultParameters;
using modello::N_steps;
using modello::RamoNonValido;

// The presenter of runs on its own widgets, without the main window: what it
// keeps of a run, the order in which it shows it, and the copy it makes of it.
class TestRunPresenter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and, for the data-driven ones, before each row,
    // so no run, label text or curve carries over from one row to the next.
    void init();
    void cleanup();
    // Qt Test pairs a slot ending in _data with the test of the same name without the suffix.
    // Rename both together, or the QFETCH calls find no table.
    void record_holds_the_run_in_the_models_units_data();
    void record_holds_the_run_in_the_models_units();
    void labels_are_written_before_the_chart_is_touched();
    void refused_branch_changes_nothing_data();
    void refused_branch_changes_nothing();
    void copy_is_made_from_the_record_not_the_labels();
    void copy_before_any_run_does_nothing();
    void iec_analysis_is_made_once_for_each_run();
    void chart_reads_the_run_as_a_fault_current();

private:
    QAction *menu_entry(const QString &text) const;
    QStringList curve_labels() const;

    // Parent of the labels, the canvas and the announcer, which it deletes with itself. The smart
    // pointers are declared in dependency order, so that even implicit destruction, which goes in
    // reverse, would drop the presenter first, then the interaction, then the widgets.
    std::unique_ptr<QWidget> host;
    // Non-owning, like the other raw pointers here: the widgets belong to host, and these dangle
    // between cleanup() and the next init().
    ResultLabel *peak_label = nullptr;
    ResultLabel *ratio_label = nullptr;
    FigureCanvas *canvas = nullptr;
    std::unique_ptr<ChartInteraction> interaction;
    std::unique_ptr<RunPresenter> runs;
    // What the labels held each time the presenter said they were written,
    // with the chart's first line as it was then.
    QStringList written;
    // Parallel to written: entry n holds the points on the chart at the moment entry n of the
    // texts was taken.
    QList<QList<QPointF>> chart_when_written;
};

void TestRunPresenter::init()
{
    host = std::make_unique<QWidget>();
    host->resize(600, 400);
    peak_label = new ResultLabel(QStringLiteral("Corrente di Picco Ip (kA): -"), host.get());
    ratio_label = new ResultLabel(QStringLiteral("Rapporto X/R: -"), host.get());
    canvas = new FigureCanvas(new Figure, host.get());
    canvas->resize(600, 400);
    // Built on the same axes that the presenter receives below, so what the presenter draws is
    // what the interaction reads.
    interaction = std::make_unique<ChartInteraction>(canvas, canvas->figure()->axes());
    written.clear();
    chart_when_written.clear();
    // Comes last because it takes pointers to everything built above. Its second argument is the
    // callback by which the presenter says that the labels are written; here it takes a snapshot
    // instead of doing any work of a window.
    runs = std::make_unique<RunPresenter>(
        RunPresenter::Views{.peak_label = peak_label,
                            .ratio_label = ratio_label,
                            .ax = canvas->figure()->axes(),
                            .canvas = canvas,
                            .interaction = interaction.get(),
                            .announcer = new Announcer(host.get())},
        [this] {
            written.append(peak_label->text() + QStringLiteral(" | ") + ratio_label->text());
            const auto &curves = canvas->figure()->axes()->curves();
            // The points are copied, since the run in progress is about to replace them. Before
            // the first run there is no curve and calling front() would be undefined, hence the
            // empty list.
            chart_when_written.append(curves.empty() ? QList<QPointF>{} : curves.front().points);
        });
}

void TestRunPresenter::cleanup()
{
    // The order matters: the presenter holds pointers to the interaction and the widgets, and the
    // interaction is built on the canvas, so the users go before what they use.
    runs.reset();
    interaction.reset();
    host.reset();
}

// Finds an entry by its exact text, as a user would by reading the menu. Gives null if there is
// none, so callers check it before they trigger it.
QAction *TestRunPresenter::menu_entry(const QString &text) const
{
    for (QAction *action : interaction->context_menu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

QStringList TestRunPresenter::curve_labels() const
{
    QStringList labels;
    for (const Axes::Curve &curve : canvas->figure()->axes()->curves())
        labels.append(curve.label);
    return labels;
}

// Peaks are bounds in amperes, while peak_text is only the start of the label's number in kA:
// "92.2" accepts a label that goes on as 92.25. The expected ratio is 2*pi*f*L/R; with the
// defaults, 2*pi*50*0.001/0.1 = pi.
void TestRunPresenter::record_holds_the_run_in_the_models_units_data()
{
    QTest::addColumn<FaultParameters>("parameters");
    QTest::addColumn<double>("least_peak");
    QTest::addColumn<double>("most_peak");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("noted");
    QTest::addColumn<QString>("peak_text");

    // As a bound it asks for a peak that is not a number. It can't work as an ordinary bound,
    // since each ordered comparison with it is false.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("defaults, peak in amperes")
        << FaultParameters{} << 92200.0 << 92250.0 << std::numbers::pi << false
        << QStringLiteral("92.2");
    QTest::newRow("angle 0, the other crest")
        << FaultParameters{.phi_guasto_deg = 0} << 119790.0 << 119840.0 << std::numbers::pi << false
        << QStringLiteral("119.8");
    // Explicit Euler on an R-L branch is stable only while the step stays below 2*L/R, here
    // 2*25e-6/1 = 50 microseconds. The row is about the note, so the bounds admit any peak from 0
    // to 1e9 and the empty text checks just the label's caption.
    QTest::newRow("step at the stability limit, noted")
        << FaultParameters{.R = 1, .L = 25e-6} << 0.0 << 1e9 << 2 * std::numbers::pi * 50 * 25e-6
        << true << QString();
    // With R = 100 and L = 0.001 the limit 2*L/R falls to 20 microseconds and the sum grows until
    // it overflows. The run is still presented, not refused: it has a full trace, a note and a
    // label reading nan.
    QTest::newRow("diverged, peak not a number")
        << FaultParameters{.R = 100} << nan << nan << 2 * std::numbers::pi * 50 * 0.001 / 100
        << true << QStringLiteral("nan");
}

void TestRunPresenter::record_holds_the_run_in_the_models_units()
{
    QFETCH(FaultParameters, parameters);
    QFETCH(double, least_peak);
    QFETCH(double, most_peak);
    QFETCH(double, ratio);
    QFETCH(bool, noted);
    QFETCH(QString, peak_text);

    runs->present(parameters);
    // Guards the dereference on the next line: before a run is presented there is no record.
    QVERIFY(runs->last_run());
    const RunRecord &run = *runs->last_run();
    QCOMPARE(run.parameters, parameters);
    QCOMPARE(run.trace.t.size(), N_steps);
    QCOMPARE(run.trace.i.size(), N_steps);
    // The peak of a diverged run must be tested with isnan, because a NaN is unequal even to
    // itself.
    if (std::isnan(least_peak)) {
        QVERIFY(std::isnan(run.Icc_picco_max));
    } else {
        QVERIFY2(run.Icc_picco_max >= least_peak && run.Icc_picco_max <= most_peak,
                 qPrintable(QString::number(run.Icc_picco_max, 'g', 10)));
    }
    // The tolerance is relative, so it is as strict for the ratio of about 0.003 in the diverged
    // row as for pi.
    QVERIFY(std::fabs(run.ratio_x_r - ratio) <= 1e-12 * std::fabs(ratio));
    QCOMPARE(!run.step_note.isEmpty(), noted);
    // The note the record holds is the one the chart shows.
    QCOMPARE(canvas->figure()->axes()->note(), run.step_note);
    // Presenting a run does not make its IEC analysis; that waits until iec_comparison() is
    // called.
    QVERIFY(!run.analysis);
    // The label shows the record's peak in kA.
    QVERIFY2(
        peak_label->text().startsWith(QStringLiteral("Corrente di Picco Ip (kA): ") + peak_text),
        qPrintable(peak_label->text()));
}

void TestRunPresenter::labels_are_written_before_the_chart_is_touched()
{
    runs->present(FaultParameters{});
    // A copy, not a reference: the next present() replaces the curve it comes from.
    const QList<QPointF> first_line = canvas->figure()->axes()->curves().front().points;
    runs->present(FaultParameters{.phi_guasto_deg = 0});

    QCOMPARE(written.size(), 2);
    // At the second run the labels had its results while the chart still
    // showed the first run.
    QVERIFY2(written[1].startsWith(QStringLiteral("Corrente di Picco Ip (kA): 119.8")),
             qPrintable(written[1]));
    // Index 1 is the second run. Had the chart been redrawn before the callback, this entry would
    // already hold the points for angle 0.
    QCOMPARE(chart_when_written[1], first_line);
    // And afterwards the chart shows the second run alone.
    QCOMPARE(canvas->figure()->axes()->curves().size(), std::size_t{1});
    // Shows that the two angles do give different points, without which the comparison above would
    // prove nothing.
    QVERIFY(canvas->figure()->axes()->curves().front().points != first_line);
}

// Zero, negative and NaN are each refused, and the exception tells which of R and L is at fault.
// The last row shows that both are reported together, not just the first one found.
void TestRunPresenter::refused_branch_changes_nothing_data()
{
    QTest::addColumn<FaultParameters>("refused");
    QTest::addColumn<bool>("R_refused");
    QTest::addColumn<bool>("L_refused");

    QTest::newRow("R zero") << FaultParameters{.R = 0} << true << false;
    QTest::newRow("L zero") << FaultParameters{.L = 0} << false << true;
    QTest::newRow("R negative") << FaultParameters{.R = -0.1} << true << false;
    QTest::newRow("both not a number")
        << FaultParameters{.R = std::numeric_limits<double>::quiet_NaN(),
                           .L = std::numeric_limits<double>::quiet_NaN()}
        << true << true;
}

void TestRunPresenter::refused_branch_changes_nothing()
{
    QFETCH(FaultParameters, refused);
    QFETCH(bool, R_refused);
    QFETCH(bool, L_refused);

    // A good run comes first, so that there is a record, two texts and a curve for the refusal to
    // leave alone.
    runs->present(FaultParameters{});
    const QString peak = peak_label->text();
    const QString ratio = ratio_label->text();
    const QList<QPointF> line = canvas->figure()->axes()->curves().front().points;
    // Without this flag a present() that accepted the bad values would skip the catch block and
    // its checks unnoticed.
    bool thrown = false;
    try {
        runs->present(refused);
    } catch (const RamoNonValido &error) {
        thrown = true;
        QCOMPARE(error.R_rifiutata(), R_refused);
        QCOMPARE(error.L_rifiutata(), L_refused);
    }
    QVERIFY(thrown);
    QCOMPARE(runs->last_run()->parameters, FaultParameters{});
    QCOMPARE(peak_label->text(), peak);
    QCOMPARE(ratio_label->text(), ratio);
    QCOMPARE(canvas->figure()->axes()->curves().front().points, line);
    // Still the one entry of the good run: the refusal comes before the labels are written and the
    // callback is called.
    QCOMPARE(written.size(), 1);
}

void TestRunPresenter::copy_is_made_from_the_record_not_the_labels()
{
    // The negative frequency shows how signs are kept: the ratio is copied as -3.14, from
    // 2*pi*(-50)*0.001/0.1, while the peak is a magnitude and stays positive.
    runs->present(FaultParameters{.f = -50});
    // Whatever the labels show now, the copy is the run's.
    peak_label->setText(QStringLiteral("Corrente: 1: 2"));
    ratio_label->clear();
    QAction *copy = menu_entry(QStringLiteral("Copia risultati"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("V_eff (Tensione Efficace di Linea) [V]\t20000\n"
                            "Frequenza (f) [Hz]\t-50\n"
                            "Resistenza (R) [Ohm]\t0.1\n"
                            "Induttanza (L) [H]\t0.001\n"
                            "Angolo di Guasto (phi_g) [gradi]\t90\n"
                            "Corrente di Picco Ip (kA)\t92.25\n"
                            "Rapporto X/R\t-3.14\n"
                            "\n"
                            "Valori completi\n"
                            "V_eff (Tensione Efficace di Linea) [V]\t20000\n"
                            "Frequenza (f) [Hz]\t-50\n"
                            "Resistenza (R) [Ohm]\t0.1\n"
                            "Induttanza (L) [H]\t0.001\n"
                            "Angolo di Guasto (phi_g) [gradi]\t90\n"));
    QCOMPARE(runs->results_text(), QApplication::clipboard()->text());
}

void TestRunPresenter::copy_before_any_run_does_nothing()
{
    // Shown, so that the announcer would speak: a copy not made says nothing.
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    ShowRecorder shows;
    // Installed only once the window is exposed, so that the events of its first showing are not
    // taken for an announcement.
    host->findChild<Announcer *>()->installEventFilter(&shows);
    // A known text, so that a copy that wrote an empty string would be noticed as well as one that
    // wrote results.
    QApplication::clipboard()->setText(QStringLiteral("already there"));
    QAction *copy = menu_entry(QStringLiteral("Copia risultati"));
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("already there"));
    QVERIFY(shows.names.isEmpty());
    QVERIFY(runs->results_text().isEmpty());
    QVERIFY(curve_labels().isEmpty());
}

// The analysis is made on the first request and kept in the run's record, so its presence there
// tells whether it has been asked for since the last present().
void TestRunPresenter::iec_analysis_is_made_once_for_each_run()
{
    runs->present(FaultParameters{});
    const QString first = runs->iec_comparison();
    QVERIFY(runs->last_run()->analysis);
    QVERIFY(!first.isEmpty());
    QCOMPARE(runs->iec_comparison(), first);

    // A new run forgets the analysis of the last and makes its own on demand.
    runs->present(FaultParameters{.R = 0.2});
    QVERIFY(!runs->last_run()->analysis);
    const QString second = runs->iec_comparison();
    QVERIFY(second != first);
}

void TestRunPresenter::chart_reads_the_run_as_a_fault_current()
{
    // The chart knows no fault: the presenter tells its interaction what the
    // data are, before the first run is drawn.
    const ChartReading &reading = interaction->reading();
    QCOMPARE(reading.x.symbol, QStringLiteral("$t$"));
    QCOMPARE(reading.x.unit, QStringLiteral("ms"));
    QCOMPARE(reading.y.symbol, QStringLiteral("$i$"));
    QCOMPARE(reading.y.unit, QStringLiteral("kA"));
    // The reading carries a function that finds the named points of a curve; this checks that one
    // has been set before it is called below.
    QVERIFY(reading.stops);

    runs->present(FaultParameters{});
    QCOMPARE(canvas->accessibleName(),
             QStringLiteral("Corrente di Corto Circuito Icc(t) (Metodo di Eulero)"));
    // The summary is the current's: its peak in kA at its time in ms.
    QVERIFY(
        canvas->accessibleDescription().startsWith(QStringLiteral("Picco: -92.25 kA a 13.95 ms")));
    // A reference into the axes, good only until another run is presented.
    const auto &points = canvas->figure()->axes()->curves().front().points;
    const std::vector<ReadoutStop> stops = reading.stops(points);
    QVERIFY(!stops.empty());
    QCOMPARE(stops.front().name, QStringLiteral("1ª cresta"));
}

// Supplies a main() with the application object that widgets and the clipboard need. The moc file
// is included after it because a class with Q_OBJECT declared in a .cpp has its generated code
// compiled in that same file.
QTEST_MAIN(TestRunPresenter)
#include "tst_runpresenter.moc"
