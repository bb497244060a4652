// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/textviewaccessible.h"

#include "ui/accessiblecontrols.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <limits>
#include <memory>

Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

// A read-only text edit as assistive technology reads it: through our own
// interface, line by line as the text is laid out, and with every request
// outside the text answered with nothing, quietly, leaving the text as it was.
class TestTextViewAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initTestCase_data();
    void init();
    void cleanup();

    void answers_through_ours_and_is_never_edited();
    void lines_are_the_lines_on_the_screen();
    void items_at_and_beside_an_offset_data();
    void items_at_and_beside_an_offset();
    void requests_outside_the_text_get_nothing_and_change_nothing_data();
    void requests_outside_the_text_get_nothing_and_change_nothing();
    void characters_lie_where_the_caret_goes();
    void a_table_reads_as_the_document_plain_text();

private:
    QAccessibleInterface *accessible() const;
    QAccessibleTextInterface *reading() const;
    QTextDocument *document() const;
    QTextCursor caret() const;

    std::unique_ptr<QAbstractScrollArea> view;
};

namespace {

// Three paragraphs, the second one long enough to be laid out over several
// lines at the view's width, then an empty one and a last one.
const QString text
    = QStringLiteral("Prima riga.\n"
                     "Una riga lunga che il testo va a capo più volte, perché la vista è stretta: "
                     "parole su parole, fino alla fine del paragrafo. Poi una seconda frase.\n"
                     "\n"
                     "Ultima");

} // namespace

void TestTextViewAccessible::initTestCase()
{
    install_accessible_controls();
}

void TestTextViewAccessible::initTestCase_data()
{
    QTest::addColumn<bool>("plain");
    QTest::newRow("QTextEdit") << false;
    QTest::newRow("QPlainTextEdit") << true;
}

void TestTextViewAccessible::init()
{
    QFETCH_GLOBAL(bool, plain);
    if (plain) {
        auto *edit = new QPlainTextEdit;
        edit->setReadOnly(true);
        edit->setPlainText(text);
        view.reset(edit);
    } else {
        auto *edit = new QTextEdit;
        edit->setReadOnly(true);
        edit->setPlainText(text);
        view.reset(edit);
    }
    view->resize(240, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void TestTextViewAccessible::cleanup()
{
    view.reset();
}

QAccessibleInterface *TestTextViewAccessible::accessible() const
{
    return QAccessible::queryAccessibleInterface(view.get());
}

QAccessibleTextInterface *TestTextViewAccessible::reading() const
{
    return accessible()->textInterface();
}

QTextDocument *TestTextViewAccessible::document() const
{
    if (auto *edit = qobject_cast<QTextEdit *>(view.get()))
        return edit->document();
    return static_cast<QPlainTextEdit *>(view.get())->document();
}

QTextCursor TestTextViewAccessible::caret() const
{
    if (auto *edit = qobject_cast<QTextEdit *>(view.get()))
        return edit->textCursor();
    return static_cast<QPlainTextEdit *>(view.get())->textCursor();
}

// A read-only text, readable and never editable from outside: Qt's own
// interface would edit it.
void TestTextViewAccessible::answers_through_ours_and_is_never_edited()
{
    QVERIFY(dynamic_cast<TextViewAccessible *>(accessible()) != nullptr);
    QCOMPARE(accessible()->role(), QAccessible::EditableText);
    QVERIFY(accessible()->state().readOnly);
    QVERIFY(!accessible()->state().editable);
    QVERIFY(accessible()->state().multiLine);
    QVERIFY(accessible()->editableTextInterface() == nullptr);
    QCOMPARE(reading()->characterCount(), int(text.size()));
    QCOMPARE(reading()->text(0, reading()->characterCount()), text);
}

// Walking the lines from the start gives the whole text, each line as the
// caret's Home and End find it on the screen, with the blank or the break
// that ends it.
void TestTextViewAccessible::lines_are_the_lines_on_the_screen()
{
    QString walked;
    int lines = 0;
    int start = -1;
    int end = -1;
    QString line = reading()->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    while (!line.isEmpty()) {
        ++lines;
        QTextCursor on_screen(document());
        on_screen.setPosition(start);
        on_screen.movePosition(QTextCursor::StartOfLine);
        QCOMPARE(on_screen.position(), start);
        on_screen.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
        // The caret's End stops before the blank at which the line wraps.
        QCOMPARE(line.trimmed(), on_screen.selectedText().trimmed());
        walked += line;
        const int next = end;
        line = reading()->textAfterOffset(start, QAccessible::LineBoundary, &start, &end);
        if (!line.isEmpty())
            QCOMPARE(start, next);
        QVERIFY(lines < 100);
    }
    QCOMPARE(walked, text);
    // The long paragraph takes several lines at this width.
    QVERIFY(lines > 6);
}

void TestTextViewAccessible::items_at_and_beside_an_offset_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("after");
    const int second = int(text.indexOf(QStringLiteral("Una")));
    const int last = int(text.indexOf(QStringLiteral("Ultima")));
    const int end = int(text.size());
    QTest::newRow("the first character") << 0 << QAccessible::CharBoundary << ""
                                         << "P"
                                         << "r";
    QTest::newRow("a word across a paragraph's start")
        << second << QAccessible::WordBoundary << "\n"
        << "Una"
        << " ";
    const int then = int(text.indexOf(QStringLiteral("Poi")));
    QTest::newRow("a sentence") << then << QAccessible::SentenceBoundary
                                << text.mid(second, then - second) << "Poi una seconda frase.\n"
                                << "\n";
    QTest::newRow("the empty paragraph")
        << last - 1 << QAccessible::ParagraphBoundary << text.mid(second, last - 1 - second) << "\n"
        << "Ultima";
    QTest::newRow("the end: in the last line") << end << QAccessible::LineBoundary << "\n"
                                               << "Ultima"
                                               << "";
    QTest::newRow("the end: no character, the last one before")
        << end << QAccessible::CharBoundary << "a"
        << ""
        << "";
    QTest::newRow("-1 is the end") << -1 << QAccessible::WordBoundary << "Ultima"
                                   << ""
                                   << "";
    QTest::newRow("the whole text") << 5 << QAccessible::NoBoundary << "" << text << "";
}

void TestTextViewAccessible::items_at_and_beside_an_offset()
{
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(QString, before);
    QFETCH(QString, at);
    QFETCH(QString, after);
    int start = -1;
    int end = -1;
    QCOMPARE(reading()->textBeforeOffset(offset, boundary, &start, &end), before);
    QCOMPARE(reading()->textAtOffset(offset, boundary, &start, &end), at);
    if (!at.isEmpty())
        QCOMPARE(text.mid(start, end - start), at);
    QCOMPARE(reading()->textAfterOffset(offset, boundary, &start, &end), after);
}

void TestTextViewAccessible::requests_outside_the_text_get_nothing_and_change_nothing_data()
{
    QTest::addColumn<int>("offset");
    QTest::newRow("int's least") << std::numeric_limits<int>::min();
    QTest::newRow("-3") << -3;
    QTest::newRow("one past the end") << int(text.size()) + 1;
    QTest::newRow("2^28") << (1 << 28);
    QTest::newRow("int's most") << std::numeric_limits<int>::max();
}

// Nothing is written to the console either: Qt's own interface warns of each.
void TestTextViewAccessible::requests_outside_the_text_get_nothing_and_change_nothing()
{
    QFETCH(int, offset);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QTextCursor moved(document());
    moved.setPosition(7);
    if (auto *edit = qobject_cast<QTextEdit *>(view.get()))
        edit->setTextCursor(moved);
    else
        static_cast<QPlainTextEdit *>(view.get())->setTextCursor(moved);

    QAccessibleTextInterface *asked = reading();
    int start = 0;
    int end = 0;
    for (const auto boundary :
         {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
          QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        QCOMPARE(asked->textAtOffset(offset, boundary, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(-1, -1));
        QCOMPARE(asked->textBeforeOffset(offset, boundary, &start, &end), QString());
        QCOMPARE(asked->textAfterOffset(offset, boundary, &start, &end), QString());
    }
    QCOMPARE(asked->characterRect(offset), QRect());
    asked->attributes(offset, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(-1, -1));
    if (offset < 0)
        QCOMPARE(asked->text(offset, std::numeric_limits<int>::max()), QString());
    QCOMPARE(asked->text(offset, offset), QString());
    asked->setCursorPosition(offset);
    asked->setSelection(0, 0, offset);
    asked->setSelection(0, offset, 3);
    asked->addSelection(offset, offset);
    asked->scrollToSubstring(0, offset);
    QCOMPARE(caret().position(), 7);
    QVERIFY(!caret().hasSelection());
    QCOMPARE(asked->text(0, asked->characterCount()), text);
}

// A character's rectangle starts where the caret stands before it, on the
// screen, and the point inside it gives its offset back.
void TestTextViewAccessible::characters_lie_where_the_caret_goes()
{
    for (const int offset : {0, 4, int(text.indexOf(QStringLiteral("Ultima"))) + 2}) {
        const QRect rect = reading()->characterRect(offset);
        QVERIFY2(rect.width() > 0 && rect.height() > 0, qPrintable(QString::number(offset)));
        QCOMPARE(reading()->offsetAtPoint(rect.center() - QPoint(rect.width() / 4, 0)), offset);
    }
    QCOMPARE(reading()->offsetAtPoint(view->mapToGlobal(QPoint(-50, -50))), -1);
}

// A table, as the guide holds them: each range of it reads as the document's
// plain text, each cell on a line of its own; a range across cells reads the
// characters in it, not the whole cells a selection there would hold.
void TestTextViewAccessible::a_table_reads_as_the_document_plain_text()
{
    QFETCH_GLOBAL(bool, plain);
    if (plain)
        QSKIP("a plain text edit holds no table");
    auto *edit = static_cast<QTextEdit *>(view.get());
    edit->setMarkdown(
        QStringLiteral("Prima.\n\n| Campo | Valore |\n|---|---|\n| «V_eff» | 20000 |\n"
                       "| f | 50 |\n\nDopo la tabella. Fine.\n"));
    const QString whole = edit->document()->toPlainText();
    QVERIFY(whole.contains(QStringLiteral("Campo\nValore")));
    QAccessibleTextInterface *asked = reading();
    const int length = asked->characterCount();
    QCOMPARE(length, int(whole.size()));
    for (int start = 0; start <= length; ++start)
        for (int end = start; end <= length + 1; ++end)
            QCOMPARE(asked->text(start, end), whole.mid(start, end - start));
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
        for (int offset = 0; offset <= length; ++offset) {
            int start = -1;
            int end = -1;
            const QString item = asked->textAtOffset(offset, boundary, &start, &end);
            QVERIFY2(start <= offset && offset <= end,
                     qPrintable(QStringLiteral("%1 at %2").arg(item).arg(offset)));
            QCOMPARE(item, whole.mid(start, end - start));
        }
    }
}

QTEST_MAIN(TestTextViewAccessible)
#include "tst_textviewaccessible.moc"
