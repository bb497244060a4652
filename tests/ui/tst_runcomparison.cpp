// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "chart/axes.h"
#include "chart/chartcolours.h"
#include "chart/figurecanvas.h"
#include "ui/displayunits.h"
#include "ui/runcomparison.h"

#include "mainwindowfixture.h"
#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/testonumeri.h"
#include "renderedreadout.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextDocumentFragment>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using modello::calcola_corrente_eulero;
using modello::CorrenteEsatta;
using modello::CurrentTrace;

using Edits = MainWindowFixture::Edits;

// Drives the real main window through its fields, chart menu, keys and mouse, then checks what
// comes out: the chart's curves, legend, axes, readout, accessible description, clipboard and
// rendered pixels. Expected currents come from the numerical model and the closed form called
// directly with the same inputs. A typical test types values, presses to compute a run, triggers
// menu entries by their Italian text and reads the chart or clipboard back. A pin holds the run
// shown at that moment, so a test computes the run to pin first and the later run after it. Each
// test row starts from a newly opened window and an empty clipboard.
Q_DECLARE_METATYPE(Axes::View)

// Comparing runs on the chart of the main window: pinned runs, the exact
// current and its components, and the copies for a report. With none of it
// switched on the chart is the one of a single run, pixel for pixel.
class TestRunComparison : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after each row of each test, so pins and overlays left
    // on by one row can't reach the next.
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row. Renaming one of the two without the other breaks the pair.
    void pinning_keeps_the_run_under_later_ones_data();
    void pinning_keeps_the_run_under_later_ones();
    void a_seventh_pin_drops_the_oldest();
    void removing_the_pins_gives_back_the_chart_at_rest();
    void pinned_legend_names_what_differs_data();
    void pinned_legend_names_what_differs();
    void a_long_legend_never_hides_the_legend();
    void axes_fit_every_curve_and_the_readout_follows_the_run();
    void exact_current_and_components_are_the_models_data();
    void exact_current_and_components_are_the_models();
    void overlays_follow_each_run_until_switched_off();
    void exact_current_is_drawn_from_its_closed_form_at_any_zoom_data();
    void exact_current_is_drawn_from_its_closed_form_at_any_zoom();
    void readout_gives_every_curve_at_its_time_data();
    void readout_gives_every_curve_at_its_time();
    void a_diverged_pinned_run_leaves_the_scale_to_the_others();
    void overlays_in_the_menu_tell_whether_they_are_shown();
    void reference_lines_follow_each_run_until_switched_off_data();
    void reference_lines_follow_each_run_until_switched_off();
    void copy_data_has_a_column_for_each_further_curve_data();
    void copy_data_has_a_column_for_each_further_curve();
    void copy_image_offers_svg_with_a_path_for_the_line_data();
    void copy_image_offers_svg_with_a_path_for_the_line();
    void copy_results_gives_inputs_and_results_for_the_defaults();
    void colours_stand_out_on_both_backgrounds();
    void chart_at_rest_is_unchanged_after_switching_off_data();
    void chart_at_rest_is_unchanged_after_switching_off();

private:
    // The caller closes the menu it gets, as trigger does. A menu still open at the end of a test
    // is closed in cleanup.
    QMenu *open_menu() const;
    void trigger(const QString &entry);
    // "pin" among `entries` pins the run at the angle 0 under the defaults'
    // run; every other entry is triggered in the chart's menu.
    void show_entries(const QStringList &entries);
    // Returned in one fixed pixel format, so that two grabs can be compared with == for an exact
    // match.
    QImage grab_canvas() const;
    // In the order of the chart's curves: pinned runs from the oldest, then the current run, then
    // the overlays.
    QStringList legend_texts() const;
};

namespace {

// The order is that of the model's arguments: voltage, frequency, resistance, inductance, angle.
// The test against the closed form reads the five values by position, so reordering them would
// feed it the wrong ones. The expected figures of many tests, such as the peak of -92.25 kA at
// sample 279, hold for these inputs alone.
const Edits defaults{
    {"V_eff", "20000"}, {"f", "50"}, {"R", "0.1"}, {"L", "0.001"}, {"phi_guasto_deg", "90"}};

// Curve labels carry markup for subscripts. Parsing them as HTML drops the tags and keeps the
// characters, so V with a subscript eff reads Veff, without the underscore.
QString plain(const QString &rich)
{
    return QTextDocumentFragment::fromHtml(rich).toPlainText();
}

// Takes a decimal point whatever the locale. The number must reach the end of the text: "0.1"
// gives 0.1, while "0.1 kA" stops at the space and gives NaN, so a cell with a unit or stray
// characters doesn't pass for a number.
double read_number(const QString &text)
{
    const std::string digits = text.toStdString();
    double value = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return read.ptr == digits.data() + digits.size() ? value : std::nan("");
}

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &colour)
{
    // Undoes the sRGB transfer curve for one channel between 0 and 1: a straight line near black,
    // a power law above it. The weights below apply to linear light, not to the stored channel
    // values.
    const auto linear
        = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

// The lighter colour is put on top whichever argument it is, so the order of the two doesn't
// matter. The ratio runs from 1 for equal luminances to 1.05 / 0.05 = 21 for black on white.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The time of sample k in ms as an exact decimal, from integers alone.
QString exact_time(int k)
{
    // One step is 0.05 ms, or 5 hundredths. Sample 279 gives 1395 hundredths, which splits into 13
    // and 95 and reads 13.95. A product of doubles could carry a binary rounding error into the
    // text, which integers can't.
    const int hundredths = k * 5;
    QString text = QString::number(hundredths / 100);
    const int fraction = hundredths % 100;
    // Trailing zeros are left out: sample 20 reads 1, sample 2 reads 0.1. The tenths digit is
    // written even when it is 0, so sample 1 reads 0.05 and not 0.5.
    if (fraction != 0)
        text += u'.' + QString::number(fraction / 10)
            + (fraction % 10 ? QString::number(fraction % 10) : QString());
    return text;
}

} // namespace

void TestRunComparison::init()
{
    // The key tests need the window active, since key presses depend on keyboard focus.
    QVERIFY(open({}, Wait::Active));
    QCoreApplication::processEvents();
    // A copy test can then not pass on text or an image left by an earlier one.
    QApplication::clipboard()->clear();
}

void TestRunComparison::cleanup()
{
    // A check that fails inside trigger returns before the menu is closed. The popup has to go
    // before the window that it belongs to.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    close();
}

QMenu *TestRunComparison::open_menu() const
{
    return open_chart_menu();
}

// Finds the entry by its exact text, so a reworded menu entry fails here with the missing text as
// the message. A failed check returns from this helper only: the calling test runs on, already
// marked as failed.
void TestRunComparison::trigger(const QString &entry)
{
    QMenu *menu = open_menu();
    QVERIFY(menu);
    QAction *found = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == entry)
            found = action;
    QVERIFY2(found, qPrintable(entry));
    // QAction::trigger does nothing on a disabled action, so without this check a disabled entry
    // would surface later as a puzzling mismatch.
    QVERIFY2(found->isEnabled(), qPrintable(entry));
    found->trigger();
    menu->close();
}

void TestRunComparison::show_entries(const QStringList &entries)
{
    // The pin comes first wherever it stands in the list, because it computes two runs: the one at
    // 0 degrees to hold and the defaults' one that stays current. The other entries follow in the
    // order given.
    if (entries.contains(QStringLiteral("pin"))) {
        set_fields_and_press({{"phi_guasto_deg", "0"}});
        trigger(QStringLiteral("Fissa per il confronto"));
        set_fields_and_press(defaults);
    }
    for (const QString &entry : entries)
        if (entry != QStringLiteral("pin"))
            trigger(entry);
}

QImage TestRunComparison::grab_canvas() const
{
    // Pending layout and paint events are handled first, so the grab shows the state after the
    // last action.
    QCoreApplication::processEvents();
    return canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QStringList TestRunComparison::legend_texts() const
{
    QStringList texts;
    // Read from the curves themselves, so the texts are whole even where the drawn legend has to
    // be cut short.
    for (const Axes::Curve &curve : chart()->curves())
        texts.append(plain(curve.label));
    return texts;
}

void TestRunComparison::pinning_keeps_the_run_under_later_ones_data()
{
    QTest::addColumn<bool>("by_key");
    QTest::newRow("menu entry") << false;
    QTest::newRow("key F on the chart") << true;
}

void TestRunComparison::pinning_keeps_the_run_under_later_ones()
{
    QFETCH(bool, by_key);
    // Taken as a copy before the next run: a reference would follow the chart and compare the new
    // run with itself.
    const QList<QPointF> first = chart()->data();
    if (by_key) {
        // The key goes to the chart only, so the chart must hold the focus before F is pressed.
        canvas()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(canvas(), Qt::Key_F);
    } else {
        trigger(QStringLiteral("Fissa per il confronto"));
    }
    set_fields_and_press({{"phi_guasto_deg", "0"}});
    const std::vector<Axes::Curve> &curves = chart()->curves();
    QCOMPARE(curves.size(), std::size_t{2});
    // Pinned under the new run, which the readout follows.
    QCOMPARE(curves[0].points, first);
    // The pinned run takes index 0 and pushes the current run to index 1. Data, readout and keys
    // follow this index, not the first curve.
    QCOMPARE(chart()->followed_line(), std::size_t{1});
    QCOMPARE(chart()->data(), chart_points(calcola_corrente_eulero(20000, 50, 0.1, 0.001, 0)));
    // The pinned run is told from the current one by both a thinner line and another colour.
    QVERIFY(curves[0].pen.widthF() < curves[1].pen.widthF());
    QVERIFY(curves[0].pen.color() != curves[1].pen.color());
    // Only the angle differs between the two runs, so the pinned label gives the angle alone and
    // no unit-bearing list of all five inputs.
    QCOMPARE(legend_texts(), (QStringList{"φ = 90°", "Corrente Totale i(t)"}));
    QVERIFY(chart()->layout().legend.has_value());
}

void TestRunComparison::a_seventh_pin_drops_the_oldest()
{
    // Seven pins, from 0 to 60 degrees, where six are held: the seventh pushes out the run at 0
    // degrees.
    for (int angle = 0; angle <= 60; angle += 10) {
        set_fields_and_press({{"phi_guasto_deg", QString::number(angle)}});
        trigger(QStringLiteral("Fissa per il confronto"));
    }
    set_fields_and_press({{"phi_guasto_deg", "90"}});
    QCOMPARE(legend_texts(),
             (QStringList{"φ = 10°", "φ = 20°", "φ = 30°", "φ = 40°", "φ = 50°", "φ = 60°",
                          "Corrente Totale i(t)"}));
    // Six colours, none the current run's.
    QSet<QRgb> colours;
    for (const Axes::Curve &curve : chart()->curves())
        colours.insert(curve.pen.color().rgb());
    // Six pinned runs and the current one. A colour used twice would make the set smaller than 7.
    QCOMPARE(colours.size(), 7);
    // The colour freed by the oldest goes to the next pin; the others keep theirs.
    QCOMPARE(chart()->curves()[5].pen.color(), pinned_run_colours()[0]);
    QList<QColor> before;
    // Copied before the next pin, with index 0 for the oldest run at 10 degrees and index 5 for
    // the one at 60.
    for (const Axes::Curve &curve : chart()->curves())
        before.append(curve.pen.color());
    // This pins the current run itself, at 90 degrees. The run at 10 degrees drops out, and the
    // new pin's label lists all five inputs because none of them differs from the current run's.
    trigger(QStringLiteral("Fissa per il confronto"));
    QCOMPARE(legend_texts().front(), QStringLiteral("φ = 20°"));
    QCOMPARE(legend_texts()[5],
             QStringLiteral("φ = 90°, V_eff = 20000 V, f = 50 Hz, R = 0.1 Ω, L = 0.001 H")
                 .replace(QStringLiteral("V_eff"), QStringLiteral("Veff")));
    // Each remaining run has moved down one place: the run at 20 degrees goes from index 1 to 0
    // and must bring its colour along. A colour chosen by position would fail here.
    for (int n = 0; n < 5; ++n)
        QCOMPARE(chart()->curves()[static_cast<std::size_t>(n)].pen.color(), before[n + 1]);
    // The run at 10 degrees has left its colour free, and the new pin takes it.
    QCOMPARE(chart()->curves()[5].pen.color(), before[0]);
}

void TestRunComparison::removing_the_pins_gives_back_the_chart_at_rest()
{
    // Grabbed before anything is changed. The test returns to the same inputs later, so any pixel
    // that differs then comes from what the pins left behind.
    const QImage at_rest = grab_canvas();
    set_fields_and_press({{"R", "0.2"}});
    trigger(QStringLiteral("Fissa per il confronto"));
    set_fields_and_press({{"R", "0.1"}});
    QCOMPARE(chart()->curves().size(), std::size_t{2});
    QVERIFY(grab_canvas() != at_rest);
    trigger(QStringLiteral("Togli le curve fissate"));
    QCOMPARE(chart()->curves().size(), std::size_t{1});
    // With the pins gone the current run is the first curve again. An index left at 1 would point
    // past the end of the list.
    QCOMPARE(chart()->followed_line(), std::size_t{0});
    QVERIFY(grab_canvas() == at_rest);
    QMenu *menu = open_menu();
    // With no pin left there is nothing to remove, and the entry is disabled.
    for (QAction *action : menu->actions())
        if (action->text() == QStringLiteral("Togli le curve fissate"))
            QVERIFY(!action->isEnabled());
    menu->close();
}

void TestRunComparison::pinned_legend_names_what_differs_data()
{
    QTest::addColumn<Edits>("pinned");
    QTest::addColumn<QString>("legend");
    QTest::newRow("one parameter, and the step ratio it changes")
        << Edits{{"R", "0.2"}} << "R = 0.2 Ω, R·dt/L = 0.01";
    QTest::newRow("two parameters")
        << Edits{{"phi_guasto_deg", "0"}, {"L", "0.002"}} << "φ = 0°, L = 0.002 H, R·dt/L = 0.0025";
    QTest::newRow("voltage and frequency")
        << Edits{{"V_eff", "400"}, {"f", "60"}} << "V_eff = 400 V, f = 60 Hz";
    QTest::newRow("R and L in proportion: the same step ratio")
        << Edits{{"R", "0.2"}, {"L", "0.002"}} << "R = 0.2 Ω, L = 0.002 H";
    QTest::newRow("a branch of the study, in six significant digits")
        << Edits{{"V_eff", "242.48711305964284"},
                 {"R", "0.0025592629736979826"},
                 {"L", "4.7144897664916786e-05"}}
        << "V_eff = 242.487 V, R = 0.00255926 Ω, L = 4.71449e-05 H, R·dt/L = 0.00271425";
    QTest::newRow("a difference beyond six digits, in full")
        << Edits{{"R", "0.1000001"}} << "R = 0.1000001 Ω, R·dt/L = 0.00500001";
    QTest::newRow("the same value written otherwise: none differs")
        << Edits{{"R", "1e-1"}} << "φ = 90°, V_eff = 20000 V, f = 50 Hz, R = 0.1 Ω, L = 0.001 H";
}

void TestRunComparison::pinned_legend_names_what_differs()
{
    QFETCH(Edits, pinned);
    QFETCH(QString, legend);
    // The row's values go on top of the defaults already in the fields, and restoring the defaults
    // afterwards makes them the run that the pinned one is compared with.
    set_fields_and_press(pinned);
    trigger(QStringLiteral("Fissa per il confronto"));
    set_fields_and_press(defaults);
    // V_eff's subscript reads as plain text without its markup.
    QCOMPARE(legend_texts().front(),
             QString(legend).replace(QStringLiteral("V_eff"), QStringLiteral("Veff")));
    // The current run's label stays the same whatever is pinned.
    QCOMPARE(legend_texts().back(), QStringLiteral("Corrente Totale i(t)"));
}

// Six pinned runs of a study's branch, each differing in four of its values,
// at the window's default size and at a small one: the legend is shown inside
// the plot, whole or cut short, and the description tells every label whole.
void TestRunComparison::a_long_legend_never_hides_the_legend()
{
    // The angles run from 0 to 75 degrees and so never reach the defaults' 90, which keeps four
    // values different in all six labels. Seventeen significant digits carry a double into the
    // text field and back unchanged.
    for (int k = 0; k < 6; ++k) {
        set_fields_and_press({{"V_eff", QString::number(242.48711305964284 + k, 'g', 17)},
                              {"R", QString::number(0.0025592629736979826 * (k + 1), 'g', 17)},
                              {"L", "4.7144897664916786e-05"},
                              {"phi_guasto_deg", QString::number(15 * k)}});
        trigger(QStringLiteral("Fissa per il confronto"));
    }
    set_fields_and_press(defaults);
    // Both sizes are evaluated before the first resize, so the first pass uses the size the window
    // opened with.
    for (const QSize size : {root->size(), QSize(520, 420)}) {
        root->resize(size);
        // A resize may reach the window only after some events, so the comparison is retried until
        // it holds or times out.
        QTRY_COMPARE(root->size(), size);
        QCoreApplication::processEvents();
        const Axes::Layout &layout = chart()->layout();
        QVERIFY(layout.legend);
        QVERIFY(layout.area.contains(*layout.legend));
        // These labels stay whole at both sizes. The drawn legend may be cut, which is why the
        // accessible description is compared with these and not with the drawn text.
        const QStringList labels = chart()->legend_labels();
        QCOMPARE(labels.size(), 7);
        QVERIFY(labels.front().startsWith(QStringLiteral("φ = 0°, Veff = 242.487 V")));
        QVERIFY2(canvas()->accessibleDescription().endsWith(QStringLiteral("Legenda: ")
                                                            + labels.join(QStringLiteral("; "))),
                 qPrintable(canvas()->accessibleDescription()));
    }
}

void TestRunComparison::axes_fit_every_curve_and_the_readout_follows_the_run()
{
    // Twice the voltage doubles the current, so the pinned run sets the scale and the current run
    // can't hide a fit made to itself alone.
    set_fields_and_press({{"V_eff", "40000"}, {"phi_guasto_deg", "0"}});
    const CurrentTrace pinned = calcola_corrente_eulero(40000, 50, 0.1, 0.001, 0);
    trigger(QStringLiteral("Fissa per il confronto"));
    set_fields_and_press(defaults);
    const auto [low, high] = std::minmax_element(pinned.i.begin(), pinned.i.end());
    // The chart works in kA and the model in A, hence the division by 1000 in the comparisons that
    // follow.
    const Axes::View fitted = chart()->fitted_view();
    // The pinned run reaches 240 kA, twice the current run's peak.
    QCOMPARE(fitted.top, *high / 1000);
    QVERIFY(fitted.bottom <= *low / 1000);
    // The last tick lies at or above the pinned peak, so the top of the tallest curve can be read
    // against the axis.
    QVERIFY(chart()->y_ticks().values.back() >= *high / 1000);
    // P finds the current run's peak, not the pinned one's, whose value at
    // that time follows.
    canvas()->setFocus(Qt::TabFocusReason);
    // Sample 279 of the defaults' run, at 279 * 0.05 = 13.95 ms, has the largest magnitude, and it
    // is negative. The pinned run is read at that same sample.
    QTest::keyClick(canvas(), Qt::Key_P);
    QCOMPARE(RenderedReadout::text_of(canvas()),
             QStringLiteral("t = 13.95 ms\ni = -92.25 kA\ni (φ = 0°, Veff = 40000 V) = ")
                 + QString::number(pinned.i[279] / 1000, 'f', 2) + QStringLiteral(" kA"));
    // The dot sits on the current run's sample, although the pinned run is the taller curve.
    QCOMPARE(canvas()->readout().dot_centre(), chart()->to_position(chart()->data()[279]));
    QCOMPARE(chart()->followed_colour(), QColor(0xFF, 0x00, 0x00));
}

// The sample index k gives the time as k * 0.05 ms: 279 is 13.95 ms, 500 is 25 ms and 1999 is the
// last sample at 99.95 ms. With R = 1 the ratio X/R is 2π * 50 * 0.001 / 1 = 0.314.
void TestRunComparison::exact_current_and_components_are_the_models_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<int>("k");
    QTest::newRow("defaults, first sample") << Edits{} << 0;
    QTest::newRow("defaults, at the peak") << Edits{} << 279;
    QTest::newRow("defaults, last sample") << Edits{} << 1999;
    QTest::newRow("fault at 0 degrees, 60 Hz, 25 ms")
        << Edits{{"phi_guasto_deg", "0"}, {"f", "60"}} << 500;
    QTest::newRow("X/R near 0.3, 10 ms") << Edits{{"R", "1"}} << 200;
}

void TestRunComparison::exact_current_and_components_are_the_models()
{
    QFETCH(Edits, edits);
    QFETCH(int, k);
    set_fields_and_press(edits);
    trigger(QStringLiteral("Soluzione esatta"));
    trigger(QStringLiteral("Componenti"));
    QCOMPARE(legend_texts(),
             (QStringList{"Corrente Totale i(t)", "Soluzione esatta i(t)", "Componente alternata",
                          "Componente unidirezionale"}));
    // Lays the row's edits over the defaults by field name, which gives the five inputs that the
    // window has used. An empty row leaves the defaults as they are.
    Edits all = defaults;
    for (const auto &edit : edits)
        for (auto &field : all)
            if (field.first == edit.first)
                field.second = edit.second;
    std::array<double, 5> p{};
    for (std::size_t n = 0; n < 5; ++n)
        p[n] = read_number(all[static_cast<qsizetype>(n)].second);
    const CorrenteEsatta exact({p[0], p[1], p[2], p[3], p[4]});
    // The closed form takes seconds and gives amperes, while the chart's curves take milliseconds
    // and give kA.
    const double t = k * 5e-5;
    const std::vector<Axes::Curve> &curves = chart()->curves();
    // The closed form itself, at the run's sample times as at any other.
    const QPointF euler = curves[0].points[k];
    QCOMPARE(curves[1].value_at(euler.x()), exact.valore(t) / 1000);
    QCOMPARE(curves[2].value_at(euler.x()), exact.alternata(t) / 1000);
    QCOMPARE(curves[3].value_at(euler.x()), exact.unidirezionale(t) / 1000);
    for (std::size_t n = 1; n <= 3; ++n) {
        // The overlays carry a function and not just points. Its range ends at the run's last
        // sample, so the exact curves don't run on past the computed one.
        QVERIFY(curves[n].function);
        QCOMPARE(curves[n].function->from, 0.0);
        QCOMPARE(curves[n].function->to, curves[0].points.back().x());
    }
    // The exact current is dashed and in a colour of its own.
    QCOMPARE(curves[1].pen.style(), Qt::DashLine);
    QCOMPARE(curves[1].pen.color(), exact_current_colour());
    // Overlays come after the run in the list, so unlike a pin they leave its index alone.
    QCOMPARE(chart()->followed_line(), std::size_t{0});
}

void TestRunComparison::overlays_follow_each_run_until_switched_off()
{
    trigger(QStringLiteral("Componenti"));
    set_fields_and_press({{"phi_guasto_deg", "0"}});
    const CorrenteEsatta exact({20000, 50, 0.1, 0.001, 0});
    QCOMPARE(chart()->curves().size(), std::size_t{3});
    // The alternating part has index 1 and the unidirectional part index 2. At 5 ms, which is
    // sample 100, the value must be that of the new angle, so the components are recomputed with
    // the run.
    QCOMPARE(chart()->curves()[2].value_at(5), exact.unidirezionale(100 * 5e-5) / 1000);
    trigger(QStringLiteral("Componenti"));
    QCOMPARE(chart()->curves().size(), std::size_t{1});
    // A further run must not bring the switched-off components back.
    set_fields_and_press(defaults);
    QCOMPARE(chart()->curves().size(), std::size_t{1});
}

// A view is given as left, right, bottom and top, in ms and kA.
void TestRunComparison::exact_current_is_drawn_from_its_closed_form_at_any_zoom_data()
{
    QTest::addColumn<Axes::View>("view");
    QTest::newRow("fitted") << Axes::View{};
    // Four steps of the integration across the plot.
    QTest::newRow("the first 0.2 ms") << Axes::View{0, 0.2, -1, 2};
    QTest::newRow("around the peak") << Axes::View{13.8, 14.1, -93, -91};
}

void TestRunComparison::exact_current_is_drawn_from_its_closed_form_at_any_zoom()
{
    QFETCH(Axes::View, view);
    trigger(QStringLiteral("Soluzione esatta"));
    trigger(QStringLiteral("Componenti"));
    // A view without width is not applied, and the chart keeps its fitted view.
    if (view.right > view.left)
        chart()->set_view(view);
    const CorrenteEsatta exact({20000, 50, 0.1, 0.001, 90});
    // The limits are read back from the chart, since the first row sets none of its own.
    const Axes::View shown = chart()->axis_view();
    const double width = chart()->plot_area().width();
    using Part = double (CorrenteEsatta::*)(double) const;
    // In the order of curves 1 to 3, so that parts[n - 1] belongs to line n.
    const std::array<Part, 3> parts{&CorrenteEsatta::valore, &CorrenteEsatta::alternata,
                                    &CorrenteEsatta::unidirezionale};
    for (std::size_t n = 1; n <= 3; ++n) {
        const QList<QPointF> &drawn = chart()->drawn_line(n);
        // Finer than the pixels over the part of the 100 ms in view, not the
        // 0.05 ms grid of the run.
        const double span = std::min(shown.right, 99.95) - std::max(shown.left, 0.0);
        // At least two points for each pixel of the plot's width that the curve covers. For the
        // first 0.2 ms the curve spans the whole view and needs twice the width in points, where
        // the run's own grid would give about five.
        QVERIFY2(drawn.size() >= 2 * width * span / (shown.right - shown.left),
                 qPrintable(QString::number(drawn.size())));
        // A drawn point is turned back into a time, the closed form is evaluated there, and the
        // result is turned into a position again. A point on a straight chord between samples
        // would miss by far more than the millionth of a pixel allowed. One point in five is
        // checked.
        for (qsizetype k = 0; k < drawn.size(); k += 5) {
            const QPointF at = chart()->to_data(drawn[k]);
            const double on_curve = (exact.*parts[n - 1])(at.x() / 1000) / 1000;
            QVERIFY2(std::fabs(chart()->to_position({at.x(), on_curve}).y() - drawn[k].y()) < 1e-6,
                     qPrintable(QStringLiteral("line %1 at %2 ms").arg(n).arg(at.x())));
        }
    }
}

void TestRunComparison::readout_gives_every_curve_at_its_time_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("symbols");
    QTest::newRow("a pinned run") << QStringList{"pin"} << QStringList{"i (φ = 0°)"};
    QTest::newRow("exact current and components")
        << QStringList{"Soluzione esatta", "Componenti"}
        << QStringList{"i esatta", "i alternata", "i unidirezionale"};
    QTest::newRow("all of them") << QStringList{"pin", "Soluzione esatta", "Componenti"}
                                 << QStringList{"i (φ = 0°)", "i esatta", "i alternata",
                                                "i unidirezionale"};
}

void TestRunComparison::readout_gives_every_curve_at_its_time()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, symbols);
    const CurrentTrace pinned = calcola_corrente_eulero(20000, 50, 0.1, 0.001, 0);
    // The pin, if there is one, is the run at 0 degrees computed above, and the defaults' run is
    // current again when the readings are taken.
    show_entries(entries);
    // At a time between two crests, then at the peak.
    const CorrenteEsatta exact({20000, 50, 0.1, 0.001, 90});
    for (const int k : {600, 279}) {
        if (k == 279) {
            canvas()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(canvas(), Qt::Key_P);
        } else {
            // The mouse position is rounded to whole pixels, so the readout has to settle on the
            // sample: the next check wants the dot exactly on sample 600, at 30 ms.
            QTest::mouseMove(canvas(), chart()->to_position(chart()->data()[k]).toPoint());
        }
        QCOMPARE(canvas()->readout().dot_centre(), chart()->to_position(chart()->data()[k]));
        const double t = k * 5e-5;
        QStringList values;
        for (const QString &symbol : symbols) {
            // A symbol starting with "i (" belongs to the pinned run and is read from its samples.
            // The others are closed-form values at the same time.
            const double value = symbol.startsWith(QStringLiteral("i ("))
                ? pinned.i[static_cast<std::size_t>(k)]
                : symbol == QStringLiteral("i esatta")    ? exact.valore(t)
                : symbol == QStringLiteral("i alternata") ? exact.alternata(t)
                                                          : exact.unidirezionale(t);
            values.append(symbol + QStringLiteral(" = ") + QString::number(value / 1000, 'f', 2)
                          + QStringLiteral(" kA"));
        }
        const QStringList lines = RenderedReadout::text_of(canvas()).split(u'\n');
        // The first two lines are the time and the current run's own value. The further curves
        // follow in the order in which they are listed.
        QCOMPARE(lines.mid(2), values);
        // The reading, before the legend's labels that tell the lines apart.
        const QString described
            = QAccessible::queryAccessibleInterface(canvas())->text(QAccessible::Description);
        // A screen reader gets the same lines joined by commas. The part from the legend on is cut
        // off so that the end of the reading can be compared.
        const QString heard = described.left(described.indexOf(QStringLiteral(". Legenda: ")));
        QVERIFY2(heard.endsWith(values.join(QStringLiteral(", "))), qPrintable(described));
        QVERIFY2(heard.startsWith(lines[0] + QStringLiteral(", ") + lines[1]),
                 qPrintable(described));
    }
}

void TestRunComparison::a_diverged_pinned_run_leaves_the_scale_to_the_others()
{
    // The step ratio is 100 * 5e-5 / 0.001 = 5, a thousand times the defaults' 0.005, and the
    // integration diverges.
    set_fields_and_press({{"R", "100"}});
    trigger(QStringLiteral("Fissa per il confronto"));
    set_fields_and_press(defaults);
    trigger(QStringLiteral("Soluzione esatta"));
    QCOMPARE(chart()->curves().size(), std::size_t{3});
    // The scale of the defaults' run and its exact current, in kA as they are,
    // not the pinned run's 10^300.
    QCOMPARE(chart()->y_ticks().exponent, 0);
    QCOMPARE(chart()->y_ticks().values.front(), -100.0);
    QCOMPARE(chart()->y_ticks().values.back(), 100.0);
    // Drawn all the same, cut at the plot's edges, and named in the note.
    QVERIFY(!chart()->drawn_line(0).isEmpty());
    const QString note
        = QStringLiteral("La scala non segue la curva fissata R = 100 Ω, R·dt/L = 5, che diverge.");
    QCOMPARE(chart()->note(), note);
    QVERIFY(chart()->layout().note.has_value());
    const QString heard
        = QAccessible::queryAccessibleInterface(canvas())->text(QAccessible::Description);
    QVERIFY2(heard.contains(note), qPrintable(heard));
    // The readout gives the pinned run's value in a power of ten of its own.
    canvas()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas(), Qt::Key_Home);
    QTest::keyClick(canvas(), Qt::Key_Right);
    QTest::keyClick(canvas(), Qt::Key_Right);
    QTest::keyClick(canvas(), Qt::Key_Right);
    const QStringList lines = RenderedReadout::text_of(canvas()).split(u'\n');
    // The time, the current run, the pinned run and the exact current, one line each.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[2].startsWith(QStringLiteral("i (R = 100 Ω, R·dt/L = 5) = ")),
             qPrintable(lines[2]));
    // A mantissa of 0.00 would mean that the value was scaled by a power of ten that doesn't suit
    // it.
    QVERIFY2(!lines[2].contains(QStringLiteral("0.00\u00D710")), qPrintable(lines[2]));
    // With the pin gone, nothing is left out and the note is the run's alone.
    trigger(QStringLiteral("Togli le curve fissate"));
    QCOMPARE(chart()->note(), QString());
}

void TestRunComparison::overlays_in_the_menu_tell_whether_they_are_shown()
{
    // Opens the menu afresh at each call and reads the entry as assistive technology sees it, not
    // through the QAction. State and placement are both taken while the menu is still open.
    const auto entry_state = [this](const QString &name) {
        QMenu *menu = open_menu();
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu);
        QAccessible::State state;
        // Stays set if no child has the name, so a missing entry fails the caller's check instead
        // of passing for an unchecked one.
        state.invalid = true;
        for (int k = 0; k < accessible->childCount(); ++k)
            if (accessible->child(k)->text(QAccessible::Name) == name)
                state = accessible->child(k)->state();
        // In its place among the chart's children.
        QAccessibleInterface *chart = accessible->parent();
        // Checked in both directions: the menu names the chart as its parent, and the chart lists
        // the menu among its children.
        const bool placed
            = chart && chart->object() == canvas() && chart->indexOfChild(accessible) >= 0;
        menu->close();
        return std::pair(state, placed);
    };
    for (const QString name : {"Soluzione esatta", "Componenti"}) {
        const auto [before, placed] = entry_state(name);
        QVERIFY(placed);
        QVERIFY(!before.invalid);
        QVERIFY(before.checkable);
        QVERIFY(!before.checked);
        trigger(name);
        // The menu is opened again for this, so the mark comes from the current state and not from
        // the menu that was just used.
        QVERIFY(entry_state(name).first.checked);
    }
}

// The marks come in a fixed order: the two reference lines, then the peak. At 0 Hz the current
// climbs towards 20000 * √2 / 0.1 = 282.84 kA with a time constant L/R of 10 ms, so after 100 ms,
// ten time constants, the highest sample is 282.83 kA.
void TestRunComparison::reference_lines_follow_each_run_until_switched_off_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QStringList>("marks");
    // The peak current of the standard is κ * √2 * I''k, here 1.397 * 1.4142 * 60.66 = 119.86 kA.
    // The sampled peak keeps its sign, so it is negative at this angle and positive in the next
    // row.
    QTest::newRow("defaults") << Edits{}
                              << QStringList{"+i_p IEC = 119.86 kA", "-i_p IEC = -119.86 kA",
                                             "picco = -92.25 kA"};
    QTest::newRow("twice the resistance")
        << Edits{{"R", "0.2"}, {"phi_guasto_deg", "0"}}
        << QStringList{"+i_p IEC = 88.49 kA", "-i_p IEC = -88.49 kA", "picco = 89.04 kA"};
    // No IEC 60909 at 0 Hz: the peak alone.
    QTest::newRow("0 Hz") << Edits{{"f", "0"}} << QStringList{"picco = 282.83 kA"};
    // No peak where the samples overflow: the reference lines alone.
    QTest::newRow("samples past a double")
        << Edits{{"R", "1"}, {"L", "1e-6"}}
        << QStringList{"+i_p IEC = 28.85 kA", "-i_p IEC = -28.85 kA"};
}

// "Linee di riferimento IEC" is off at start; switched on, it draws IEC
// 60909's +i_p and -i_p and marks the peak sample at its time, for the run
// shown and every later one, in the figure, its SVG copy and its description;
// switched off, the chart is the run's alone.
void TestRunComparison::reference_lines_follow_each_run_until_switched_off()
{
    QFETCH(Edits, edits);
    QFETCH(QStringList, marks);
    QAction *entry = chart_menu_entry(QStringLiteral("Linee di riferimento IEC"));
    // The pointer is tested first, so a missing entry fails the check without being dereferenced.
    QVERIFY(entry && entry->isCheckable() && !entry->isChecked());
    QVERIFY(chart()->mark_labels().isEmpty());
    const QImage at_rest = grab_canvas();
    trigger(QStringLiteral("Linee di riferimento IEC"));
    // The run already on the chart gets its marks at once, without being computed again.
    QCOMPARE(chart()->mark_labels().size(), 3);
    set_fields_and_press(edits);
    QCOMPARE(chart()->mark_labels(), marks);
    const Axes::Layout &layout = chart()->layout();
    // The labels have to fit inside the plot for each row's scale, also where the peak lies close
    // to a reference line.
    for (const QRectF &box : layout.line_labels)
        QVERIFY(layout.area.contains(box));
    QVERIFY(canvas()->accessibleDescription().contains(QStringLiteral("Riferimenti: ")
                                                       + marks.join(QStringLiteral("; "))));
    trigger(QStringLiteral("Copia immagine"));
    const QString svg
        = QString::fromUtf8(QApplication::clipboard()->mimeData()->data("image/svg+xml"));
    // The marks are searched as plain text, so the SVG must hold them as characters in one piece.
    for (const QString &mark : marks)
        QVERIFY2(svg.contains(mark), qPrintable(mark));
    trigger(QStringLiteral("Linee di riferimento IEC"));
    QVERIFY(chart()->mark_labels().isEmpty());
    // Besides showing that a new run doesn't bring the lines back, this restores the inputs of the
    // first grab for the comparison of pixels.
    set_fields_and_press(defaults);
    QVERIFY(chart()->mark_labels().isEmpty());
    QVERIFY(grab_canvas() == at_rest);
}

// The first two columns are the time and the current run. The other curves follow with their
// legend text as the heading.
void TestRunComparison::copy_data_has_a_column_for_each_further_curve_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("header");
    QTest::newRow("nothing further") << QStringList{} << "t (ms)\ti (kA)";
    QTest::newRow("a pinned run") << QStringList{"pin"} << "t (ms)\ti (kA)\tφ = 0°";
    QTest::newRow("exact current")
        << QStringList{"Soluzione esatta"} << "t (ms)\ti (kA)\tSoluzione esatta i(t)";
    QTest::newRow("pinned run, exact current and components")
        << QStringList{"pin", "Soluzione esatta", "Componenti"}
        << "t (ms)\ti (kA)\tφ = 0°\tSoluzione esatta i(t)\tComponente alternata\tComponente "
           "unidirezionale";
}

void TestRunComparison::copy_data_has_a_column_for_each_further_curve()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, header);
    show_entries(entries);
    trigger(QStringLiteral("Copia dati"));
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    // A heading, 2000 samples and the empty string that split gives after the final line break.
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(lines[0], header);
    const qsizetype columns = header.count(u'\t') + 1;
    const std::vector<Axes::Curve> &curves = chart()->curves();
    // With a pin the current run is not curve 0, yet its values must still fill the second column.
    const std::size_t followed = chart()->followed_line();
    for (int k = 0; k < 2000; ++k) {
        const QStringList fields = lines[k + 1].split(u'\t');
        QCOMPARE(fields.size(), columns);
        // The exact decimal of k times 0.05 ms, whatever the binary time is.
        QCOMPARE(fields[0], exact_time(k));
        // Row k of the samples is line k + 1 of the text, below the heading.
        QCOMPARE(read_number(fields[1]), curves[followed].points[k].y());
        qsizetype column = 2;
        // Goes through the curves in chart order and skips the current run, which already has its
        // column. Each curve is evaluated at the run's sample time, which also works for the
        // overlays that are given by a function.
        for (std::size_t n = 0; n < curves.size(); ++n)
            if (n != followed)
                QCOMPARE(read_number(fields[column++]),
                         curves[n].value_at(curves[followed].points[k].x()));
    }
    // Two times that show the exact decimals: in doubles 3 * 0.05 comes out as
    // 0.15000000000000002.
    QCOMPARE(lines[4].section(u'\t', 0, 0), QStringLiteral("0.15"));
    QCOMPARE(lines[280].section(u'\t', 0, 0), QStringLiteral("13.95"));
}

void TestRunComparison::copy_image_offers_svg_with_a_path_for_the_line_data()
{
    // When zoomed, the view is 20 to 40 ms at half the vertical range, so the line leaves the plot
    // and has to be cut at its edges.
    QTest::addColumn<bool>("zoomed");
    QTest::addColumn<int>("least_points");
    // All 2000 samples; from 20 to 40 ms (the view shows exactly that), the
    // stretches of its 400 samples within half the range: some 145 points.
    QTest::newRow("fitted view") << false << 2000;
    QTest::newRow("zoomed: the line cut at the plot's edges") << true << 120;
}

void TestRunComparison::copy_image_offers_svg_with_a_path_for_the_line()
{
    QFETCH(bool, zoomed);
    QFETCH(int, least_points);
    if (zoomed) {
        const Axes::View fitted = chart()->fitted_view();
        chart()->set_view({20, 40, fitted.bottom / 2, fitted.top / 2});
    }
    trigger(QStringLiteral("Copia immagine"));
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    // The clipboard offers a raster image next to the SVG, for programs that can't take the
    // latter.
    QVERIFY(data->hasImage());
    QVERIFY(data->hasFormat(QStringLiteral("image/svg+xml")));
    QXmlStreamReader svg(data->data(QStringLiteral("image/svg+xml")));
    QString root_name;
    QString longest_path;
    QString texts;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The first start element is the root, so the name is kept only once.
        if (root_name.isEmpty())
            root_name = svg.name().toString();
        if (svg.name() == QStringLiteral("path")) {
            // The chart's line has by far the most points, so the path with the longest data is
            // taken to be it.
            const QString d = svg.attributes().value(QStringLiteral("d")).toString();
            if (d.size() > longest_path.size())
                longest_path = d;
        }
        // Reading the text moves the reader on to the element's end tag, so this has to come after
        // the other uses of the element's name and attributes. Nested elements are included
        // because a text may be split into spans.
        if (svg.name() == QStringLiteral("text"))
            texts += svg.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    // The loop also ends on malformed XML, and only this check tells that from the end of the
    // document.
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    QCOMPARE(root_name, QStringLiteral("svg"));
    // Text as text, not as outlines.
    QVERIFY2(texts.contains(QStringLiteral("Tempo")), qPrintable(texts.left(200)));
    // The line in one path, none of its points outside the plot area.
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?(e-?[0-9]+)?"));
    QList<double> coordinates;
    // The path's command letters are skipped and only its numbers kept, which then alternate
    // between x and y.
    for (const QRegularExpressionMatch &match : number.globalMatch(longest_path))
        coordinates.append(read_number(match.captured()));
    // Two numbers for each point, hence twice the least count of points.
    QVERIFY2(coordinates.size() >= 2 * least_points,
             qPrintable(QString::number(coordinates.size())));
    // Widened by a hundredth of a unit, so that rounding in the written coordinates doesn't put a
    // point on the edge outside.
    const QRectF area = chart()->plot_area().adjusted(-0.01, -0.01, 0.01, 0.01);
    for (qsizetype k = 0; k + 1 < coordinates.size(); k += 2)
        QVERIFY2(area.contains(QPointF(coordinates[k], coordinates[k + 1])),
                 qPrintable(QStringLiteral("%1, %2").arg(coordinates[k]).arg(coordinates[k + 1])));
}

void TestRunComparison::copy_results_gives_inputs_and_results_for_the_defaults()
{
    // An edit not yet computed is not the run's.
    set_fields({{"R", "0.5"}});
    trigger(QStringLiteral("Copia risultati"));
    // The copy gives R as 0.1, from the computed run, while the field shows 0.5. The results agree
    // with the inputs: X/R is 2π * 50 * 0.001 / 0.1 = 3.14, and i_p is κ * √2 * I''k = 119.86 kA.
    // The inputs appear again at the end under their own heading, in full.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("V_eff (Tensione Efficace di Linea) [V]\t20000\n"
                            "Frequenza (f) [Hz]\t50\n"
                            "Resistenza (R) [Ohm]\t0.1\n"
                            "Induttanza (L) [H]\t0.001\n"
                            "Angolo di Guasto (phi_g) [gradi]\t90\n"
                            "Corrente di Picco Ip (kA)\t92.25\n"
                            "Rapporto X/R\t3.14\n"
                            "I''k IEC 60909 (kA)\t60.66\n"
                            "κ IEC 60909\t1.397\n"
                            "i_p IEC 60909 (kA)\t119.86\n"
                            "I_th IEC 60909, T_k = 0.1 s (kA)\t63.86\n"
                            "\n"
                            "Valori completi\n"
                            "V_eff (Tensione Efficace di Linea) [V]\t20000\n"
                            "Frequenza (f) [Hz]\t50\n"
                            "Resistenza (R) [Ohm]\t0.1\n"
                            "Induttanza (L) [H]\t0.001\n"
                            "Angolo di Guasto (phi_g) [gradi]\t90\n"));
}

void TestRunComparison::colours_stand_out_on_both_backgrounds()
{
    // The six pinned colours and the three of the overlays, which can be on the chart together.
    QList<QColor> colours(pinned_run_colours().begin(), pinned_run_colours().end());
    colours << exact_current_colour() << alternating_part_colour() << unidirectional_part_colour();
    QSet<QRgb> distinct;
    for (const QColor &colour : colours) {
        distinct.insert(colour.rgb());
        // Each colour is used on both the light and the dark background, so it has to reach a
        // contrast of 3 against either.
        for (const ChartColours &theme : {light_chart_colours(), dark_chart_colours()})
            QVERIFY2(contrast(colour, theme.background) >= 3,
                     qPrintable(colour.name() + " on " + theme.background.name()));
    }
    // None of them is the current run's red.
    distinct.insert(QColor(0xFF, 0x00, 0x00).rgb());
    // The red of the current run is added to the set, so the count falls short if two colours are
    // equal or if one of them is that red.
    QCOMPARE(distinct.size(), colours.size() + 1);
}

// Each row lists entries that should cancel out or have no effect on the chart. An overlay's entry
// switches it on the first time and off the second, while a pin has an entry of its own for
// removal.
void TestRunComparison::chart_at_rest_is_unchanged_after_switching_off_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("exact current on and off")
        << QStringList{"Soluzione esatta", "Soluzione esatta"};
    QTest::newRow("components on and off") << QStringList{"Componenti", "Componenti"};
    QTest::newRow("pin and remove")
        << QStringList{"Fissa per il confronto", "Togli le curve fissate"};
    QTest::newRow("reference lines on and off")
        << QStringList{"Linee di riferimento IEC", "Linee di riferimento IEC"};
    QTest::newRow("copies") << QStringList{"Copia risultati", "Copia immagine", "Copia dati",
                                           "Copia relazione"};
}

void TestRunComparison::chart_at_rest_is_unchanged_after_switching_off()
{
    QFETCH(QStringList, entries);
    const QImage at_rest = grab_canvas();
    // Taken after the grab, which has let pending events run, so it describes a settled window.
    const Snapshot shown = snapshot();
    for (const QString &entry : entries)
        trigger(entry);
    const QImage after = grab_canvas();
    // Compared with == and QVERIFY, pixel by pixel: a leftover margin, legend box or changed scale
    // would show here.
    QVERIFY(after == at_rest);
    QCOMPARE(chart()->curves().size(), std::size_t{1});
    // Nor has anything changed off the canvas: fields, results, view and lines.
    QCOMPARE(snapshot(), shown);
}

// Supplies a main function that creates the application and runs the private slots. The moc file
// is included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRunComparison)
#include "tst_runcomparison.moc"
