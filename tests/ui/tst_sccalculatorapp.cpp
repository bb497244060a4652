// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "mainwindowfixture.h"
#include "modalcatcher.h"
#include "model/correnteeulero.h"
#include "model/risultatichiave.h"
#include "model/testonumeri.h"
#include "renderedaxes.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <memory>
#include <random>

using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CurrentTrace;
using modello::ErroreLettura;
using modello::formatta_due_decimali;
using modello::leggi_numero;
using modello::rapporto_x_r;
using modello::testo_breve;

using Edits = QList<std::pair<QString, QString>>;

// How a refused text reaches a field: typed key by key, or pasted whole.
enum class Entry { Typed, Pasted };
// The box left open, and what is tried while it is.
enum class OpenBox { InputError, Information };
// The two accessible variants take the path a screen reader takes, through
// QAccessibleActionInterface. Their effect can come after the call has returned, so a test that
// tries them has to wait before it counts boxes.
enum class Attempt { AccessiblePress, Click, TriggerInformazioni, AccessiblePressInformazioni };

// The window's one drawn line, as the axes hold it: its drawn (finite) points,
// its colour and its legend label; equal when it is the very same line.
struct ShownLine {
    // Not owned: it points into the curve list of the axes. Read a ShownLine's points before a run
    // that may replace the curve, or copy them first, as the tests that keep a points_before list
    // do. Comparing two of them looks at the address alone and reads nothing behind it.
    const Axes::Curve *curve;

    // Builds a new list at every call, dropping samples that are infinite or NaN. A run whose
    // samples 0 to 497 are finite therefore gives 498 points out of 2000. count() and at() both
    // come through here, so a loop over the points should keep the list instead of calling at()
    // again and again.
    QList<QPointF> points() const
    {
        QList<QPointF> drawn;
        for (const QPointF &point : curve->points)
            if (std::isfinite(point.x()) && std::isfinite(point.y()))
                drawn.append(point);
        return drawn;
    }
    qsizetype count() const { return points().size(); }
    // The index counts finite points, not samples. The two agree as long as no non-finite sample
    // comes earlier, as in the default run, where point 279 is sample 279 at 13.95 ms. k must be
    // below count().
    QPointF at(qsizetype k) const { return points()[k]; }
    QColor color() const { return curve->pen.color(); }
    QString name() const { return curve->label; }
    // Identity, not equal contents: the tests use it to show that a refused update or a resize
    // left the curve object in place. Where the contents matter too, they compare the lists of
    // points besides.
    bool operator==(const ShownLine &other) const { return curve == other.curve; }
};

// QObject has to stay the first base, since moc requires it of a class with several bases. The
// fixture supplies the window (root), its content (app), the catcher of message boxes and the
// lookups by name that the tests go through.
class TestSCCalculatorApp : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // QtTest finds these slots by name. init() and cleanup() run around every data row, so each
    // row starts from a new window with the default values and may leave it in any state. A slot
    // ending in _data supplies the rows of the slot named without that ending, and is not a test
    // itself.
    void init();
    void cleanup();

    void start_shows_the_defaults();
    void window_has_its_title_and_client_size();
    void results_data();
    void results();
    void failures_are_reported_and_change_nothing_data();
    void failures_are_reported_and_change_nothing();
    void error_box_is_modal_plain_and_owned_by_the_window();
    void pressing_twice_leaves_one_curve();
    void diverged_integration_draws_its_finite_part();
    void chart_labels_describe_the_data_drawn_data();
    void chart_labels_describe_the_data_drawn();
    void legend_covers_none_of_the_line_where_a_place_is_free_data();
    void legend_covers_none_of_the_line_where_a_place_is_free();
    void small_window_keeps_the_legend_inside_the_plot_data();
    void small_window_keeps_the_legend_inside_the_plot();
    void chart_keeps_the_margins_of_its_frame();
    void enter_in_a_field_does_not_update();
    void assistive_technology_names_data();
    void assistive_technology_names();
    void tab_goes_through_the_fields_and_the_button_in_row_order();
    void space_on_the_focused_button_updates();
    void return_and_enter_on_the_focused_button_update_data();
    void return_and_enter_on_the_focused_button_update();
    void tab_goes_on_to_the_results_and_the_chart();
    void result_labels_can_be_selected_and_copied_data();
    void result_labels_can_be_selected_and_copied();
    void selectable_result_labels_look_as_plain_ones_data();
    void selectable_result_labels_look_as_plain_ones();
    void resizing_grows_only_the_chart();
    void narrowing_takes_width_from_the_chart();
    void window_has_no_minimum_or_maximum_size();
    void shrinking_cuts_what_no_longer_fits_data();
    void shrinking_cuts_what_no_longer_fits();
    void wide_result_widens_the_panel_data();
    void wide_result_widens_the_panel();
    void long_result_wraps_and_keeps_the_fields_in_the_window_data();
    void long_result_wraps_and_keeps_the_fields_in_the_window();
    void menu_bar_as_a_user_sees_it();
    void info_box_shows_the_credits_and_changes_nothing();
    void event_loop_ends_without_a_question_data();
    void event_loop_ends_without_a_question();
    void runs_under_the_locale_it_was_given();
    void overlong_text_is_refused_whole_and_kept_data();
    void overlong_text_is_refused_whole_and_kept();
    void typing_stops_at_the_length_limit();
    void actions_do_nothing_while_a_box_is_open_data();
    void actions_do_nothing_while_a_box_is_open();
    void quit_does_nothing_while_a_box_is_open();
    void window_left_without_its_content_does_nothing();
    void random_updates_leave_a_working_window();

private:
    // Empty unless the chart holds exactly one curve, so a test that gets a value has also shown
    // that no second curve was left behind.
    std::optional<ShownLine> line() const;
    void edit(const Edits &edits);
    void paste(const QString &name, const QString &text);
    void insert_by(const QString &route, const QString &name, const QString &text);
};

namespace {

// The result for the start values 20000 V, 50 Hz, 0.1 ohm, 0.001 H and 90 degrees. Many tests
// compare with it to show that no update ran, so a change of the defaults or of the number format
// has to be made here too.
const QString default_peak = QStringLiteral("Corrente di Picco Ip (kA): 92.25");
// 2 pi * 50 * 0.001 / 0.1 = 3.1416, written with two decimals.
const QString default_ratio = QStringLiteral("Rapporto X/R: 3.14");
// How the reader's message quotes a text: isolated from the sentence around it.
QString quoted(const QString &shown)
{
    // U+2068 opens a bidirectional isolate and U+2069 closes it. Without the pair, a right-to-left
    // text inside the quotes could reorder the Italian words next to it on the screen. Both
    // characters are part of the message, so an expected text without them does not match.
    return QStringLiteral("«\u2068") + shown + QStringLiteral("\u2069»");
}

// Depth first, the first accessible object under `parent` with this name.
QAccessibleInterface *accessible_named(QAccessibleInterface *parent, const QString &name)
{
    // A child is tested before its own descendants, so of two objects with the same name the one
    // met first on the way down wins. That is how "Informazioni" is reached from the menu bar,
    // although it sits below the "Aiuto" menu.
    for (int k = 0; k < parent->childCount(); ++k) {
        QAccessibleInterface *child = parent->child(k);
        // child() may return null for an index within the count, so the gap is skipped and the
        // search goes on with the next one.
        if (!child)
            continue;
        if (child->text(QAccessible::Name) == name)
            return child;
        if (QAccessibleInterface *found = accessible_named(child, name))
            return found;
    }
    return nullptr;
}

// The width below which a layout never takes a widget.
int least_width(const QWidget *widget)
{
    // A minimum width of 0 means that none was set. The layout then goes by the widget's own
    // minimum size hint, so that is the bound to test against.
    return widget->minimumWidth() > 0 ? widget->minimumWidth() : widget->minimumSizeHint().width();
}

// What the window must show for one update: the two labels, or the text of the
// error box.
struct Outcome {
    // Either the two labels are filled and the error is empty, or the error is filled and the
    // labels are empty. The random test decides by error.isEmpty() which half to compare, so no
    // outcome may fill both.
    QString peak;
    QString ratio;
    QString error;
};

// Worked out for five field texts with the program's own reader (leggi_numero),
// writer (formatta_due_decimali) and model, so it holds the window to what they
// give, not them to be right. Each kind of outcome is also held by fixed texts:
// the labels, nan and inf included, by results_data, and every kind of box, the
// quoting of invisible characters included, by
// failures_are_reported_and_change_nothing_data.
Outcome expected_outcome(const QStringList &texts, const QStringList &captions)
{
    // All five texts are read before anything is computed. The first unreadable field in field
    // order therefore decides the error, and an unreadable angle is reported even where R is 0,
    // which the model would refuse.
    try {
        std::array<double, 5> v{};
        for (std::size_t k = 0; k < v.size(); ++k) {
            const auto at = static_cast<qsizetype>(k);
            // The caption serves for the error message alone. A caller whose texts are known to be
            // readable may pass anything of the same length, as
            // long_result_wraps_and_keeps_the_fields_in_the_window does with the texts themselves.
            v[k] = leggi_numero(texts[at].toStdString(), captions[at].toStdString());
        }
        // The array is in field order: voltage, frequency, resistance, inductance, angle. The
        // model takes the five in that order, while the ratio below takes the three in the middle.
        // A field added or moved has to be followed in both calls.
        const CurrentTrace trace = calcola_corrente_eulero(v[0], v[1], v[2], v[3], v[4]);
        // The model works in amperes and the label in kiloamperes, hence the division: about 92250
        // A is shown as 92.25. The ratio has no unit and is written as it comes.
        return {
            QStringLiteral("Corrente di Picco Ip (kA): ")
                + QString::fromStdString(formatta_due_decimali(corrente_di_picco(trace) / 1000.0)),
            QStringLiteral("Rapporto X/R: ")
                + QString::fromStdString(formatta_due_decimali(rapporto_x_r(v[1], v[2], v[3]))),
            {}};
    } catch (const ErroreLettura &error) {
        // A reading error gets the window's opening sentence in front of the reader's own. A
        // refusal by the model, caught below, is shown word for word. The window words the two
        // kinds differently, so the two handlers cannot be merged.
        return {{},
                {},
                QStringLiteral("Si è verificato un errore: ") + QString::fromUtf8(error.what())};
    } catch (const std::invalid_argument &error) {
        return {{}, {}, QString::fromUtf8(error.what())};
    }
}

} // namespace

// A failed QVERIFY in init() makes QtTest leave out the test function for that row, so no test
// runs on a window that did not open. This open() is not asked to wait for activation; tests that
// depend on the keyboard focus wait for it themselves.
void TestSCCalculatorApp::init()
{
    QVERIFY(open());
}

// QtTest calls this after a failed row as well, so a check that returns early from a test does not
// leave its window to the next one.
void TestSCCalculatorApp::cleanup()
{
    close();
}

// The returned value points at the first element of the chart's list, so it is as short-lived as
// that element.
std::optional<ShownLine> TestSCCalculatorApp::line() const
{
    if (chart()->curves().size() != 1)
        return std::nullopt;
    return ShownLine{&chart()->curves().front()};
}

// Types as a user would, replacing what the field held. Nothing is computed: the results and the
// chart stay as they were until press(). Several tests rely on this and edit first to show later
// that no update ran.
void TestSCCalculatorApp::edit(const Edits &edits)
{
    for (const auto &[name, text] : edits) {
        // Selecting everything and deleting it empties the field even where the new text is empty.
        // The rows that enter an empty string depend on this, as the loop below then sends no key
        // at all.
        field(name)->selectAll();
        field(name)->del();
        // keyClicks() knows only Latin-1 keys; other characters come as the
        // text of a key press, the way an input method delivers them.
        for (const QChar c : text) {
            // Code points below 0x100 fit the char overload of keyClick(). A character such as the
            // Unicode minus, U+2212, would lose its value in toLatin1(), so it is sent as the text
            // of a key event with an unknown key.
            if (c.unicode() < 0x100)
                QTest::keyClick(field(name), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field(name), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        // Shows that every character arrived, invisible ones included. It also limits edit() to
        // texts the field accepts. A failure here returns from edit() alone: the test is marked as
        // failed, but its remaining lines still run.
        QCOMPARE(field(name)->text(), text);
    }
}

// Replaces the field's text in one step and overwrites the clipboard. Unlike edit() it does not
// check the result, so it also serves for texts that the field is expected to refuse.
void TestSCCalculatorApp::paste(const QString &name, const QString &text)
{
    QApplication::clipboard()->setText(text);
    field(name)->setFocus();
    field(name)->selectAll();
    QTest::keySequence(field(name), QKeySequence::Paste);
}

// Checks the state the other tests start from: an update has already run on the defaults by the
// time the window is shown, since the labels and the curve are filled although nothing was
// pressed.
void TestSCCalculatorApp::start_shows_the_defaults()
{
    QCOMPARE(field("V_eff")->text(), QStringLiteral("20000"));
    QCOMPARE(field("f")->text(), QStringLiteral("50"));
    QCOMPARE(field("R")->text(), QStringLiteral("0.1"));
    QCOMPARE(field("L")->text(), QStringLiteral("0.001"));
    QCOMPARE(field("phi_guasto_deg")->text(), QStringLiteral("90"));

    QCOMPARE(label("ratio_label")->text(), QStringLiteral("Rapporto X/R: 3.14"));
    // Accepts 92.20 to 92.25, so this test pins the size of the peak without depending on its last
    // digit. Other tests compare with default_peak and do depend on it.
    const QRegularExpression peak(QStringLiteral(R"(^Corrente di Picco Ip \(kA\): 92\.2[0-5]$)"));
    QVERIFY2(peak.match(label("peak_label")->text()).hasMatch(),
             qPrintable(label("peak_label")->text()));
    QVERIFY(catcher->boxes.isEmpty());

    const std::optional<ShownLine> series = line();
    QVERIFY(series);
    // One point for each sample, all of them finite. At 0.05 ms from one to the next, the samples
    // run from 0 to 99.95 ms.
    QCOMPARE(series->count(), 2000);
    QCOMPARE(series->color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(series->name(), QStringLiteral("Corrente Totale <i>i</i>(<i>t</i>)"));
    QCOMPARE(chart()->title(),
             QStringLiteral("Corrente di Corto Circuito <i>I</i><sub><i>cc</i></sub>(<i>t</i>) "
                            "(Metodo di Eulero)"));
    // Display units: ms on x, kA on y; the extreme is about -92.2 kA near 14 ms.
    QCOMPARE(series->at(279).x(), 279 * 0.05);
    // The current is negative at its extreme while the label shows its absolute value, hence the
    // plus sign: a y between -92.30 and -92.20 passes.
    QVERIFY(qAbs(series->at(279).y() + 92.25) < 0.05);
    QCOMPARE(chart()->xlabel_text(), QStringLiteral("Tempo <i>t</i> (ms)"));
    QCOMPARE(chart()->ylabel_text(), QStringLiteral("Corrente <i>i</i> (kA)"));
    // The legend's rectangle is optional in the layout; this requires that a place was found for
    // it at the default size.
    QVERIFY(chart()->layout().legend);
}

void TestSCCalculatorApp::window_has_its_title_and_client_size()
{
    QCOMPARE(root->windowTitle(), QStringLiteral("Tervalon (Metodo di Eulero)"));
    // This is the area below the menu bar, not the whole window. Tests that resize root therefore
    // work with a height that includes the menu bar.
    QCOMPARE(root->centralWidget()->size(), QSize(900, 650));
    QCOMPARE(field("R")->accessibleName(), QStringLiteral("Resistenza (R) [Ohm]"));
}

// Every row edits a new window, so a field that is not named keeps its default. The expected texts
// are written out and do not come from the model, which makes these rows a check on the numbers
// themselves.
void TestSCCalculatorApp::results_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("peak");
    QTest::addColumn<QString>("ratio");

    // At 0 Hz and 90 degrees the voltage is constant at 20000 sqrt2, so the current climbs towards
    // 28284.27 / 0.1 = 282.84 kA. The run covers about ten time constants of 10 ms, and what is
    // still missing at its end, about 13 A, gives 282.83 instead.
    QTest::newRow("no frequency") << Edits{{"f", "0"}}
                                  << QStringLiteral("Corrente di Picco Ip (kA): 282.83")
                                  << QStringLiteral("Rapporto X/R: 0.00");
    // At the default 90 degrees the voltage is a cosine, which has the same value for f and -f, so
    // the current does not change. The ratio is proportional to f and takes its sign.
    QTest::newRow("negative frequency: same current")
        << Edits{{"f", "-50"}} << default_peak << QStringLiteral("Rapporto X/R: -3.14");
    QTest::newRow("no voltage") << Edits{{"V_eff", "0"}}
                                << QStringLiteral("Corrente di Picco Ip (kA): 0.00")
                                << QStringLiteral("Rapporto X/R: 3.14");
    QTest::newRow("fault at zero crossing")
        << Edits{{"phi_guasto_deg", "0"}} << QStringLiteral("Corrente di Picco Ip (kA): 119.84")
        << QStringLiteral("Rapporto X/R: 3.14");
    QTest::newRow("blanks and plus sign are read")
        << Edits{{"R", " +0.1 "}} << default_peak << QStringLiteral("Rapporto X/R: 3.14");
    // An Euler step multiplies the transient by 1 - dt R / L. Here that is 1 - 5e-5 * 100 / 0.001
    // = -4, so it grows fourfold at each step with alternating sign until it overflows, and the
    // peak reads nan. The ratio, 0.314 / 100 = 0.00314, is still defined and rounds to 0.00.
    QTest::newRow("diverging: large resistance")
        << Edits{{"R", "100"}} << QStringLiteral("Corrente di Picco Ip (kA): nan")
        << QStringLiteral("Rapporto X/R: 0.00");
    // The same factor reached from the other side: 1 - 5e-5 * 1 / 1e-5 = -4. This shows that the
    // quotient R / L decides the divergence and not a large R as such.
    QTest::newRow("diverging: small inductance")
        << Edits{{"R", "1"}, {"L", "10e-6"}} << QStringLiteral("Corrente di Picco Ip (kA): nan")
        << QStringLiteral("Rapporto X/R: 0.00");
    // The smallest double: the branch is all inductance, i[k] = b (cos 0 + ... +
    // cos((k - 1) pi / 200)) with b = 1000 sqrt2, largest at k = 100: b sin(pi / 4)
    // cos(49.5 pi / 200) / sin(pi / 400) = 90736.89 A. X/R is about 6e322.
    QTest::newRow("smallest resistance: ratio beyond a double")
        << Edits{{"R", "4.9e-324"}} << QStringLiteral("Corrente di Picco Ip (kA): 90.74")
        << QStringLiteral("Rapporto X/R: inf");
}

void TestSCCalculatorApp::results()
{
    QFETCH(Edits, edits);
    QFETCH(QString, peak);
    QFETCH(QString, ratio);
    edit(edits);
    press();
    // Checked before the labels: after a refusal they would still show the default results, and a
    // row that expects those would pass without any update.
    QVERIFY(catcher->boxes.isEmpty());
    QCOMPARE(label("peak_label")->text(), peak);
    QCOMPARE(label("ratio_label")->text(), ratio);
}

void TestSCCalculatorApp::failures_are_reported_and_change_nothing_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // Two titles for two stages. A text that cannot be read is an "Errore di Calcolo"; an R or L
    // that is readable but not above zero is an "Errore di Input".
    const QString input = QStringLiteral("Errore di Input");
    const QString calculation = QStringLiteral("Errore di Calcolo");
    const QString refused = QStringLiteral("R e L devono essere maggiori di zero.");
    // The reader's sentences about one field, after the window's own opening.
    const QString V_eff = QStringLiteral("«V_eff (Tensione Efficace di Linea) [V]»");
    const QString f = QStringLiteral("«Frequenza (f) [Hz]»");
    const QString R = QStringLiteral("«Resistenza (R) [Ohm]»");
    const QString L = QStringLiteral("«Induttanza (L) [H]»");
    const QString phi = QStringLiteral("«Angolo di Guasto (phi_g) [gradi]»");
    const auto empty = [](const QString &field) {
        return QStringLiteral("Si è verificato un errore: il campo ") + field
            + QStringLiteral(" è vuoto: inserire un numero.");
    };
    // The second argument is the text as the message shows it, which is not always the text that
    // was entered: invisible characters appear as <U+XXXX> and long texts are cut. A row therefore
    // gives the entered and the shown form separately.
    const auto holds = [](const QString &field, const QString &shown, const QString &why) {
        return QStringLiteral("Si è verificato un errore: il campo ") + field
            + QStringLiteral(" contiene ") + quoted(shown) + why;
    };
    const QString no_number = QStringLiteral(", che non è un numero.");
    const QString not_finite = QStringLiteral(", che non è un numero finito.");
    // The hint about the decimal point belongs to texts with an ASCII comma. The Arabic decimal
    // separator in a row below gets the plain sentence instead.
    const QString use_the_point = QStringLiteral(
        ", che non è un numero: usare il punto come separatore decimale, per esempio 0.1.");
    const QString out_of_range = QStringLiteral(
        ", un valore fuori dall'intervallo rappresentabile (in modulo tra circa 5e-324 e "
        "1.8e308).");

    // 0 is a valid number, so it passes the reader and is refused afterwards, without the name of
    // the field. The same sentence serves for R and L, whichever of them is wrong.
    QTest::newRow("zero resistance") << Edits{{"R", "0"}} << Entry::Typed << input << refused;
    QTest::newRow("zero inductance") << Edits{{"L", "0"}} << Entry::Typed << input << refused;
    QTest::newRow("negative resistance")
        << Edits{{"R", "-0.1"}} << Entry::Typed << input << refused;
    QTest::newRow("negative inductance")
        << Edits{{"L", "-1e-3"}} << Entry::Typed << input << refused;
    QTest::newRow("empty field") << Edits{{"R", ""}} << Entry::Typed << calculation << empty(R);
    QTest::newRow("blanks only") << Edits{{"L", "   "}} << Entry::Typed << calculation << empty(L);
    QTest::newRow("blanks only in another field")
        << Edits{{"f", "    "}} << Entry::Typed << calculation << empty(f);
    QTest::newRow("out of range") << Edits{{"V_eff", "1e400"}} << Entry::Typed << calculation
                                  << holds(V_eff, "1e400", out_of_range);
    // A text that is not zero but too small for a double is refused. Taken as 0 it would give a
    // result for an angle that nobody entered.
    QTest::newRow("underflow") << Edits{{"phi_guasto_deg", "-1e-400"}} << Entry::Typed
                               << calculation << holds(phi, "-1e-400", out_of_range);
    QTest::newRow("letters") << Edits{{"f", "abc"}} << Entry::Typed << calculation
                             << holds(f, "abc", no_number);
    QTest::newRow("decimal comma")
        << Edits{{"L", "0,001"}} << Entry::Typed << calculation << holds(L, "0,001", use_the_point);
    // The C library's strtod accepts this form and would return 16. The row fixes that the reader
    // does not, as the next ones do for other notations.
    QTest::newRow("hexadecimal") << Edits{{"R", "0x10"}} << Entry::Typed << calculation
                                 << holds(R, "0x10", no_number);
    QTest::newRow("underscore grouping")
        << Edits{{"f", "1_000"}} << Entry::Typed << calculation << holds(f, "1_000", no_number);
    QTest::newRow("Arabic-Indic digits and separator")
        << Edits{{"L", "\u0660\u066B\u0661"}} << Entry::Typed << calculation
        << holds(L, "\u0660\u066B\u0661", no_number);
    QTest::newRow("fullwidth digits") << Edits{{"V_eff", "\uFF12\uFF10"}} << Entry::Typed
                                      << calculation << holds(V_eff, "\uFF12\uFF10", no_number);
    QTest::newRow("Unicode minus") << Edits{{"R", "\u22120.1"}} << Entry::Typed << calculation
                                   << holds(R, "\u22120.1", no_number);
    QTest::newRow("infinity word") << Edits{{"V_eff", "inf"}} << Entry::Typed << calculation
                                   << holds(V_eff, "inf", not_finite);
    QTest::newRow("signed infinity word") << Edits{{"f", "-Infinity"}} << Entry::Typed
                                          << calculation << holds(f, "-Infinity", not_finite);
    QTest::newRow("NaN word") << Edits{{"phi_guasto_deg", "NaN"}} << Entry::Typed << calculation
                              << holds(phi, "NaN", not_finite);
    // Shown raw, these would reverse the sentence or make the text look like a number.
    QTest::newRow("right-to-left override") << Edits{{"R", "\u202E0.5"}} << Entry::Typed
                                            << calculation << holds(R, "<U+202E>0.5", no_number);
    QTest::newRow("zero-width space") << Edits{{"f", "0.5\u200B"}} << Entry::Typed << calculation
                                      << holds(f, "0.5<U+200B>", no_number);
    QTest::newRow("no-break space") << Edits{{"L", "0.5\u00A0"}} << Entry::Typed << calculation
                                    << holds(L, "0.5<U+00A0>", no_number);
    // R = 0 alone would give the "Errore di Input" box. The unreadable angle wins although it is
    // the last field, since every field is read before the values are validated.
    QTest::newRow("reading comes before validation")
        << Edits{{"R", "0"}, {"phi_guasto_deg", "x"}} << Entry::Typed << calculation
        << holds(phi, "x", no_number);
    // R is edited first here, but f comes first among the fields. The order of the fields decides
    // which one is named, not the order of the edits.
    QTest::newRow("only the first unreadable field is named")
        << Edits{{"R", "y"}, {"f", "x"}} << Entry::Typed << calculation << holds(f, "x", no_number);
    // The longest texts a field takes, quoted by their first 40 characters. Cut
    // short, the first would read as 0 and give a result without any error.
    QTest::newRow("number of 4096 characters pasted, too small")
        << Edits{{"V_eff", "0." + QString(4093, u'0') + "1"}} << Entry::Pasted << calculation
        << holds(V_eff, "0." + QString(38, u'0') + "…", out_of_range);
    // The pattern has 9 characters, so 456 repeats make 4104 and the cut leaves the 4096 that a
    // field still takes. Its first 40 characters are four patterns and "0,1 ", which is where the
    // quotation ends.
    QTest::newRow("page of 4096 characters pasted")
        << Edits{{"R", QStringLiteral("0,1 Ohm; ").repeated(456).left(4096)}} << Entry::Pasted
        << calculation << holds(R, "0,1 Ohm; 0,1 Ohm; 0,1 Ohm; 0,1 Ohm; 0,1 …", use_the_point);
}

void TestSCCalculatorApp::failures_are_reported_and_change_nothing()
{
    QFETCH(Edits, edits);
    QFETCH(Entry, entry);
    QFETCH(QString, title);
    QFETCH(QString, text);

    // What the window shows now, with the new texts in their fields.
    Snapshot expected = snapshot();
    // Kept apart from the snapshot to hold the identity of the curve. A curve drawn anew with the
    // same points could look the same in the window and still mean that the refused update touched
    // the chart.
    const std::optional<ShownLine> line_before = line();
    for (const auto &[name, typed] : edits) {
        const auto row = std::find(field_names.begin(), field_names.end(), name);
        QVERIFY(row != field_names.end());
        // Snapshot keeps the texts in the order of field_names, so the position of the name found
        // there is also the index into fields.
        expected.fields[static_cast<qsizetype>(row - field_names.begin())] = typed;
    }

    for (const auto &[name, typed] : edits) {
        // Typed texts go through edit(), which checks that they arrived. Pasted ones take a single
        // key sequence, which spares 4096 key events in the long rows.
        switch (entry) {
        case Entry::Typed:
            edit({{name, typed}});
            break;
        case Entry::Pasted:
            paste(name, typed);
            break;
        }
    }
    press();

    QCOMPARE(catcher->boxes.size(), 1);
    const ModalCatcher::Box &box = catcher->boxes.front();
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    // An entry may have 4096 characters and a box has to stay readable, so the message may not
    // grow with the text. Quoting at most 40 characters is what keeps it short.
    QVERIFY2(box.text.size() < 300, qPrintable(box.text));
    // The random updates' oracle words every refusal the same.
    QStringList captions;
    // The messages name a field by its accessible name, which is also its caption. Taking it from
    // the window keeps the expected text in step with what the window itself reports.
    for (const QString &name : field_names)
        captions.append(field(name)->accessibleName());
    // Ties the fixed texts of this table to expected_outcome().
    // random_updates_leave_a_working_window can then rely on that function for the wording of
    // refusals it has no fixed text for.
    QCOMPARE(expected_outcome(expected.fields, captions).error, text);

    // Nothing else changed: every field holds what was entered, the results and
    // the chart are those of before, and the line is the very same object.
    QCOMPARE(snapshot(), expected);
    QCOMPARE(line(), line_before);
}

void TestSCCalculatorApp::error_box_is_modal_plain_and_owned_by_the_window()
{
    // The text is markup on purpose. In a box that interprets rich text the tags would vanish from
    // the message; here they have to reach the user as typed, which the check of the text format
    // and the last line hold together.
    edit({{"R", "<b>1</b>"}});
    press();
    QCOMPARE(catcher->boxes.size(), 1);
    const ModalCatcher::Box &box = catcher->boxes.front();
    QCOMPARE(box.parent, root.get());
    QVERIFY(box.modal);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.buttons.size(), 1);
    QVERIFY(box.text.contains(quoted("<b>1</b>")));
}

// An update replaces the curve and does not add to it. The labels are compared as well, because a
// second run on the same fields has to give the same result.
void TestSCCalculatorApp::pressing_twice_leaves_one_curve()
{
    press();
    press();
    QVERIFY(catcher->boxes.isEmpty());
    QCOMPARE(chart()->curves().size(), std::size_t(1));
    QCOMPARE(chart()->curves().size(), std::size_t(1));
    QVERIFY(!chart()->curves().front().label.isEmpty());
    QCOMPARE(label("peak_label")->text(), default_peak);
    QCOMPARE(label("ratio_label")->text(), QStringLiteral("Rapporto X/R: 3.14"));
}

void TestSCCalculatorApp::diverged_integration_draws_its_finite_part()
{
    // dt R / L is 5 with these values, well past the limit of 2 above which Euler's method
    // diverges. The update is still accepted: divergence is a result to be shown, not an error, so
    // no box may open.
    edit({{"R", "1"}, {"L", "10e-6"}});
    press();
    QVERIFY(catcher->boxes.isEmpty());
    const std::optional<ShownLine> series = line();
    QVERIFY(series);
    // Samples 0 to 497 are finite; 498 is infinite and the rest are NaN.
    QCOMPARE(series->count(), 498);
    // An axis fitted to the raw samples would get an infinite or NaN end and could draw nothing.
    // Finite, increasing ticks on both axes show that the range came from the finite part.
    for (const AxisTicks *ticks : {&chart()->x_ticks(), &chart()->y_ticks()}) {
        QVERIFY(std::isfinite(ticks->values.front()));
        QVERIFY(std::isfinite(ticks->values.back()));
        QVERIFY(ticks->values.front() < ticks->values.back());
    }
    // The window still renders and computes normally afterwards.
    QVERIFY(!root->grab().isNull());
    // Going back to the defaults in the same window shows that nothing of the diverged run, such
    // as an unusable axis range, carries over into the next one.
    edit({{"R", "0.1"}, {"L", "0.001"}});
    press();
    QCOMPARE(line()->count(), 2000);
    QCOMPARE(label("peak_label")->text(), default_peak);
}

// The runs of a row follow one another in one window and the last of them is examined. Two runs
// make it visible when an axis keeps the range or the power of ten of the run before.
void TestSCCalculatorApp::chart_labels_describe_the_data_drawn_data()
{
    QTest::addColumn<QList<Edits>>("runs");
    QTest::addColumn<QStringList>("x_labels");
    QTest::addColumn<QStringList>("y_labels");
    QTest::addColumn<QString>("y_title");

    const QStringList time{"0", "20", "40", "60", "80", "100"};
    // The range used when every drawn current is zero. Such data has no extent of its own, so the
    // axis falls back to -1 to 1 and carries no power of ten.
    const QStringList unit{"-1.0", "-0.5", "0.0", "0.5", "1.0"};
    const QStringList sixes{"-6", "-4", "-2", "0", "2", "4", "6"};
    const QString kA = QStringLiteral("Corrente i (kA)");
    // Builds the title with the common factor taken out of the tick labels. The exponent is given
    // as text because the test later reads it back out of this same title.
    const auto times_ten_to = [&kA](const char *exponent) {
        return kA + QStringLiteral(" \u00D710") + QLatin1String(exponent);
    };

    QTest::newRow("defaults: whole values, no decimals")
        << QList<Edits>{{}} << time << QStringList{"-100", "-50", "0", "50", "100"} << kA;
    // The current is proportional to the voltage: 92.25 kA at 20000 V makes 4.6e-15 kA at 1e-12 V.
    // With the factor 10^-15 in the title, ticks from -6 to 6 hold it.
    QTest::newRow("nanovolts: femtoamperes")
        << QList<Edits>{{{"V_eff", "1e-12"}}} << time << sixes << times_ten_to("-15");
    QTest::newRow("1e-30 V") << QList<Edits>{{{"V_eff", "1e-30"}}} << time << sixes
                             << times_ten_to("-33");
    // With so large an inductance the resistance no longer counts, and the peak is that of a
    // purely inductive branch: 90.74 kA at 0.001 H, so 9.07e-14 kA at 1e12 H. That fits ticks of
    // -10 to 10 with the factor 10^-14.
    QTest::newRow("huge inductance")
        << QList<Edits>{{{"L", "1e12"}}} << time << QStringList{"-10", "-5", "0", "5", "10"}
        << times_ten_to("-14");
    QTest::newRow("no voltage after a normal run")
        << QList<Edits>{{{"V_eff", "30000"}}, {{"V_eff", "0"}}} << time << unit << kA;
    // The second current is some 330 powers of ten below the first. A range that only grew, or
    // that kept the first run's exponent, would show a flat line here.
    QTest::newRow("1e-300 V after 1e30 V")
        << QList<Edits>{{{"V_eff", "1e30"}}, {{"V_eff", "1e-300"}}} << time << sixes
        << times_ten_to("-303");
    // Only sample 0 is finite: the time axis still shows the window from 0.
    QTest::newRow("largest voltage")
        << QList<Edits>{{{"V_eff", "1.7976931348623157e308"}}} << time << unit << kA;
    // Dividing by this inductance overflows in the very first step, so sample 0, which is zero, is
    // the one finite value. The axis is that of a zero current.
    QTest::newRow("smallest inductance") << QList<Edits>{{{"L", "4.9e-324"}}} << time << unit << kA;
    // Each sample is about four times the one before, with the opposite sign. The largest finite
    // one lies on the negative side and its predecessor reaches a quarter of it on the positive
    // side, hence the lopsided ticks from -4 to 1.
    QTest::newRow("diverged run") << QList<Edits>{{{"R", "100"}}} << time
                                  << QStringList{"-4", "-3", "-2", "-1", "0", "1"}
                                  << times_ten_to("300");
}

void TestSCCalculatorApp::chart_labels_describe_the_data_drawn()
{
    QFETCH(QList<Edits>, runs);
    QFETCH(QStringList, x_labels);
    QFETCH(QStringList, y_labels);
    QFETCH(QString, y_title);
    // Fields keep their texts between the runs of a row. An edit therefore adds to the earlier
    // ones, and each run here has to name whatever it wants changed.
    for (const Edits &run : runs) {
        edit(run);
        press();
    }
    QVERIFY(catcher->boxes.isEmpty());
    QCoreApplication::processEvents();

    // As the screen shows them, not as the axis objects hold them.
    const RenderedAxes shown = RenderedAxes::of(chart());
    QCOMPARE(shown.x_labels, x_labels);
    QCOMPARE(shown.y_labels, y_labels);
    QCOMPARE(shown.x_title, QStringLiteral("Tempo t (ms)"));
    QCOMPARE(shown.y_title, y_title);

    // The outer ticks bracket the largest finite current, as the model gives it.
    std::array<double, 5> v{};
    // Read back from the fields, so the values are those of the last run whatever the earlier runs
    // had set.
    for (std::size_t k = 0; k < v.size(); ++k)
        v[k] = leggi_numero(field(field_names[k])->text().toStdString(), "campo");
    const CurrentTrace trace = calcola_corrente_eulero(v[0], v[1], v[2], v[3], v[4]);
    // Stays 0 both for a zero current and where sample 0 is the one finite value. The checks below
    // let these cases through separately, as a bound relative to 0 would mean nothing.
    double largest = 0;
    for (const double current : trace.i)
        if (std::isfinite(current))
            largest = std::max(largest, std::fabs(current / 1000.0));
    const AxisTicks &y_axis = chart()->y_ticks();
    // Takes the power of ten out of the expected title: the mark takes up three characters, so "
    // ×10-15" yields -15. A title without the mark means a factor of 1 and yields 0.
    const int exponent = [&y_title] {
        const qsizetype at = y_title.indexOf(QStringLiteral("\u00D710"));
        return at < 0 ? 0 : y_title.mid(at + 3).toInt();
    }();
    const double top_tick
        = std::max(std::fabs(y_axis.values.front()), std::fabs(y_axis.values.back()));
    // Ticks are in units of the title's power of ten and have to be scaled back to kA first. The
    // slack of 1e-9 allows for rounding in that product, where the largest current falls exactly
    // on the outer tick.
    QVERIFY(largest <= top_tick * std::pow(10.0, exponent) * (1 + 1e-9) || largest == 0);
    // The upper bound: an outer tick above 2.5 times the largest current would leave the curve
    // flat in the middle. The defaults, with a tick at 100 for 92.25 kA, are far inside it, while
    // a range left over from a larger run is not.
    if (largest > 0)
        QVERIFY(top_tick * std::pow(10.0, exponent) <= 2.5 * largest);
}

void TestSCCalculatorApp::legend_covers_none_of_the_line_where_a_place_is_free_data()
{
    QTest::addColumn<Edits>("edits");
    // R = 0.5: the steep flanks of the crest near 62 ms cross boxes that hold
    // no sample, so a legend placed by the samples alone would cover the line.
    QTest::newRow("R = 0.5") << Edits{{"R", "0.5"}};
    QTest::newRow("fault at zero crossing") << Edits{{"phi_guasto_deg", "0"}};
}

void TestSCCalculatorApp::legend_covers_none_of_the_line_where_a_place_is_free()
{
    QFETCH(Edits, edits);
    edit(edits);
    press();
    QCoreApplication::processEvents();
    QVERIFY(chart()->layout().legend);
    const QRectF box = *chart()->layout().legend;
    // Checked first, since a box partly outside the plot could avoid the line just by lying where
    // no line is drawn.
    QVERIFY(chart()->plot_area().contains(box));
    // Every segment of the drawn line, walked in steps of a tenth of its length.
    const std::optional<ShownLine> series = line();
    // The segments are taken to the chart's pixel coordinates, in which the legend's box is given.
    // In data units, ms and kA, the two could not be compared.
    QList<QPointF> on_screen;
    for (const QPointF &point : series->points())
        on_screen.append(chart()->to_position(point));
    for (qsizetype k = 1; k < on_screen.size(); ++k)
        for (int step = 0; step <= 10; ++step) {
            // Step 0 and step 10 are the two samples themselves and the rest lie between them.
            // This catches a steep segment that passes through the box with both of its ends
            // outside.
            const QPointF at = on_screen[k - 1] + (on_screen[k] - on_screen[k - 1]) * (step / 10.0);
            QVERIFY2(!box.contains(at), qPrintable(QStringLiteral("segment %1").arg(k)));
        }
}

void TestSCCalculatorApp::small_window_keeps_the_legend_inside_the_plot_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("whole");
    // The panel leaves the chart too narrow a plot for the whole legend.
    QTest::newRow("480 x 420") << QSize(480, 420) << false;
    // At this width the legend still fits whole, and 160 pixels less are enough to cut it. The two
    // rows enclose the size at which the behaviour changes, so a wider legend text or panel can
    // turn one of them.
    QTest::newRow("640 x 420") << QSize(640, 420) << true;
    QTest::newRow("700 x 300") << QSize(700, 300) << true;
    QTest::newRow("default size") << QSize(900, 650) << true;
}

void TestSCCalculatorApp::small_window_keeps_the_legend_inside_the_plot()
{
    QFETCH(QSize, size);
    QFETCH(bool, whole);
    auto *canvas = MainWindowFixture::canvas();
    root->resize(size);
    // Waits for the layout to follow the new size. The default row does not change the size, so
    // the second half of the condition lets it through at once.
    QTRY_VERIFY(canvas->width() < 600 || size.width() >= 900);
    QCoreApplication::processEvents();
    const std::optional<QRectF> legend = chart()->layout().legend;
    const QRectF area = chart()->plot_area();
    // Shown at every size, inside the plot.
    QVERIFY(legend);
    QVERIFY(area.contains(*legend));
    QCOMPARE(chart()->layout().legend_whole, whole);
    if (!whole) {
        // Cut short only where it could not fit whole.
        const QSizeF needed = chart()->legend_size();
        // A cut legend is justified only by a lack of room, in width or in height, with 2 pixels
        // allowed for the edges. Without this line a legend that is always cut would pass the
        // small row.
        QVERIFY(area.width() < needed.width() + 2 || area.height() < needed.height() + 2);
        QVERIFY(legend->width() < needed.width());
    }
}

void TestSCCalculatorApp::chart_keeps_the_margins_of_its_frame()
{
    auto *panel = root->findChild<QGroupBox *>();
    QWidget *client = root->centralWidget();
    // The margins are measured on the drawn pixels and not on widget geometry, because the visible
    // card is smaller than the widgets and layouts around it.
    const QImage image = client->grab().toImage();
    // The window's own background, which the chart's frame margins leave bare.
    const QColor bare = image.pixelColor(image.width() - 1, image.height() / 2);
    // The first pixel from `from`, in steps of `step`, that the chart covers.
    const auto first_covered = [&image, &bare](QPoint from, QPoint step) {
        // Walks from a point known to be bare towards the chart and stops at the first pixel of
        // another colour. If the walk leaves the image, the result is (-1, -1), which none of the
        // margins below accepts.
        for (QPoint at = from; image.rect().contains(at); at += step)
            if (image.pixelColor(at) != bare)
                return at;
        return QPoint(-1, -1);
    };
    const int middle = image.height() / 2;
    // The search starts just right of the panel, since a start further left would find the panel
    // instead. The vertical searches then run along the middle of the card just found, so they
    // depend on these two results.
    const int card_left = first_covered({panel->geometry().right() + 1, middle}, {1, 0}).x();
    const int card_right = first_covered({image.width() - 1, middle}, {-1, 0}).x();
    const int column = (card_left + card_right) / 2;
    const int card_top = first_covered({column, 0}, {0, 1}).y();
    const int card_bottom = first_covered({column, image.height() - 1}, {0, -1}).y();
    // 10 px of the outer frame and 10 px around the chart frame; 20 px to the panel.
    QCOMPARE(card_left - panel->geometry().right() - 1, 20);
    QCOMPARE(image.width() - 1 - card_right, 20);
    QCOMPARE(card_top, 20);
    QCOMPARE(image.height() - 1 - card_bottom, 20);
    QCOMPARE(card_top, panel->geometry().top());
}

void TestSCCalculatorApp::enter_in_a_field_does_not_update()
{
    edit({{"R", "0.5"}});
    QTest::keyClick(field("R"), Qt::Key_Return);
    QTest::keyClick(field("R"), Qt::Key_Enter);
    QCOMPARE(label("peak_label")->text(), default_peak);
    // Shows that the edit would have changed the label. Without this, the comparison above would
    // pass just as well for a value that makes no difference.
    press();
    QVERIFY(label("peak_label")->text() != default_peak);
}

void TestSCCalculatorApp::assistive_technology_names_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    QTest::newRow("V_eff") << "V_eff" << QAccessible::EditableText
                           << QStringLiteral("V_eff (Tensione Efficace di Linea) [V]");
    QTest::newRow("f") << "f" << QAccessible::EditableText << QStringLiteral("Frequenza (f) [Hz]");
    QTest::newRow("R") << "R" << QAccessible::EditableText
                       << QStringLiteral("Resistenza (R) [Ohm]");
    QTest::newRow("L") << "L" << QAccessible::EditableText << QStringLiteral("Induttanza (L) [H]");
    QTest::newRow("phi_guasto_deg") << "phi_guasto_deg" << QAccessible::EditableText
                                    << QStringLiteral("Angolo di Guasto (phi_g) [gradi]");
    QTest::newRow("button") << "plot_button" << QAccessible::Button
                            << QStringLiteral("CALCOLA E TRACCIA CORRENTE");
    // A result label is announced by its own text, so the whole result is its name. It has to
    // change with every update, which space_on_the_focused_button_updates checks.
    QTest::newRow("peak") << "peak_label" << QAccessible::StaticText << default_peak;
    QTest::newRow("ratio") << "ratio_label" << QAccessible::StaticText
                           << QStringLiteral("Rapporto X/R: 3.14");
}

void TestSCCalculatorApp::assistive_technology_names()
{
    QFETCH(QString, object);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    auto *widget = root->findChild<QWidget *>(object);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestSCCalculatorApp::tab_goes_through_the_fields_and_the_button_in_row_order()
{
    // Focus moves by Tab only in an active window, and focusWidget() may be null before that. The
    // tests that follow the focus all wait here first.
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    const QStringList rows{"V_eff", "f", "R", "L", "phi_guasto_deg", "plot_button"};
    // The first field is where typing starts in a new window.
    QCOMPARE(QApplication::focusWidget(), field("V_eff"));
    QStringList forward{QApplication::focusWidget()->objectName()};
    // Starts from 1 because the widget that already has the focus is the first entry of the list.
    // Five presses of Tab give the six names.
    for (int k = 1; k < rows.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(forward, rows);

    // Starts at the button, where the first loop ended. Each name is put in front, so the list
    // comes out in row order and can be compared with the same rows.
    QStringList backward{QApplication::focusWidget()->objectName()};
    for (int k = 1; k < rows.size(); ++k) {
        // Qt reports Shift+Tab as the key Backtab with Shift held, so both have to be sent to walk
        // backwards.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, rows);
}

void TestSCCalculatorApp::space_on_the_focused_button_updates()
{
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    edit({{"phi_guasto_deg", "0"}});
    // Puts the focus in the last field, so that a single Tab leads to the button. The label is
    // then compared with the default once more, to show that neither the edit nor the Tab started
    // an update.
    field("phi_guasto_deg")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(field("phi_guasto_deg"), Qt::Key_Tab);
    auto *button = plot_button();
    QCOMPARE(QApplication::focusWidget(), button);
    QCOMPARE(label("peak_label")->text(), default_peak);

    QTest::keyClick(button, Qt::Key_Space);
    const QString peak = QStringLiteral("Corrente di Picco Ip (kA): 119.84");
    QCOMPARE(label("peak_label")->text(), peak);
    // What a screen reader reads is the new text, not the one it first saw.
    QCOMPARE(QAccessible::queryAccessibleInterface(label("peak_label"))->text(QAccessible::Name),
             peak);
    QVERIFY(catcher->boxes.isEmpty());
}

void TestSCCalculatorApp::return_and_enter_on_the_focused_button_update_data()
{
    // The key is stored as an int and cast back to Qt::Key where it is used. The keypad's Enter is
    // a key of its own and carries the keypad modifier, so it needs its own row.
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Enter of the keypad")
        << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestSCCalculatorApp::return_and_enter_on_the_focused_button_update()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    edit({{"phi_guasto_deg", "0"}});
    field("phi_guasto_deg")->setFocus(Qt::MouseFocusReason);
    // The same key in the field does nothing.
    QTest::keyClick(field("phi_guasto_deg"), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(label("peak_label")->text(), default_peak);
    QTest::keyClick(field("phi_guasto_deg"), Qt::Key_Tab);
    auto *button = plot_button();
    QCOMPARE(QApplication::focusWidget(), button);

    QTest::keyClick(button, static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(label("peak_label")->text(), QStringLiteral("Corrente di Picco Ip (kA): 119.84"));
    // The focus has to stay on the button, so that a keyboard user can change a value and come
    // back, or press again, without searching for it.
    QCOMPARE(QApplication::focusWidget(), button);
    QVERIFY(catcher->boxes.isEmpty());
}

void TestSCCalculatorApp::tab_goes_on_to_the_results_and_the_chart()
{
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    // After the button: the two results, which can be selected from the
    // keyboard, then the chart, then round to the first field.
    auto *button = plot_button();
    button->setFocus(Qt::TabFocusReason);
    QStringList forward;
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward.append(QApplication::focusWidget()->objectName());
    }
    // The fourth Tab wraps round to the first field, which closes the circle. The step back that
    // follows leads to the chart again, so the wrap works in both directions.
    QCOMPARE(forward, (QStringList{"peak_label", "ratio_label", "canvas", "V_eff"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("canvas"));
}

void TestSCCalculatorApp::result_labels_can_be_selected_and_copied_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("with_the_mouse");
    for (const char *name : {"peak_label", "ratio_label"}) {
        QTest::addRow("%s, keyboard", name) << QString(name) << false;
        QTest::addRow("%s, mouse", name) << QString(name) << true;
    }
}

void TestSCCalculatorApp::result_labels_can_be_selected_and_copied()
{
    QFETCH(QString, name);
    QFETCH(bool, with_the_mouse);
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    QLabel *result = label(name);
    // The clipboard is shared with the other tests of this run. Emptied first, it can hold the
    // expected text at the end only if the copy below put it there.
    QApplication::clipboard()->clear();
    if (with_the_mouse) {
        // From before the first letter to past the last one.
        const int y = result->height() / 2;
        QTest::mousePress(result, Qt::LeftButton, {}, QPoint(0, y));
        // A drag needs movement between the press and the release, so the pointer goes by way of
        // the middle. The height is that of the line's centre, which keeps every point on the
        // text.
        QTest::mouseMove(result, QPoint(result->width() / 2, y));
        QTest::mouseMove(result, QPoint(result->width() - 1, y));
        QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() - 1, y));
    } else {
        result->setFocus(Qt::TabFocusReason);
        QTest::keyClick(result, Qt::Key_Home);
        QTest::keyClick(result, Qt::Key_End, Qt::ShiftModifier);
    }
    QCOMPARE(result->selectedText(), result->text());
    // The copy shortcut goes to a label that has the focus in both ways of selecting. The
    // selection has to survive this, since it is what the next line copies.
    result->setFocus(Qt::TabFocusReason);
    QTest::keySequence(result, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), result->text());
    // Selecting text leaves the results as they were.
    QCOMPARE(label("peak_label")->text(), default_peak);
}

void TestSCCalculatorApp::selectable_result_labels_look_as_plain_ones_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("taller_by");
    // Each size rounds the line's height differently; a label taller than its
    // text centres it, which rounds once more.
    for (const int points : {8, 9, 10, 11, 12})
        for (const int taller_by : {0, 1, 4})
            QTest::addRow("%d pt, %d px taller", points, taller_by) << points << taller_by;
}

void TestSCCalculatorApp::selectable_result_labels_look_as_plain_ones()
{
    QFETCH(int, points);
    QFETCH(int, taller_by);
    // The font is named so that the rounding that each size is meant to provoke comes from known
    // metrics. It is set on the window and reaches the labels by inheritance, which the size check
    // in the loop confirms.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(points);
    root->setFont(font);
    QCoreApplication::processEvents();
    for (const QString name : {"peak_label", "ratio_label"}) {
        QLabel *result = label(name);
        QCOMPARE(result->font().pointSize(), points);
        QVERIFY(result->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(result->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        // A label of the same text that cannot be selected, where the result is.
        QLabel plain(result->text(), result->parentWidget());
        plain.setTextFormat(Qt::PlainText);
        // Equal size hints come first: if making a label selectable changed the room it asks for,
        // the layout would move and the comparison of pixels would no longer be about drawing.
        QCOMPARE(plain.sizeHint(), result->sizeHint());
        const int height = result->sizeHint().height() + taller_by;
        result->setMinimumHeight(height);
        plain.setMinimumHeight(height);
        QCoreApplication::processEvents();
        // Confirms that the layout gave the label exactly the minimum height and did not stretch
        // it, so taller_by really is the surplus in which the text gets centred.
        QCOMPARE(result->height(), height);
        // Laid over the result itself, with the same parent, so that size and inherited background
        // agree and any differing pixel comes from how the text is drawn.
        plain.setGeometry(result->geometry());
        plain.show();
        QCOMPARE(plain.grab().toImage(), result->grab().toImage());
    }
}

void TestSCCalculatorApp::resizing_grows_only_the_chart()
{
    auto *panel = root->findChild<QGroupBox *>();
    auto *canvas = MainWindowFixture::canvas();
    const QRect panel_before = panel->geometry();
    const QSize canvas_before = canvas->size();
    const std::optional<ShownLine> line_before = line();
    // A copy of the points, because line_before is merely a pointer. Compared with itself after
    // the resize it would show any change in the data on both sides.
    const QList<QPointF> points_before = line_before->points();
    const QRect caption_before = field("V_eff")->geometry();

    root->resize(root->width() + 300, root->height() + 200);
    // The chart takes up the whole extra width. The height is shared, as the panel beside it grows
    // by the same 200 pixels, while its rows stay at the top where they were.
    QTRY_COMPARE(canvas->width(), canvas_before.width() + 300);
    QCOMPARE(canvas->height(), canvas_before.height() + 200);
    QCOMPARE(panel->width(), panel_before.width());
    QCOMPARE(panel->height(), panel_before.height() + 200);
    QCOMPARE(field("V_eff")->geometry(), caption_before);
    // Only redrawn: the curve is the same object with the same points, not the
    // product of a new run.
    QCOMPARE(line(), line_before);
    QCOMPARE(line()->points(), points_before);
    QCOMPARE(label("peak_label")->text(), default_peak);
}

void TestSCCalculatorApp::narrowing_takes_width_from_the_chart()
{
    auto *panel = root->findChild<QGroupBox *>();
    auto *canvas = MainWindowFixture::canvas();
    const int panel_width = panel->width();
    const int canvas_width = canvas->width();
    // The counterpart of the growth above: as long as the chart has width to spare, the panel
    // loses none of it.
    root->resize(root->width() - 200, root->height());
    QTRY_COMPARE(canvas->width(), canvas_width - 200);
    QCOMPARE(panel->width(), panel_width);
}

void TestSCCalculatorApp::window_has_no_minimum_or_maximum_size()
{
    const QSize none(0, 0);
    const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The platform window's limits are what the window manager is told.
    QCOMPARE(root->minimumSize(), none);
    // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum, and a minimum of 0 by 0 is
    // likewise none. A layout that imposed its own minimum on the window would show in these
    // values.
    QCOMPARE(root->maximumSize(), unbounded);
    QCOMPARE(root->windowHandle()->minimumSize(), none);
    QCOMPARE(root->windowHandle()->maximumSize(), unbounded);

    // Nor does a result wider than the window give it one.
    edit({{"V_eff", "1e300"}});
    press();
    QCoreApplication::processEvents();
    QCOMPARE(root->minimumSize(), none);
    QCOMPARE(root->windowHandle()->minimumSize(), none);
}

void TestSCCalculatorApp::shrinking_cuts_what_no_longer_fits_data()
{
    QTest::addColumn<QSize>("size");
    // The rows go from a window in which one dimension is short down to a single pixel. Each one
    // is restored to its first size at the end of the test.
    QTest::newRow("narrower than the panel") << QSize(300, 669);
    QTest::newRow("lower than the rows") << QSize(900, 120);
    QTest::newRow("lower than the menu bar") << QSize(300, 10);
    QTest::newRow("a few pixels") << QSize(12, 8);
    QTest::newRow("one pixel") << QSize(1, 1);
}

void TestSCCalculatorApp::shrinking_cuts_what_no_longer_fits()
{
    QFETCH(QSize, size);
    auto *panel = root->findChild<QGroupBox *>();
    auto *canvas = MainWindowFixture::canvas();
    const QSize window_before = root->size();
    const QRect panel_before = panel->geometry();
    const QSize canvas_before = canvas->size();
    const QRect field_before = field("V_eff")->geometry();

    root->resize(size);
    QCoreApplication::processEvents();
    QCOMPARE(root->size(), size);
    QVERIFY(!root->grab().isNull());

    // The panel is cut, not squeezed: same place and width, all its rows in
    // it, each where it was, and no widget on another.
    QCOMPARE(panel->pos(), panel_before.topLeft());
    QCOMPARE(panel->width(), panel_before.width());
    // The panel may be taller than the window and is then clipped at its lower edge. Its rows keep
    // their height, instead of being pressed into what is left.
    QVERIFY(panel->height() >= panel->minimumSizeHint().height());
    QCOMPARE(field("V_eff")->geometry(), field_before);
    const QList<QWidget *> widgets = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Every pair is compared, each in both orders; a widget is exempt only from the comparison
    // with itself. Layouts without enough room tend to place widgets over one another, which this
    // would show.
    for (QWidget *one : widgets)
        for (QWidget *other : widgets)
            QVERIFY2(one == other || !one->geometry().intersects(other->geometry()),
                     qPrintable(one->objectName() + " / " + other->objectName()));
    // The chart keeps its place beside the panel and no less than its least width.
    const QPoint canvas_at = canvas->mapTo(root->centralWidget(), QPoint(0, 0));
    // right() is inclusive, so the next free column is one further, and the gap of 20 pixels
    // follows. The chart is not pushed over the panel even where that leaves it outside the
    // window.
    QCOMPARE(canvas_at.x(), panel->geometry().right() + 1 + 20);
    QVERIFY(canvas->width() >= least_width(canvas));
    QVERIFY(canvas->width() <= canvas_before.width());
    // However small the window is, the content starts below the menu bar and not underneath it.
    QVERIFY(!root->centralWidget()->geometry().intersects(root->menuWidget()->geometry()));

    // Given its room back, the window is laid out as before.
    root->resize(window_before);
    // Nothing of the squeezed layout may remain. The canvas reaches its former size after a posted
    // layout request, so it is waited for, and the panel is compared afterwards.
    QTRY_COMPARE(canvas->size(), canvas_before);
    QCOMPARE(panel->geometry(), panel_before);
}

void TestSCCalculatorApp::wide_result_widens_the_panel_data()
{
    QTest::addColumn<QString>("V_eff");
    // About 4.6e27 kA, written out with every digit: wider than both columns.
    QTest::newRow("wider than the columns") << QStringLiteral("1e30");
    // Some 300 digits, far wider than the window.
    QTest::newRow("wider than the window") << QStringLiteral("1e300");
}

void TestSCCalculatorApp::wide_result_widens_the_panel()
{
    QFETCH(QString, V_eff);
    auto *panel = root->findChild<QGroupBox *>();
    auto *canvas = MainWindowFixture::canvas();
    const QSize window_size = root->size();
    const int panel_width = panel->width();
    const int canvas_width = canvas->width();

    edit({{"V_eff", V_eff}});
    press();
    QVERIFY(catcher->boxes.isEmpty());
    // The caption takes 27 characters, and 4.6e27 with two decimals takes 31, so 58 in all. The
    // condition shows that the number was written out and not in exponent form, without which
    // nothing would get wider.
    QVERIFY(label("peak_label")->text().size() > 55);
    QTRY_VERIFY(panel->width() > panel_width);
    // A window that grew would do so in the window-system events queued by now.
    QCoreApplication::processEvents();
    QVERIFY(panel->width() >= label("peak_label")->width());
    // The chart gives up what the panel takes, as far as it has any to give;
    // the window itself never changes size.
    QCOMPARE(canvas->width(),
             qMax(canvas_width - (panel->width() - panel_width), least_width(canvas)));
    QVERIFY(canvas->width() < canvas_width);
    QCOMPARE(root->size(), window_size);

    // The defaults again: the panel and the chart take their widths back.
    edit({{"V_eff", "20000"}});
    press();
    QCOMPARE(label("peak_label")->text(), default_peak);
    // The panel must not keep the width of the longest result it has shown. The chart's width
    // follows from the panel's, so it is compared after the events are through.
    QTRY_COMPARE(panel->width(), panel_width);
    QCoreApplication::processEvents();
    QCOMPARE(canvas->width(), canvas_width);
    QCOMPARE(root->size(), window_size);
}

void TestSCCalculatorApp::long_result_wraps_and_keeps_the_fields_in_the_window_data()
{
    QTest::addColumn<QString>("V_eff");
    QTest::addColumn<int>("window_width");
    // About 200 and 300 digits: each far wider than the window.
    for (const char *V_eff : {"1e200", "1e300"})
        for (const int window_width : {900, 1400})
            QTest::addRow("%s at %d px", V_eff, window_width) << QString(V_eff) << window_width;
}

void TestSCCalculatorApp::long_result_wraps_and_keeps_the_fields_in_the_window()
{
    QFETCH(QString, V_eff);
    QFETCH(int, window_width);
    root->resize(window_width, root->height());
    QCoreApplication::processEvents();
    auto *canvas = root->findChild<FigureCanvas *>(QStringLiteral("canvas"));
    auto *panel = root->findChild<QGroupBox *>();
    const int panel_width = panel->width();
    QList<QRect> fields_before;
    // Positions are taken relative to the window, not to the panel, so that a panel that moved or
    // scrolled would show in them.
    for (const QString &name : field_names)
        fields_before.append(
            QRect(field(name)->mapTo(root.get(), QPoint(0, 0)), field(name)->size()));

    edit({{"V_eff", V_eff}});
    press();
    QVERIFY(catcher->boxes.isEmpty());
    QLabel *peak = label("peak_label");
    // Two stages are waited for: the panel takes its new width, and the label then wraps to it and
    // settles at its size hint. Measured between the two, the label would still have the height of
    // another width.
    QTRY_VERIFY(panel->width() > panel_width);
    QTRY_COMPARE(peak->size(), peak->sizeHint());
    QCoreApplication::processEvents();
    const QStringList texts = field_texts();
    // The texts stand in for the captions, which matter only in an error message, and these inputs
    // give none.
    const QString text = expected_outcome(texts, texts).peak;
    // For 1e200 V the peak is about 4.6e197 kA: 198 digits, the decimals and the caption make some
    // 228 characters. Below 200 the wrapping tested here might not be needed.
    QVERIFY(text.size() > 200);
    // The whole text, not a word of it cut or elided.
    QCOMPARE(peak->text(), text);

    // Every field where it was, inside the window; the chart at no less than
    // its least width beside the panel.
    for (std::size_t k = 0; k < field_names.size(); ++k) {
        const QRect now(field(field_names[k])->mapTo(root.get(), QPoint(0, 0)),
                        field(field_names[k])->size());
        QCOMPARE(now, fields_before[static_cast<qsizetype>(k)]);
        QVERIFY(root->rect().contains(now));
    }
    QVERIFY(canvas->width() >= least_width(canvas));
    QCOMPARE(root->width(), window_width);

    // The result within the window, wrapped, on as many lines as its text needs at
    // the label's width.
    const QRect shown(peak->mapTo(root.get(), QPoint(0, 0)), peak->size());
    QVERIFY2(root->rect().contains(shown),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())));
    // Qt works out the room for the text at the label's width. The height of 100000 is simply more
    // than any text needs, so the answer is not limited by it. Breaking anywhere is required,
    // since a number has no blank to break at.
    const QRect needed = peak->fontMetrics().boundingRect(
        QRect(0, 0, peak->contentsRect().width(), 100000), Qt::TextWrapAnywhere, text);
    // At least two lines, or the row would not test wrapping at all. The two checks after it
    // require that the wrapped text fits the label in both directions.
    QVERIFY(needed.height() >= 2 * peak->fontMetrics().height());
    QVERIFY(needed.width() <= peak->contentsRect().width());
    QVERIFY(peak->contentsRect().height() >= needed.height());
    // Ink on the last line: the text drawn to its end.
    const QImage image = peak->grab().toImage();
    bool inked = false;
    // The top of the last line: the full height of the text less one line. A label that cut its
    // text would have the right text() and still leave these rows blank.
    const int last_line
        = peak->contentsRect().top() + needed.height() - peak->fontMetrics().height();
    // A grey value under 128 counts as ink, on the assumption of dark text on a light background.
    // One such pixel is enough, and both loops end as soon as it is found.
    for (int y = last_line; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = qGray(image.pixel(x, y)) < 128;
    QVERIFY(inked);

    // Still selectable as a whole, and copied unchanged.
    peak->setFocus(Qt::TabFocusReason);
    QTest::keyClick(peak, Qt::Key_Home);
    QTest::keyClick(peak, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(peak->selectedText(), text);
    // With the mouse, from before the first letter to past the last line's
    // end, and then the number alone by a double click on its last line.
    const QRect inside = peak->contentsRect();
    // (0, 0) would be taken as no point at all, and the press put in the middle.
    QTest::mousePress(peak, Qt::LeftButton, {}, inside.topLeft() + QPoint(1, 1));
    QTest::mouseMove(peak, inside.center());
    QTest::mouseRelease(peak, Qt::LeftButton, {}, inside.bottomRight());
    QCOMPARE(peak->selectedText(), text);
    // The point lies just inside the lower left corner, on the last line and thus in the middle of
    // the number. A double click there has to take the whole number, including the lines above,
    // and not the piece on that line.
    QTest::mouseDClick(peak, Qt::LeftButton, {}, QPoint(inside.left() + 2, inside.bottom() - 2));
    // Section -1 is what follows the last blank, so the number without its caption.
    QCOMPARE(peak->selectedText(), text.section(u' ', -1));
}

void TestSCCalculatorApp::menu_bar_as_a_user_sees_it()
{
    const auto cascades = root->menuBar()->actions();
    QCOMPARE(cascades.size(), 2);
    QCOMPARE(cascades[0]->text(), QStringLiteral("File"));
    QCOMPARE(cascades[1]->text(), QStringLiteral("Aiuto"));
    // The entries are in the order of the two menus, so index k gives both the menu and its one
    // entry.
    const QStringList entries{QStringLiteral("Esci"), QStringLiteral("Informazioni")};
    for (int k = 0; k < 2; ++k) {
        QMenu *menu = cascades[k]->menu();
        QVERIFY(menu);
        QVERIFY(!menu->isTearOffEnabled());
        const auto actions = menu->actions();
        QCOMPARE(actions.size(), 1);
        QAction *entry = actions.front();
        QCOMPARE(entry->text(), entries[k]);
        QVERIFY(!entry->isSeparator());
        QVERIFY(entry->shortcut().isEmpty());
        QVERIFY(entry->icon().isNull());
        QVERIFY(!entry->isCheckable());
        QVERIFY(entry->isEnabled());
    }
    // An ampersand in the text would mark a letter for the Alt key. The titles have to be free of
    // it, like the entries, whose texts are compared whole above.
    for (QAction *cascade : cascades)
        QVERIFY2(!cascade->text().contains(u'&'), "no mnemonic");
}

void TestSCCalculatorApp::info_box_shows_the_credits_and_changes_nothing()
{
    // Left uncomputed on purpose: if opening the box ran an update, 0.5 ohm would change the
    // labels and the curve, and both comparisons at the end would fail.
    edit({{"R", "0.5"}});
    const Snapshot before = snapshot();
    const std::optional<ShownLine> line_before = line();

    menu_entry(QStringLiteral("Informazioni"))->trigger();

    QCOMPARE(catcher->boxes.size(), 1);
    const ModalCatcher::Box &box = catcher->boxes.front();
    QCOMPARE(box.title, QStringLiteral("Informazioni sul Software"));
    QCOMPARE(box.text,
             QStringLiteral("Software di Tervalon.\n"
                            "Metodo Numerico: Integrazione di Eulero.\n"
                            "\n"
                            "Sviluppato da:\n"
                            "Quillomer"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.parent, root.get());
    QVERIFY(box.modal);
    QCOMPARE(box.buttons.size(), 1);

    QCOMPARE(field("R")->text(), QStringLiteral("0.5"));
    QCOMPARE(snapshot(), before);
    QCOMPARE(line(), line_before);
}

void TestSCCalculatorApp::event_loop_ends_without_a_question_data()
{
    QTest::addColumn<bool>("through_menu");
    QTest::newRow("menu entry Esci") << true;
    QTest::newRow("closing the main window") << false;
}

void TestSCCalculatorApp::event_loop_ends_without_a_question()
{
    QFETCH(bool, through_menu);
    // Edited but not computed: still no question.
    edit({{"R", "7"}});
    // Runs once exec() has started. Quitting before that would have no effect, as there would be
    // no loop to end. With root as its context, the call is dropped if the window goes first.
    QTimer::singleShot(0, root.get(), [&] {
        if (through_menu)
            menu_entry(QStringLiteral("Esci"))->trigger();
        else
            root->close();
    });
    // Without it, a window that stays open would hold the test in exec() until the test runner
    // gives up. The code 1 differs from the expected 0, so the comparison below fails after five
    // seconds.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    guard.start(5000);

    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(catcher->boxes.isEmpty());
}

void TestSCCalculatorApp::runs_under_the_locale_it_was_given()
{
    const QByteArray asked = qgetenv("LC_ALL");
    if (asked.isEmpty())
        QSKIP("LC_ALL is not set; the test definitions run this executable once per locale");
    // QApplication has called setlocale(LC_ALL, ""). A locale missing on the
    // machine would leave "C" in place without a word, and the other tests of
    // this run would then prove nothing about a decimal comma.
    QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), asked);
    // Apart from C and POSIX, every locale given to this test is taken to write a decimal comma. A
    // run under a locale with a decimal point would need an exception here.
    const bool comma = asked != "C" && asked != "POSIX";
    // The C library and Qt keep their locales separately, so both are asked. Code that used either
    // of them would read or write "0,1" under such a locale.
    QCOMPARE(QByteArray(std::localeconv()->decimal_point), comma ? "," : ".");
    QCOMPARE(QLocale().decimalPoint(), comma ? QStringLiteral(",") : QStringLiteral("."));
}

// Carries one text into a field by a named route. None of the routes checks what the field holds
// afterwards, since the caller expects a refusal, and several overwrite the clipboard.
void TestSCCalculatorApp::insert_by(const QString &route, const QString &name, const QString &text)
{
    QLineEdit *entry = field(name);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(entry);
    if (route == "paste") {
        paste(name, text);
    } else if (route == "paste at the end") {
        QApplication::clipboard()->setText(text);
        entry->setFocus();
        // Moves the cursor to the end without selecting. The pasted text is then added to the old
        // one, so the sum of the two lengths is what meets the limit.
        entry->end(false);
        QTest::keySequence(entry, QKeySequence::Paste);
    } else if (route == "drop") {
        QMimeData data;
        data.setText(text);
        // Qt delivers a drop only where a drag has entered.
        QDragEnterEvent enter(entry->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(entry, &enter);
        QDropEvent drop(QPointF(entry->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(entry, &drop);
    } else if (route == "input method") {
        QInputMethodEvent commit;
        // A commit string is how an input method hands over finished text, all in one event and
        // with no key pressed. A limit that watched key events would miss it.
        commit.setCommitString(text);
        QCoreApplication::sendEvent(entry, &commit);
    } else if (route == "accessible value") {
        accessible->setText(QAccessible::Value, text);
    } else if (route == "accessible insertion at the end") {
        // The position behind the last character comes from the text interface, so this adds to
        // the field. The route below passes 0 and the same count, and so replaces everything.
        accessible->editableTextInterface()->insertText(
            accessible->textInterface()->characterCount(), text);
    } else if (route == "accessible replacement") {
        accessible->editableTextInterface()->replaceText(
            0, accessible->textInterface()->characterCount(), text);
    } else {
        // QFAIL returns from this helper alone. The test counts as failed and continues, so a
        // mistyped route in the table cannot pass unnoticed.
        QFAIL(qPrintable("unknown route " + route));
    }
}

void TestSCCalculatorApp::overlong_text_is_refused_whole_and_kept_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("before");
    QTest::addColumn<qsizetype>("length");

    // The figure has to agree with the limit named in the message that
    // overlong_text_is_refused_whole_and_kept compares. The other rows go far beyond it, to show
    // that a very large text is refused just the same.
    const qsizetype limit = 4096;
    const qsizetype mebibyte = 1 << 20;
    // 4000 characters, so that a short addition goes beyond the limit.
    const QString long_text = "0." + QString(3998, u'0');

    QTest::newRow("paste, one character too many") << "paste"
                                                   << "0.1" << limit + 1;
    QTest::newRow("paste, 16 MiB") << "paste"
                                   << "0.1" << 16 * mebibyte;
    QTest::newRow("paste at the end of a long text")
        << "paste at the end" << long_text << qsizetype(97);
    QTest::newRow("drop, 1 MiB") << "drop"
                                 << "0.1" << mebibyte;
    QTest::newRow("input method, 1 MiB") << "input method"
                                         << "0.1" << mebibyte;
    QTest::newRow("accessible value, 16 MiB") << "accessible value"
                                              << "0.1" << 16 * mebibyte;
    QTest::newRow("accessible insertion, one character too many")
        << "accessible insertion at the end" << long_text << qsizetype(97);
    QTest::newRow("accessible replacement, 1 MiB") << "accessible replacement"
                                                   << "0.1" << mebibyte;
}

void TestSCCalculatorApp::overlong_text_is_refused_whole_and_kept()
{
    QFETCH(QString, route);
    QFETCH(QString, before);
    QFETCH(qsizetype, length);

    // Set from the program and not typed, which puts 4000 characters there in one step. This has
    // to be accepted without a box, as the count of boxes below begins at 0.
    field("R")->setText(before);
    const QStringList texts = field_texts();
    const QString peak_before = label("peak_label")->text();
    const QString ratio_before = label("ratio_label")->text();
    const std::optional<ShownLine> line_before = line();
    const QList<QPointF> points_before = line_before->points();

    // Cut to fit, it would read as 0: "0.000…".
    insert_by(route, "R", "0." + QString(length - 3, u'0') + "1");

    // Compared without QCOMPARE, which would print megabytes on failure.
    QVERIFY2(field("R")->text().size() <= 4096,
             qPrintable(QString::number(field("R")->text().size())));
    // All five fields are compared, so the refused text has neither replaced the old one nor ended
    // up in another field.
    QVERIFY(field_texts() == texts);
    // Waited for, because the box may open only once control is back in the event loop, after the
    // event that brought the text has been handled.
    QTRY_COMPARE(catcher->boxes.size(), 1);
    const ModalCatcher::Box &box = catcher->boxes.front();
    QCOMPARE(box.title, QStringLiteral("Testo troppo lungo"));
    QCOMPARE(
        box.text,
        QStringLiteral("Il campo «Resistenza (R) [Ohm]» accetta al massimo 4096 caratteri, ben "
                       "più di quanti ne servano per un numero. Il testo inserito li avrebbe "
                       "superati ed è stato rifiutato per intero: il campo conserva il testo "
                       "di prima."));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.parent, root.get());
    QVERIFY(box.modal);
    // One refusal, one box, and the results stay as they were.
    QTest::qWait(50);
    // The pause gives a second box the time to appear. A route that changes the field in several
    // steps could otherwise report the same refusal more than once.
    QCOMPARE(catcher->boxes.size(), 1);
    QCOMPARE(label("peak_label")->text(), peak_before);
    QCOMPARE(label("ratio_label")->text(), ratio_before);
    QCOMPARE(line(), line_before);
    QCOMPARE(line()->points(), points_before);
}

void TestSCCalculatorApp::typing_stops_at_the_length_limit()
{
    const QString full(4096, u'1');
    // Exactly 4096 characters are still accepted. The pause after it matters: a box that came late
    // would be missed by a check made at once.
    paste("L", full);
    QTest::qWait(50);
    QVERIFY(catcher->boxes.isEmpty());
    QVERIFY(field("L")->text() == full);

    // Puts the cursor at the end explicitly, so that the characters typed next are expected there
    // whatever the paste left behind.
    QTest::keyClick(field("L"), Qt::Key_End);
    QTest::keyClick(field("L"), '2');
    QVERIFY(field("L")->text() == full);
    QTRY_COMPARE(catcher->boxes.size(), 1);
    QCOMPARE(catcher->boxes.front().title, QStringLiteral("Testo troppo lungo"));
    QVERIFY(catcher->boxes.front().text.contains(QStringLiteral("«Induttanza (L) [H]»")));

    // Room for one again: typing goes on.
    QTest::keyClick(field("L"), Qt::Key_Backspace);
    QTest::keyClick(field("L"), '2');
    QVERIFY(field("L")->text() == QString(4095, u'1') + u'2');
    QTest::qWait(50);
    QCOMPARE(catcher->boxes.size(), 1);
}

void TestSCCalculatorApp::actions_do_nothing_while_a_box_is_open_data()
{
    QTest::addColumn<OpenBox>("box");
    QTest::addColumn<QString>("title");
    QTest::addColumn<Attempt>("attempt");

    const std::array<std::pair<OpenBox, const char *>, 2> boxes{
        {{OpenBox::InputError, "Errore di Input"},
         {OpenBox::Information, "Informazioni sul Software"}}};
    const std::array<std::pair<Attempt, const char *>, 4> attempts{
        {{Attempt::AccessiblePress, "button pressed through accessibility"},
         {Attempt::Click, "button clicked"},
         {Attempt::TriggerInformazioni, "Informazioni triggered"},
         {Attempt::AccessiblePressInformazioni, "Informazioni pressed through accessibility"}}};
    // Every box is combined with every attempt, which makes eight rows. The title is both part of
    // the row's name and the proof that the intended box was open.
    for (const auto &[box, title] : boxes)
        for (const auto &[attempt, name] : attempts)
            QTest::addRow("%s: %s", title, name) << box << QString(title) << attempt;
}

void TestSCCalculatorApp::actions_do_nothing_while_a_box_is_open()
{
    QFETCH(OpenBox, box);
    QFETCH(QString, title);
    QFETCH(Attempt, attempt);

    auto *button = plot_button();
    // Either edit would change the labels or open a box, if an update ran.
    edit({{"R", box == OpenBox::InputError ? "0" : "0.5"}});
    const QString peak_before = label("peak_label")->text();
    const std::optional<ShownLine> line_before = line();

    // Starts at -1, so that the final comparison with 0 also shows that the callback ran. Had no
    // box opened, the value would still be -1.
    qsizetype on_top = -1;
    catcher->while_open = [&](QMessageBox *open) {
        // A second catcher that lives as long as the callback and gathers what appears on top of
        // the open box. The outer one cannot tell the two apart by its count alone.
        ModalCatcher stacked(open);
        switch (attempt) {
        case Attempt::AccessiblePress:
            // Goes past the mouse and keyboard events that a modal box blocks, so the window
            // itself has to refuse the action while a box is open.
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
            break;
        case Attempt::Click:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case Attempt::TriggerInformazioni:
            menu_entry(QStringLiteral("Informazioni"))->trigger();
            break;
        case Attempt::AccessiblePressInformazioni:
            // The menu has not been opened, so the entry is looked up in the accessible tree below
            // the menu bar, as an assistive program would find it.
            accessible_named(QAccessible::queryAccessibleInterface(root->menuBar()),
                             QStringLiteral("Informazioni"))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            break;
        }
        // A press through accessibility clicks 100 ms later.
        QTest::qWait(300);
        // Read after the wait and before the second catcher is gone. It counts the boxes opened by
        // the attempt, which have to be none.
        on_top = stacked.boxes.size();
    };
    switch (box) {
    case OpenBox::InputError:
        press();
        break;
    case OpenBox::Information:
        menu_entry(QStringLiteral("Informazioni"))->trigger();
        break;
    }

    QCOMPARE(catcher->boxes.size(), 1);
    QCOMPARE(catcher->boxes.front().title, title);
    QCOMPARE(on_top, 0);
    QCOMPARE(label("peak_label")->text(), peak_before);
    QCOMPARE(line(), line_before);

    // Once the box is gone, the button works again.
    edit({{"R", "0.5"}});
    press();
    QVERIFY(label("peak_label")->text() != peak_before);
}

void TestSCCalculatorApp::quit_does_nothing_while_a_box_is_open()
{
    // The events are processed inside the callback, so a quit or close that the entry might have
    // posted takes effect while the box is still open and can be seen afterwards.
    catcher->while_open = [this](QMessageBox *) {
        menu_entry(QStringLiteral("Esci"))->trigger();
        QCoreApplication::processEvents();
    };
    bool still_shown = false;
    QTimer::singleShot(0, root.get(), [&] {
        menu_entry(QStringLiteral("Informazioni"))->trigger();
        // Quitting would have closed the window and ended the loop with 0.
        still_shown = root->isVisible();
        // A code of its own: 7 means that the loop was still running up to this point, a quit
        // would end it with 0, and the guard ends it with 1. The single comparison below tells the
        // three apart.
        QCoreApplication::exit(7);
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    guard.start(5000);

    QCOMPARE(QApplication::exec(), 7);
    QCOMPARE(catcher->boxes.size(), 1);
    QVERIFY(still_shown);
}

// Covers the time in which the window outlives the object that gave it its function. Clicks and
// menu entries then still reach live widgets, and have to end there.
void TestSCCalculatorApp::window_left_without_its_content_does_nothing()
{
    // The widgets stay with the window; what they would call goes with the content.
    auto *button = plot_button();
    // Read before the reset, together with the edit that follows. A handler that still ran would
    // compute with 0.5 ohm and change the label, or open the credits box.
    const QString peak_before = label("peak_label")->text();
    edit({{"R", "0.5"}});
    // Destroys the content while root keeps the window. The button was looked up before, so the
    // click below does not depend on anything that app held.
    app.reset();
    QTest::mouseClick(button, Qt::LeftButton);
    menu_entry(QStringLiteral("Informazioni"))->trigger();
    QTest::qWait(50);
    QCOMPARE(label("peak_label")->text(), peak_before);
    QVERIFY(catcher->boxes.isEmpty());
}

void TestSCCalculatorApp::random_updates_leave_a_working_window()
{
    // Fixed seed: a failure names its step and can be replayed as it was.
    std::mt19937 random(20260101);
    // Not every entry is refused in every field: "0" is fails for R and L but is a valid voltage,
    // and "1e308" and "4.9e-324" are readable numbers at the edges of a double. expected_outcome()
    // decides each case, so the list may mix both kinds.
    const QStringList hostile{"",      " ",        "0,1",    "1e400", "-1e-400", "0x10",
                              "1_000", "\u22121",  "\u0661", "nan",   "inf",     "1e",
                              "+-1",   "<b>1</b>", "0",      "-0.5",  "1e308",   "4.9e-324"};
    const auto pick = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    // Values that keep the integration stable most of the time.
    const std::array<double, 5> low{0, 1, 0.01, 1e-4, -360};
    const std::array<double, 5> high{1e5, 100, 2, 0.1, 360};
    // One to twelve characters from U+0020 to U+02FF, control characters among them. By chance
    // such a text can be a valid number, and the expected outcome then follows it.
    const auto garbage = [&random] {
        QString text;
        const int length = std::uniform_int_distribution<int>(1, 12)(random);
        for (int k = 0; k < length; ++k)
            text.append(QChar(std::uniform_int_distribution<int>(0x20, 0x2FF)(random)));
        return text;
    };

    QStringList captions;
    for (const QString &name : field_names)
        captions.append(field(name)->accessibleName());
    // Counted while the defaults are shown, and again once they are computed
    // anew at the end: a widget or chart item left behind by an update shows.
    const qsizetype widgets_before = root->findChildren<QWidget *>().size();
    const qsizetype chart_items_before = canvas()->children().size();

    constexpr int steps = 2000;
    int refused = 0;
    for (int step = 0; step < steps; ++step) {
        // Each field is wrong one time in ten, so that about six updates in
        // ten compute and four are refused.
        QStringList texts;
        for (std::size_t k = 0; k < field_names.size(); ++k) {
            // One number in 0 to 19 decides: 0 takes a hostile text and 1 a random one, together
            // one in ten. All five fields are then good with a chance of 0.9^5, about 0.59.
            const int kind = std::uniform_int_distribution<int>(0, 19)(random);
            if (kind == 0)
                texts.append(hostile[std::uniform_int_distribution<qsizetype>(
                    0, hostile.size() - 1)(random)]);
            else if (kind == 1)
                texts.append(garbage());
            else
                texts.append(QString::fromStdString(testo_breve(pick(low[k], high[k]))));
            // Set directly, which spares the key events of some ten thousand texts. The text is
            // the very one that goes to expected_outcome(), so both sides read the same
            // characters.
            field(field_names[k])->setText(texts.back());
        }

        const QString peak_before = label("peak_label")->text();
        const QString ratio_before = label("ratio_label")->text();
        const qsizetype boxes_before = catcher->boxes.size();
        // From the program's own reader, writer and model (see expected_outcome).
        const Outcome expected = expected_outcome(texts, captions);
        press();

        // Names the step and quotes all five texts, so that a failing case can be entered by hand
        // without running the ones before it.
        const QString where
            = QStringLiteral("step %1: \"%2\"").arg(step).arg(texts.join(QStringLiteral("\", \"")));
        // An accepted update opens no box and writes both labels. A refused one opens exactly one
        // and leaves the labels as they were, even if they came from many steps before.
        if (expected.error.isEmpty()) {
            QVERIFY2(catcher->boxes.size() == boxes_before, qPrintable(where));
            QVERIFY2(label("peak_label")->text() == expected.peak, qPrintable(where));
            QVERIFY2(label("ratio_label")->text() == expected.ratio, qPrintable(where));
        } else {
            ++refused;
            QVERIFY2(catcher->boxes.size() == boxes_before + 1, qPrintable(where));
            QVERIFY2(catcher->boxes.back().text == expected.error, qPrintable(where));
            QVERIFY2(label("peak_label")->text() == peak_before, qPrintable(where));
            QVERIFY2(label("ratio_label")->text() == ratio_before, qPrintable(where));
        }
        // Holds for both outcomes: a refused update keeps the last curve, and an accepted one
        // replaces it.
        QVERIFY2(chart()->curves().size() == 1, qPrintable(where));
    }
    qInfo("%d updates, %d of them refused", steps, refused);
    // Both kinds of outcome were exercised, not only one of them.
    QVERIFY(refused > steps / 10);
    QVERIFY(refused < steps - steps / 10);

    // The window still computes the defaults, and nothing piled up in it.
    edit({{"V_eff", "20000"}, {"f", "50"}, {"R", "0.1"}, {"L", "0.001"}, {"phi_guasto_deg", "90"}});
    const qsizetype boxes_before = catcher->boxes.size();
    press();
    QCOMPARE(catcher->boxes.size(), boxes_before);
    QCOMPARE(label("peak_label")->text(), default_peak);
    QCOMPARE(label("ratio_label")->text(), default_ratio);
    QCOMPARE(line()->count(), 2000);
    QCOMPARE(chart()->curves().size(), std::size_t(1));
    QVERIFY(!chart()->curves().front().label.isEmpty());
    // The chart drops the items of a removed line with deleteLater() and the
    // panel takes its width back in a posted layout request: both need the
    // event loop that a real click would come back to.
    QCoreApplication::processEvents();
    // processEvents() does not carry out a deleteLater() that was posted outside an event loop, so
    // these deletions are sent explicitly. Without this line, the items of removed lines would
    // still be counted as children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Equal counts after 2000 updates mean that an update frees what it creates. Even one widget
    // or item left over per run would show here as a large difference.
    QCOMPARE(root->findChildren<QWidget *>().size(), widgets_before);
    QCOMPARE(canvas()->children().size(), chart_items_before);
}

// Supplies main() with a QApplication, which widgets need. The .moc file has to be included below,
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestSCCalculatorApp)
#include "tst_sccalculatorapp.moc"
