// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/fieldaccessible.h"

#include "ui/accessiblecontrols.h"
#include "ui/comboboxaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTest>

#include <functional>
#include <limits>
#include <memory>

using Boundary = QAccessible::TextBoundaryType;
// Lets the type be a column of a test table, which stores its cells as QVariant. It has to stand
// at global scope, before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)
// An edit or a move of the text interface, as a row of a table.
using Edit = std::function<void(QAccessibleTextInterface *)>;
// A row can then carry the call itself, so one test body serves edits with different signatures.
Q_DECLARE_METATYPE(Edit)

class TestFieldAccessible : public QObject
{
    Q_OBJECT

private slots:
    // Run before each row too, so a row starts with a new field that has no text, selection or
    // validator.
    void init();
    void cleanup();

    // First: it needs a program where ours are not installed yet.
    void replaces_the_interfaces_made_before_and_serves_every_field();

    void boundary_queries_data();
    void boundary_queries();
    void every_query_answers_an_item_of_the_text_data();
    void every_query_answers_an_item_of_the_text();
    void attribute_run_spans_the_whole_value_data();
    void attribute_run_spans_the_whole_value();
    void value_set_from_outside_is_validated_first();
    void selection_and_cursor_are_the_fields();
    void character_rectangles_lie_on_the_characters();
    void reading_at_the_ends_of_int_data();
    void reading_at_the_ends_of_int();
    void edits_out_of_the_text_change_nothing_data();
    void edits_out_of_the_text_change_nothing();
    void marks_in_a_field_are_no_objects_and_tell_its_description();

private:
    // Borrowed from Qt's accessibility cache: callers must not delete it, nor use it after the
    // field is gone.
    QAccessibleTextInterface *text_of(QLineEdit *line_edit) const;

    std::unique_ptr<QLineEdit> field;
};

namespace {

// The three queries by name, so that a table row can say which one it asks.
QString ask(QAccessibleTextInterface *text, const QString &which, int offset, Boundary boundary,
            int *start, int *end)
{
    // A word other than "before" and "after" falls through to the query at the offset, so a
    // misspelt one would go unnoticed as "at".
    if (which == QLatin1String("before"))
        return text->textBeforeOffset(offset, boundary, start, end);
    if (which == QLatin1String("after"))
        return text->textAfterOffset(offset, boundary, start, end);
    return text->textAtOffset(offset, boundary, start, end);
}

// Chosen for what can split a word or a character: a point, a sign, an exponent, blanks at both
// ends, no text at all, a letter, and a character longer than one code unit.
const QStringList sample_texts{
    QStringLiteral("20000"), QStringLiteral("0.001"),   QStringLiteral("-2.5e3"),
    QStringLiteral(" 5 "),   QStringLiteral("1e-300"),  QStringLiteral(""),
    QStringLiteral("x"),     QStringLiteral("é\u0301"), // a letter with a combining mark
};

// Sentence, line, paragraph and no boundary matter as well, since a client may ask for them in a
// field that has just one line.
const QList<Boundary> all_boundaries{QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                     QAccessible::SentenceBoundary,  QAccessible::LineBoundary,
                                     QAccessible::ParagraphBoundary, QAccessible::NoBoundary};

// The extremes are where adding to an offset or subtracting from it would overflow, so a range
// check must come before the arithmetic.
constexpr int int_max = std::numeric_limits<int>::max();
constexpr int int_min = std::numeric_limits<int>::min();

// The requests of the reading table by name: the three boundary queries (with
// the boundary after the name), a range of the text, a character's rectangle
// (answered "" when empty) and the attribute run.
QString read(QAccessibleTextInterface *text, const QString &request, int first, int second,
             int *start, int *end)
{
    // Two words, such as "at word", are a boundary query; a single word is one of the other
    // requests.
    const QStringList words = request.split(u' ');
    if (words.size() == 2) {
        // The names must match the table's: a name not listed here gives the enum's zero value,
        // which is CharBoundary.
        const QMap<QString, Boundary> boundary{{"char", QAccessible::CharBoundary},
                                               {"word", QAccessible::WordBoundary},
                                               {"sentence", QAccessible::SentenceBoundary},
                                               {"line", QAccessible::LineBoundary},
                                               {"all", QAccessible::NoBoundary}};
        return ask(text, words[0], first, boundary.value(words[1]), start, end);
    }
    // The only request that uses the second number. Neither this one nor the rectangle writes
    // start and end, so the caller's initial values stay.
    if (request == QLatin1String("text"))
        return text->text(first, second);
    if (request == QLatin1String("rect"))
        return text->characterRect(first).isEmpty() ? QString() : QStringLiteral("a rectangle");
    return text->attributes(first, start, end);
}

} // namespace

// The exception is found by the name of the running test, so renaming that slot means changing the
// string here too. Otherwise the controls would be installed too early and it would find no
// toolkit interface to replace.
void TestFieldAccessible::init()
{
    field = std::make_unique<QLineEdit>();
    // A fixed size wide enough for the short sample texts, so that the tests of rectangles have
    // the characters in view.
    field->resize(200, 30);
    // One test makes the toolkit's own interfaces first.
    if (qstrcmp(QTest::currentTestFunction(),
                "replaces_the_interfaces_made_before_and_serves_every_field")
        != 0)
        install_accessible_controls();
}

void TestFieldAccessible::cleanup()
{
    // The field goes before the next init makes another, so no interface or cursor position
    // carries over between rows.
    field.reset();
}

QAccessibleTextInterface *TestFieldAccessible::text_of(QLineEdit *line_edit) const
{
    // The query makes the interface on the first call for a widget and returns the cached one
    // afterwards.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(line_edit);
    return accessible ? accessible->textInterface() : nullptr;
}

// A row gives a text, the cursor, a query and the expected item with its ends; the end is
// exclusive, so "5" in " 5 " is 1 to 2. Three kinds of empty answer differ by their ends: nothing
// before gives 0 and 0, nothing at or after the last item gives the length twice, and an offset
// outside the text gives -1 twice.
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
    // The point does not break the word, so a screen reader says the number whole.
    QTest::newRow("a decimal number is one word")
        << "0.001" << 0 << "at" << word << 4 << "0.001" << 0 << 5;
    // The boundary falls after the sign: "-" is 0 to 1 and "2.5e3" is 1 to 6, the exponent
    // included.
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
    // Offset 1 lies inside the character, on the combining mark; the answer still starts at 0 and
    // covers both code units.
    QTest::newRow("a letter and its combining mark are one character")
        << "e\u0301x" << 0 << "at" << character << 1 << "e\u0301" << 0 << 2;
    // A screen reader reads the line at the cursor, which is at the end after typing.
    QTest::newRow("line at the end is the whole text")
        << "0.1" << 0 << "at" << line << 3 << "0.1" << 0 << 3;
    QTest::newRow("line inside") << "0.1" << 0 << "at" << line << 1 << "0.1" << 0 << 3;
    // A single line has nothing after it, so the answer is empty at the end, 3, even when asked
    // from offset 0.
    QTest::newRow("no line after the only one")
        << "0.1" << 0 << "after" << line << 0 << "" << 3 << 3;
    QTest::newRow("no line in an empty field") << "" << 0 << "at" << line << 0 << "" << 0 << 0;
    // The cursor stands at 4, inside "30", which spans 3 to 5.
    QTest::newRow("-2 is the cursor") << "20 30" << 4 << "at" << word << -2 << "30" << 3 << 5;
    // -1 stands for the length, 5, and the word before that is "30".
    QTest::newRow("-1 is the end") << "20 30" << 0 << "before" << word << -1 << "30" << 3 << 5;
    // The length, 2, would still be a valid offset with an empty item at 2; 3 is outside and gives
    // -1 for both ends.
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
    // setText leaves the cursor at the end, so it is placed afterwards; only the row that asks at
    // -2 depends on it.
    field->setCursorPosition(cursor);
    // -7 is no possible answer, so a query that forgets to write its ends is caught.
    int got_start = -7;
    int got_end = -7;
    QCOMPARE(ask(text_of(field.get()), which, offset, boundary, &got_start, &got_end), expected);
    QCOMPARE(got_start, start);
    QCOMPARE(got_end, end);
}

void TestFieldAccessible::every_query_answers_an_item_of_the_text_data()
{
    QTest::addColumn<QString>("text");
    // The quotes in the row's name keep the empty text and the one with blanks recognisable in the
    // output.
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
        // The length itself is included: it is the cursor's place after typing, and a valid offset
        // though no character is there.
        for (int offset = 0; offset <= length; ++offset) {
            for (const QString which : {"before", "at", "after"}) {
                int start = -7;
                int end = -7;
                const QString item = ask(accessible, which, offset, boundary, &start, &end);
                const QString where
                    = QStringLiteral("%1 %2 at %3").arg(which).arg(boundary).arg(offset);
                // Ends in order and within the text come first; the substring in the next check
                // relies on them.
                QVERIFY2(0 <= start && start <= end && end <= length, qPrintable(where));
                QVERIFY2(item == text.mid(start, end - start), qPrintable(where));
                // Only the query at an offset has to hold it, and at the length there is nothing
                // to hold.
                if (which == QLatin1String("at") && offset < length)
                    QVERIFY2(start <= offset && offset < end, qPrintable(where));
            }
        }
        QString walked;
        int start = 0;
        int end = 0;
        // The first item comes from the query at 0, the rest from the query after the item just
        // read. For an empty text both ends are 0 and the loop does not run.
        walked = accessible->textAtOffset(0, boundary, &start, &end);
        while (end < length) {
            const int previous_end = end;
            // Passing start both as the offset and as the place for the answer works because the
            // offset is copied before the call writes to it.
            walked += accessible->textAfterOffset(start, boundary, &start, &end);
            // A gap or an overlap shows up here. With " 5 " and words, the blanks have to be items
            // too: 0 to 1, 1 to 2, 2 to 3.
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
    // At the length too, where the answer is the same run from 0 to the end and not an empty one.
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
    // Field and box exist before the installation, and the queries below make Qt build its own
    // interfaces for them.
    QLineEdit before(QStringLiteral("20000"));
    QComboBox box;
    // Gives the box its line edit now, so that the field inside the box is checked as well.
    box.setEditable(true);
    box.addItem(QStringLiteral("1.10"));
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(&before);
    QVERIFY(own != nullptr);
    QVERIFY(dynamic_cast<FieldAccessible *>(own) == nullptr);
    QVERIFY(dynamic_cast<ComboBoxAccessible *>(QAccessible::queryAccessibleInterface(&box))
            == nullptr);

    install_accessible_controls();
    // Queried anew: the pointer from before the installation is not used again, since the
    // interface behind it has been replaced.
    QAccessibleInterface *now = QAccessible::queryAccessibleInterface(&before);
    QVERIFY(dynamic_cast<FieldAccessible *>(now) != nullptr);
    QCOMPARE(now->role(), QAccessible::EditableText);
    QVERIFY(now->state().editable);
    QVERIFY(now->state().focusable);
    QCOMPARE(now->text(QAccessible::Value), QStringLiteral("20000"));
    QVERIFY(now->editableTextInterface() != nullptr);
    int start = 0;
    int end = 0;
    // Offset 5 is the end of "20000", where a word query has to return with an empty answer.
    QCOMPARE(now->textInterface()->textAtOffset(5, QAccessible::WordBoundary, &start, &end),
             QString());
    QVERIFY(dynamic_cast<ComboBoxAccessible *>(QAccessible::queryAccessibleInterface(&box))
            != nullptr);
    QVERIFY(dynamic_cast<FieldAccessible *>(QAccessible::queryAccessibleInterface(box.lineEdit()))
            != nullptr);

    // Made after the installation, so its first query has to give ours with no replacement in
    // between.
    QLineEdit after(QStringLiteral("50"));
    QVERIFY(dynamic_cast<FieldAccessible *>(QAccessible::queryAccessibleInterface(&after))
            != nullptr);
}

void TestFieldAccessible::value_set_from_outside_is_validated_first()
{
    QRegularExpressionValidator digits(QRegularExpression(QStringLiteral("[0-9]*")));
    // QLineEdit::setText does not consult the validator, so the accessible interface has to do so
    // before it passes a value on.
    field->setValidator(&digits);
    field->setText(QStringLiteral("50"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field.get());
    // "5x" does not match digits only, and the old value stays whole; "60" matches and is taken.
    accessible->setText(QAccessible::Value, QStringLiteral("5x"));
    QCOMPARE(field->text(), QStringLiteral("50"));
    accessible->setText(QAccessible::Value, QStringLiteral("60"));
    QCOMPARE(field->text(), QStringLiteral("60"));
    // The validator is a local that the field does not own, so it is taken off before it goes out
    // of scope.
    field->setValidator(nullptr);
}

void TestFieldAccessible::selection_and_cursor_are_the_fields()
{
    field->setText(QStringLiteral("0.001"));
    QAccessibleTextInterface *accessible = text_of(field.get());
    QCOMPARE(accessible->selectionCount(), 0);
    // Selection 0 is the only one a line edit has. The end is exclusive: 1 to 4 of "0.001" is
    // ".00".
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
    // The same convention for reading: 1 to 3 holds two characters.
    QCOMPARE(accessible->text(1, 3), QStringLiteral(".0"));
}

// Each character's rectangle starts right of the one before, and a point just
// inside its left edge is the offset of that character.
void TestFieldAccessible::character_rectangles_lie_on_the_characters()
{
    field->setText(QStringLiteral("20000.5"));
    field->show();
    // The positions on the screen are only meaningful once the window is there.
    QVERIFY(QTest::qWaitForWindowExposed(field.get()));
    QAccessibleTextInterface *accessible = text_of(field.get());
    int previous_right = -1;
    for (int offset = 0; offset < field->text().size(); ++offset) {
        const QRect rect = accessible->characterRect(offset);
        QVERIFY2(!rect.isEmpty(), qPrintable(QString::number(offset)));
        // QRect::right is the last pixel inside, so an exact neighbour starts at right + 1; the
        // check leaves two pixels of room for glyph widths rounded to whole pixels.
        QVERIFY(rect.left() >= previous_right - 1);
        // The way back from a point to an offset, in the same screen coordinates: one pixel inside
        // the left edge, at half the height.
        QCOMPARE(accessible->offsetAtPoint(rect.topLeft() + QPoint(1, rect.height() / 2)), offset);
        previous_right = rect.right();
    }
    // At the length there is no character, so no rectangle either.
    QVERIFY(accessible->characterRect(int(field->text().size())).isEmpty());
}

void TestFieldAccessible::reading_at_the_ends_of_int_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Expected ends of -7 mean that the request does not write them: the value is the one the test
    // puts there beforehand.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Offsets a client may send that lie outside "20000": an empty answer, and
    // -1 for its ends where the request gives ends.
    for (const auto &[name, offset] : {std::pair{"INT_MIN", int_min},
                                       {"INT_MIN + 1", int_min + 1},
                                       {"-3", -3},
                                       {"6", 6},
                                       {"INT_MAX - 1", int_max - 1},
                                       {"INT_MAX", int_max}}) {
        // These cover the three queries and five of the boundaries, so that a range check left out
        // of one path is found.
        for (const char *request :
             {"at char", "before word", "after sentence", "at line", "before all", "after char"})
            QTest::addRow("%s at %s", request, name) << request << offset << 0 << "" << -1 << -1;
        QTest::addRow("rectangle at %s", name) << "rect" << offset << 0 << "" << -7 << -7;
        QTest::addRow("attributes at %s", name) << "attributes" << offset << 0 << "" << -1 << -1;
    }
    // The convention's offsets and the end still answer.
    QTest::newRow("word at -1, the end") << "before word" << -1 << 0 << "20000" << 0 << 5;
    // The test puts the cursor at 2, so the character is the "0" from 2 to 3.
    QTest::newRow("character at -2, the cursor") << "at char" << -2 << 0 << "0" << 2 << 3;
    QTest::newRow("no rectangle at the end") << "rect" << 5 << 0 << "" << -7 << -7;
    // -1 stands for the end, where no character is, so the rectangle is empty as at 5.
    QTest::newRow("no rectangle at -1") << "rect" << -1 << 0 << "" << -7 << -7;
    // A range is cut at the text's end, and none starts before its start.
    QTest::newRow("text from 0 to INT_MAX") << "text" << 0 << int_max << "20000" << -7 << -7;
    // A start below zero gives nothing; it is not moved up to 0, which would return the whole
    // text.
    QTest::newRow("text from INT_MIN to INT_MAX") << "text" << int_min << int_max << "" << -7 << -7;
    QTest::newRow("text from INT_MAX to INT_MAX") << "text" << int_max << int_max << "" << -7 << -7;
    QTest::newRow("text from INT_MAX to INT_MIN") << "text" << int_max << int_min << "" << -7 << -7;
    // Only the end is cut, from INT_MAX to 5, which leaves characters 3 and 4.
    QTest::newRow("text from 3 to INT_MAX") << "text" << 3 << int_max << "00" << -7 << -7;
}

// Every request at an offset that no text holds answers at once, from within
// the text; 2^31 - 1 + 1 overflowed in the rectangle's request.
void TestFieldAccessible::reading_at_the_ends_of_int()
{
    QFETCH(QString, request);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, expected);
    QFETCH(int, start);
    QFETCH(int, end);

    field->setText(QStringLiteral("20000"));
    // The row that asks at -2 relies on this place.
    field->setCursorPosition(2);
    field->show();
    QVERIFY(QTest::qWaitForWindowExposed(field.get()));
    int got_start = -7;
    int got_end = -7;
    QCOMPARE(read(text_of(field.get()), request, first, second, &got_start, &got_end), expected);
    QCOMPARE(std::pair(got_start, got_end), std::pair(start, end));
}

void TestFieldAccessible::edits_out_of_the_text_change_nothing_data()
{
    QTest::addColumn<Edit>("edit");

    using Text = QAccessibleTextInterface;
    // The text and the editable interface are separate bases of one object, so the cast goes
    // across from one to the other; the rows can then all take the pointer that text_of returns.
    const auto editable
        = [](Text *text) { return dynamic_cast<QAccessibleEditableTextInterface *>(text); };
    QTest::newRow("select INT_MIN to INT_MAX")
        << Edit([](Text *text) { text->setSelection(0, int_min, int_max); });
    // The start is valid and the end is not: a selection is refused whole, whereas reading the
    // same range cuts it at the end.
    QTest::newRow("select 0 to INT_MAX")
        << Edit([](Text *text) { text->setSelection(0, 0, int_max); });
    QTest::newRow("add a selection INT_MAX to INT_MIN")
        << Edit([](Text *text) { text->addSelection(int_max, int_min); });
    QTest::newRow("cursor to INT_MAX")
        << Edit([](Text *text) { text->setCursorPosition(int_max); });
    QTest::newRow("cursor to INT_MIN")
        << Edit([](Text *text) { text->setCursorPosition(int_min); });
    QTest::newRow("scroll to INT_MIN to INT_MAX")
        << Edit([](Text *text) { text->scrollToSubstring(int_min, int_max); });
    QTest::newRow("delete INT_MIN to INT_MAX")
        << Edit([editable](Text *text) { editable(text)->deleteText(int_min, int_max); });
    QTest::newRow("delete 0 to INT_MAX")
        << Edit([editable](Text *text) { editable(text)->deleteText(0, int_max); });
    // Both offsets lie in the text but in the wrong order, which counts as no range and is not
    // swapped.
    QTest::newRow("delete 3 to 2")
        << Edit([editable](Text *text) { editable(text)->deleteText(3, 2); });
    // QString::insert pads the text with spaces up to the offset: 4 GiB here.
    QTest::newRow("insert at INT_MAX") << Edit(
        [editable](Text *text) { editable(text)->insertText(int_max, QStringLiteral("1")); });
    QTest::newRow("insert at INT_MIN") << Edit(
        [editable](Text *text) { editable(text)->insertText(int_min, QStringLiteral("1")); });
    // The nearest refused offset: 5 is the end of "20000" and would append, 6 is past it.
    QTest::newRow("insert just past the end")
        << Edit([editable](Text *text) { editable(text)->insertText(6, QStringLiteral("1")); });
    QTest::newRow("replace INT_MIN to INT_MAX") << Edit([editable](Text *text) {
        editable(text)->replaceText(int_min, int_max, QStringLiteral("1"));
    });
    // Refused whole like the deletion from 0 to INT_MAX; cutting the range would replace the
    // entire value by "1".
    QTest::newRow("replace 0 to INT_MAX") << Edit(
        [editable](Text *text) { editable(text)->replaceText(0, int_max, QStringLiteral("1")); });
}

// An edit or a move named by offsets outside "20000" leaves the text, the
// cursor and the selection as they were.
void TestFieldAccessible::edits_out_of_the_text_change_nothing()
{
    QFETCH(Edit, edit);

    field->setText(QStringLiteral("20000"));
    // The second number is a length: characters 1 and 2 are selected and the cursor ends at 3.
    // Selected text and cursor together show below that the selection has not moved.
    field->setSelection(1, 2);
    edit(text_of(field.get()));
    QCOMPARE(field->text(), QStringLiteral("20000"));
    QCOMPARE(field->selectedText(), QStringLiteral("00"));
    QCOMPARE(field->cursorPosition(), 3);
}

// The mark of a refused value and a clear button are drawn in the field, and
// are no objects a screen reader walks to; what a shown mark says is the
// field's description, unless the field has one of its own.
void TestFieldAccessible::marks_in_a_field_are_no_objects_and_tell_its_description()
{
    // The last choice for the description: it is told only when the field has none of its own and
    // no mark is shown.
    field->setPlaceholderText(QStringLiteral("in kV"));
    field->setClearButtonEnabled(true);
    QAction *mark = field->addAction(QIcon(), QLineEdit::TrailingPosition);
    mark->setToolTip(QStringLiteral("il campo è vuoto"));
    field->setText(QStringLiteral("20"));
    field->show();
    QVERIFY(QTest::qWaitForWindowExposed(field.get()));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field.get());
    // The clear button and the mark are child widgets of the line edit, yet neither is counted,
    // returned by index or found under a point.
    QCOMPARE(accessible->childCount(), 0);
    QCOMPARE(accessible->child(0), nullptr);
    const QPoint inside = field->mapToGlobal(field->rect().center());
    QCOMPARE(accessible->childAt(inside.x(), inside.y()), nullptr);
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("il campo è vuoto"));
    // A hidden mark says nothing, so the description falls back to the placeholder.
    mark->setVisible(false);
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("in kV"));
    // Shown again first, so that the field's own description is seen to win over a visible mark.
    mark->setVisible(true);
    field->setAccessibleDescription(QStringLiteral("tensione del guasto"));
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("tensione del guasto"));
}

// Starts a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestFieldAccessible)
#include "tst_fieldaccessible.moc"
