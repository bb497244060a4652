// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/accessiblecontrols.h"

#include "mainwindowfixture.h"
#include "ui/comboboxaccessible.h"
#include "ui/fieldaccessible.h"
#include "ui/networkdatadialog.h"
#include "ui/renamecurvedialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

// Every window of the program as assistive technology finds it: each line
// edit and combo box answers through the program's own interfaces, each
// control has a caption for its name, a field holds no objects, and no
// request of its text, at any offset, leaves the text.
class TestAccessibleControls : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void every_field_and_box_answers_through_ours_data();
    void every_field_and_box_answers_through_ours();
    void every_control_is_named_by_its_caption_data();
    void every_control_is_named_by_its_caption();
    void every_text_request_stays_within_the_text_data();
    void every_text_request_stays_within_the_text();
    void voltage_factors_are_named_by_their_caption();
    void a_refused_datum_is_its_field_s_description();

private:
    // The window a row names, shown: the main window or a dialog over it.
    QWidget *window_of(const QString &row);

    std::unique_ptr<QDialog> dialog;
};

namespace {

void add_window_rows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main window";
    QTest::newRow("Dati di rete") << "Dati di rete";
    // Every group on, so that every field is enabled, and one datum refused,
    // so that its mark shows.
    QTest::newRow("Dati di rete, a datum refused") << "Dati di rete, a datum refused";
    QTest::newRow("Rinomina curva") << "Rinomina curva";
    QTest::newRow("Rinomina curva, a name refused") << "Rinomina curva, a name refused";
}

// Every object under `accessible` that assistive technology reaches by walking
// the tree down from it, it included.
QList<QAccessibleInterface *> tree_under(QAccessibleInterface *accessible)
{
    QList<QAccessibleInterface *> found{accessible};
    for (qsizetype k = 0; k < found.size(); ++k)
        for (int child = 0; child < found[k]->childCount(); ++child)
            if (QAccessibleInterface *next = found[k]->child(child))
                found.append(next);
    return found;
}

// The roles a user works: each such object needs a caption for its name.
bool is_control(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

QString where(QAccessibleInterface *accessible)
{
    return QStringLiteral("%1 \"%2\"")
        .arg(accessible->object() ? accessible->object()->objectName() : QStringLiteral("?"),
             accessible->text(QAccessible::Name));
}

} // namespace

void TestAccessibleControls::init()
{
    QVERIFY(open());
}

void TestAccessibleControls::cleanup()
{
    dialog.reset();
    close();
}

QWidget *TestAccessibleControls::window_of(const QString &row)
{
    if (row == QLatin1String("main window"))
        return root.get();
    // Made as the window makes it; the factory serves it as any other window.
    if (row.startsWith(QLatin1String("Rinomina curva"))) {
        auto *rename = new RenameCurveDialog(root.get());
        dialog.reset(rename);
        rename->offer({QStringLiteral("φ = 0°"), QStringLiteral("Quadro")},
                      {QString(), QStringLiteral("Quadro")}, 1);
        if (row.endsWith(QLatin1String("refused")))
            type_into(rename, {QStringLiteral("nome=") + QString(41, u'x')});
    } else {
        dialog = std::make_unique<NetworkDataDialog>(root.get());
        if (row.endsWith(QLatin1String("refused")))
            type_into(dialog.get(), {"trasformatore=on", "aggiungi_sezione=click", "U_n=x"});
    }
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog.get();
}

void TestAccessibleControls::every_field_and_box_answers_through_ours_data()
{
    add_window_rows();
}

void TestAccessibleControls::every_field_and_box_answers_through_ours()
{
    QFETCH(QString, window);
    QWidget *shown = window_of(window);
    QVERIFY(shown);
    const QList<QLineEdit *> fields = shown->findChildren<QLineEdit *>();
    QVERIFY(!fields.isEmpty());
    for (QLineEdit *field : fields)
        QVERIFY2(dynamic_cast<FieldAccessible *>(QAccessible::queryAccessibleInterface(field)),
                 qPrintable(field->objectName()));
    for (QComboBox *box : shown->findChildren<QComboBox *>())
        QVERIFY2(dynamic_cast<ComboBoxAccessible *>(QAccessible::queryAccessibleInterface(box)),
                 qPrintable(box->objectName()));
}

void TestAccessibleControls::every_control_is_named_by_its_caption_data()
{
    add_window_rows();
}

// A control that is shown has a name, never its value; one that a label is the
// buddy of is named by the label; and nothing is reached under a field, where
// the marks of refused data used to be nameless buttons.
void TestAccessibleControls::every_control_is_named_by_its_caption()
{
    QFETCH(QString, window);
    QWidget *shown = window_of(window);
    QVERIFY(shown);
    for (QAccessibleInterface *accessible :
         tree_under(QAccessible::queryAccessibleInterface(shown))) {
        QAccessibleInterface *parent = accessible->parent();
        QVERIFY2(parent == nullptr || parent->role() != QAccessible::EditableText,
                 qPrintable(QStringLiteral("inside a field: ") + where(accessible)));
        if (!is_control(accessible->role()) || accessible->state().invisible)
            continue;
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("no name: ") + where(accessible)));
        const QString value = accessible->text(QAccessible::Value);
        QVERIFY2(accessible->role() == QAccessible::PushButton || value.isEmpty() || name != value,
                 qPrintable(QStringLiteral("named by its value: ") + where(accessible)));
    }
    // A box that cannot be edited says its value after the caption.
    for (const QLabel *label : shown->findChildren<QLabel *>())
        if (QWidget *buddy = label->buddy())
            QVERIFY2(QAccessible::queryAccessibleInterface(buddy)
                         ->text(QAccessible::Name)
                         .startsWith(label->text()),
                     qPrintable(label->text()));
}

void TestAccessibleControls::every_text_request_stays_within_the_text_data()
{
    add_window_rows();
}

// Every boundary query at every offset of each text, the ends of int and the
// conventions' -1 and -2 included, answers a piece of the text, or nothing
// with -1 for its ends; a rectangle and a range ask nothing past the text.
void TestAccessibleControls::every_text_request_stays_within_the_text()
{
    QFETCH(QString, window);
    QWidget *shown = window_of(window);
    QVERIFY(shown);
    constexpr int int_max = std::numeric_limits<int>::max();
    constexpr int int_min = std::numeric_limits<int>::min();
    int texts = 0;
    for (QAccessibleInterface *accessible :
         tree_under(QAccessible::queryAccessibleInterface(shown))) {
        QAccessibleTextInterface *text = accessible->textInterface();
        if (text == nullptr)
            continue;
        ++texts;
        const int length = text->characterCount();
        const QString whole = text->text(0, length);
        QList<int> offsets{int_min, int_min + 1, -3, -2, -1, int_max - 1, int_max};
        for (int offset = 0; offset <= length + 1; ++offset)
            offsets.append(offset);
        for (const int offset : offsets) {
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                        QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                                        QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
                using Query = QString (QAccessibleTextInterface::*)(
                    int, QAccessible::TextBoundaryType, int *, int *) const;
                for (const Query query : {&QAccessibleTextInterface::textBeforeOffset,
                                          &QAccessibleTextInterface::textAtOffset,
                                          &QAccessibleTextInterface::textAfterOffset}) {
                    int start = -7;
                    int end = -7;
                    const QString item = (text->*query)(offset, boundary, &start, &end);
                    const QString at = QStringLiteral("%1 at %2, boundary %3")
                                           .arg(where(accessible))
                                           .arg(offset)
                                           .arg(boundary);
                    QVERIFY2((0 <= start && start <= end && end <= length)
                                 || (start == -1 && end == -1),
                             qPrintable(at));
                    QVERIFY2(item == whole.mid(std::max(start, 0), end - start), qPrintable(at));
                }
            }
            if (offset < 0 || offset >= length)
                QVERIFY2(text->characterRect(offset).isEmpty(),
                         qPrintable(where(accessible) + QString::number(offset)));
            QCOMPARE(text->text(offset, int_max), offset < 0 ? QString() : whole.mid(offset));
        }
    }
    QVERIFY(texts > 0);
}

// The dialog's voltage factors were named by their value, "1.10": the
// editable box of c_Q and the choice of the standard's row say their caption.
void TestAccessibleControls::voltage_factors_are_named_by_their_caption()
{
    QWidget *shown = window_of(QStringLiteral("Dati di rete"));
    QVERIFY(shown);
    const QLineEdit *line = shown->findChild<QLineEdit *>(QStringLiteral("c_Q"));
    QVERIFY(line);
    auto *box = qobject_cast<QComboBox *>(line->parentWidget());
    QVERIFY(box);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Fattore di tensione c_Q"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("1.10"));

    accessible = QAccessible::queryAccessibleInterface(
        shown->findChild<QComboBox *>(QStringLiteral("fattori")));
    QCOMPARE(accessible->text(QAccessible::Name),
             QStringLiteral("Fattori di tensione (IEC 60909-0): BT con tolleranza +6 %"));
    // The values the row gives are fields of their own, named by their captions.
    QCOMPARE(QAccessible::queryAccessibleInterface(shown->findChild<QLineEdit *>("c_max"))
                 ->text(QAccessible::Name),
             QStringLiteral("Fattore di tensione c_max"));
}

// The message that names a refused datum is what its field says of itself;
// its mark is no object of its own.
void TestAccessibleControls::a_refused_datum_is_its_field_s_description()
{
    QWidget *shown = window_of(QStringLiteral("Dati di rete, a datum refused"));
    QVERIFY(shown);
    const QString message = shown->findChild<QLabel *>(QStringLiteral("messaggio"))->text();
    QVERIFY(message.contains(QStringLiteral("U_n")));
    QAccessibleInterface *field
        = QAccessible::queryAccessibleInterface(shown->findChild<QLineEdit *>("U_n"));
    QCOMPARE(field->text(QAccessible::Description), message);
    QCOMPARE(field->childCount(), 0);
    QVERIFY(QAccessible::queryAccessibleInterface(shown->findChild<QLineEdit *>("frequenza"))
                ->text(QAccessible::Description)
                .isEmpty());
}

QTEST_MAIN(TestAccessibleControls)
#include "tst_accessiblecontrols.moc"
