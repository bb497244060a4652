// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/toolkittranslations.h"

#include "mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Runs under LC_ALL=C (set by the test definition): nothing in the user's
// locale asks for Italian, so whatever is Italian here was loaded on purpose.
class TestToolkitTranslations : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void field_context_menu_is_italian();
    void message_box_buttons_are_italian_data();
    void message_box_buttons_are_italian();
    void numbers_keep_the_decimal_point();
    void missing_catalogue_warns_and_keeps_english();

private:
    // The start-up order of the program: translations first, then the window.
    void open_window();

    QString system_locale;
};

void TestToolkitTranslations::initTestCase()
{
    system_locale = QLocale().name();
    QCOMPARE(system_locale, QStringLiteral("C"));
}

void TestToolkitTranslations::cleanup()
{
    close();
    // A translator removes itself from the application when it is destroyed.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
}

void TestToolkitTranslations::open_window()
{
    QVERIFY(load_toolkit_translations(*QCoreApplication::instance()));
    QVERIFY(open());
}

void TestToolkitTranslations::field_context_menu_is_italian()
{
    open_window();
    QLineEdit *field = MainWindowFixture::field(QStringLiteral("R"));
    // Through the window, as the platform delivers it: only then does the
    // right button become a context menu event.
    QTest::mouseClick(root->windowHandle(), Qt::RightButton, {},
                      field->mapTo(root.get(), field->rect().center()));
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries.append(action->text().section(u'\t', 0, 0).remove(u'&'));
    menu->close();
    // Qt's own entries, then the program's.
    QCOMPARE(entries,
             QStringList({"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                          "Seleziona tutto", "Ricava da dati di rete..."}));
}

void TestToolkitTranslations::message_box_buttons_are_italian_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("text");

    // OK and No are the same words in both languages and would prove nothing.
    QTest::newRow("Cancel") << QMessageBox::Cancel << QStringLiteral("Annulla");
    QTest::newRow("Close") << QMessageBox::Close << QStringLiteral("Chiudi");
    QTest::newRow("Yes") << QMessageBox::Yes << QStringLiteral("Sì");
    QTest::newRow("Save") << QMessageBox::Save << QStringLiteral("Salva");
    QTest::newRow("Apply") << QMessageBox::Apply << QStringLiteral("Applica");
}

void TestToolkitTranslations::message_box_buttons_are_italian()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, text);
    open_window();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Titolo"), QStringLiteral("Testo"),
                    button, root.get());
    QCOMPARE(box.button(button)->text().remove(u'&'), text);
}

void TestToolkitTranslations::numbers_keep_the_decimal_point()
{
    open_window();
    QCOMPARE(QLocale().name(), system_locale);
    QCOMPARE(label(QStringLiteral("ratio_label"))->text(), QStringLiteral("Rapporto X/R: 3.14"));
    QCOMPARE(MainWindowFixture::field(QStringLiteral("L"))->text(), QStringLiteral("0.001"));
}

void TestToolkitTranslations::missing_catalogue_warns_and_keeps_english()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Traduzioni italiane di Qt non trovate in .*")));
    QVERIFY(!load_toolkit_translations(*QCoreApplication::instance(), empty.path()));
    QVERIFY(QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
}

QTEST_MAIN(TestToolkitTranslations)
#include "tst_toolkittranslations.moc"
