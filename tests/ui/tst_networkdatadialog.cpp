// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/networkdatadialog.h"

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "mainwindowfixture.h"
#include "modalcatcher.h"
#include "model/testonumeri.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

using modello::leggi_numero;
using modello::RiduzioneRete;
using modello::testo_breve;

// "Dati di rete": what it works out from what is typed, how it refuses a bad
// datum, and what "Applica" and "Annulla" do to the window.

class TestNetworkDataDialog : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_a_case_shows_its_impedances_data();
    void typing_a_case_shows_its_impedances();
    void bad_field_is_refused_with_its_message_data();
    void bad_field_is_refused_with_its_message();
    void every_refused_field_is_marked_and_the_first_named();
    void overlong_text_is_refused_with_the_window_s_box();
    void window_at_rest_is_unchanged();
    void panel_menu_and_ctrl_d_open_the_dialog_data();
    void panel_menu_and_ctrl_d_open_the_dialog();
    void fields_keep_their_own_menu();
    void applica_fills_four_fields_and_changes_no_label();
    void annulla_changes_nothing_data();
    void annulla_changes_nothing();
    void dialog_opens_again_with_the_data_last_applied();

private:
    void press_ctrl_d();
    // Runs `act` on the dialog while it is open, after `open` has opened it.
    void while_open(const std::function<void()> &open,
                    const std::function<void(NetworkDataDialog *)> &act);
};

namespace {

// The engineer's case: a 630 kVA transformer, u_k 6 %, X/R 5, 20 / 0.4 kV, on
// a 20 kV network of 500 MVA, fault on the 400 V bus with c 1.05.
const QStringList engineers_case{"U_n=0.4",
                                 "c=1.05",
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

QString label_text(QWidget *dialog, const QString &name)
{
    auto *label = dialog->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("no label ") + name;
}

QPushButton *button(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QPushButton *>(name);
}

} // namespace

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
    QTest::keyClick(field("R"), Qt::Key_D, Qt::ControlModifier);
}

void TestNetworkDataDialog::while_open(const std::function<void()> &open,
                                       const std::function<void(NetworkDataDialog *)> &act)
{
    // A window's shortcuts work while it is the active one, as it is again
    // once a dialog over it has closed.
    root->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), root.get());
    bool acted = false;
    QTimer::singleShot(0, root.get(), [&] {
        auto *dialog = qobject_cast<NetworkDataDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            dialog = root->findChild<NetworkDataDialog *>();
        // However `act` ends, a failed check included, the dialog closes.
        struct Closer {
            QDialog *dialog;
            ~Closer()
            {
                if (dialog && dialog->isVisible())
                    dialog->reject();
            }
        } closer{dialog};
        QVERIFY(dialog && dialog->isVisible() && dialog->isModal());
        acted = true;
        act(dialog);
    });
    open();
    QVERIFY2(acted, "the dialog did not open");
    QVERIFY(!QApplication::activeModalWidget());
}

void TestNetworkDataDialog::typing_a_case_shows_its_impedances_data()
{
    QTest::addColumn<QStringList>("edits");
    // "label=text" for each result label; the impedances in mOhm.
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("feeder alone from its power, 20 kV")
        << QStringList{"U_n=20", "c=1.10", "U_nQ=20", "valore_rete=500"}
        << QStringList{"R_rete=87.563",
                       "X_rete=875.63",
                       "R_trasformatore=-",
                       "R_linea=-",
                       "R_totale=87.563",
                       "X_totale=875.63",
                       "risultato_K_T=Nessun trasformatore",
                       "risultato_Z=|Z| = 880 mOhm",
                       "risultato_V_eff=V_eff = c·U_n/√3 = 12702 V",
                       "risultato_R=R = 0.087563 Ohm",
                       "risultato_L=L = X/(2π·f) = 0.0027872 H",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 14.434 kA"};
    QTest::newRow("feeder alone from its current, 400 V")
        << QStringList{"U_n=0.4",     "c=1.05",         "U_nQ=0.4",  "c_Q=1.05",
                       "dato_rete=1", "valore_rete=20", "x_r_rete=3"}
        << QStringList{"R_totale=3.8341", "X_totale=11.502", "risultato_Z=|Z| = 12.124 mOhm",
                       "risultato_L=L = X/(2π·f) = 3.6613e-05 H",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 20 kA"};
    QTest::newRow("transformer on the network, with K_T")
        << engineers_case
        << QStringList{"R_rete=0.035025",
                       "X_rete=0.35025",
                       "R_trasformatore=2.8793",
                       "X_trasformatore=14.397",
                       "R_totale=2.9143",
                       "X_totale=14.747",
                       "risultato_K_T=x_T = 0.058835, K_T = 0.96349",
                       "risultato_Z=|Z| = 15.032 mOhm",
                       "risultato_V_eff=V_eff = c·U_n/√3 = 242.49 V",
                       "risultato_R=R = 0.0029143 Ohm",
                       "risultato_L=L = X/(2π·f) = 4.6941e-05 H",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 16.131 kA"};
    QTest::newRow("transformer on the network, without K_T")
        << engineers_case + QStringList{"correzione_K_T=off"}
        << QStringList{"R_trasformatore=2.9884",
                       "X_trasformatore=14.942",
                       "R_totale=3.0235",
                       "X_totale=15.292",
                       "risultato_K_T=x_T = 0.058835, K_T non applicato",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 15.556 kA"};
    QTest::newRow("transformer from its losses and a cable")
        << engineers_case + QStringList{"dato_rete=1",
                                        "valore_rete=12.5",
                                        "dato_trasformatore=0",
                                        "valore_trasformatore=6.5",
                                        "linea=on",
                                        "R_1=0.0754",
                                        "X_1=0.08",
                                        "lunghezza=0.05"}
        << QStringList{"R_rete=0.040444",
                       "X_rete=0.40444",
                       "R_trasformatore=2.5242",
                       "X_trasformatore=14.461",
                       "R_linea=3.77",
                       "X_linea=4",
                       "R_totale=6.3347",
                       "X_totale=18.865",
                       "risultato_K_T=x_T = 0.059106, K_T = 0.96334",
                       "risultato_I_k=I''k = c·U_n/(√3·|Z|) = 12.185 kA"};
}

void TestNetworkDataDialog::typing_a_case_shows_its_impedances()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, shown);
    NetworkDataDialog dialog(root.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!button(&dialog, "applica")->isEnabled());

    type_into(&dialog, edits);
    for (const QString &expected : shown) {
        const QString name = expected.section(u'=', 0, 0);
        QCOMPARE(label_text(&dialog, name), expected.section(u'=', 1));
    }
    QCOMPARE(label_text(&dialog, "messaggio"), QString());
    QVERIFY(button(&dialog, "applica")->isEnabled());
    QVERIFY(dialog.branch().has_value());
}

void TestNetworkDataDialog::bad_field_is_refused_with_its_message_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");

    const QStringList feeder{"U_n=20", "U_nQ=20", "valore_rete=500"};
    QTest::newRow("decimal comma, as the window's reader says")
        << feeder + QStringList{"U_n=0,4"} << "U_n"
        << QStringLiteral("il campo «Tensione nominale U_n [kV]» contiene «\u20680,4\u2069», che "
                          "non è un numero: usare il punto come separatore decimale, per esempio "
                          "0.1.");
    QTest::newRow("empty field")
        << feeder + QStringList{"valore_rete="} << "valore_rete"
        << QStringLiteral("il campo «Potenza di cortocircuito S''kQ [MVA]» è vuoto: inserire un "
                          "numero.");
    QTest::newRow("the chosen datum names the field")
        << feeder + QStringList{"dato_rete=1", "valore_rete=x"} << "valore_rete"
        << QStringLiteral("il campo «Corrente di cortocircuito I''kQ [kA]» contiene «\u2068x\u2069»"
                          ", che non è un numero.");
    QTest::newRow("voltage factor typed as a word")
        << feeder + QStringList{"c=alto"} << "c"
        << QStringLiteral("il campo «Fattore di tensione c» contiene «\u2068alto\u2069», che non è "
                          "un numero.");
    QTest::newRow("frequency zero") << feeder + QStringList{"frequenza=0"} << "frequenza"
                                    << QStringLiteral("il campo «Frequenza f [Hz]» deve essere "
                                                      "maggiore di zero.");
    QTest::newRow("network at another voltage without a transformer")
        << feeder + QStringList{"U_nQ=15"} << "U_nQ"
        << QStringLiteral("il campo «Tensione nominale U_nQ [kV]» deve essere uguale a U_n: senza "
                          "trasformatore la rete a monte è alla tensione del guasto.");
    QTest::newRow("u_kr of a hundred per cent")
        << engineers_case + QStringList{"u_kr=100"} << "u_kr"
        << QStringLiteral("il campo «Tensione di cortocircuito u_kr [%]» deve essere maggiore di "
                          "zero e minore di 100.");
    QTest::newRow("losses as large as the impedance")
        << engineers_case + QStringList{"dato_trasformatore=0", "valore_trasformatore=37.8"}
        << "valore_trasformatore"
        << QStringLiteral("il campo «Perdite nel rame P_krT [kW]» deve essere minore di "
                          "u_kr·S_rT/100: la resistenza del trasformatore non può raggiungere la "
                          "sua impedenza.");
    QTest::newRow("negative cable length")
        << engineers_case + QStringList{"linea=on", "R_1=0.1", "X_1=0.08", "lunghezza=-1"}
        << "lunghezza"
        << QStringLiteral("il campo «Lunghezza [km]» deve essere maggiore o uguale a zero.");
    QTest::newRow("data beyond the range of numbers, no one field to blame")
        << engineers_case + QStringList{"linea=on", "R_1=1e300", "X_1=0", "lunghezza=1e300"}
        << QString()
        << QStringLiteral("I dati danno un ramo fuori dall'intervallo dei numeri "
                          "rappresentabili.");
}

void TestNetworkDataDialog::bad_field_is_refused_with_its_message()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, field);
    QFETCH(QString, message);
    NetworkDataDialog dialog(root.get());
    dialog.show();
    type_into(&dialog, edits);

    QCOMPARE(label_text(&dialog, "messaggio"), message);
    QVERIFY(!button(&dialog, "applica")->isEnabled());
    QVERIFY(!dialog.branch());
    QCOMPARE(label_text(&dialog, "risultato_I_k"), QStringLiteral("I''k = c·U_n/(√3·|Z|) = -"));
    QCOMPARE(label_text(&dialog, "R_totale"), QStringLiteral("-"));
    // The field is marked, and tells why to the pointer and to a screen reader.
    for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
        const bool blamed = edit->objectName() == field;
        bool marked = false;
        for (QAction *action : edit->actions())
            marked = marked || action->isVisible();
        QCOMPARE(marked, blamed);
        QCOMPARE(edit->toolTip(), blamed ? message : QString());
        QCOMPARE(edit->accessibleDescription(), blamed ? message : QString());
    }
    QVERIFY(catcher->boxes.isEmpty());
}

void TestNetworkDataDialog::every_refused_field_is_marked_and_the_first_named()
{
    NetworkDataDialog dialog(root.get());
    dialog.show();
    // At the start only U_n, U_nQ and the network's datum are missing.
    const auto marked = [&dialog] {
        QStringList names;
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>())
            if (!edit->toolTip().isEmpty())
                names.append(edit->objectName());
        names.sort();
        return names;
    };
    QCOMPARE(marked(), (QStringList{"U_n", "U_nQ", "valore_rete"}));
    QCOMPARE(label_text(&dialog, "messaggio"),
             QStringLiteral("il campo «Tensione nominale U_n [kV]» è vuoto: inserire un numero."));

    // A group switched on adds its own; the fields of a group switched off are never read.
    type_into(&dialog, {"U_n=0.4", "linea=on"});
    QCOMPARE(marked(), (QStringList{"R_1", "U_nQ", "X_1", "lunghezza", "valore_rete"}));
    type_into(&dialog, {"linea=off", "U_nQ=0.4", "valore_rete=20"});
    QCOMPARE(marked(), QStringList());
    QVERIFY(button(&dialog, "applica")->isEnabled());
}

// As in the window's fields: never cut, refused whole, and told in a box, here
// over the dialog.
void TestNetworkDataDialog::overlong_text_is_refused_with_the_window_s_box()
{
    while_open([this] { press_ctrl_d(); },
               [this](NetworkDataDialog *dialog) {
                   auto *field = dialog->findChild<QLineEdit *>("U_n");
                   type_into(dialog, {"U_n=0.4"});
                   QApplication::clipboard()->setText(QString(5000, u'1'));
                   field->setFocus();
                   field->end(false);
                   QTest::keySequence(field, QKeySequence::Paste);
                   QCOMPARE(field->text(), QStringLiteral("0.4"));
                   QTRY_COMPARE(catcher->boxes.size(), 1);
                   QCOMPARE(catcher->boxes.front().title, QStringLiteral("Testo troppo lungo"));
                   QCOMPARE(catcher->boxes.front().parent, dialog);
                   QVERIFY(catcher->boxes.front().text.contains(
                       QStringLiteral("«Tensione nominale U_n [kV]»")));
                   QVERIFY(dialog->isVisible());
               });
}

void TestNetworkDataDialog::window_at_rest_is_unchanged()
{
    QCOMPARE(field_texts(), (QStringList{"20000", "50", "0.1", "0.001", "90"}));
    QVERIFY(!root->findChild<NetworkDataDialog *>());
    // The panel has what it had: five captions and fields, the button, three labels.
    auto *panel = root->centralWidget()->findChild<QGroupBox *>();
    QCOMPARE(panel->title(), QStringLiteral("Parametri di Rete e Guasto"));
    QCOMPARE(panel->findChildren<QLineEdit *>().size(), 5);
    QCOMPARE(panel->findChildren<QPushButton *>().size(), 1);
    QCOMPARE(panel->findChildren<QLabel *>().size(), 8);
    const auto cascades = root->menuBar()->actions();
    QCOMPARE(cascades.size(), 2);
    for (QAction *cascade : cascades)
        QCOMPARE(cascade->menu()->actions().size(), 1);
    // Nothing of the entry is seen until asked for.
    QMenu *menu = panel->findChild<QMenu *>();
    QVERIFY(menu && !menu->isVisible());
    QVERIFY(catcher->boxes.isEmpty());
}

void TestNetworkDataDialog::panel_menu_and_ctrl_d_open_the_dialog_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("right click beside the button") << "menu";
    QTest::newRow("Ctrl+D with a field focused") << "field";
    QTest::newRow("Ctrl+D with the chart focused") << "chart";
}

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
        open = [panel, menu] {
            // Below the last result label, in the panel's empty part.
            const QPoint at(panel->width() / 2, panel->height() - 20);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, panel->mapToGlobal(at));
            QVERIFY(panel->childAt(at) == nullptr);
            QApplication::sendEvent(panel, &event);
            QVERIFY(menu->isVisible());
            menu->actions().front()->trigger();
            menu->close();
        };
    } else {
        if (way != "field" && way != "chart")
            QFAIL(qPrintable("unknown way of opening the dialog: " + way));
        QWidget *focus = way == "field" ? static_cast<QWidget *>(field("R")) : canvas();
        open = [focus] {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_D, Qt::ControlModifier);
        };
    }
    QString title;
    while_open(open, [&title](NetworkDataDialog *dialog) { title = dialog->windowTitle(); });
    QCOMPARE(title, QStringLiteral("Dati di rete"));
    // Ctrl+D deleted nothing in the field.
    QCOMPARE(field_texts(), (QStringList{"20000", "50", "0.1", "0.001", "90"}));
}

void TestNetworkDataDialog::fields_keep_their_own_menu()
{
    auto *panel = root->centralWidget()->findChild<QGroupBox *>();
    QMenu *ours = panel->findChild<QMenu *>();
    QLineEdit *field = MainWindowFixture::field("L");
    // Whether the field's menu runs a loop of its own or not, the timer sees it open.
    bool shown = false;
    bool is_ours = false;
    QTimer::singleShot(0, root.get(), [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = true;
            is_ours = menu == ours;
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &event);
    QTRY_VERIFY(shown);
    QVERIFY(!is_ours);
    QVERIFY(!ours->isVisible());
}

void TestNetworkDataDialog::applica_fills_four_fields_and_changes_no_label()
{
    field("phi_guasto_deg")->setText(QStringLiteral("30"));
    const QStringList labels = result_texts();
    const Axes *axes = canvas()->figure()->axes();
    const QList<QPointF> points = axes->data();

    std::optional<RiduzioneRete> branch;
    while_open([this] { press_ctrl_d(); },
               [&branch](NetworkDataDialog *dialog) {
                   type_into(dialog, engineers_case + QStringList{"frequenza=60"});
                   branch = dialog->branch();
                   QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
               });
    QVERIFY(branch);

    // Every digit of the branch, read back exactly: V_eff, f, R, L of the engineer's case at 60 Hz.
    const QStringList texts = field_texts();
    QCOMPARE(texts[0], QString::fromStdString(testo_breve(branch->V_eff)));
    QCOMPARE(texts[1], QStringLiteral("60"));
    QCOMPARE(leggi_numero(texts[2].toStdString(), ""), branch->Z_k.R);
    QCOMPARE(leggi_numero(texts[3].toStdString(), ""), branch->L);
    QCOMPARE(texts[4], QStringLiteral("30"));
    QVERIFY(std::fabs(branch->V_eff / 242.487 - 1) < 1e-5);
    QVERIFY(std::fabs(branch->Z_k.R / 2.91435e-3 - 1) < 1e-5);
    // X_k = 14.7469 mohm at 120 pi rad/s.
    QVERIFY(std::fabs(branch->L / 3.91173e-5 - 1) < 1e-5);

    // Labels and chart wait for the button.
    QCOMPARE(result_texts(), labels);
    QCOMPARE(axes->data(), points);
    QVERIFY(catcher->boxes.isEmpty());
    press();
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
    const Snapshot before = snapshot();
    while_open([this] { press_ctrl_d(); },
               [escape](NetworkDataDialog *dialog) {
                   type_into(dialog, engineers_case);
                   QVERIFY(dialog->branch());
                   if (escape)
                       QTest::keyClick(dialog, Qt::Key_Escape);
                   else
                       QTest::mouseClick(button(dialog, "annulla"), Qt::LeftButton);
               });
    QCOMPARE(snapshot(), before);

    // The dialog too is as it was before: nothing typed, the transformer off.
    while_open([this] { press_ctrl_d(); },
               [](NetworkDataDialog *dialog) {
                   QCOMPARE(dialog->findChild<QLineEdit *>("U_n")->text(), QString());
                   QCOMPARE(dialog->findChild<QLineEdit *>("c")->text(), QStringLiteral("1.10"));
                   QVERIFY(!dialog->findChild<QGroupBox *>("trasformatore")->isChecked());
                   QVERIFY(!dialog->branch());
               });
    QCOMPARE(snapshot(), before);
}

void TestNetworkDataDialog::dialog_opens_again_with_the_data_last_applied()
{
    const auto open = [this] { press_ctrl_d(); };
    while_open(open, [](NetworkDataDialog *dialog) {
        type_into(dialog, engineers_case);
        QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
    });
    const QStringList applied = field_texts();

    // Then switching K_T off is one click, and applying it changes R and L only.
    QString I_k;
    while_open(open, [&I_k](NetworkDataDialog *dialog) {
        QCOMPARE(dialog->findChild<QLineEdit *>("S_rT")->text(), QStringLiteral("630"));
        QCOMPARE(label_text(dialog, "risultato_I_k"),
                 QStringLiteral("I''k = c·U_n/(√3·|Z|) = 16.131 kA"));
        QTest::mouseClick(dialog->findChild<QCheckBox *>("correzione_K_T"), Qt::LeftButton);
        I_k = label_text(dialog, "risultato_I_k");
        QTest::mouseClick(button(dialog, "applica"), Qt::LeftButton);
    });
    QCOMPARE(I_k, QStringLiteral("I''k = c·U_n/(√3·|Z|) = 15.556 kA"));
    const QStringList again = field_texts();
    QCOMPARE(again[0], applied[0]);
    QCOMPARE(again[1], applied[1]);
    QVERIFY(again[2] != applied[2]);
    QVERIFY(again[3] != applied[3]);
}

QTEST_MAIN(TestNetworkDataDialog)
#include "tst_networkdatadialog.moc"
