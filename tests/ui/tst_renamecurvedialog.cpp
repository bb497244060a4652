// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/renamecurvedialog.h"

#include "chart/axes.h"
#include "chart/figurecanvas.h"
#include "ui/fieldaccessible.h"
#include "ui/sccalculatorapp.h"

#include "mainwindowfixture.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>

using Edits = MainWindowFixture::Edits;

// "Rinomina curva": a pinned run given a name of the user's, from the chart's
// menu or a double click on its legend entry; the name shown as text in the
// legend, the data copy and the chart's description; a name it cannot take
// refused with the reason, leaving the curve as it was.
class TestRenameCurveDialog : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entry_is_enabled_only_with_a_pinned_run();
    void dialog_opens_on_the_run_asked_for_data();
    void dialog_opens_on_the_run_asked_for();
    void a_name_is_shown_wherever_the_legend_is();
    void typed_names_are_taken_or_refused_data();
    void typed_names_are_taken_or_refused();
    void annulla_changes_nothing();
    void dialog_is_read_through_the_program_s_interfaces();

private:
    // Pins the defaults at 0°, 30° and 60° and shows the defaults beside them.
    void pin_three();
    QStringList legend() const;
};

namespace {

QLineEdit *name_field(QDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("nome"));
}

QPushButton *rename_button(QDialog *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("rinomina"));
}

QString message_of(QDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("messaggio"))->text();
}

} // namespace

void TestRenameCurveDialog::init()
{
    QVERIFY(open({}, Wait::Active));
}

void TestRenameCurveDialog::cleanup()
{
    close();
}

void TestRenameCurveDialog::pin_three()
{
    for (const char *angle : {"0", "30", "60"}) {
        set_fields_and_press({{"phi_guasto_deg", angle}});
        chart_menu_entry(QStringLiteral("Fissa per il confronto"))->trigger();
    }
    set_fields_and_press({{"phi_guasto_deg", "90"}});
}

QStringList TestRenameCurveDialog::legend() const
{
    return chart()->legend_labels();
}

void TestRenameCurveDialog::entry_is_enabled_only_with_a_pinned_run()
{
    QAction *entry = chart_menu_entry(QStringLiteral("Rinomina curva..."));
    QVERIFY(entry);
    QVERIFY(!entry->isEnabled());
    chart_menu_entry(QStringLiteral("Fissa per il confronto"))->trigger();
    QVERIFY(entry->isEnabled());
    chart_menu_entry(QStringLiteral("Togli le curve fissate"))->trigger();
    QVERIFY(!entry->isEnabled());
}

void TestRenameCurveDialog::dialog_opens_on_the_run_asked_for_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("curve");
    QTest::newRow("menu entry: the newest pinned run") << "menu entry" << 2;
    QTest::newRow("double click on the first legend entry") << "double click" << 0;
    QTest::newRow("double click on the second legend entry") << "double click" << 1;
}

// The dialog lists every pinned run by its legend, with the one asked for
// chosen and its name in the field; "Rinomina" names that one alone.
void TestRenameCurveDialog::dialog_opens_on_the_run_asked_for()
{
    QFETCH(QString, how);
    QFETCH(int, curve);
    pin_three();
    const QStringList before = legend();
    QCOMPARE(before.size(), 4);
    const auto open_it = [&] {
        if (how == QStringLiteral("menu entry")) {
            chart_menu_entry(QStringLiteral("Rinomina curva..."))->trigger();
            return;
        }
        // A row of the legend is as high as a line of its text, from 5 px inside.
        const QRectF box = *chart()->layout().legend;
        const qreal row = (box.height() - 10) / before.size();
        const QPoint at(static_cast<int>(box.center().x()),
                        static_cast<int>(box.top() + 5 + row * (curve + 0.5)));
        QTest::mouseDClick(canvas(), Qt::LeftButton, Qt::NoModifier, at);
    };
    const bool opened = in_dialog(open_it, [&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Rinomina curva"));
        auto *chooser = dialog->findChild<QComboBox *>(QStringLiteral("curva"));
        QCOMPARE(chooser->count(), 3);
        QCOMPARE(chooser->currentIndex(), curve);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(chooser->itemText(k), before[k]);
        QCOMPARE(name_field(dialog)->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), name_field(dialog));
        QTest::keyClicks(name_field(dialog), QStringLiteral("Quadro"));
        QTest::keyClick(name_field(dialog), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(opened);
    QStringList expected = before;
    expected[curve] = QStringLiteral("Quadro");
    QCOMPARE(legend(), expected);
    // Asked again, the dialog shows the name given.
    QVERIFY(in_dialog(open_it, [&](QDialog *dialog) {
        QCOMPARE(name_field(dialog)->text(), QStringLiteral("Quadro"));
    }));
}

// The name is the legend entry's text, the heading of its column in "Copia
// dati" and a part of the chart's description; the run's parameters stay in
// the report's table (tst_runreport).
void TestRenameCurveDialog::a_name_is_shown_wherever_the_legend_is()
{
    pin_three();
    QVERIFY(in_dialog([this] { chart_menu_entry(QStringLiteral("Rinomina curva..."))->trigger(); },
                      [](QDialog *dialog) {
                          name_field(dialog)->setText(QStringLiteral("Morsetti <b>BT</b>"));
                          rename_button(dialog)->click();
                      }));
    QCOMPARE(legend()[2], QStringLiteral("Morsetti <b>BT</b>"));
    QVERIFY(chart()->layout().legend_whole);
    chart_menu_entry(QStringLiteral("Copia dati"))->trigger();
    QVERIFY(QApplication::clipboard()
                ->text()
                .section(u'\n', 0, 0)
                .endsWith(QStringLiteral("\tMorsetti <b>BT</b>")));
    QVERIFY2(canvas()->accessibleDescription().contains(
                 QStringLiteral("Morsetti <b>BT</b>; Corrente Totale i(t)")),
             qPrintable(canvas()->accessibleDescription()));
}

void TestRenameCurveDialog::typed_names_are_taken_or_refused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("shown");
    const QString parameters = QStringLiteral("φ = 60°");
    QTest::newRow("forty characters") << QString(40, u'é') << QString() << QString(40, u'é');
    QTest::newRow("forty-one characters")
        << QString(41, u'x') << QStringLiteral("Il nome ha 41 caratteri: ne può avere al più 40.")
        << parameters;
    QTest::newRow("forty characters beyond UTF-16's plane")
        << QString::fromUcs4(std::u32string(40, U'\U0001F50C').c_str()) << QString()
        << QString::fromUcs4(std::u32string(40, U'\U0001F50C').c_str());
    QTest::newRow("blanks around and between")
        << QStringLiteral("  Morsetti \u00A0  BT  ") << QString() << QStringLiteral("Morsetti BT");
    QTest::newRow("forty characters once the blanks are kept")
        << QStringLiteral("   ") + QString(40, u'x') + QStringLiteral("   ") << QString()
        << QString(40, u'x');
    QTest::newRow("a tab")
        << QStringLiteral("A\tB")
        << QStringLiteral("Il nome contiene il carattere invisibile o di controllo U+0009, che non "
                          "può avere.")
        << parameters;
    QTest::newRow("a line break") << QStringLiteral("Quadro\nBT")
                                  << QStringLiteral("Il nome contiene il carattere invisibile o di "
                                                    "controllo U+000A, che non può avere.")
                                  << parameters;
    QTest::newRow("an escape sequence")
        << QStringLiteral("\x1B[31mRosso")
        << QStringLiteral("Il nome contiene il carattere invisibile "
                          "o di controllo U+001B, che non può "
                          "avere.")
        << parameters;
    QTest::newRow("a right-to-left override") << QStringLiteral("Quadro \u202Ebt")
                                              << QStringLiteral("Il nome contiene il carattere "
                                                                "invisibile o di controllo U+202E, "
                                                                "che non può avere.")
                                              << parameters;
    QTest::newRow("a right-to-left mark") << QStringLiteral("\u200FQuadro")
                                          << QStringLiteral("Il nome contiene il carattere "
                                                            "invisibile o di controllo U+200F, che "
                                                            "non può avere.")
                                          << parameters;
    QTest::newRow("a broken surrogate pair")
        << QString(QChar(0xD83D)) + QStringLiteral("x")
        << QStringLiteral("Il nome contiene una sequenza di caratteri non valida.") << parameters;
    QTest::newRow("right-to-left letters")
        << QStringLiteral("לוח ראשי") << QString() << QStringLiteral("לוח ראשי");
    QTest::newRow("markup, shown as text")
        << QStringLiteral("<i>Quadro</i> &amp; <br>") << QString()
        << QStringLiteral("<i>Quadro</i> &amp; <br>");
    QTest::newRow("the chart's own markup, shown as text")
        << QStringLiteral("$R_{x}$ \\$ ^2") << QString() << QStringLiteral("$R_{x}$ \\$ ^2");
    QTest::newRow("empty: the parameters again") << QString() << QString() << parameters;
    QTest::newRow("blanks alone: the parameters again")
        << QStringLiteral("    ") << QString() << parameters;
}

// A name it can take enables "Rinomina" and becomes the legend as typed, its
// blanks kept one; a name it cannot take is said under the field and in its
// description, and neither "Rinomina" nor Return takes it.
void TestRenameCurveDialog::typed_names_are_taken_or_refused()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    pin_three();
    QStringList expected = legend();
    QVERIFY(in_dialog([this] { chart_menu_entry(QStringLiteral("Rinomina curva..."))->trigger(); },
                      [&](QDialog *dialog) {
                          QLineEdit *field = name_field(dialog);
                          field->setText(typed);
                          QCOMPARE(rename_button(dialog)->isEnabled(), refusal.isEmpty());
                          if (!refusal.isEmpty()) {
                              QCOMPARE(message_of(dialog), refusal);
                              QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(
                                           QAccessible::Description),
                                       refusal);
                          }
                          QTest::keyClick(field, Qt::Key_Return);
                          QCOMPARE(dialog->isVisible(), !refusal.isEmpty());
                      }));
    expected[2] = shown;
    QCOMPARE(legend(), expected);
    // The rich text of the legend shows markup as text, not as markup.
    QCOMPARE(QTextDocumentFragment::fromHtml(chart()->curves()[2].label).toPlainText(), shown);
}

// "Annulla", or Escape, leaves the chart and the window as they were.
void TestRenameCurveDialog::annulla_changes_nothing()
{
    pin_three();
    const Snapshot before = snapshot();
    for (const bool escape : {false, true})
        QVERIFY(
            in_dialog([this] { chart_menu_entry(QStringLiteral("Rinomina curva..."))->trigger(); },
                      [&](QDialog *dialog) {
                          name_field(dialog)->setText(QStringLiteral("Quadro"));
                          if (escape)
                              QTest::keyClick(name_field(dialog), Qt::Key_Escape);
                          else
                              dialog->findChild<QPushButton *>(QStringLiteral("annulla"))->click();
                          QVERIFY(!dialog->isVisible());
                      }));
    QCOMPARE(snapshot(), before);
}

// The field answers through FieldAccessible, named by its caption; the
// chooser by its own; the line under them is read as the field's description.
void TestRenameCurveDialog::dialog_is_read_through_the_program_s_interfaces()
{
    pin_three();
    QVERIFY(in_dialog([this] { chart_menu_entry(QStringLiteral("Rinomina curva..."))->trigger(); },
                      [](QDialog *dialog) {
                          QAccessibleInterface *field
                              = QAccessible::queryAccessibleInterface(name_field(dialog));
                          QVERIFY(dynamic_cast<FieldAccessible *>(field));
                          QCOMPARE(field->text(QAccessible::Name), QStringLiteral("Nome:"));
                          QCOMPARE(field->text(QAccessible::Description), message_of(dialog));
                          QVERIFY(QAccessible::queryAccessibleInterface(
                                      dialog->findChild<QComboBox *>(QStringLiteral("curva")))
                                      ->text(QAccessible::Name)
                                      .startsWith(QStringLiteral("Curva:")));
                      }));
}

QTEST_MAIN(TestRenameCurveDialog)
#include "tst_renamecurvedialog.moc"
