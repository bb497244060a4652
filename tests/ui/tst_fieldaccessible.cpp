// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/fieldaccessible.h"

#include "ui/accessiblecontrols.h"
#include "ui/comboboxaccessible.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTest>

#include <memory>

using Boundary = QAccessible::TextBoundaryType;
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class TestFieldAccessible : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boundary_queries_data();
    void boundary_queries();
    void every_query_answers_an_item_of_the_text_data();
    void every_query_answers_an_item_of_the_text();
    void attribute_run_spans_the_whole_value_data();
    void attribute_run_spans_the_whole_value();
    void replaces_the_interfaces_made_before_and_serves_every_field();
    void value_set_from_outside_is_validated_first();
    void selection_and_cursor_are_the_fields();
    void character_rectangles_lie_on_the_characters();

private:
    QAccessibleTextInterface *text_of(QLineEdit *line_edit) const;

    std::unique_ptr<QLineEdit> field;
};

namespace {

// The three queries by name, so that a table row can say which one it asks.
QString ask(QAccessibleTextInterface *text, const QString &which, int offset, Boundary boundary,
            int *start, int *end)
{
    if (which == QLatin1String("before"))
        return text->textBeforeOffset(offset, boundary, start, end);
    if (which == QLatin1String("after"))
        return text->textAfterOffset(offset, boundary, start, end);
    return text->textAtOffset(offset, boundary, start, end);
}

const QStringList sample_texts{
    QStringLiteral("20000"), QStringLiteral("0.001"),   QStringLiteral("-2.5e3"),
    QStringLiteral(" 5 "),   QStringLiteral("1e-300"),  QStringLiteral(""),
    QStringLiteral("x"),     QStringLiteral("é\u0301"), // a letter with a combining mark
};

const QList<Boundary> all_boundaries{QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                     QAccessible::SentenceBoundary,  QAccessible::LineBoundary,
                                     QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

} // namespace

void TestFieldAccessible::init()
{
    field = std::make_unique<QLineEdit>();
    field->resize(200, 30);
    // One test makes the toolkit's own interfaces first.
    if (qstrcmp(QTest::currentTestFunction(),
                "replaces_the_interfaces_made_before_and_serves_every_field")
        != 0)
        install_accessible_controls();
}

void TestFieldAccessible::cleanup()
{
    field.reset();
}

QAccessibleTextInterface *TestFieldAccessible::text_of(QLineEdit *line_edit) const
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(line_edit);
    return accessible ? accessible->textInterface() : nullptr;
}

void TestFieldAccessible::boundary_queries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("which");
    QTest::addColumn<Boundary>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const Boundary word = QAccessible::WordBoundary;
    const Boundary character = QAccessible::CharBoundary;
    const Boundary line = QAccessible::LineBoundary;
    // The query that never returned from the toolkit's own interface.
    QTest::newRow("word at the end of 20000") << "20000" << 0 << "at" << word << 5 << "" << 5 << 5;
    QTest::newRow("word inside 20000") << "20000" << 0 << "at" << word << 2 << "20000" << 0 << 5;
    QTest::newRow("word before the end of 20000")
        << "20000" << 0 << "before" << word << 5 << "20000" << 0 << 5;
    QTest::newRow("no word before the first")
        << "20000" << 0 << "before" << word << 0 << "" << 0 << 0;
    QTest::newRow("no word after the last") << "20000" << 0 << "after" << word << 1 << "" << 5 << 5;
    QTest::newRow("a decimal number is one word")
        << "0.001" << 0 << "at" << word << 4 << "0.001" << 0 << 5;
    QTest::newRow("a sign is a word of its own")
        << "-2.5e3" << 0 << "at" << word << 0 << "-" << 0 << 1;
    QTest::newRow("the word after the sign")
        << "-2.5e3" << 0 << "after" << word << 0 << "2.5e3" << 1 << 6;
    QTest::newRow("blanks around a number") << " 5 " << 0 << "at" << word << 1 << "5" << 1 << 2;
    QTest::newRow("last character") << "50" << 0 << "at" << character << 1 << "0" << 1 << 2;
    QTest::newRow("no character at the end") << "50" << 0 << "at" << character << 2 << "" << 2 << 2;
    QTest::newRow("character before the end")
        << "50" << 0 << "before" << character << 2 << "0" << 1 << 2;
    QTest::newRow("character after the first")
        << "50" << 0 << "after" << character << 0 << "0" << 1 << 2;
    QTest::newRow("a letter and its combining mark are one character")
        << "e\u0301x" << 0 << "at" << character << 1 << "e\u0301" << 0 << 2;
    // A screen reader reads the line at the cursor, which is at the end after typing.
    QTest::newRow("line at the end is the whole text")
        << "0.1" << 0 << "at" << line << 3 << "0.1" << 0 << 3;
    QTest::newRow("line inside") << "0.1" << 0 << "at" << line << 1 << "0.1" << 0 << 3;
    QTest::newRow("no line after the only one")
        << "0.1" << 0 << "after" << line << 0 << "" << 3 << 3;
    QTest::newRow("no line in an empty field") << "" << 0 << "at" << line << 0 << "" << 0 << 0;
    QTest::newRow("-2 is the cursor") << "20 30" << 4 << "at" << word << -2 << "30" << 3 << 5;
    QTest::newRow("-1 is the end") << "20 30" << 0 << "before" << word << -1 << "30" << 3 << 5;
    QTest::newRow("offset beyond the end") << "20" << 0 << "at" << word << 3 << "" << -1 << -1;
    QTest::newRow("offset below -2") << "20" << 0 << "at" << character << -3 << "" << -1 << -1;
}

void TestFieldAccessible::boundary_queries()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, which);
    QFETCH(Boundary, boundary);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);

    field->setText(text);
    field->setCursorPosition(cursor);
    int got_start = -7;
    int got_end = -7;
    QCOMPARE(ask(text_of(field.get()), which, offset, boundary, &got_start, &got_end), expected);
    QCOMPARE(got_start, start);
    QCOMPARE(got_end, end);
}

void TestFieldAccessible::every_query_answers_an_item_of_the_text_data()
{
    QTest::addColumn<QString>("text");
    for (const QString &text : sample_texts)
        QTest::newRow(qPrintable(QStringLiteral("\"%1\"").arg(text))) << text;
}

// Every offset, boundary and query: the answer is the text between the offsets
// it gives, inside the text; the item at an offset holds it; walking the items
// forward from the start covers the text once, without a gap.
void TestFieldAccessible::every_query_answers_an_item_of_the_text()
{
    QFETCH(QString, text);
    field->setText(text);
    QAccessibleTextInterface *accessible = text_of(field.get());
    const int length = int(text.size());
    for (const Boundary boundary : all_boundaries) {
        for (int offset = 0; offset <= length; ++offset) {
            for (const QString which : {"before", "at", "after"}) {
                int start = -7;
                int end = -7;
                const QString item = ask(accessible, which, offset, boundary, &start, &end);
                const QString where
                    = QStringLiteral("%1 %2 at %3").arg(which).arg(boundary).arg(offset);
                QVERIFY2(0 <= start && start <= end && end <= length, qPrintable(where));
                QVERIFY2(item == text.mid(start, end - start), qPrintable(where));
                if (which == QLatin1String("at") && offset < length)
                    QVERIFY2(start <= offset && offset < end, qPrintable(where));
            }
        }
        QString walked;
        int start = 0;
        int end = 0;
        walked = accessible->textAtOffset(0, boundary, &start, &end);
        while (end < length) {
            const int previous_end = end;
            walked += accessible->textAfterOffset(start, boundary, &start, &end);
            QVERIFY2(start == previous_end, qPrintable(QString::number(boundary)));
        }
        QCOMPARE(walked, text);
    }
}

void TestFieldAccessible::attribute_run_spans_the_whole_value_data()
{
    QTest::addColumn<QString>("text");
    for (const QString &text : sample_texts)
        QTest::newRow(qPrintable(QStringLiteral("\"%1\"").arg(text))) << text;
}

// Runs of no length made a screen reader, walking them from the start, stop
// one character short of the end.
void TestFieldAccessible::attribute_run_spans_the_whole_value()
{
    QFETCH(QString, text);
    field->setText(text);
    QAccessibleTextInterface *accessible = text_of(field.get());
    for (int offset = 0; offset <= text.size(); ++offset) {
        int start = -7;
        int end = -7;
        QCOMPARE(accessible->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
}

// Made by the toolkit before ours were installed, as an event of a field does
// while a screen reader runs: replaced; a field made afterwards gets ours at once.
void TestFieldAccessible::replaces_the_interfaces_made_before_and_serves_every_field()
{
    QLineEdit before(QStringLiteral("20000"));
    QComboBox box;
    box.setEditable(true);
    box.addItem(QStringLiteral("1.10"));
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(&before);
    QVERIFY(own != nullptr);
    QVERIFY(dynamic_cast<FieldAccessible *>(own) == nullptr);
    QVERIFY(dynamic_cast<ComboBoxAccessible *>(QAccessible::queryAccessibleInterface(&box))
            == nullptr);

    install_accessible_controls();
    QAccessibleInterface *now = QAccessible::queryAccessibleInterface(&before);
    QVERIFY(dynamic_cast<FieldAccessible *>(now) != nullptr);
    QCOMPARE(now->role(), QAccessible::EditableText);
    QVERIFY(now->state().editable);
    QVERIFY(now->state().focusable);
    QCOMPARE(now->text(QAccessible::Value), QStringLiteral("20000"));
    QVERIFY(now->editableTextInterface() != nullptr);
    int start = 0;
    int end = 0;
    QCOMPARE(now->textInterface()->textAtOffset(5, QAccessible::WordBoundary, &start, &end),
             QString());
    QVERIFY(dynamic_cast<ComboBoxAccessible *>(QAccessible::queryAccessibleInterface(&box))
            != nullptr);
    QVERIFY(dynamic_cast<FieldAccessible *>(QAccessible::queryAccessibleInterface(box.lineEdit()))
            != nullptr);

    QLineEdit after(QStringLiteral("50"));
    QVERIFY(dynamic_cast<FieldAccessible *>(QAccessible::queryAccessibleInterface(&after))
            != nullptr);
}

void TestFieldAccessible::value_set_from_outside_is_validated_first()
{
    QRegularExpressionValidator digits(QRegularExpression(QStringLiteral("[0-9]*")));
    field->setValidator(&digits);
    field->setText(QStringLiteral("50"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field.get());
    accessible->setText(QAccessible::Value, QStringLiteral("5x"));
    QCOMPARE(field->text(), QStringLiteral("50"));
    accessible->setText(QAccessible::Value, QStringLiteral("60"));
    QCOMPARE(field->text(), QStringLiteral("60"));
    field->setValidator(nullptr);
}

void TestFieldAccessible::selection_and_cursor_are_the_fields()
{
    field->setText(QStringLiteral("0.001"));
    QAccessibleTextInterface *accessible = text_of(field.get());
    QCOMPARE(accessible->selectionCount(), 0);
    accessible->setSelection(0, 1, 4);
    QCOMPARE(field->selectedText(), QStringLiteral(".00"));
    int start = -7;
    int end = -7;
    accessible->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(1, 4));
    QCOMPARE(accessible->selectionCount(), 1);
    accessible->removeSelection(0);
    QVERIFY(!field->hasSelectedText());
    accessible->setCursorPosition(2);
    QCOMPARE(field->cursorPosition(), 2);
    QCOMPARE(accessible->cursorPosition(), 2);
    QCOMPARE(accessible->characterCount(), 5);
    QCOMPARE(accessible->text(1, 3), QStringLiteral(".0"));
}

// Each character's rectangle starts right of the one before, and a point just
// inside its left edge is the offset of that character.
void TestFieldAccessible::character_rectangles_lie_on_the_characters()
{
    field->setText(QStringLiteral("20000.5"));
    field->show();
    QVERIFY(QTest::qWaitForWindowExposed(field.get()));
    QAccessibleTextInterface *accessible = text_of(field.get());
    int previous_right = -1;
    for (int offset = 0; offset < field->text().size(); ++offset) {
        const QRect rect = accessible->characterRect(offset);
        QVERIFY2(!rect.isEmpty(), qPrintable(QString::number(offset)));
        QVERIFY(rect.left() >= previous_right - 1);
        QCOMPARE(accessible->offsetAtPoint(rect.topLeft() + QPoint(1, rect.height() / 2)), offset);
        previous_right = rect.right();
    }
    QVERIFY(accessible->characterRect(int(field->text().size())).isEmpty());
}

QTEST_MAIN(TestFieldAccessible)
#include "tst_fieldaccessible.moc"
