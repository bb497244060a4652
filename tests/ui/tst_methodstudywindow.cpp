// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// "Studio del metodo numerico" opened from the main window as a user opens it:
// its figures against the closed form of the branch and the three recurrences
// written out here, its fields and their refusals, the runs it follows, and what
// it leaves alone.

#include "ui/methodstudywindow.h"

#include "chartfixture.h"
#include "methodstudyfixture.h"
#include "renderedreadout.h"

#include "chart/axes.h"
#include "chart/chartinteraction.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "model/correnteeulero.h"
#include "model/studiometodo.h"
#include "model/testonumeri.h"
#include "model/testostudio.h"
#include "ui/fieldaccessible.h"
#include "ui/fieldlengthlimit.h"
#include "ui/sccalculatorapp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using modello::ErroreLettura;
using modello::FaultParameters;
using modello::leggi_numero;
using modello::MetodoNumerico;

namespace {

// The branch of the lecture: X/R 10 at 50 Hz and 230 V, R = 1 Ohm.
FaultParameters lecture_branch()
{
    // L is chosen so that its reactance at 50 Hz is 10 Ohm against R = 1 Ohm, which makes L/R
    // about 31.8 ms. That time constant sets the steps used below: r = 1 means dt of about 31.8
    // ms, and r = 2.1 about 66.8 ms.
    return {
        .V_eff = 230, .f = 50, .R = 1, .L = 10 / (2 * std::numbers::pi * 50), .phi_guasto_deg = 0};
}

// The current of the branch in closed form: the steady sine and the decaying
// part that cancels it at t = 0.
double closed_form(const FaultParameters &g, double t)
{
    const double omega = 2 * std::numbers::pi * g.f;
    const double phi = g.phi_guasto_deg * std::numbers::pi / 180;
    // The angle by which the steady current lags the voltage. For the lecture branch it is
    // atan2(10, 1), about 84.3 degrees, so a fault at the voltage zero starts with a large
    // decaying part.
    const double theta = std::atan2(omega * g.L, g.R);
    const double amplitude = g.V_eff * std::numbers::sqrt2 / std::hypot(g.R, omega * g.L);
    // The factor exp(-t R/L) fades while the first sine stays. Starting from zero current matters,
    // because recurrence() starts from zero too, and a different start would show up as an error
    // of the methods.
    return amplitude
        * (std::sin(omega * t + phi - theta) - std::sin(phi - theta) * std::exp(-t * g.R / g.L));
}

double source(const FaultParameters &g, double t)
{
    // V_eff is an effective value, so the square root of 2 turns 230 V into a peak of about 325.3
    // V. The phase has to be the one closed_form() uses, or the two would describe different
    // circuits.
    return g.V_eff * std::numbers::sqrt2
        * std::sin(2 * std::numbers::pi * g.f * t + g.phi_guasto_deg * std::numbers::pi / 180);
}

// The first `count` samples of a method at the step dt from i = 0, from its rule.
std::vector<double> recurrence(MetodoNumerico method, const FaultParameters &g, double dt,
                               std::size_t count)
{
    // r is the step measured in units of L/R. It alone decides how the free part of the current is
    // multiplied from one sample to the next, as the three cases below show.
    const double r = g.R * dt / g.L;
    std::vector<double> i(count, 0.0);
    // Written as k + 1 < count rather than k < count - 1, since count is unsigned and a count of
    // zero would wrap around. With a count of 1 the loop does nothing and the single zero remains.
    for (std::size_t k = 0; k + 1 < count; ++k) {
        // Both times come from the index by multiplication, not from a running sum, so rounding
        // does not pile up over the thousands of steps that the fine grids take.
        const double t = static_cast<double>(k) * dt;
        const double next = static_cast<double>(k + 1) * dt;
        switch (method) {
        case MetodoNumerico::eulero_esplicito:
            // The slope is taken at the start of the step, so the old current is multiplied by 1 -
            // r. At r = 1.25 that is -0.25, an error that swings but shrinks; at r = 2.1 it is
            // -1.1, an error that grows.
            i[k + 1] = i[k] + dt * (source(g, t) - g.R * i[k]) / g.L;
            break;
        case MetodoNumerico::eulero_implicito:
            // The slope is taken at the end of the step, where the unknown current also appears.
            // Solving for it gives the division by 1 + r, so the old current is multiplied by 1 /
            // (1 + r), below 1 for r above zero.
            i[k + 1] = (i[k] + dt * source(g, next) / g.L) / (1 + r);
            break;
        case MetodoNumerico::trapezi:
            // The mean of the slopes at both ends, solved for the new current. The multiplier is
            // (1 - r/2) / (1 + r/2): at r = 3 it is -0.5 / 2.5 = -0.2, so it changes sign beyond r
            // = 2 but stays below 1 in size.
            i[k + 1] = ((1 - r / 2) * i[k] + dt * (source(g, t) + source(g, next)) / (2 * g.L))
                / (1 + r / 2);
            break;
        }
    }
    return i;
}

// Samples at k dt while k dt < span.
std::size_t samples_in(double dt, double span)
{
    // Starts at 1 for the sample at t = 0. The comparison is strict, so a sample falling on the
    // end of the span is left out: dt = 10 ms in 25 ms gives 0, 10 and 20 ms, three samples, and
    // in 20 ms it gives two.
    std::size_t count = 1;
    // Compares the product k dt with the span instead of rounding up span / dt, because a quotient
    // that lands a hair off a whole number would change the count by one, and the tests compare
    // list sizes exactly.
    while (static_cast<double>(count) * dt < span)
        ++count;
    return count;
}

QString method_name(MetodoNumerico method)
{
    // This name is also the label under which line() finds a method's points in the current and
    // error figures, so the tests look lines up by the model's own wording.
    return QString::fromUtf8(modello::nome_del_metodo(method));
}

// Equal within a billionth of `scale` or of the value itself, whichever is larger.
bool near(double shown, double expected, double scale)
{
    // The scale keeps the test meaningful where the expected value passes through zero and a
    // relative tolerance would shrink to nothing. With a scale of 0 the comparison is purely
    // relative, and 0 against 0 still passes. A value that is not a number fails, since its
    // comparison is false.
    return std::fabs(shown - expected) <= 1e-9 * std::max(scale, std::fabs(expected));
}

QString text_of(double value)
{
    // The text goes into the main window's fields and is read back from there. It has to carry
    // enough digits for the branch to survive the trip, as the figures are then compared with the
    // unrounded values.
    return QString::fromStdString(modello::testo_breve(value));
}

} // namespace

// Lets a FaultParameters travel in a test data column and come back through QFETCH. The macro has
// to stand at global scope, hence outside the unnamed namespace above.
Q_DECLARE_METATYPE(FaultParameters)

class TestMethodStudyWindow : public QObject, public MethodStudyFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and again before each data row, and cleanup
    // after it even when the test failed. A row therefore starts from a newly opened fixture and
    // inherits no typed text or box from the row before.
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix and
    // runs the latter once per row. Renaming one without the other breaks the pair, and QFETCH
    // then finds no data.
    void opens_beside_the_main_window_data();
    void opens_beside_the_main_window();
    void opens_only_for_a_run_and_not_under_a_box();
    void step_and_ratio_derive_each_other_data();
    void step_and_ratio_derive_each_other();
    void figures_match_the_closed_form_and_the_recurrences_data();
    void figures_match_the_closed_form_and_the_recurrences();
    void order_plot_matches_the_largest_errors_and_the_slopes();
    void switched_off_methods_leave_every_figure_data();
    void switched_off_methods_leave_every_figure();
    void hostile_input_is_refused_in_italian_data();
    void hostile_input_is_refused_in_italian();
    void a_text_too_long_is_refused_whole();
    void follows_each_new_run_of_the_main_window();
    void a_branch_the_model_refuses_is_named();
    void note_is_read_only_text_read_line_by_line();
    void every_control_has_a_caption_and_our_text_interface();
    void figures_read_zoom_and_copy_as_the_main_chart();
    void writes_nothing_to_the_main_window();

private:
    // The main window with the branch typed and run, then the study opened.
    void run_and_open(const FaultParameters &g);
    const Axes *axes(const QString &figure) const
    {
        return figure_canvas(figure)->figure()->axes();
    }
};

void TestMethodStudyWindow::init()
{
    // A failure here makes Qt Test skip the test function that would have followed, so the tests
    // can rely on the fixture's main window and box catcher being there.
    QVERIFY(open());
}

void TestMethodStudyWindow::cleanup()
{
    close();
}

void TestMethodStudyWindow::run_and_open(const FaultParameters &g)
{
    set_fields_and_press({{QStringLiteral("V_eff"), text_of(g.V_eff)},
                          {QStringLiteral("f"), text_of(g.f)},
                          {QStringLiteral("R"), text_of(g.R)},
                          {QStringLiteral("L"), text_of(g.L)},
                          {QStringLiteral("phi_guasto_deg"), text_of(g.phi_guasto_deg)}});
    // A refused run would leave the previous good branch as the one to study, and the figures
    // would then be compared with the wrong circuit. No box means the typed branch was taken.
    QVERIFY(catcher->boxes.isEmpty());
    QVERIFY(open_study());
}

void TestMethodStudyWindow::opens_beside_the_main_window_data()
{
    QTest::addColumn<QString>("how");
    // The value of the row is handed to open_study() as the way to open the window, so the same
    // checks run for the menu and for the key.
    QTest::newRow("menu entry") << QStringLiteral("menu entry");
    QTest::newRow("M on the focused chart") << QStringLiteral("M on the focused chart");
}

void TestMethodStudyWindow::opens_beside_the_main_window()
{
    QFETCH(QString, how);
    // Taken before the study opens, so that the comparison below shows that opening alone changes
    // nothing the snapshot holds.
    const Snapshot before = snapshot();
    QVERIFY(open_study(how));
    MethodStudyWindow *window = study();
    QCOMPARE(window->windowTitle(), QStringLiteral("Studio del metodo numerico"));
    QVERIFY(window->isWindow());
    // Modeless: no box, and the main window takes a run as before.
    QVERIFY(!window->isModal());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(catcher->boxes.isEmpty());
    QCOMPARE(snapshot(), before);
    // The branch of the last run, at the main window's own step over its 100 ms:
    // its explicit Euler is the main window's current, sample for sample.
    QCOMPARE(window->study()->guasto, FaultParameters{});
    QCOMPARE(study_field(QStringLiteral("passo"))->text(), QStringLiteral("0.05"));
    QCOMPARE(study_field(QStringLiteral("intervallo"))->text(), QStringLiteral("100"));
    // The two lists are compared whole, so a missing or extra sample fails as well as a wrong
    // value. It ties the study's explicit Euler to the curve the main window already draws.
    QCOMPARE(line(QStringLiteral("corrente"), method_name(MetodoNumerico::eulero_esplicito)),
             chart()->data());
    // Escape closes it, from a field or from a figure without a readout; on a
    // figure with one it hides the readout first.
    press_keys_on(figure_canvas(QStringLiteral("errore")), {Qt::Key_P});
    // This first Escape is spent on the readout that P brought up, and the window has to survive
    // it. The next one finds no readout and closes.
    press_keys_on(figure_canvas(QStringLiteral("errore")), {Qt::Key_Escape});
    QVERIFY(window->isVisible());
    press_keys_on(figure_canvas(QStringLiteral("errore")), {Qt::Key_Escape});
    QVERIFY(!window->isVisible());
    // Key presses and menu entries go to the active window, so the test waits until the main
    // window is active again before it opens the study a second time.
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    QVERIFY(open_study(how));
    // From a field one Escape is enough, since there is no readout to put away first.
    QTest::keyClick(study_field(QStringLiteral("rapporto")), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Opened again: the same window, shown and no other made.
    QVERIFY(open_study(how));
    // Pointer equality shows that closing only hid the window. The count below adds that no second
    // one is left hanging under the main window.
    QCOMPARE(study(), window);
    QCOMPARE(root->findChildren<MethodStudyWindow *>().size(), 1);
    // The main window at rest: its menu bar keeps its two menus of one entry.
    QCOMPARE(root->menuBar()->actions().size(), 2);
    for (QAction *menu : root->menuBar()->actions())
        QCOMPARE(menu->menu()->actions().size(), 1);
}

void TestMethodStudyWindow::opens_only_for_a_run_and_not_under_a_box()
{
    // M typed in a field of the main window is a letter of its text.
    QLineEdit *R = field(QStringLiteral("R"));
    R->setFocus(Qt::TabFocusReason);
    // Focus arriving by Tab selects the text of a line edit, and a letter typed then would replace
    // it. Moving to the end without selecting makes the M land after 0.1, giving 0.1m.
    R->end(false);
    QTest::keyClick(R, Qt::Key_M);
    QCOMPARE(R->text(), QStringLiteral("0.1m"));
    QVERIFY(study() == nullptr);
    // Under an open box (assistive technology can still trigger the entry).
    catcher->while_open = [this](QMessageBox *) { app->open_method_study(); };
    // R still holds 0.1m, so this run is refused and puts up a box. While that box is open the
    // catcher runs the lambda above, which asks for the study at the forbidden moment.
    press();
    // One box, the refusal of the run itself: asking for the study while it was open did not add
    // another.
    QCOMPARE(catcher->boxes.size(), 1);
    QVERIFY(study() == nullptr);
    // A failed run leaves the last good one to be studied.
    QVERIFY(open_study());
    // The defaults had been run when the main window opened, and the refused 0.1m did not take
    // their place.
    QCOMPARE(study()->study()->guasto, FaultParameters{});
}

void TestMethodStudyWindow::step_and_ratio_derive_each_other_data()
{
    QTest::addColumn<QString>("typed_field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("derived_field");
    QTest::addColumn<QString>("derived");
    QTest::addColumn<double>("ratio");
    // At the defaults L/R is 10 ms: r = dt / 10 ms.
    QTest::newRow("r 1.25 gives 12.5 ms") << "rapporto"
                                          << "1.25"
                                          << "passo"
                                          << "12.5" << 1.25;
    QTest::newRow("r 1 gives L/R") << "rapporto"
                                   << "1"
                                   << "passo"
                                   << "10" << 1.0;
    // The upper end itself is accepted; the refusals further down try 3.0001 and find it out of
    // range.
    QTest::newRow("r 3, the largest") << "rapporto"
                                      << "3"
                                      << "passo"
                                      << "30" << 3.0;
    // The exponent form is a valid number, and the field keeps it as typed while the step is
    // derived from its value, 0.5 x 10 ms = 5 ms.
    QTest::newRow("r 0.5 as 5e-1") << "rapporto"
                                   << "5e-1"
                                   << "passo"
                                   << "5" << 0.5;
    // 21 ms / 10 ms = 2.1. A derived ratio is shown with four significant digits, trailing zeros
    // included, while a derived step in the rows above is written as short as it goes.
    QTest::newRow("dt 21 ms gives 2.1") << "passo"
                                        << "21"
                                        << "rapporto"
                                        << "2.100" << 2.1;
    QTest::newRow("dt 0.05 ms gives 0.005") << "passo"
                                            << "0.05"
                                            << "rapporto"
                                            << "0.005000" << 0.005;
    // Never rounded across a threshold of the method's behaviour.
    QTest::newRow("dt a hair below 2 L/R") << "passo"
                                           << "19.9999"
                                           << "rapporto"
                                           << "2.000" << 1.99999;
}

void TestMethodStudyWindow::step_and_ratio_derive_each_other()
{
    QFETCH(QString, typed_field);
    QFETCH(QString, typed);
    QFETCH(QString, derived_field);
    QFETCH(QString, derived);
    QFETCH(double, ratio);
    QVERIFY(open_study());
    type_into_study(typed_field, typed);
    QVERIFY2(message()->text().isEmpty(), qPrintable(message()->text()));
    // A reference into the window's current study, read before the span is typed further down.
    // After that typing the study is asked for again.
    const modello::StudioDelPasso &shown = *study()->study();
    QVERIFY(std::fabs(shown.rapporto / ratio - 1) < 1e-12);
    const FaultParameters g;
    // The step in seconds has to be r L/R to within a few rounding errors: 4e-15 of its value,
    // which for 12.5 ms is about 5e-17 s.
    QVERIFY(std::fabs(shown.passo - ratio * g.L / g.R) <= 1e-15 * shown.passo * 4);
    // For this row the expected text is taken from the model's own formatter, applied to the ratio
    // just found, and replaces the one in the table before the comparison.
    if (typed == QStringLiteral("19.9999"))
        derived = QString::fromStdString(modello::testo_del_rapporto(shown.rapporto));
    QCOMPARE(study_field(derived_field)->text(), derived);
    // The field typed keeps its text; the note opens with the step and r.
    QCOMPARE(study_field(typed_field)->text(), typed);
    QVERIFY2(note_lines().front().startsWith(QStringLiteral("Passo dt = ")),
             qPrintable(note_lines().front()));
    // The one typed last leads: a new span keeps it.
    type_into_study(QStringLiteral("intervallo"), QStringLiteral("200"));
    QCOMPARE(study_field(typed_field)->text(), typed);
    QVERIFY(std::fabs(study()->study()->rapporto / ratio - 1) < 1e-12);
    // The field is in milliseconds and the study in seconds: 200 ms becomes 0.2 s.
    QCOMPARE(study()->study()->durata, 0.2);
}

void TestMethodStudyWindow::figures_match_the_closed_form_and_the_recurrences_data()
{
    QTest::addColumn<FaultParameters>("branch");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("span");
    const FaultParameters defaults;
    FaultParameters at_zero;
    // The other values stay at the defaults, so this row differs from them in the fault angle
    // alone, and L/R is still 10 ms.
    at_zero.phi_guasto_deg = 0;
    QTest::newRow("defaults at the main window's step") << defaults << "0.005"
                                                        << "100";
    QTest::newRow("r 0.5, fault at the zero crossing") << at_zero << "0.5"
                                                       << "100";
    QTest::newRow("lecture, r 1 over 2 s") << lecture_branch() << "1"
                                           << "2000";
    QTest::newRow("lecture, r 1.25 over 2 s") << lecture_branch() << "1.25"
                                              << "2000";
    // The step is about 66.8 ms, so 2 s hold 30 samples, the last at about 1.94 s. Over those 29
    // steps the multiplier -1.1 reaches about 15.9 in size.
    QTest::newRow("lecture, r 2.1 over 2 s, explicit Euler growing") << lecture_branch() << "2.1"
                                                                     << "2000";
}

void TestMethodStudyWindow::figures_match_the_closed_form_and_the_recurrences()
{
    QFETCH(FaultParameters, branch);
    QFETCH(QString, ratio);
    QFETCH(QString, span);
    run_and_open(branch);
    type_into_study(QStringLiteral("intervallo"), span);
    // Typed after the span, so the ratio is the value that leads, and the step read below is
    // derived from it.
    type_into_study(QStringLiteral("rapporto"), ratio);
    QVERIFY2(message()->text().isEmpty(), qPrintable(message()->text()));
    // The step is taken from the study rather than worked out again, so that samples_in() sees the
    // very same double as the window and cannot disagree by one sample at the end of the span.
    const double dt = study()->study()->passo;
    const double r = leggi_numero(ratio.toStdString(), "r");
    // The step was derived from the L that was typed as text, whereas this uses the unrounded L of
    // the branch. Agreement to 1e-12 therefore also shows that the text lost no digits that
    // matter.
    QVERIFY(std::fabs(branch.R * dt / branch.L / r - 1) < 1e-12);
    const double T = leggi_numero(span.toStdString(), "T") / 1000;
    const std::size_t count = samples_in(dt, T);
    // Twice the steady amplitude, in kA, since the steady and the decaying part can add up to
    // nearly that. For the lecture branch it is about 0.065 kA, so near() allows about 6.5e-11 kA
    // even where the current crosses zero.
    const double peak_kA = 1e-3 * branch.V_eff * std::numbers::sqrt2
        / std::hypot(branch.R, 2 * std::numbers::pi * branch.f * branch.L) * 2;

    // The exact current, on a grid finer than any chart's pixels, from its closed form.
    const QList<QPointF> exact
        = line(QStringLiteral("corrente"), QStringLiteral("Soluzione esatta"));
    QVERIFY(exact.size() >= 4001);
    QCOMPARE(exact.front().x(), 0.0);
    QCOMPARE(exact.back().x(), T * 1000);
    // Every 97th point is enough to follow the curve: 4001 points give 42 checks. The times go
    // from ms to s for the formula, and its amperes to kA for the figure.
    for (qsizetype k = 0; k < exact.size(); k += 97)
        QVERIFY2(near(exact[k].y(), closed_form(branch, exact[k].x() / 1000) / 1000, peak_kA),
                 qPrintable(QString::number(k)));
    // Each method sample for sample, and its error against the closed form.
    for (const MetodoNumerico method : modello::metodi_numerici) {
        const std::vector<double> expected = recurrence(method, branch, dt, count);
        const QList<QPointF> samples = line(QStringLiteral("corrente"), method_name(method));
        const QList<QPointF> errors = line(QStringLiteral("errore"), method_name(method));
        // The sizes are checked before the loop below indexes both lists up to count.
        QCOMPARE(samples.size(), static_cast<qsizetype>(count));
        QCOMPARE(errors.size(), static_cast<qsizetype>(count));
        for (std::size_t k = 0; k < count; ++k) {
            const auto at = static_cast<qsizetype>(k);
            const double t = static_cast<double>(k) * dt;
            // Scale 0 makes this a relative check. The first sample, at 0, passes because 0 equals
            // 0.
            QVERIFY(near(samples[at].x(), t * 1000, 0));
            QVERIFY2(near(samples[at].y(), expected[k] / 1000, peak_kA),
                     qPrintable(method_name(method) + QString::number(k)));
            QVERIFY(errors[at].x() == samples[at].x());
            // The sign is part of the check: the error is the method minus the exact current, so a
            // figure that drew only its size would fail wherever the method lies below.
            QVERIFY2(near(errors[at].y(), (expected[k] - closed_form(branch, t)) / 1000, peak_kA),
                     qPrintable(method_name(method) + QString::number(k)));
        }
    }
    // Explicit Euler beyond r = 2 grows by |1 - r| a step: its last error is the
    // largest, and larger than the first crest's.
    if (r > 2) {
        const QList<QPointF> errors
            = line(QStringLiteral("errore"), method_name(MetodoNumerico::eulero_esplicito));
        // Of the rows above, the one at 2.1 comes here. From sample 2 to sample 29 the growing
        // part is multiplied by about 1.1 to the 27th, near 13, so a factor of 5 leaves room for
        // the oscillating part of the error.
        QVERIFY(std::fabs(errors.back().y()) > 5 * std::fabs(errors[2].y()));
    }
    // The note is the model's for this step and span.
    std::vector<std::string> lines
        = modello::nota_dello_studio(modello::studia_passo(branch, dt, T));
    QCOMPARE(note_lines().size(), static_cast<qsizetype>(lines.size()));
    for (std::size_t k = 0; k < lines.size(); ++k)
        QCOMPARE(note_lines()[static_cast<qsizetype>(k)], QString::fromStdString(lines[k]));
}

void TestMethodStudyWindow::order_plot_matches_the_largest_errors_and_the_slopes()
{
    run_and_open(lecture_branch());
    const FaultParameters g = lecture_branch();
    const Axes *order = axes(QStringLiteral("ordine"));
    QVERIFY(order->x_axis().logarithmic());
    QVERIFY(order->y_axis().logarithmic());
    // The coarsest step a quarter of the shorter of L/R and the period, within
    // 10 and 160 steps in the 100 ms, then eight halvings.
    const double coarsest_steps
        = std::clamp(std::ceil(0.1 / (std::min(g.L / g.R, 1 / g.f) / 4)), 10.0, 160.0);
    std::size_t steps_taken = 0;
    for (const MetodoNumerico method : modello::metodi_numerici) {
        // The measured orders are indexed by the numeric value of the method, so the enumerators
        // have to run from 0 in step with that array.
        const double order_shown = study()->convergence()->ordine[static_cast<std::size_t>(method)];
        // The label in this figure carries the measured order, so the line can be found only if
        // the window formats the very value that the convergence holds.
        const QString label = method_name(method) + QStringLiteral(": ordine ")
            + QString::fromStdString(modello::formatta_due_decimali(order_shown));
        const QList<QPointF> points = line(QStringLiteral("ordine"), label);
        QCOMPARE(points.size(), 9);
        for (qsizetype j = 0; j < points.size(); ++j) {
            const double dt = 0.1 / (coarsest_steps * std::ldexp(1.0, static_cast<int>(j)));
            QVERIFY(near(points[j].x(), dt * 1000, 0));
            const std::size_t count = samples_in(dt, 0.1);
            // One step fewer than there are samples, as the first sample is the given start and is
            // not integrated.
            steps_taken += count - 1;
            const std::vector<double> i = recurrence(method, g, dt, count);
            double largest = 0;
            for (std::size_t k = 0; k < count; ++k)
                largest = std::max(largest,
                                   std::fabs(i[k] - closed_form(g, static_cast<double>(k) * dt)));
            // Looser than near(), because at fine steps the error is a small difference between
            // two nearly equal currents, and cancellation leaves it with fewer good digits than
            // the currents have.
            QVERIFY2(std::fabs(points[j].y() / (largest / 1000) - 1) < 1e-6,
                     qPrintable(label + QString::number(j)));
        }
        // The measured order, the slope of the finest halvings.
        const double slope = std::log(points[7].y() / points[8].y()) / std::log(2.0);
        QVERIFY2(std::fabs(slope - (method == MetodoNumerico::trapezi ? 2 : 1)) < 0.1,
                 qPrintable(label + QString::number(slope)));
    }
    // A few hundred thousand steps at the most.
    QCOMPARE(study()->convergence()->passi_integrati, steps_taken);
    // The upper clamp keeps to this bound: 160 coarsest steps and eight halvings make 160 x 511 =
    // 81760 steps, about 245000 for the three methods.
    QVERIFY(steps_taken <= 300000);
    // The reference lines: slopes 1 and 2 on the screen as in the data.
    for (const auto &[label, slope] : {std::pair{QStringLiteral("Pendenza 1"), 1.0},
                                       std::pair{QStringLiteral("Pendenza 2"), 2.0}}) {
        const QList<QPointF> points = line(QStringLiteral("ordine"), label);
        QCOMPARE(points.size(), 9);
        // From the first to the last point dt shrinks by 256, so a line of slope 1 has to fall by
        // 256 and one of slope 2 by 65536.
        QVERIFY(std::fabs(std::log10(points.front().y() / points.back().y())
                              / std::log10(points.front().x() / points.back().x())
                          - slope)
                < 1e-9);
        const QPointF a = order->to_position(points.front());
        const QPointF b = order->to_position(points.back());
        // On a logarithmic axis the limits are taken as exponents of ten, so their difference
        // counts decades and the quotient is pixels per decade.
        const double decades_x
            = order->plot_area().width() / (order->x_axis().high - order->x_axis().low);
        const double decades_y
            = order->plot_area().height() / (order->y_axis().high - order->y_axis().low);
        // Each distance in pixels is divided by its own axis's pixels per decade, as the two may
        // differ. The minus sign is there because positions on the screen grow downwards while the
        // values grow upwards.
        QVERIFY(std::fabs(-(b.y() - a.y()) / decades_y / ((b.x() - a.x()) / decades_x) - slope)
                < 1e-6);
    }
    // The step studied, upright at its dt.
    const QList<QPointF> chosen = line(QStringLiteral("ordine"), QStringLiteral("Passo scelto"));
    QCOMPARE(chosen.size(), 2);
    // Two points with the same dt and different heights make the upright line. The study holds
    // seconds and the axis shows milliseconds, hence the factor.
    QCOMPARE(chosen[0].x(), study()->study()->passo * 1000);
    QCOMPARE(chosen[1].x(), chosen[0].x());
    QVERIFY(chosen[0].y() < chosen[1].y());
}

void TestMethodStudyWindow::switched_off_methods_leave_every_figure_data()
{
    QTest::addColumn<QList<int>>("off");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("error");
    QTest::addColumn<QString>("followed");
    QTest::newRow("implicit off") << QList<int>{int(MetodoNumerico::eulero_implicito)}
                                  << QStringList{"Soluzione esatta", "Eulero esplicito",
                                                 "Regola dei trapezi"}
                                  << QStringList{"Eulero esplicito", "Regola dei trapezi"}
                                  << "Eulero esplicito";
    // With the first method gone the readout has to move on to the next one shown, not fall back
    // to the exact current that heads the list.
    QTest::newRow("explicit off") << QList<int>{int(MetodoNumerico::eulero_esplicito)}
                                  << QStringList{"Soluzione esatta", "Eulero implicito",
                                                 "Regola dei trapezi"}
                                  << QStringList{"Eulero implicito", "Regola dei trapezi"}
                                  << "Eulero implicito";
    // The numbers are the values of the three methods in the enumeration. With none left, the
    // exact current is the one line the readout can follow, and the error figure is empty.
    QTest::newRow("all off") << QList<int>{0, 1, 2} << QStringList{"Soluzione esatta"}
                             << QStringList{} << "Soluzione esatta";
}

void TestMethodStudyWindow::switched_off_methods_leave_every_figure()
{
    QFETCH(QList<int>, off);
    QFETCH(QStringList, current);
    QFETCH(QStringList, error);
    QFETCH(QString, followed);
    QVERIFY(open_study());
    // A copy, not a reference, so that the comparison after the clicks is with the samples as they
    // were before them.
    const modello::StudioDelPasso before = *study()->study();
    for (const int method : off)
        QTest::mouseClick(method_box(MetodoNumerico(method)), Qt::LeftButton);
    QCOMPARE(line_labels(QStringLiteral("corrente")), current);
    QCOMPARE(line_labels(QStringLiteral("errore")), error);
    const QStringList order = line_labels(QStringLiteral("ordine"));
    // The methods still on, plus the two slopes and the chosen step: five lines with one method
    // off, three with all of them off.
    QCOMPARE(order.size(), 3 - off.size() + 3);
    QCOMPARE(order.mid(order.size() - 3),
             (QStringList{"Pendenza 1", "Pendenza 2", "Passo scelto"}));
    // The readout follows the first line shown of a method, and the summary names it.
    const Axes *shown = axes(QStringLiteral("corrente"));
    // The followed line is an index into the same order as the labels, so with explicit Euler off
    // it has to be 1, the place after the exact current.
    QCOMPARE(
        line_labels(QStringLiteral("corrente"))[static_cast<qsizetype>(shown->followed_line())],
        followed);
    QVERIFY2(
        figure_canvas(QStringLiteral("corrente"))->accessibleDescription().startsWith(followed),
        qPrintable(figure_canvas(QStringLiteral("corrente"))->accessibleDescription()));
    // Nothing computed again: the same study, all three methods in it.
    QCOMPARE(study()->study()->metodi[0].campioni.i, before.metodi[0].campioni.i);
    // A second click on the same boxes switches the methods back on, and the figure returns to the
    // exact current and three methods.
    for (const int method : off)
        QTest::mouseClick(method_box(MetodoNumerico(method)), Qt::LeftButton);
    QCOMPARE(line_labels(QStringLiteral("corrente")).size(), 4);
}

void TestMethodStudyWindow::hostile_input_is_refused_in_italian_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Empty where the model's reader refuses it; otherwise a piece of the model's own words.
    QTest::addColumn<QString>("words");
    QTest::newRow("empty step") << "passo"
                                << ""
                                << "";
    QTest::newRow("words for a step") << "passo"
                                      << "mezzo"
                                      << "";
    // Numbers are read with a decimal point whatever the language of the window, so a comma is
    // refused and not taken as 0.5 or 5.
    QTest::newRow("decimal comma") << "rapporto"
                                   << "0,5"
                                   << "";
    QTest::newRow("not a number") << "passo"
                                  << "nan"
                                  << "";
    QTest::newRow("infinity") << "rapporto"
                              << "inf"
                              << "";
    QTest::newRow("beyond a double") << "passo"
                                     << "1e999"
                                     << "";
    QTest::newRow("zero step") << "passo"
                               << "0"
                               << "maggiore di zero";
    QTest::newRow("negative step") << "passo"
                                   << "-0.05"
                                   << "maggiore di zero";
    // Still a finite double, so the reader accepts it and the refusal has to come from the limit
    // on r.
    QTest::newRow("huge step") << "passo"
                               << "1e300"
                               << "oltre 3";
    // At the defaults 30.0001 ms / 10 ms = 3.00001, just past the end that the largest ratio above
    // still reaches.
    QTest::newRow("step just over r 3") << "passo"
                                        << "30.0001"
                                        << "oltre 3";
    QTest::newRow("tiny step") << "passo"
                               << "1e-300"
                               << "sotto 1e-15";
    // Here r is 0.00009, well within range, but 100 ms / 0.0009 ms is about 111000 steps, so the
    // limit on their number is what refuses it.
    QTest::newRow("too many steps in the span") << "passo"
                                                << "0.0009"
                                                << "più di 1e+05 passi in 0.1 s";
    QTest::newRow("r beyond 3") << "rapporto"
                                << "3.0001"
                                << "da 1e-15 a 3";
    QTest::newRow("r negative") << "rapporto"
                                << "-1"
                                << "da 1e-15 a 3";
    QTest::newRow("r zero") << "rapporto"
                            << "0"
                            << "da 1e-15 a 3";
    QTest::newRow("r huge") << "rapporto"
                            << "1e308"
                            << "da 1e-15 a 3";
    QTest::newRow("span zero") << "intervallo"
                               << "0"
                               << "L'intervallo deve essere";
    QTest::newRow("span negative") << "intervallo"
                                   << "-100"
                                   << "L'intervallo deve essere";
    // 2000.5 ms is 2.0005 s, just over the limit; the lecture rows above use 2000 ms itself.
    QTest::newRow("span beyond 2 s") << "intervallo"
                                     << "2000.5"
                                     << "non oltre 2 s";
    QTest::newRow("span huge") << "intervallo"
                               << "1e308"
                               << "non oltre 2 s";
    QTest::newRow("span not a number") << "intervallo"
                                       << "NaN"
                                       << "";
}

void TestMethodStudyWindow::hostile_input_is_refused_in_italian()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, words);
    QVERIFY(open_study());
    // In the same order as the names below, which is how a caption is found for a field. The
    // reader puts the caption into its message, so it has to match the window's wording letter for
    // letter.
    const QStringList captions{QStringLiteral("Passo dt [ms]"),
                               QStringLiteral("Rapporto r = R·dt/L"),
                               QStringLiteral("Intervallo [ms]")};
    const QStringList names{QStringLiteral("passo"), QStringLiteral("rapporto"),
                            QStringLiteral("intervallo")};
    QString expected;
    if (words.isEmpty()) {
        // The expected refusal is obtained by giving the model's reader the same text and caption.
        // If it takes the text, the row itself is wrong and the test stops there.
        try {
            leggi_numero(text.toStdString(), captions[names.indexOf(name)].toStdString());
            QFAIL("the reader took it");
        } catch (const ErroreLettura &error) {
            expected = QString::fromUtf8(error.what());
        }
    }
    type_into_study(name, text);
    const QString said = message()->text();
    if (words.isEmpty())
        QCOMPARE(said, expected);
    else
        QVERIFY2(said.contains(words), qPrintable(said));
    QLineEdit *refused = study_field(name);
    // Marked where it is, in the words of the message; the text as typed.
    QCOMPARE(refused->text(), text);
    // The same words appear in the message line, the accessible description and the tool tip, so
    // the reason reaches the user whether it is read, heard or pointed at.
    QCOMPARE(refused->accessibleDescription(), said);
    QCOMPARE(refused->toolTip(), said);
    QVERIFY(refused->actions().front()->isVisible());
    for (const QString &other : names)
        if (other != name)
            QVERIFY(study_field(other)->accessibleDescription().isEmpty());
    // No study of the step: the current and the error without lines, no note;
    // the order plot of the branch stays.
    QVERIFY(!study()->study());
    QVERIFY(line_labels(QStringLiteral("corrente")).isEmpty());
    QVERIFY(line_labels(QStringLiteral("errore")).isEmpty());
    QVERIFY(note()->toPlainText().isEmpty());
    // Three methods and the two slopes. The sixth line, the chosen step, is missing because there
    // is no valid step to mark.
    QCOMPARE(line_labels(QStringLiteral("ordine")).size(), 5);
    QVERIFY(catcher->boxes.isEmpty());
    // Mended, everything comes back and the mark goes.
    type_into_study(name,
                    name == QStringLiteral("rapporto")    ? QStringLiteral("1.25")
                        : name == QStringLiteral("passo") ? QStringLiteral("0.05")
                                                          : QStringLiteral("100"));
    QVERIFY2(message()->text().isEmpty(), qPrintable(message()->text()));
    QVERIFY(study()->study());
    QVERIFY(!refused->actions().front()->isVisible());
    QVERIFY(refused->accessibleDescription().isEmpty());
    QCOMPARE(line_labels(QStringLiteral("corrente")).size(), 4);
}

void TestMethodStudyWindow::a_text_too_long_is_refused_whole()
{
    QVERIFY(open_study());
    QLineEdit *span = study_field(QStringLiteral("intervallo"));
    span->setFocus(Qt::TabFocusReason);
    // With everything selected a paste that went through, even cut short, would replace the 100.
    // Finding it unchanged shows that nothing of the long text was let in.
    span->selectAll();
    QApplication::clipboard()->setText(QString(FieldLengthLimit::max_length + 1, u'1'));
    span->paste();
    QCoreApplication::processEvents();
    QCOMPARE(span->text(), QStringLiteral("100"));
    // The box may come up after the paste has returned, so the test waits for it instead of
    // looking once.
    QVERIFY(QTest::qWaitFor([this] { return !catcher->boxes.isEmpty(); }));
    QCOMPARE(catcher->boxes.front().title, QStringLiteral("Testo troppo lungo"));
}

void TestMethodStudyWindow::follows_each_new_run_of_the_main_window()
{
    QVERIFY(open_study());
    // r leads: a new branch keeps r and takes its own dt.
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("1.25"));
    set_fields_and_press({{QStringLiteral("R"), QStringLiteral("0.2")}});
    QCOMPARE(study()->study()->guasto.R, 0.2);
    QVERIFY(std::fabs(study()->study()->rapporto / 1.25 - 1) < 1e-12);
    // Doubling R to 0.2 halves L/R from 10 ms to 5 ms, and 1.25 x 5 ms = 6.25 ms.
    QCOMPARE(study_field(QStringLiteral("passo"))->text(), QStringLiteral("6.25"));
    // The convergence steps depend on the branch, so they have to be those of the new R and not
    // remain from the one before.
    QCOMPARE(study()->convergence()->passi,
             modello::passi_di_convergenza(study()->study()->guasto));
    // dt leads: a new branch keeps dt, and r follows.
    type_into_study(QStringLiteral("passo"), QStringLiteral("5"));
    set_fields_and_press({{QStringLiteral("R"), QStringLiteral("0.4")}});
    QCOMPARE(study()->study()->passo, 0.005);
    // At R = 0.4 L/R is 2.5 ms, so the kept 5 ms gives r = 2.
    QCOMPARE(study_field(QStringLiteral("rapporto"))->text(), QStringLiteral("2.000"));
    // A run that fails leaves the study as it was.
    const modello::StudioDelPasso before = *study()->study();
    set_fields_and_press({{QStringLiteral("R"), QStringLiteral("0")}});
    QCOMPARE(catcher->boxes.size(), 1);
    QCOMPARE(study()->study()->guasto, before.guasto);
    // dt leading on a branch where it is out of range: refused in its field.
    set_fields_and_press({{QStringLiteral("R"), QStringLiteral("1")}});
    QVERIFY2(message()->text().contains(QStringLiteral("oltre 3")), qPrintable(message()->text()));
    QVERIFY(study_field(QStringLiteral("passo"))->actions().front()->isVisible());
    // Closed, it follows nothing; shown again, the last run.
    study()->close();
    set_fields_and_press({{QStringLiteral("R"), QStringLiteral("0.1")}});
    // The refusal had left no study. At R = 0.1 the 5 ms step would give r = 0.5 and be accepted,
    // so a study here would mean that the closed window had followed the run.
    QVERIFY(!study()->study());
    QVERIFY(open_study());
    QCOMPARE(study()->study()->guasto, FaultParameters{});
}

void TestMethodStudyWindow::a_branch_the_model_refuses_is_named()
{
    // The main window takes a voltage beyond what the study integrates.
    set_fields_and_press({{QStringLiteral("V_eff"), QStringLiteral("2e9")}});
    QVERIFY(catcher->boxes.isEmpty());
    QVERIFY(open_study());
    QVERIFY2(message()->text().startsWith(
                 QStringLiteral("Il ramo dell'ultimo calcolo non si può studiare: V_eff")),
             qPrintable(message()->text()));
    QVERIFY(!study()->study());
    // Unlike a refused step, a refused branch takes the convergence away too, so the order plot is
    // emptied with the other two figures.
    QVERIFY(!study()->convergence());
    for (const char *figure : {"corrente", "errore", "ordine"})
        QVERIFY(line_labels(figure).isEmpty());
    // No field is to blame.
    for (const char *name : {"passo", "rapporto", "intervallo"})
        QVERIFY(study_field(name)->accessibleDescription().isEmpty());
    set_fields_and_press({{QStringLiteral("V_eff"), QStringLiteral("20000")}});
    QVERIFY(message()->text().isEmpty());
    // The open window recovers with the next good run, without being reopened: three methods, two
    // slopes and the chosen step.
    QCOMPARE(line_labels(QStringLiteral("ordine")).size(), 6);
}

void TestMethodStudyWindow::note_is_read_only_text_read_line_by_line()
{
    QVERIFY(open_study());
    // At this ratio explicit Euler multiplies its free part by 1 - 1.25 = -0.25 a step, which is
    // why the note has to speak of a change of sign below.
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("1.25"));
    QPlainTextEdit *text = note();
    QVERIFY(text->isReadOnly());
    QVERIFY(text->focusPolicy() & Qt::TabFocus);
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(text);
    QVERIFY(accessible->state().readOnly);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Nota sul passo"));
    QAccessibleTextInterface *reading = accessible->textInterface();
    QVERIFY(reading);
    // Sentence by sentence, a line of text each, as the caret goes down.
    const QStringList lines = note_lines();
    QVERIFY(lines.size() >= 4);
    QVERIFY(lines[1].contains(QStringLiteral("cambia segno a ogni passo")));
    int offset = 0;
    for (const QString &sentence : lines) {
        int start = 0;
        int end = 0;
        // A paragraph is asked for at the offset where a sentence should begin. The text may come
        // with its separator, so it is trimmed before the comparison.
        const QString read
            = reading->textAtOffset(offset, QAccessible::ParagraphBoundary, &start, &end);
        QCOMPARE(read.trimmed(), sentence);
        // The next sentence begins after this one and the single line break between them. A blank
        // line or a sentence split over two paragraphs would put the offsets out of step and fail.
        offset += static_cast<int>(sentence.size()) + 1;
    }
    // The caret moves through it with the keys.
    text->setFocus(Qt::TabFocusReason);
    text->moveCursor(QTextCursor::Start);
    QTest::keyClick(text, Qt::Key_Down);
    // Down moves the caret by a line as displayed, which may be part of a wrapped sentence, so the
    // check asks that it moved and not where to.
    QVERIFY(text->textCursor().position() > 0);
    QCOMPARE(text->toPlainText(), lines.join(u'\n'));
}

void TestMethodStudyWindow::every_control_has_a_caption_and_our_text_interface()
{
    QVERIFY(open_study());
    for (QLineEdit *edit : study()->findChildren<QLineEdit *>()) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
        // The cast fails if the field was given the toolkit's own accessible interface instead of
        // ours.
        QVERIFY2(dynamic_cast<FieldAccessible *>(accessible), qPrintable(edit->objectName()));
        QVERIFY(!accessible->text(QAccessible::Name).isEmpty());
        bool captioned = false;
        // A caption counts when the label is tied to the field as its buddy and shows the very
        // name that assistive technology reads out.
        for (QLabel *label : study()->findChildren<QLabel *>())
            captioned = captioned
                || (label->buddy() == edit && label->text() == accessible->text(QAccessible::Name));
        QVERIFY2(captioned, qPrintable(edit->objectName()));
    }
    for (QCheckBox *box : study()->findChildren<QCheckBox *>())
        QVERIFY(!box->text().isEmpty());
    // Each figure is named after its title, as the main chart is.
    QCOMPARE(figure_canvas(QStringLiteral("corrente"))->accessibleName(),
             QStringLiteral("Corrente i(t): soluzione esatta e metodi numerici"));
    QCOMPARE(figure_canvas(QStringLiteral("errore"))->accessibleName(),
             QStringLiteral("Errore e(t) rispetto alla soluzione esatta"));
    QCOMPARE(figure_canvas(QStringLiteral("ordine"))->accessibleName(),
             QStringLiteral("Errore massimo nei primi 100 ms rispetto al passo"));
    QVERIFY2(figure_canvas(QStringLiteral("ordine"))
                 ->accessibleDescription()
                 .startsWith(QStringLiteral("Ordini misurati: Eulero esplicito 1.0")),
             qPrintable(figure_canvas(QStringLiteral("ordine"))->accessibleDescription()));
    // Tab goes through the fields, the methods, the note and the figures in turn.
    QWidget *at = study_field(QStringLiteral("passo"));
    QStringList order;
    for (int k = 0; k < 9; ++k) {
        order.append(at->objectName());
        at = at->nextInFocusChain();
        // The focus chain also holds widgets that Tab passes over, such as hidden ones or those
        // without tab focus, so they are skipped until the next real stop.
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible())
            at = at->nextInFocusChain();
    }
    QCOMPARE(order,
             (QStringList{"passo", "rapporto", "intervallo", "eulero_esplicito", "eulero_implicito",
                          "trapezi", "nota", "corrente", "errore"}));
}

void TestMethodStudyWindow::figures_read_zoom_and_copy_as_the_main_chart()
{
    QVERIFY(open_study());
    FigureCanvas *current = figure_canvas(QStringLiteral("corrente"));
    // Home goes to the first sample at t = 0 and Right to the next, one step of 0.05 ms later.
    press_keys_on(current, {Qt::Key_Home, Qt::Key_Right});
    // The main chart's words: t in ms, i in kA.
    QCOMPARE(RenderedReadout::text_of(current).section(u'\n', 0, 0), QStringLiteral("t = 0.05 ms"));
    QVERIFY2(current->accessibleDescription().startsWith(QStringLiteral("t = 0.05 ms, i = ")),
             qPrintable(current->accessibleDescription()));
    press_keys_on(current, {Qt::Key_Plus});
    QVERIFY(current->figure()->axes()->zoomed());
    // The error figure says, before any readout, which error is the largest.
    QVERIFY2(figure_canvas(QStringLiteral("errore"))
                 ->accessibleDescription()
                 .startsWith(QStringLiteral("Eulero esplicito — Errore più grande: ")),
             qPrintable(figure_canvas(QStringLiteral("errore"))->accessibleDescription()));
    // The copy: the times of the samples and each method on them; the exact
    // current lies on a grid of its own, and the error figure has it.
    QTest::keySequence(current, QKeySequence::Copy);
    QStringList lines = QApplication::clipboard()->text().split(u'\n');
    // Explicit Euler is the line the readout follows, so its values stand in the column headed i
    // (kA), and the other two methods have columns under their names.
    QCOMPARE(lines[0], QStringLiteral("t (ms)\ti (kA)\tEulero implicito\tRegola dei trapezi"));
    // 100 ms at 0.05 ms make 2000 rows, plus the header and the piece left by the last line break.
    // The figure is zoomed in at this point, so the copy holds the whole run and not just the part
    // in view.
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(lines[1], QStringLiteral("0\t0\t0\t0"));
    // The order plot, read on its logarithmic axes and copied step by step.
    FigureCanvas *order = figure_canvas(QStringLiteral("ordine"));
    // End goes to the largest halving. At the defaults a quarter of L/R is 2.5 ms, or 40 steps,
    // and eight halvings make 10240 steps of about 0.00977 ms.
    press_keys_on(order, {Qt::Key_End});
    QVERIFY2(order->accessibleDescription().startsWith(QStringLiteral("dt = 0.00977 ms, |e| = ")),
             qPrintable(order->accessibleDescription()));
    QTest::keySequence(order, QKeySequence::Copy);
    lines = QApplication::clipboard()->text().split(u'\n');
    // The header, nine steps and the piece after the last line break.
    QCOMPARE(lines.size(), 11);
    QVERIFY2(lines[0].startsWith(QStringLiteral("dt (ms)\t|e| (kA)\tEulero implicito: ordine ")),
             qPrintable(lines[0]));
    // The slopes are the last columns: the upright line of the chosen step has no value at each dt
    // and is left out of the copy.
    QVERIFY(lines[0].endsWith(QStringLiteral("\tPendenza 1\tPendenza 2")));
    QCOMPARE(lines[1].section(u'\t', 0, 0), QStringLiteral("2.5"));
}

void TestMethodStudyWindow::writes_nothing_to_the_main_window()
{
    const Snapshot before = snapshot();
    QVERIFY(open_study());
    // A mixture of accepted values, a refused one, a method switched off and a zoomed readout, so
    // that the comparison at the end covers the error path as well as the ordinary one.
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("2.1"));
    type_into_study(QStringLiteral("intervallo"), QStringLiteral("2000"));
    type_into_study(QStringLiteral("passo"), QStringLiteral("x"));
    QTest::mouseClick(method_box(MetodoNumerico::trapezi), Qt::LeftButton);
    press_keys_on(figure_canvas(QStringLiteral("errore")), {Qt::Key_P, Qt::Key_Plus});
    study()->close();
    // Compared after closing, so that anything written back on the way out would be caught too.
    QCOMPARE(snapshot(), before);
    QVERIFY(catcher->boxes.isEmpty());
}

// Supplies main(), which creates the application object and runs the slots in the order of their
// declaration. The included file below is the generated meta-object code, needed here because the
// class is declared in a source file and not in a header.
QTEST_MAIN(TestMethodStudyWindow)
#include "tst_methodstudywindow.moc"
