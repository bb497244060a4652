// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/core/axisticks.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "chartfixture.h"
#include "mainwindowfixture.h"
#include "methodstudyfixture.h"
#include "model/analisiguasto.h"
#include "model/casodirete.h"
#include "model/correnteesatta.h"
#include "model/correnteeulero.h"
#include "model/faultparameters.h"
#include "model/integratori.h"
#include "model/piccoesatto.h"
#include "model/piccoiec60909.h"
#include "model/riduzionerete.h"
#include "model/risultatichiave.h"
#include "model/studiometodo.h"
#include "model/studioradiale.h"
#include "model/testonumeri.h"
#include "renderedreadout.h"
#include "tools/validate/numberformat.h"
#include "ui/methodstudywindow.h"
#include "ui/networkdatadialog.h"
#include "ui/pinnedrunlabel.h"
#include "ui/sccalculatorapp.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

using modello::AnalisiGuasto;
using modello::analizza_guasto;
using modello::angolo_di_guasto_peggiore_deg;
using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CorrenteEsatta;
using modello::CurrentTrace;
using modello::dt;
using modello::ErroreLettura;
using modello::FaultParameters;
using modello::formatta_due_decimali;
using modello::leggi_numero;
using modello::N_steps;
using modello::picco_esatto;
using modello::picco_iec60909;
using modello::PiccoIec60909;
using modello::rapporto_x_r;
using modello::testo_breve;

// docs/guida.md tells the engineer what to type for a real fault and what the
// window then shows. Each figure in it is worked out here afresh, by the real
// window or by the references of the validation, and looked for in the guide as
// it is committed: a change that alters a figure fails here until the guide
// says the same.

class TestGuide : public QObject, public MethodStudyFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void guide_quotes_the_window_texts();
    void window_shows_each_run_as_the_guide_does_data();
    void window_shows_each_run_as_the_guide_does();
    void fault_angle_table_data();
    void fault_angle_table();
    void worked_examples_agree_with_iec_60909_data();
    void worked_examples_agree_with_iec_60909();
    void network_data_case_goes_from_data_to_curve();
    void runs_just_past_the_stability_limit_look_as_described();
    void chart_reads_and_copies_as_the_guide_shows();
    void chart_zooms_as_the_guide_says();
    void comparison_box_reads_as_the_guide_shows();
    void stability_note_reads_as_the_guide_says_data();
    void stability_note_reads_as_the_guide_says();
    void crest_keys_read_as_the_guide_shows();
    void comparison_of_angles_reads_as_the_guide_says();
    void pins_and_reference_lines_read_as_the_guide_says();
    void method_study_reads_as_the_guide_says();
    void method_study_lecture_goes_as_the_guide_says();

private:
    // Each text in the guide, as it is or on one line; fails naming the first missing.
    void quoted(const QStringList &texts) const;
    // Opens "Dati di rete" with Ctrl+D and runs `act` on it while it is open.
    void with_network_dialog(const std::function<void(NetworkDataDialog *)> &act);
    // The fields and the result labels as the guide's blocks show them.
    QString window_block() const;

    QString guide;
    // The guide on one line: prose may break a line anywhere, also within a list
    // item, the blocks keep theirs.
    QString prose;
};

namespace {

const QString peak_prefix = QStringLiteral("Corrente di Picco Ip (kA): ");
const QString ratio_prefix = QStringLiteral("Rapporto X/R: ");

// The span of the samples, from the fault to the last one.
const double t_last = static_cast<double>(N_steps - 1) * dt;
const double omega_50 = 2 * std::numbers::pi * 50;

// The guide with every run of blanks made one, so that aligned columns compare
// as single-spaced text.
QString read_guide()
{
    QFile file(QStringLiteral(TERVALON_GUIDE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
    return text;
}

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

// The five field texts read as the window reads them; false when one does not
// read or R or L is not positive, which would open an error box.
bool read_fields(const QStringList &texts, FaultParameters &p)
{
    try {
        std::array<double, 5> v{};
        for (std::size_t k = 0; k < v.size(); ++k)
            v[k] = leggi_numero(texts[static_cast<qsizetype>(k)].toStdString(), "");
        p = {v[0], v[1], v[2], v[3], v[4]};
    } catch (const ErroreLettura &) {
        return false;
    }
    return p.R > 0 && p.L > 0;
}

double shown_peak(const FaultParameters &p)
{
    return corrente_di_picco(calcola_corrente_eulero(p));
}

double exact_absolute_peak(const FaultParameters &p)
{
    return std::fabs(picco_esatto(CorrenteEsatta(p), t_last).valore);
}

// A signed percentage with two decimals, as the guide's tables write it.
QString signed_percent(double share)
{
    const std::string digits = formatta_due_decimali(share * 100);
    return text((share >= 0 ? "+" : "") + digits + " %");
}

QString shown_text(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *chooser = qobject_cast<const QComboBox *>(widget))
        return chooser->currentText();
    if (const auto *entry = qobject_cast<const QLineEdit *>(widget))
        return entry->text();
    if (const auto *box = qobject_cast<const QCheckBox *>(widget))
        return (box->isChecked() ? "[x] " : "[ ] ") + box->text();
    return {};
}

// One group of the dialog as the guide shows it: its title (with its tick when
// it has one), then each row of its grid, the shown cells one space apart; a
// group switched off shows its title alone.
QString group_block(const QGroupBox *group)
{
    QString block = group->isCheckable() ? (group->isChecked() ? "[x] " : "[ ] ") + group->title()
                                         : "[" + group->title() + "]";
    block += '\n';
    if (group->isCheckable() && !group->isChecked())
        return block;
    const auto *grid = qobject_cast<const QGridLayout *>(group->layout());
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        // A widget that spans columns is met once per column.
        const QWidget *previous = nullptr;
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QLayoutItem *item = grid->itemAtPosition(row, column);
            const QWidget *widget = item ? item->widget() : nullptr;
            if (widget && widget != previous && !widget->isHidden()
                && !qobject_cast<const QPushButton *>(widget))
                cells.append(shown_text(widget));
            previous = widget;
        }
        if (!cells.isEmpty())
            block += cells.join(u' ').trimmed() + '\n';
    }
    return block;
}

// The dialog's data as the guide's block shows them, group by group.
QString data_block(const NetworkDataDialog *dialog)
{
    QString data;
    const auto *scroll = dialog->findChild<QScrollArea *>(QStringLiteral("dati"));
    for (const QGroupBox *group :
         scroll->widget()->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        data += group_block(group);
    return data;
}

// Rows of a table, the given columns one space apart, the headers first.
QString table_block(const QTableWidget *table, const QList<int> &columns)
{
    const auto line = [&](const std::function<QString(int)> &cell, const QString &first) {
        QStringList cells;
        if (!first.isNull())
            cells.append(first);
        for (const int column : columns)
            cells.append(cell(column));
        return cells.join(u' ').trimmed() + '\n';
    };
    const bool captions = !table->verticalHeader()->isHidden();
    QString block = line(
        [table](int c) { return table->horizontalHeaderItem(c)->text().replace(u'\n', u' '); },
        captions ? QString("") : QString());
    for (int row = 0; row < table->rowCount(); ++row)
        block += line([table, row](int c) { return table->item(row, c)->text(); },
                      captions ? table->verticalHeaderItem(row)->text() : QString());
    return block;
}

// Five significant digits, as the dialog shows a figure.
QString shown_figure(double value)
{
    return text(modello::formatta_cifre_significative(value, 5));
}

// The labels of "Ramo da applicare", a line each.
QString branch_block(const NetworkDataDialog *dialog)
{
    QString block;
    for (const char *name :
         {"punto_scelto", "risultato_V_eff", "risultato_R", "risultato_L", "risultato_I_k"})
        block += dialog->findChild<QLabel *>(QString::fromLatin1(name))->text() + '\n';
    return block;
}

} // namespace

void TestGuide::initTestCase()
{
    guide = read_guide();
    QVERIFY2(!guide.isEmpty(), "cannot read " TERVALON_GUIDE);
    // A list item's lines are indented: their blanks go with the line break.
    prose = QString(guide).replace(QRegularExpression(QStringLiteral("\n *")), QStringLiteral(" "));
}

void TestGuide::init()
{
    QVERIFY(open());
}

void TestGuide::cleanup()
{
    close();
}

void TestGuide::with_network_dialog(const std::function<void(NetworkDataDialog *)> &act)
{
    // The window's shortcuts work while it is the active window.
    root->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), root.get());
    bool acted = false;
    QTimer::singleShot(0, root.get(), [&] {
        auto *dialog = qobject_cast<NetworkDataDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Closed however `act` ends, a failed check included.
        const std::unique_ptr<QDialog, void (*)(QDialog *)> closer(dialog, [](QDialog *d) {
            if (d->isVisible())
                d->reject();
        });
        acted = true;
        act(dialog);
    });
    QTest::keyClick(field(QStringLiteral("R")), Qt::Key_D, Qt::ControlModifier);
    QVERIFY2(acted, "the dialog did not open");
}

QString TestGuide::window_block() const
{
    QString block;
    for (const QString &name : field_names)
        block += field(name)->accessibleName() + ' ' + field(name)->text() + '\n';
    return block + '\n' + label(QStringLiteral("peak_label"))->text() + '\n'
        + label(QStringLiteral("ratio_label"))->text() + '\n';
}

void TestGuide::guide_quotes_the_window_texts()
{
    QStringList quoted;
    for (const QString &name : field_names)
        quoted.append(field(name)->accessibleName());
    quoted.append(plot_button()->text());
    quoted.append(root->findChild<QGroupBox *>()->title());
    // The result labels without their figures.
    quoted.append(label(QStringLiteral("peak_label"))->text().section(QStringLiteral(": "), 0, 0));
    quoted.append(label(QStringLiteral("ratio_label"))->text().section(QStringLiteral(": "), 0, 0));
    for (const QString &caption : quoted)
        QVERIFY2(guide.contains(caption),
                 qPrintable(QStringLiteral("not in the guide: ") + caption));
}

void TestGuide::window_shows_each_run_as_the_guide_does_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("peak");
    QTest::addColumn<QString>("ratio");
    // A block shows the fields and labels as in the window; otherwise the run is
    // a table row: the five texts, the two figures and the exact peak in kA.
    QTest::addColumn<bool>("block");

    const QString bus_L = QStringLiteral("6.3662e-5");
    QTest::newRow("400 V bus, line voltage typed")
        << QStringList{"400", "50", "0.005", bus_L, "0"} << "40.60"
        << "4.00" << false;
    QTest::newRow("400 V bus, phase voltage")
        << QStringList{"230.94", "50", "0.005", bus_L, "0"} << "23.44"
        << "4.00" << false;
    QTest::newRow("400 V bus, three-phase, c 1.05")
        << QStringList{"242.49", "50", "0.005", bus_L, "0"} << "24.61"
        << "4.00" << true;
    QTest::newRow("400 V bus, three-phase, c 1.10")
        << QStringList{"254.03", "50", "0.005", bus_L, "0"} << "25.78"
        << "4.00" << false;
    QTest::newRow("400 V bus, three-phase, at the crest")
        << QStringList{"242.49", "50", "0.005", bus_L, "90"} << "17.95"
        << "4.00" << false;
    QTest::newRow("400 V bus, line to line")
        << QStringList{"420", "50", "0.01", "1.27324e-4", "0"} << "21.31"
        << "4.00" << false;
    QTest::newRow("400 V bus, L a thousand times too small")
        << QStringList{"242.49", "50", "0.005", "6.3662e-8", "0"} << "nan"
        << "0.00" << false;
    QTest::newRow("20 kV feeder, three-phase, c 1.10")
        << QStringList{"12701.7", "50", "0.5", "0.022282", "0"} << "4.62"
        << "14.00" << true;
    QTest::newRow("20 kV feeder, three-phase, at the crest")
        << QStringList{"12701.7", "50", "0.5", "0.022282", "90"} << "2.68"
        << "14.00" << false;
    QTest::newRow("on the stability limit")
        << QStringList{"20000", "50", "1", "25e-6", "90"} << "56.57"
        << "0.01" << false;
    QTest::newRow("just past the limit, at the zero crossing")
        << QStringList{"20000", "50", "0.5", "1.2494e-5", "0"} << "59.32"
        << "0.01" << false;
    QTest::newRow("just past the limit, at the crest")
        << QStringList{"20000", "50", "0.5", "1.2494e-5", "90"} << "442.04"
        << "0.01" << false;
    QTest::newRow("far past the limit") << QStringList{"20000", "50", "1", "10e-6", "90"} << "nan"
                                        << "0.00" << false;
}

void TestGuide::window_shows_each_run_as_the_guide_does()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, peak);
    QFETCH(QString, ratio);
    QFETCH(bool, block);

    FaultParameters p;
    QVERIFY2(read_fields(texts, p), "the window would refuse these texts");
    for (std::size_t k = 0; k < field_names.size(); ++k) {
        field(field_names[k])->selectAll();
        QTest::keyClicks(field(field_names[k]), texts[static_cast<qsizetype>(k)]);
    }
    press();
    QCOMPARE(label(QStringLiteral("peak_label"))->text(), peak_prefix + peak);
    QCOMPARE(label(QStringLiteral("ratio_label"))->text(), ratio_prefix + ratio);

    QString expected;
    if (block) {
        for (std::size_t k = 0; k < field_names.size(); ++k)
            expected += field(field_names[k])->accessibleName() + ' '
                + texts[static_cast<qsizetype>(k)] + '\n';
        expected += '\n' + peak_prefix + peak + '\n' + ratio_prefix + ratio + '\n';
    } else {
        const QString exact = text(formatta_due_decimali(exact_absolute_peak(p) / 1000));
        expected = "| " + texts.join(QStringLiteral(" | ")) + " | " + peak + " | " + ratio + " | "
            + exact + " |";
    }
    QVERIFY2(guide.contains(expected),
             qPrintable(QStringLiteral("not in the guide:\n") + expected));
}

void TestGuide::fault_angle_table_data()
{
    QTest::addColumn<double>("x_over_r");
    for (const double x_over_r : {0.5, 1.0, 2.0, 4.0, 10.0, 14.0, 20.0, 50.0})
        QTest::newRow(qPrintable(QStringLiteral("X/R %1").arg(x_over_r))) << x_over_r;
}

// The peaks as multiples of sqrt(2) I''k, which at 50 Hz depend on X/R alone.
void TestGuide::fault_angle_table()
{
    QFETCH(double, x_over_r);
    FaultParameters p{.V_eff = 1000, .R = 1, .L = x_over_r / omega_50};
    const PiccoIec60909 iec = picco_iec60909(p).value();
    const double unit = std::numbers::sqrt2 * iec.I_k;
    const auto shown_at = [&p](double angle) {
        p.phi_guasto_deg = angle;
        return shown_peak(p);
    };

    // The exact current peaks highest for a fault at 0 degrees.
    QVERIFY(std::fabs(angolo_di_guasto_peggiore_deg(p, t_last)) < 0.005);
    p.phi_guasto_deg = 0;
    const double exact = exact_absolute_peak(p);
    // The least severe fault, at phi = theta, has no offset: its peak is sqrt(2) I''k.
    p.phi_guasto_deg = std::atan(x_over_r) * 180 / std::numbers::pi;
    QVERIFY(std::fabs(exact_absolute_peak(p) / unit - 1) < 1e-9);

    // The window's own peaks, lagging half a step, are largest a little off 0,
    // but by less than 0.01 %. Angles half a turn apart give opposite currents.
    const double at_zero = shown_at(0);
    for (int tenths = -900; tenths < 900; ++tenths) {
        const double angle = tenths / 10.0;
        QVERIFY2(shown_at(angle) < at_zero * (1 + 1e-4), qPrintable(QString::number(angle)));
    }

    // The angle of the largest offset, theta - 90 degrees, to a tenth as typed.
    const double textbook
        = std::round((std::atan(x_over_r) * 180 / std::numbers::pi - 90) * 10) / 10;
    const QString row = "| " + text(testo_breve(x_over_r)) + " | " + text(fixed_text(iec.kappa, 3))
        + " | " + text(fixed_text(exact / unit, 3)) + " | " + text(fixed_text(at_zero / unit, 3))
        + " | " + text(fixed_text(textbook, 1)) + " | "
        + text(fixed_text(shown_at(textbook) / unit, 3)) + " | "
        + text(fixed_text(shown_at(90) / unit, 3)) + " | " + signed_percent(at_zero / iec.i_p - 1)
        + " |";
    QVERIFY2(guide.contains(row), qPrintable(QStringLiteral("not in the guide:\n") + row));
}

void TestGuide::worked_examples_agree_with_iec_60909_data()
{
    QTest::addColumn<QStringList>("texts");
    // The network's reactance, from which L was worked out: |Z| is the network's.
    QTest::addColumn<double>("X");
    QTest::newRow("400 V bus, three-phase, c 1.05")
        << QStringList{"242.49", "50", "0.005", "6.3662e-5", "0"} << 0.02;
    QTest::newRow("20 kV feeder, three-phase, c 1.10")
        << QStringList{"12701.7", "50", "0.5", "0.022282", "0"} << 7.0;
}

// The worked examples set the window's peak beside I''k, kappa and i_p of
// IEC 60909 for the same network, computed from what was typed.
void TestGuide::worked_examples_agree_with_iec_60909()
{
    QFETCH(QStringList, texts);
    QFETCH(double, X);
    FaultParameters p;
    QVERIFY(read_fields(texts, p));
    const PiccoIec60909 iec = picco_iec60909(p).value();
    // L as typed, to five digits, gives X within 0.01 %.
    QVERIFY(std::fabs(2 * std::numbers::pi * p.f * p.L / X - 1) < 1e-4);
    const double Z = std::hypot(p.R, X);
    const double shown = shown_peak(p);
    const QString gap = text(formatta_due_decimali(std::fabs(shown / iec.i_p - 1) * 100))
        + (shown < iec.i_p ? " % sotto i_p" : " % sopra i_p");
    const QStringList figures{
        "|Z| = √(R² + X²) = " + text(significant_text(Z, 5)) + " Ω",
        "I''k = V_eff/|Z| = " + text(formatta_due_decimali(iec.I_k / 1000)) + " kA",
        "κ = 1.02 + 0.98·e^(−3R/X) = " + text(fixed_text(iec.kappa, 3)),
        "i_p = κ·√2·I''k = " + text(formatta_due_decimali(iec.i_p / 1000)) + " kA",
        gap,
    };
    for (const QString &figure : figures)
        QVERIFY2(guide.contains(figure), qPrintable(QStringLiteral("not in the guide: ") + figure));
}

// The engineer's study: a transformer on a 20 kV network and 30 m of cable to
// a board, the terminals and the board in both cases, from one filled dialog:
// what is typed, what the dialog shows, the case as text, the run of the board
// and how it stands against IEC 60909; then +10 % and the board without K_T.
void TestGuide::network_data_case_goes_from_data_to_curve()
{
    const QStringList data{"U_n=0.4",
                           "fattori=0",
                           "frequenza=50",
                           "U_nQ=20",
                           "c_Q=1.10",
                           "dato_rete=0",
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
                           "correzione_K_T=on",
                           "aggiungi_sezione=click",
                           "R_1_1=0.0754",
                           "X_1_1=0.08",
                           "lunghezza_1=30",
                           "theta_e_1=160"};
    const QList<int> currents{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const QList<int> breaking{0, 1, 10, 11, 12, 13, 14};
    QStringList quoted;
    std::array<double, 2> i_p{};
    for (const bool correction : {true, false}) {
        with_network_dialog([&](NetworkDataDialog *dialog) {
            // The second time the dialog opens with the data last applied.
            if (correction)
                type_into(dialog, data);
            auto *points = dialog->findChild<QTableWidget *>(QStringLiteral("punti_di_guasto"));
            const auto *impedances = dialog->findChild<QTableWidget *>(QStringLiteral("impedenze"));
            const auto *K_T = dialog->findChild<QLabel *>(QStringLiteral("risultato_K_T"));
            if (correction) {
                quoted.append(data_block(dialog));
                quoted.append(table_block(impedances, {0, 1}) + K_T->text() + '\n');
                quoted.append(table_block(points, currents));
                quoted.append(table_block(points, breaking));
                quoted.append(dialog->findChild<QLabel *>(QStringLiteral("nota_punti"))->text());
                // Every caption, choice and button that the guide's table of the fields names.
                quoted.append("«" + dialog->windowTitle() + "»");
                for (const QGroupBox *group : dialog->findChildren<QGroupBox *>()) {
                    quoted.append("«" + group->title() + "»");
                    // The captions of the fields and the headers of the sections.
                    for (const QLabel *caption : group->findChildren<QLabel *>())
                        if (!caption->isHidden()
                            && (caption->buddy()
                                || (group->objectName() == "sezioni" && caption->text().size() > 2
                                    && !caption->text().startsWith(QStringLiteral("Sezione"))
                                    && caption->text() != QStringLiteral("Unità"))))
                            quoted.append("«" + caption->text() + "»");
                    for (const QComboBox *chooser : group->findChildren<QComboBox *>())
                        if (!chooser->isEditable() && !chooser->objectName().startsWith("unita_"))
                            for (int k = 0; k < chooser->count(); ++k)
                                quoted.append("«" + chooser->itemText(k) + "»");
                }
                for (const QPushButton *button : dialog->findChildren<QPushButton *>())
                    if (!button->objectName().startsWith(QStringLiteral("togli_sezione_"))
                        || button->objectName() == QStringLiteral("togli_sezione_1"))
                        quoted.append("«" + button->text() + "»");
                for (const QCheckBox *box : dialog->findChildren<QCheckBox *>())
                    quoted.append("«" + box->text() + "»");

                // The case as text, as "Copia caso" puts it on the clipboard.
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("copia_caso")),
                                  Qt::LeftButton);
                quoted.append(QApplication::clipboard()->text());
                // The hand-worked figures of the board, from the case the block gives back.
                modello::DatiStudio study
                    = modello::leggi_caso(QApplication::clipboard()->text().toStdString());
                const modello::CorrentiDiGuasto board
                    = modello::studia_rete_radiale(study).punti[1].massimo;
                quoted.append("m = " + shown_figure(board.m));
                quoted.append("resistenza è 1.56 volte tanto, "
                              + shown_figure(board.ramo.Z_L[0].R * 1.56 * 1000) + " mΩ");
                study.sezioni[0].theta_e = 20;
                quoted.append(
                    "Con il cavo a 20 °C sarebbe "
                    + shown_figure(modello::studia_rete_radiale(study).punti[1].minimo.ramo.I_k
                                   / 1000)
                    + " kA");
                // K_T taken with the case's own c, as the dialog once did.
                modello::DatiRete wrong{.U_n = study.U_n,
                                        .c = 0.95,
                                        .c_max = 0.95,
                                        .rete = study.rete,
                                        .trasformatore = study.trasformatore,
                                        .linee = {{.R_1 = 0.0754, .X_1 = 0.08, .lunghezza = 0.03}}};
                quoted.append("darebbe "
                              + text(modello::formatta_decimali(
                                  modello::riduci_a_un_ramo(wrong).I_k / 1000, 2))
                              + " kA");

                // Low voltage with +10 %: the largest currents of both points.
                type_into(dialog, {"fattori=1"});
                quoted.append(K_T->text());
                for (const int row : {0, 2})
                    quoted.append(table_block(points, currents).section(u'\n', row + 1, row + 1));
                type_into(dialog, {"fattori=0"});
            } else {
                type_into(dialog, {"correzione_K_T=off"});
                quoted.append(K_T->text());
                quoted.append(table_block(points, currents).section(u'\n', 3, 3));
            }
            // The board, largest currents.
            points->setCurrentCell(2, 0);
            quoted.append(branch_block(dialog));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("applica")),
                              Qt::LeftButton);
        });
        field(QStringLiteral("phi_guasto_deg"))->selectAll();
        QTest::keyClicks(field(QStringLiteral("phi_guasto_deg")), QStringLiteral("0"));
        press();
        quoted.append(window_block());

        QStringList texts;
        for (const QString &name : field_names)
            texts.append(field(name)->text());
        FaultParameters p;
        QVERIFY(read_fields(texts, p));
        const PiccoIec60909 iec = picco_iec60909(p).value();
        const double shown = shown_peak(p);
        i_p[correction ? 0 : 1] = iec.i_p;
        quoted.append("κ = 1.02 + 0.98·e^(−3R/X) = " + text(fixed_text(iec.kappa, 3)));
        quoted.append("i_p = κ·√2·I''k = " + text(formatta_due_decimali(iec.i_p / 1000)) + " kA");
        quoted.append("Tervalon dà " + text(formatta_due_decimali(shown / 1000)) + " kA, "
                      + text(formatta_due_decimali(std::fabs(shown / iec.i_p - 1) * 100))
                      + (shown < iec.i_p ? " % sotto i_p" : " % sopra i_p"));
        if (correction) {
            // The box of the run ends with the point and case it came from.
            app->compare_with_iec_60909();
            QTRY_VERIFY(!catcher->boxes.isEmpty());
            const QStringList lines = catcher->boxes.back().text.split(u'\n');
            quoted += lines.mid(lines.size() - 3);
        }
    }
    const auto actions = root->actions();
    const auto entry = std::find_if(actions.begin(), actions.end(), [](const QAction *action) {
        return action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_D);
    });
    QVERIFY(entry != actions.end());
    quoted.append("«" + (*entry)->text() + "»");
    quoted.append("la i_p risulta più bassa del "
                  + text(formatta_due_decimali((1 - i_p[1] / i_p[0]) * 100)) + " %");
    QStringList missing;
    for (const QString &figure : quoted)
        if (!guide.contains(figure) && !prose.contains(figure))
            missing.append(figure);
    for (const QString &figure : missing)
        qInfo().noquote() << "not in the guide:\n" + figure;
    QVERIFY(missing.isEmpty());
}

// Just past the limit the run stays finite and looks like a fault current: at
// the zero crossing the first cycle is nearly right and each later crest is
// higher; at the crest of the voltage the first sample is already about twice
// the true peak and the samples zigzag about the true current throughout.
void TestGuide::runs_just_past_the_stability_limit_look_as_described()
{
    FaultParameters p{.R = 0.5, .L = 1.2494e-5, .phi_guasto_deg = 0};
    CurrentTrace trace = calcola_corrente_eulero(p);
    const double exact = exact_absolute_peak(p);
    const std::size_t per_cycle = N_steps / 5; // 20 ms at 50 Hz
    double previous = 0;
    for (std::size_t cycle = 0; cycle < 5; ++cycle) {
        double crest = 0;
        for (std::size_t k = cycle * per_cycle; k < (cycle + 1) * per_cycle; ++k) {
            QVERIFY(std::isfinite(trace.i[k]));
            crest = std::fmax(crest, std::fabs(trace.i[k]));
        }
        if (cycle == 0)
            QVERIFY(std::fabs(crest / exact - 1) < 0.02);
        QVERIFY2(crest > previous, qPrintable(QStringLiteral("cycle %1").arg(cycle)));
        previous = crest;
    }

    p.phi_guasto_deg = 90;
    trace = calcola_corrente_eulero(p);
    QVERIFY(std::fabs(trace.i[1] / exact - 2) < 0.05);
    QCOMPARE(std::fabs(trace.i.back()), corrente_di_picco(trace));
    // A zigzag about the true current from the first sample to the last.
    const CorrenteEsatta current(p);
    for (std::size_t k = 1; k + 1 < N_steps; ++k) {
        const double here = trace.i[k] - current.valore(trace.t[k]);
        const double next = trace.i[k + 1] - current.valore(trace.t[k + 1]);
        QVERIFY2(here * next < 0, qPrintable(QStringLiteral("sample %1").arg(k)));
    }

    // On the limit, L = R dt / 2 (here R = 1), the ratio label reads 0.01 at 50
    // and at 60 Hz, so that every branch past it shows 0.01 or 0.00 there.
    for (const double f : {50.0, 60.0})
        QCOMPARE(formatta_due_decimali(rapporto_x_r(f, 1.0, dt / 2)), std::string("0.01"));
}

// The section on reading, zooming and copying the chart: the menu's entries,
// the readout and the accessible texts at the peak, and the first lines and
// the peak's line of the copied data, as the window gives them.
void TestGuide::chart_reads_and_copies_as_the_guide_shows()
{
    auto *canvas = MainWindowFixture::canvas();
    auto *menu = canvas->findChild<QMenu *>();
    QVERIFY(menu);
    QStringList quoted;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            quoted.append(QStringLiteral("«") + action->text() + QStringLiteral("»"));
    // The chart's own three entries, the comparison's five, "Linee di
    // riferimento IEC", "Copia risultati", "Copia relazione", "Confronto con la
    // IEC 60909..." and "Studio del metodo numerico...".
    QCOMPARE(quoted.size(), 13);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(canvas);
    quoted.append(QStringLiteral("«") + accessible->text(QAccessible::Name) + QStringLiteral("»"));
    quoted.append(QStringLiteral("«") + accessible->text(QAccessible::Description)
                  + QStringLiteral("»"));
    // The samples, and how far apart they lie.
    quoted.append(text(testo_breve(static_cast<double>(N_steps))) + " campioni calcolati, uno ogni "
                  + text(testo_breve(dt * 1000)) + " ms");

    // P on the focused chart: the readout at the peak.
    canvas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas, Qt::Key_P);
    const QString readout = RenderedReadout::text_of(canvas);
    QVERIFY(!readout.isEmpty());
    quoted.append("```\n" + readout + "\n```");
    quoted.append(QStringLiteral("«") + accessible->text(QAccessible::Description)
                  + QStringLiteral("» dopo P"));

    // The peak label has the readout's magnitude.
    quoted.append(QStringLiteral("ne riporta il valore assoluto, ")
                  + label(QStringLiteral("peak_label"))->text().section(QStringLiteral(": "), 1));

    // Ctrl+C on it: the data.
    QTest::keySequence(canvas, QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    QVERIFY(lines.size() > 281);
    quoted.append("```\n" + lines.mid(0, 5).join(u'\n') + "\n```");
    const CurrentTrace trace = calcola_corrente_eulero(20000, 50, 0.1, 0.001, 90);
    std::size_t peak = 0;
    for (std::size_t k = 0; k < trace.i.size(); ++k)
        if (std::fabs(trace.i[k]) > std::fabs(trace.i[peak]))
            peak = k;
    const auto line = static_cast<qsizetype>(peak) + 1;
    quoted.append(QStringLiteral("la riga del picco, la %1ª del testo, è:\n\n```\n").arg(line + 1)
                  + lines[line] + "\n```");
    // The time is the decimal of the step count, not the binary time's shortest text.
    QCOMPARE(lines[line].section(u'\t', 0, 0), text(formatta_due_decimali(trace.t[peak] * 1000)));
    quoted.append(QStringLiteral("%1 passi di %2 µs danno %3 ms")
                      .arg(peak)
                      .arg(text(testo_breve(dt * 1e6)))
                      .arg(lines[line].section(u'\t', 0, 0)));
    for (const QString &figure : quoted)
        QVERIFY2(guide.contains(figure) || prose.contains(figure),
                 qPrintable(QStringLiteral("not in the guide:\n") + figure));
}

// One notch of the wheel narrows the time shown to the share the guide gives,
// around the pointer; notch after notch, the view stops at a thousandth of the
// fitted span.
void TestGuide::chart_zooms_as_the_guide_says()
{
    const QRegularExpression notch(QStringLiteral("l'intervallo mostrato scende all'(\\d+) %"));
    const QRegularExpressionMatch said = notch.match(prose);
    QVERIFY2(said.hasMatch(), "the guide gives no share for a notch of the wheel");
    const double share = said.captured(1).toDouble() / 100;
    QVERIFY(prose.contains(QStringLiteral("né più vicino di un millesimo della sua ampiezza")));

    const Axes *chart = MainWindowFixture::chart();
    const auto x_min = [chart] { return chart->axis_view().left; };
    const auto x_max = [chart] { return chart->axis_view().right; };
    // One notch forward at the pixel of `t_ms`; the time under that pixel
    // before the notch, the time the view narrows around.
    const auto wheel_at = [this, chart, x_min, x_max](double t_ms) {
        const QRectF area = chart->plot_area();
        const QPoint pixel = at(t_ms);
        const double under
            = x_min() + (pixel.x() - area.left()) / area.width() * (x_max() - x_min());
        wheel(pixel, 120);
        return under;
    };
    // The fitted view, which runs from the first to the last round tick.
    const double first = x_min();
    const double last = x_max();
    const double t = wheel_at(30);
    // The share of the span, around the time under the pointer.
    QVERIFY(std::fabs((x_max() - x_min()) - (last - first) * share) <= 1e-9 * (last - first));
    QVERIFY2(x_min() < t && t < x_max(),
             qPrintable(QStringLiteral("%1 .. %2 around %3").arg(x_min()).arg(x_max()).arg(t)));

    for (int k = 0; k < 100; ++k)
        wheel_at(30);
    const double span = x_max() - x_min();
    const double least = (last - first) / 1000;
    QVERIFY2(span >= least && span < 3 * least, qPrintable(QString::number(span)));
}

// The box "Confronto con la IEC 60909" at the defaults, word for word, and the
// figures of the guide's reading of i_p against the typed angle.
void TestGuide::comparison_box_reads_as_the_guide_shows()
{
    catcher->boxes.clear();
    auto *canvas = root->findChild<FigureCanvas *>(QStringLiteral("canvas"));
    canvas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas, Qt::Key_I);
    QCOMPARE(catcher->boxes.size(), 1);
    const ModalCatcher::Box &box = catcher->boxes.front();
    QStringList quoted{"```\n" + box.text + "\n```", "finestra modale «" + box.title + "»"};
    for (QAction *action : canvas->findChild<QMenu *>()->actions())
        if (action->shortcut() == QKeySequence(Qt::Key_I))
            quoted.append("si sceglie «" + action->text() + "»");
    QCOMPARE(quoted.size(), 3);

    const AnalisiGuasto analisi = analizza_guasto({20000, 50, 0.1, 0.001, 90});
    const double i_p = analisi.iec->i_p;
    const double at_90 = analisi.angolo_dato.picco_eulero;
    quoted.append("i " + text(formatta_due_decimali(at_90 / 1000)) + " kA a 90° sono il "
                  + text(formatta_due_decimali((1 - at_90 / i_p) * 100)) + " % sotto la i_p di "
                  + text(formatta_due_decimali(i_p / 1000)) + " kA");
    // Where the exact current's worst angle is 0: half a period in the span.
    quoted.append("da f = " + text(significant_text(1 / (2 * t_last), 5)) + " Hz in su");
    quoted.append(
        "all'angolo più gravoso, "
        + text(testo_breve(std::round(analisi.angolo_peggiore.phi_guasto_deg * 100) / 100 + 0.0))
        + "°, Tervalon dà "
        + text(formatta_due_decimali(analisi.angolo_peggiore.picco_eulero / 1000)) + " kA");
    for (const QString &figure : quoted)
        QVERIFY2(guide.contains(figure) || prose.contains(figure),
                 qPrintable(QStringLiteral("not in the guide:\n") + figure));
}

void TestGuide::stability_note_reads_as_the_guide_says_data()
{
    QTest::addColumn<QString>("L");
    QTest::newRow("on the first limit, L 50 µH") << "50";
    QTest::newRow("oscillating, L 40 µH") << "40";
    QTest::newRow("oscillating to the end, L 25.0125 µH") << "25.0125";
    QTest::newRow("unstable, L 24 µH") << "24";
}

// The note that the chart shows past each limit, as the guide quotes it.
void TestGuide::stability_note_reads_as_the_guide_says()
{
    QFETCH(QString, L);
    field(QStringLiteral("R"))->setText(QStringLiteral("1"));
    field(QStringLiteral("L"))->setText(L + QStringLiteral("e-6"));
    QTest::mouseClick(root->findChild<QPushButton *>(QStringLiteral("plot_button")),
                      Qt::LeftButton);
    const auto *canvas = root->findChild<FigureCanvas *>(QStringLiteral("canvas"));
    const QString note = canvas->figure()->axes()->note();
    QVERIFY(!note.isEmpty());
    QVERIFY(canvas->figure()->axes()->layout().note);
    const QString figure = "con R 1 Ω e L " + L + " µH, «" + note + "»";
    QVERIFY2(prose.contains(figure), qPrintable(QStringLiteral("not in the guide: ") + figure));
    if (L != QStringLiteral("40"))
        return;
    // What the bound of the note means at the crest of the voltage.
    FaultParameters p{.R = 1, .L = 40e-6};
    const QString peaks = "a 90° Tervalon mostra "
        + label(QStringLiteral("peak_label"))->text().section(QStringLiteral(": "), 1)
        + " kA contro " + text(formatta_due_decimali(exact_absolute_peak(p) / 1000)) + " kA";
    QVERIFY2(prose.contains(peaks), qPrintable(QStringLiteral("not in the guide: ") + peaks));
}

// Home and Ctrl+Right, twice, on the focused chart at the defaults: the
// readouts and the description that the guide shows.
void TestGuide::crest_keys_read_as_the_guide_shows()
{
    auto *canvas = root->findChild<FigureCanvas *>(QStringLiteral("canvas"));
    canvas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas, Qt::Key_Home);
    QStringList quoted;
    for (int k = 0; k < 2; ++k) {
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ControlModifier);
        quoted.append("```\n" + RenderedReadout::text_of(canvas) + "\n```");
        if (k == 0)
            quoted.append(
                "«" + QAccessible::queryAccessibleInterface(canvas)->text(QAccessible::Description)
                + "»");
    }
    for (const QString &figure : quoted)
        QVERIFY2(guide.contains(figure) || prose.contains(figure),
                 qPrintable(QStringLiteral("not in the guide:\n") + figure));
}

// The angle comparison the guide walks through: its legend, the three peaks it
// quotes, and the block "Copia risultati" gives for the defaults.
void TestGuide::comparison_of_angles_reads_as_the_guide_says()
{
    auto *canvas = root->findChild<FigureCanvas *>(QStringLiteral("canvas"));
    auto *menu = canvas->findChild<QMenu *>();
    const auto entry = [menu](const QString &text) {
        for (QAction *action : menu->actions())
            if (action->text() == text)
                return action;
        return static_cast<QAction *>(nullptr);
    };
    QAction *results = entry(QStringLiteral("Copia risultati"));
    QVERIFY(results);
    results->trigger();
    QVERIFY2(guide.contains("```\n" + QApplication::clipboard()->text() + "```"),
             qPrintable(QApplication::clipboard()->text()));

    QStringList peaks;
    for (const QString &angle : {QStringLiteral("0"), QStringLiteral("45"), QStringLiteral("90")}) {
        field(QStringLiteral("phi_guasto_deg"))->setText(angle);
        QTest::mouseClick(root->findChild<QPushButton *>(QStringLiteral("plot_button")),
                          Qt::LeftButton);
        peaks.append(label(QStringLiteral("peak_label"))->text().section(QStringLiteral(": "), 1)
                     + QStringLiteral(" kA a ") + angle + QStringLiteral("°"));
        if (angle != QStringLiteral("90")) {
            canvas->setFocus(Qt::TabFocusReason);
            QTest::keyClick(canvas, Qt::Key_F);
        }
    }
    QStringList legend;
    for (const Axes::Curve &curve : canvas->figure()->axes()->curves())
        legend.append(QStringLiteral("«")
                      + QTextDocumentFragment::fromHtml(curve.label).toPlainText()
                      + QStringLiteral("»"));
    QCOMPARE(legend.size(), 3);
    const QString said = QStringLiteral("la legenda mostra ") + legend[0] + QStringLiteral(", ")
        + legend[1] + QStringLiteral(" e ") + legend[2] + QStringLiteral("; i picchi sono ")
        + peaks[0] + QStringLiteral(", ") + peaks[1] + QStringLiteral(" e ") + peaks[2];
    QVERIFY2(prose.contains(said), qPrintable(QStringLiteral("not in the guide:\n") + said));
}

// The legends of pinned runs the guide gives, the labels of the IEC reference
// lines at the defaults and the refusal of a name too long, as the window
// shows them.
void TestGuide::pins_and_reference_lines_read_as_the_guide_says()
{
    auto *canvas = root->findChild<FigureCanvas *>(QStringLiteral("canvas"));
    const auto trigger = [this](const QString &text) {
        QAction *action = chart_menu_entry(text);
        QVERIFY2(action, qPrintable(text));
        action->trigger();
    };
    QStringList quoted;
    const QList<Edits> pinned{{{"R", "0.2"}},
                              {{"phi_guasto_deg", "0"}, {"L", "0.002"}},
                              {{"V_eff", "242.48711305964284"},
                               {"R", "0.0025592629736979826"},
                               {"L", "4.7144897664916786e-05"}}};
    for (const Edits &edits : pinned) {
        set_fields_and_press(edits);
        trigger(QStringLiteral("Fissa per il confronto"));
        set_fields_and_press(
            {{"V_eff", "20000"}, {"R", "0.1"}, {"L", "0.001"}, {"phi_guasto_deg", "90"}});
        // The legend's V_eff in the guide's plain letters.
        quoted.append(QStringLiteral("«")
                      + canvas->figure()->axes()->legend_labels().front().replace(
                          QStringLiteral("Veff"), QStringLiteral("V_eff"))
                      + QStringLiteral("»"));
        trigger(QStringLiteral("Togli le curve fissate"));
    }
    // The last legend is quoted in the guide's sentence without its guillemets.
    quoted.back() = quoted.back().mid(1, quoted.back().size() - 2);

    trigger(QStringLiteral("Linee di riferimento IEC"));
    for (const QString &mark : canvas->figure()->axes()->mark_labels())
        quoted.append(QStringLiteral("«") + mark + QStringLiteral("»"));
    quoted.append(QStringLiteral("«") + refused_run_name(QString(41, u'x')) + QStringLiteral("»"));
    for (const QString &figure : quoted)
        QVERIFY2(prose.contains(figure),
                 qPrintable(QStringLiteral("not in the guide:\n") + figure));
}

void TestGuide::quoted(const QStringList &texts) const
{
    // A list item's lines are indented: on one line they leave two blanks.
    const QString single = QString(prose).replace(QRegularExpression(QStringLiteral(" {2,}")),
                                                  QStringLiteral(" "));
    for (const QString &figure : texts)
        QVERIFY2(guide.contains(figure) || single.contains(figure),
                 qPrintable(QStringLiteral("not in the guide:\n") + figure));
}

// The window "Studio del metodo numerico" as the guide describes it: its
// captions, the step it starts with, a derived step, a refusal, a readout of the
// order plot and what a screen reader hears, at the defaults.
void TestGuide::method_study_reads_as_the_guide_says()
{
    QVERIFY(open_study());
    QStringList texts;
    for (QLabel *caption : study()->findChildren<QLabel *>())
        if (caption->buddy())
            texts.append(QStringLiteral("«") + caption->text() + QStringLiteral("»"));
    QCOMPARE(texts.size(), 4);
    for (QCheckBox *box : study()->findChildren<QCheckBox *>())
        texts.append(QStringLiteral("«") + box->text() + QStringLiteral("»"));
    texts.append(QStringLiteral("«Metodi mostrati»"));
    texts.append(QStringLiteral("«")
                 + study()->findChild<QLabel *>(QStringLiteral("ramo"))->text().section(u':', 0, 0)
                 + QStringLiteral("»"));
    texts.append(QStringLiteral("all'apertura è quello della finestra principale, ")
                 + study_field(QStringLiteral("passo"))->text() + QStringLiteral(" ms"));
    texts.append(QStringLiteral("all'apertura ") + study_field(QStringLiteral("intervallo"))->text()
                 + QStringLiteral(" ms"));
    // Of the order plot at the defaults: the readout at the finest step, and the summary.
    FigureCanvas *order = figure_canvas(QStringLiteral("ordine"));
    texts.append(QStringLiteral("«")
                 + order->accessibleDescription().section(QStringLiteral(". Legenda: "), 0, 0)
                 + QStringLiteral("» con i valori predefiniti"));
    press_keys_on(order, {Qt::Key_End});
    texts.append(QStringLiteral("per esempio «")
                 + order->accessibleDescription().section(QStringLiteral(", "), 0, 0)
                 + QStringLiteral("»"));
    // r typed: the step derived from it, and what a screen reader then hears.
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("1.25"));
    texts.append(QStringLiteral("scritto r = 1.25 con i valori predefiniti (L/R = 10 ms), il "
                                "passo diventa ")
                 + study_field(QStringLiteral("passo"))->text() + QStringLiteral(" ms"));
    texts.append(QStringLiteral("«") + note_lines().front() + QStringLiteral("»"));
    // A refusal, in the model's words.
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("5"));
    texts.append(QStringLiteral("per esempio r = 5, segna il campo con l'icona di avviso"));
    texts.append(QStringLiteral("«") + message()->text() + QStringLiteral("»"));
    quoted(texts);
}

// The lecture of the guide, typed into the real windows: the branch of X/R 10 fed
// by a DC source and then at 50 Hz, the four values of r, and the order plot.
void TestGuide::method_study_lecture_goes_as_the_guide_says()
{
    const QString L = QStringLiteral("0.031831");
    set_fields_and_press({{QStringLiteral("V_eff"), QStringLiteral("230")},
                          {QStringLiteral("f"), QStringLiteral("50")},
                          {QStringLiteral("R"), QStringLiteral("1")},
                          {QStringLiteral("L"), L},
                          {QStringLiteral("phi_guasto_deg"), QStringLiteral("0")}});
    QStringList texts;
    for (const QString &line :
         {QStringLiteral("V_eff (Tensione Efficace di Linea) [V]: 230"),
          QStringLiteral("Frequenza (f) [Hz]: 50"), QStringLiteral("Resistenza (R) [Ohm]: 1"),
          QStringLiteral("Induttanza (L) [H]: ") + L,
          QStringLiteral("Angolo di Guasto (phi_g) [gradi]: 0")})
        texts.append(line);
    QCOMPARE(label(QStringLiteral("ratio_label"))->text(), QStringLiteral("Rapporto X/R: 10.00"));
    const FaultParameters g{230, 50, 1, 0.031831, 0};
    texts.append(QStringLiteral("L/R = ")
                 + text(modello::formatta_cifre_significative(g.L / g.R * 1000, 4))
                 + QStringLiteral(" ms"));
    texts.append(QStringLiteral("r = R·dt/L vale appena ")
                 + text(modello::formatta_cifre_significative(
                     modello::rapporto_dal_passo(g.R, g.L, dt), 2)));

    // With a DC source: the samples 325.27 (1 - g^k) A of each method.
    set_fields_and_press({{QStringLiteral("f"), QStringLiteral("0")},
                          {QStringLiteral("phi_guasto_deg"), QStringLiteral("90")}});
    QVERIFY(open_study());
    texts.append(QStringLiteral("V_eff·√2 = ")
                 + text(formatta_due_decimali(230 * std::numbers::sqrt2)) + QStringLiteral(" V"));
    type_into_study(QStringLiteral("intervallo"), QStringLiteral("500"));
    const auto samples = [this](modello::MetodoNumerico method, int count) {
        const QList<QPointF> points
            = line(QStringLiteral("corrente"), QString::fromUtf8(modello::nome_del_metodo(method)));
        QStringList values;
        for (int k = 1; k <= count; ++k)
            values.append(text(formatta_due_decimali(points[k].y() * 1000)));
        return values;
    };
    const auto factor = [this]() {
        const QString explicit_line = note_lines()[1];
        return explicit_line.section(QStringLiteral(" = "), 1).section(u' ', 0, 0).remove(u',');
    };
    const auto step = [this]() { return study_field(QStringLiteral("passo"))->text(); };
    using modello::MetodoNumerico;
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("0.5"));
    texts.append(QStringLiteral("**r = 0.5** (dt = ") + step() + QStringLiteral(" ms)"));
    texts.append(samples(MetodoNumerico::eulero_esplicito, 3).join(QStringLiteral(", "))
                 + QStringLiteral(" A nei primi tre passi (g = ") + factor() + u')');
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("1"));
    texts.append(QStringLiteral("**r = 1** (dt = ") + step() + QStringLiteral(" ms)"));
    texts.append(QStringLiteral("Eulero esplicito è a ")
                 + samples(MetodoNumerico::eulero_esplicito, 1).front()
                 + QStringLiteral(" A già al primo passo"));
    QCOMPARE(samples(MetodoNumerico::eulero_esplicito, 4).last(),
             samples(MetodoNumerico::eulero_esplicito, 1).front());
    texts.append(QStringLiteral("Eulero implicito è a metà, ")
                 + samples(MetodoNumerico::eulero_implicito, 1).front() + QStringLiteral(" A"));
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("1.25"));
    texts.append(QStringLiteral("**r = 1.25** (dt = ") + step() + QStringLiteral(" ms)"));
    texts.append(samples(MetodoNumerico::eulero_esplicito, 3).join(QStringLiteral(", "))
                 + QStringLiteral(" A (g = ") + factor() + u')');
    type_into_study(QStringLiteral("rapporto"), QStringLiteral("2.1"));
    texts.append(QStringLiteral("**r = 2.1** (dt = ") + step() + QStringLiteral(" ms)"));
    texts.append(QStringLiteral("instabile (g = ") + factor() + QStringLiteral("): ")
                 + samples(MetodoNumerico::eulero_esplicito, 3).join(QStringLiteral(", "))
                 + QStringLiteral(" A"));
    texts.append(QStringLiteral("(g = ")
                 + note_lines()[3].section(QStringLiteral(" = "), 1).section(u' ', 0, 0)
                 + QStringLiteral(") oscilla appena, ")
                 + samples(MetodoNumerico::trapezi, 2).join(QStringLiteral(" e "))
                 + QStringLiteral(" A"));

    // At 50 Hz again: the study follows the run with the same r.
    set_fields_and_press({{QStringLiteral("f"), QStringLiteral("50")},
                          {QStringLiteral("phi_guasto_deg"), QStringLiteral("0")}});
    QCOMPARE(study()->study()->guasto, g);
    type_into_study(QStringLiteral("intervallo"), QStringLiteral("2000"));
    texts.append(QStringLiteral("«") + note_lines().back() + QStringLiteral("»"));
    const QList<QPointF> explicit_euler
        = line(QStringLiteral("corrente"), QStringLiteral("Eulero esplicito"));
    double exact_peak = 0;
    for (const QPointF &point :
         line(QStringLiteral("corrente"), QStringLiteral("Soluzione esatta")))
        exact_peak = std::max(exact_peak, std::fabs(point.y()));
    texts.append(QStringLiteral("fino a ") + text(formatta_due_decimali(explicit_euler.back().y()))
                 + QStringLiteral(" kA all'ultimo campione, mentre la corrente esatta non supera ")
                 + text(formatta_due_decimali(exact_peak)) + QStringLiteral(" kA"));
    // The order plot of the branch: its steps and the orders its legend gives.
    const modello::Convergenza &orders = *study()->convergence();
    texts.append(QStringLiteral("i suoi passi vanno da ")
                 + text(testo_breve(orders.passi.front() * 1000)) + QStringLiteral(" ms a ")
                 + text(modello::formatta_cifre_significative(orders.passi.back() * 1000, 3))
                 + QStringLiteral(" ms"));
    for (const QString &label : line_labels(QStringLiteral("ordine")))
        if (label.contains(QStringLiteral("ordine")))
            texts.append(QStringLiteral("«") + label + QStringLiteral("»"));
    quoted(texts);
}

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
