// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "modalcatcher.h"

#include <QChart>
#include <QChartView>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <memory>

using Edits = QList<std::pair<QString, QString>>;

class TestSCCalculatorApp : public QObject {
    Q_OBJECT

private slots:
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
    void enter_in_a_field_does_not_update();
    void resizing_grows_only_the_chart();
    void narrowing_takes_width_from_the_chart();
    void wide_result_widens_the_panel();

private:
    QLineEdit *field(const QString &name) const;
    QLabel *label(const QString &name) const;
    QChart *chart() const;
    QLineSeries *line() const;
    void edit(const Edits &edits);
    void press();

    std::unique_ptr<ModalCatcher> catcher;
    std::unique_ptr<QMainWindow> root;
    std::unique_ptr<SCCalculatorApp> app;
};

namespace {

const QString default_peak = QStringLiteral("Corrente di Picco Ip (kA): 92.25");

} // namespace

void TestSCCalculatorApp::init()
{
    catcher = std::make_unique<ModalCatcher>();
    root = std::make_unique<QMainWindow>();
    app = std::make_unique<SCCalculatorApp>(root.get());
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root.get()));
}

void TestSCCalculatorApp::cleanup()
{
    app.reset();
    root.reset();
    catcher.reset();
}

QLineEdit *TestSCCalculatorApp::field(const QString &name) const
{
    auto *found = root->findChild<QLineEdit *>(name);
    Q_ASSERT(found);
    return found;
}

QLabel *TestSCCalculatorApp::label(const QString &name) const
{
    auto *found = root->findChild<QLabel *>(name);
    Q_ASSERT(found);
    return found;
}

QChart *TestSCCalculatorApp::chart() const
{
    return root->findChild<QChartView *>(QStringLiteral("canvas"))->chart();
}

QLineSeries *TestSCCalculatorApp::line() const
{
    const auto series = chart()->series();
    return series.size() == 1 ? qobject_cast<QLineSeries *>(series.front()) : nullptr;
}

void TestSCCalculatorApp::edit(const Edits &edits)
{
    for (const auto &[name, text] : edits) {
        field(name)->selectAll();
        field(name)->del();
        QTest::keyClicks(field(name), text);
        QCOMPARE(field(name)->text(), text);
    }
}

void TestSCCalculatorApp::press()
{
    QTest::mouseClick(
        root->findChild<QPushButton *>(QStringLiteral("plot_button")), Qt::LeftButton);
}

void TestSCCalculatorApp::start_shows_the_defaults()
{
    QCOMPARE(field("V_eff")->text(), QStringLiteral("20000"));
    QCOMPARE(field("f")->text(), QStringLiteral("50"));
    QCOMPARE(field("R")->text(), QStringLiteral("0.1"));
    QCOMPARE(field("L")->text(), QStringLiteral("0.001"));
    QCOMPARE(field("phi_guasto_deg")->text(), QStringLiteral("90"));

    QCOMPARE(label("ratio_label")->text(), QStringLiteral("Rapporto X/R: 3.14"));
    const QRegularExpression peak(QStringLiteral(R"(^Corrente di Picco Ip \(kA\): 92\.2[0-5]$)"));
    QVERIFY2(peak.match(label("peak_label")->text()).hasMatch(),
        qPrintable(label("peak_label")->text()));
    QVERIFY(catcher->boxes.isEmpty());

    QLineSeries *series = line();
    QVERIFY(series);
    QCOMPARE(series->count(), 2000);
    QCOMPARE(series->color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(series->name(), QStringLiteral("Corrente Totale <i>i</i>(<i>t</i>)"));
    QCOMPARE(chart()->title(),
        QStringLiteral("Corrente di Corto Circuito <i>I</i><sub><i>cc</i></sub>(<i>t</i>) "
                       "(Metodo di Eulero)"));
    // Display units: ms on x, kA on y; the extreme is about -92.2 kA near 14 ms.
    QCOMPARE(series->at(279).x(), 279 * 0.05);
    QVERIFY(qAbs(series->at(279).y() + 92.25) < 0.05);
    const auto x_axes = chart()->axes(Qt::Horizontal);
    const auto y_axes = chart()->axes(Qt::Vertical);
    QCOMPARE(x_axes.size(), 1);
    QCOMPARE(y_axes.size(), 1);
    QCOMPARE(x_axes.front()->titleText(), QStringLiteral("Tempo <i>t</i> (ms)"));
    QCOMPARE(y_axes.front()->titleText(), QStringLiteral("Corrente <i>i</i> (kA)"));
    QVERIFY(chart()->legend()->isVisible());
}

void TestSCCalculatorApp::window_has_its_title_and_client_size()
{
    QCOMPARE(root->windowTitle(), QStringLiteral("Tervalon (Metodo di Eulero)"));
    QCOMPARE(root->centralWidget()->size(), QSize(900, 650));
    QCOMPARE(field("R")->accessibleName(), QStringLiteral("Resistenza (R) [Ohm]"));
}

void TestSCCalculatorApp::results_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("peak");
    QTest::addColumn<QString>("ratio");

    QTest::newRow("no frequency") << Edits{{"f", "0"}}
                                  << QStringLiteral("Corrente di Picco Ip (kA): 282.83")
                                  << QStringLiteral("Rapporto X/R: 0.00");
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
    QTest::newRow("diverging: large resistance")
        << Edits{{"R", "100"}} << QStringLiteral("Corrente di Picco Ip (kA): nan")
        << QStringLiteral("Rapporto X/R: 0.00");
    QTest::newRow("diverging: small inductance")
        << Edits{{"R", "1"}, {"L", "10e-6"}} << QStringLiteral("Corrente di Picco Ip (kA): nan")
        << QStringLiteral("Rapporto X/R: 0.00");
}

void TestSCCalculatorApp::results()
{
    QFETCH(Edits, edits);
    QFETCH(QString, peak);
    QFETCH(QString, ratio);
    edit(edits);
    press();
    QVERIFY(catcher->boxes.isEmpty());
    QCOMPARE(label("peak_label")->text(), peak);
    QCOMPARE(label("ratio_label")->text(), ratio);
}

void TestSCCalculatorApp::failures_are_reported_and_change_nothing_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString input = QStringLiteral("Errore di Input");
    const QString calculation = QStringLiteral("Errore di Calcolo");
    const QString refused = QStringLiteral("R e L devono essere maggiori di zero.");
    const QString prefix = QStringLiteral("Si è verificato un errore: ");

    QTest::newRow("zero resistance") << Edits{{"R", "0"}} << input << refused;
    QTest::newRow("zero inductance") << Edits{{"L", "0"}} << input << refused;
    QTest::newRow("negative resistance") << Edits{{"R", "-0.1"}} << input << refused;
    QTest::newRow("negative inductance") << Edits{{"L", "-1e-3"}} << input << refused;
    QTest::newRow("empty field") << Edits{{"R", ""}} << calculation
                                 << prefix
            + "il campo «Resistenza (R) [Ohm]» è vuoto: inserire un numero.";
    QTest::newRow("letters") << Edits{{"f", "abc"}} << calculation
                             << prefix
            + "il campo «Frequenza (f) [Hz]» contiene «abc», che non è un numero.";
    QTest::newRow("decimal comma") << Edits{{"L", "0,001"}} << calculation
                                   << prefix
            + "il campo «Induttanza (L) [H]» contiene «0,001», che non è un numero: usare il "
              "punto come separatore decimale, per esempio 0.1.";
    QTest::newRow("infinity word") << Edits{{"V_eff", "inf"}} << calculation
                                   << prefix
            + "il campo «V_eff (Tensione Efficace di Linea) [V]» contiene «inf», che non è un "
              "numero finito.";
    QTest::newRow("reading comes before validation")
        << Edits{{"R", "0"}, {"phi_guasto_deg", "x"}} << calculation
        << prefix
            + "il campo «Angolo di Guasto (phi_g) [gradi]» contiene «x», che non è un numero.";
    QTest::newRow("only the first unreadable field is named")
        << Edits{{"R", "y"}, {"f", "x"}} << calculation
        << prefix + "il campo «Frequenza (f) [Hz]» contiene «x», che non è un numero.";
}

void TestSCCalculatorApp::failures_are_reported_and_change_nothing()
{
    QFETCH(Edits, edits);
    QFETCH(QString, title);
    QFETCH(QString, text);

    const QString peak_before = label("peak_label")->text();
    const QString ratio_before = label("ratio_label")->text();
    QLineSeries *line_before = line();
    const QList<QPointF> points_before = line_before->points();

    edit(edits);
    press();

    QCOMPARE(catcher->boxes.size(), 1);
    QCOMPARE(catcher->boxes.front().title, title);
    QCOMPARE(catcher->boxes.front().text, text);
    QCOMPARE(label("peak_label")->text(), peak_before);
    QCOMPARE(label("ratio_label")->text(), ratio_before);
    QCOMPARE(line(), line_before);
    QCOMPARE(line()->points(), points_before);
    for (const auto &[name, typed] : edits)
        QCOMPARE(field(name)->text(), typed);
}

void TestSCCalculatorApp::error_box_is_modal_plain_and_owned_by_the_window()
{
    edit({{"R", "<b>1</b>"}});
    press();
    QCOMPARE(catcher->boxes.size(), 1);
    const ModalCatcher::Box &box = catcher->boxes.front();
    QCOMPARE(box.parent, root.get());
    QVERIFY(box.modal);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.format, Qt::PlainText);
    QCOMPARE(box.buttons.size(), 1);
    QVERIFY(box.text.contains(QStringLiteral("«<b>1</b>»")));
}

void TestSCCalculatorApp::pressing_twice_leaves_one_curve()
{
    press();
    press();
    QVERIFY(catcher->boxes.isEmpty());
    QCOMPARE(chart()->series().size(), 1);
    QCOMPARE(chart()->legend()->markers().size(), 1);
    QCOMPARE(label("peak_label")->text(), default_peak);
    QCOMPARE(label("ratio_label")->text(), QStringLiteral("Rapporto X/R: 3.14"));
}

void TestSCCalculatorApp::diverged_integration_draws_its_finite_part()
{
    edit({{"R", "1"}, {"L", "10e-6"}});
    press();
    QVERIFY(catcher->boxes.isEmpty());
    QLineSeries *series = line();
    QVERIFY(series);
    // Samples 0 to 497 are finite; 498 is infinite and the rest are NaN.
    QCOMPARE(series->count(), 498);
    for (QAbstractAxis *axis : chart()->axes()) {
        auto *value_axis = qobject_cast<QValueAxis *>(axis);
        QVERIFY(std::isfinite(value_axis->min()));
        QVERIFY(std::isfinite(value_axis->max()));
        QVERIFY(value_axis->min() < value_axis->max());
    }
    // The window still renders and computes normally afterwards.
    QVERIFY(!root->grab().isNull());
    edit({{"R", "0.1"}, {"L", "0.001"}});
    press();
    QCOMPARE(line()->count(), 2000);
    QCOMPARE(label("peak_label")->text(), default_peak);
}

void TestSCCalculatorApp::enter_in_a_field_does_not_update()
{
    edit({{"R", "0.5"}});
    QTest::keyClick(field("R"), Qt::Key_Return);
    QTest::keyClick(field("R"), Qt::Key_Enter);
    QCOMPARE(label("peak_label")->text(), default_peak);
    press();
    QVERIFY(label("peak_label")->text() != default_peak);
}

void TestSCCalculatorApp::resizing_grows_only_the_chart()
{
    auto *panel = root->findChild<QGroupBox *>();
    auto *canvas = root->findChild<QChartView *>(QStringLiteral("canvas"));
    const QRect panel_before = panel->geometry();
    const QSize canvas_before = canvas->size();
    QLineSeries *line_before = line();
    QSignalSpy new_points(line_before, &QXYSeries::pointsReplaced);
    const QRect caption_before = field("V_eff")->geometry();

    root->resize(root->width() + 300, root->height() + 200);
    QTRY_COMPARE(canvas->width(), canvas_before.width() + 300);
    QCOMPARE(canvas->height(), canvas_before.height() + 200);
    QCOMPARE(panel->width(), panel_before.width());
    QCOMPARE(panel->height(), panel_before.height() + 200);
    QCOMPARE(field("V_eff")->geometry(), caption_before);
    // Only redrawn: the curve is the same object with the same points, not the
    // product of a new run.
    QCOMPARE(line(), line_before);
    QCOMPARE(new_points.size(), 0);
    QCOMPARE(label("peak_label")->text(), default_peak);
}

void TestSCCalculatorApp::narrowing_takes_width_from_the_chart()
{
    auto *panel = root->findChild<QGroupBox *>();
    auto *canvas = root->findChild<QChartView *>(QStringLiteral("canvas"));
    const int panel_width = panel->width();
    const int canvas_width = canvas->width();
    root->resize(root->width() - 200, root->height());
    QTRY_COMPARE(canvas->width(), canvas_width - 200);
    QCOMPARE(panel->width(), panel_width);
}

void TestSCCalculatorApp::wide_result_widens_the_panel()
{
    auto *panel = root->findChild<QGroupBox *>();
    auto *canvas = root->findChild<QChartView *>(QStringLiteral("canvas"));
    const int panel_width = panel->width();
    const int canvas_width = canvas->width();

    // About 4.6e27 kA, written out with every digit: wider than both columns.
    edit({{"V_eff", "1e30"}});
    press();
    QVERIFY(catcher->boxes.isEmpty());
    QVERIFY(label("peak_label")->text().size() > 55);
    QTRY_VERIFY(panel->width() > panel_width);
    QCOMPARE(canvas->width(), canvas_width - (panel->width() - panel_width));
}

QTEST_MAIN(TestSCCalculatorApp)
#include "tst_sccalculatorapp.moc"
