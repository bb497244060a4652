// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/guidewindow.h"

#include "chart/figurecanvas.h"
#include "mainwindowfixture.h"
#include "modalcatcher.h"
#include "ui/announcer.h"
#include "ui/guidekey.h"
#include "ui/sccalculatorapp.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <climits>
#include <functional>
#include <memory>

// The guide window: that it shows the guide as built, with its pictures; that
// its index and keys reach every heading and its links every section, and open
// nothing else; and that F1 opens it from every window of the program, a modal
// box or dialog included.

class TestGuideWindow : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each row
    // of a data table, so no test sees the caret, focus or window left by another.
    void init();
    void cleanup();

    void shows_the_guide_as_built();
    void every_picture_the_guide_names_is_compiled_in();
    void index_lists_every_heading_in_order();
    void heading_keys_walk_every_heading();
    void index_moves_the_text_and_return_enters_it();
    void every_link_to_a_section_reaches_its_heading();
    // A slot whose name ends in _data fills the table for the test of the same name; Qt Test runs
    // that test once for each row.
    void links_open_nothing_data();
    void links_open_nothing();
    void unusual_guides_are_read_whole_data();
    void unusual_guides_are_read_whole();
    void text_interface_answers_at_the_ends_of_int_data();
    void text_interface_answers_at_the_ends_of_int();
    void f1_opens_the_guide_from_every_window_data();
    void f1_opens_the_guide_from_every_window();
    void only_f1_itself_opens_the_guide_data();
    void only_f1_itself_opens_the_guide();
    void guide_opens_again_where_it_was_closed();
    void closing_the_main_window_ends_the_program();

private:
    // Null when no guide came up or it did not become active in time, so callers check the result
    // before using it.
    GuideWindow *open_guide();
    // The texts the guide's announcer was shown with, in order, since the last call.
    QStringList announced();

    // Its window() is null until F1 first opens the guide, and afterwards keeps returning that
    // same window, closed or not.
    std::unique_ptr<GuideKey> key;
    // Filled by eventFilter() and emptied by announced(). It stays empty until open_guide() has
    // installed the filter.
    QStringList shown_with;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

namespace {

// Reads the guide from the documentation folder on disk, not from the resources, so that what is
// compiled in can be checked against it. A file that cannot be opened gives an empty array, which
// the callers catch by a check on emptiness or on a minimum count.
QByteArray guide_bytes()
{
    QFile file(QStringLiteral(TERVALON_DOCS "/guida.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Used for both sides of one comparison: the level is the number of # signs in the Markdown, and
// the depth of the entry in the index. A tree goes down one level at a time, so the two agree only
// while the guide skips no rank.
struct Heading {
    int level;
    QString text;
    bool operator==(const Heading &) const = default;
};

// QCOMPARE finds this overload through the type of its argument and prints a differing heading as,
// say, "2 Title". The string is allocated on the heap and Qt Test frees it.
char *toString(const Heading &heading)
{
    return QTest::toString(QString::number(heading.level) + u' ' + heading.text);
}

// The headings as the Markdown writes them, outside code blocks.
QList<Heading> headings_written(const QString &markdown)
{
    // One to six # signs, then at least one blank. The text is matched lazily, so trailing blanks,
    // a carriage return included, fall outside it: "##  Uno  " gives level 2 and "Uno". Seven
    // signs match nothing.
    static const QRegularExpression heading(QStringLiteral("^(#{1,6})\\s+(.*?)\\s*$"));
    QList<Heading> found;
    bool in_code = false;
    for (const QString &line : markdown.split(u'\n')) {
        // A fence turns the state over at its opening and at its closing line, so a line such as
        // "# comment" inside a code block is not taken for a heading.
        if (line.startsWith(QStringLiteral("```")))
            in_code = !in_code;
        const QRegularExpressionMatch match = heading.match(line);
        if (!in_code && match.hasMatch())
            found.append({int(match.capturedLength(1)), match.captured(2)});
    }
    return found;
}

// The index's entries, depth first, each with its depth counted from 1.
QList<Heading> index_entries(QTreeWidget *index)
{
    QList<Heading> entries;
    // The lambda calls itself, which needs a named std::function captured by reference. An entry
    // is added before its children, and that gives the order in which the headings stand in the
    // text.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        entries.append({depth, item->text(0)});
        for (int child = 0; child < item->childCount(); ++child)
            walk(item->child(child), depth + 1);
    };
    for (int top = 0; top < index->topLevelItemCount(); ++top)
        walk(index->topLevelItem(top), 1);
    return entries;
}

// Every heading block of the text, in order.
QList<QTextBlock> heading_blocks(QTextDocument *document)
{
    QList<QTextBlock> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The level is 0 for a block that is not a heading.
        if (block.blockFormat().headingLevel() > 0)
            blocks.append(block);
    }
    return blocks;
}

// Every run of text of one format, in the order of the text.
QList<QTextFragment> fragments(QTextDocument *document)
{
    QList<QTextFragment> found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A fragment is a stretch of characters sharing one format, so a link with one word in
        // bold would come out as several fragments, and links() would list it several times.
        for (auto part = block.begin(); !part.atEnd(); ++part)
            found.append(part.fragment());
    }
    return found;
}

// Every link of the text: its target and where it starts.
QList<std::pair<QString, int>> links(QTextDocument *document)
{
    QList<std::pair<QString, int>> found;
    for (const QTextFragment &fragment : fragments(document)) {
        const QTextCharFormat format = fragment.charFormat();
        // An anchor can also be a bare name with no target; such a one leads nowhere and is left
        // out.
        if (format.isAnchor() && !format.anchorHref().isEmpty())
            found.append({format.anchorHref(), fragment.position()});
    }
    return found;
}

int caret(GuideWindow *guide)
{
    return guide->text()->textCursor().position();
}

// Whether the heading at `position` is at the top of the text, or as near as
// the end of the text lets it come.
bool shown_at_top(GuideWindow *guide, int position)
{
    QTextEdit *text = guide->text();
    // The rectangle is in the coordinates of the viewport, so a top of 0 is the upper edge of what
    // is visible and a negative one has scrolled out above.
    const QRect line = text->cursorRect(QTextCursor(text->document()->findBlock(position)));
    QScrollBar *bar = text->verticalScrollBar();
    // A heading whose section is shorter than the view cannot be scrolled up to the edge. There
    // the bar at its maximum is accepted instead, for instance with the heading 300 pixels down.
    return line.top() >= 0 && (line.top() <= 10 || bar->value() == bar->maximum());
}

// The caret put on the link that starts at `position`, and Return.
void follow_by_keys(QTextEdit *text, int position)
{
    QTextCursor on_link(text->document());
    // A QTextCursor reports the format of the character before it. At `position` that is the text
    // in front of the link; one further on it is the link's first letter, so a link starting at 12
    // needs the caret at 13.
    on_link.setPosition(position + 1);
    text->setTextCursor(on_link);
    QTest::keyClick(text, Qt::Key_Return);
}

// The text scrolled to show the link that starts at `position`.
void show_at(QTextEdit *text, int position)
{
    // Must come before click() on a link that may be out of view: a rectangle outside the viewport
    // would put the click where there is no link. This moves the caret too.
    QTextCursor there(text->document());
    there.setPosition(position);
    text->setTextCursor(there);
    text->ensureCursorVisible();
}

// A click on the link that starts at `position`.
void click(QTextEdit *text, int position)
{
    QTextCursor on_link(text->document());
    on_link.setPosition(position + 1);
    // The viewport receives the mouse events of a QTextEdit, and cursorRect() is in its
    // coordinates. The middle of the caret's rectangle lies between the first two letters, so an
    // ordinary click leaves the caret at position + 1.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(on_link).center());
}

// Writes the Markdown into the caller's folder and makes a window on it. The caller owns the
// window, and the folder has to outlive it, since the file goes with the folder. Null when the
// file cannot be written.
GuideWindow *guide_of(const QString &markdown, QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("guide.md"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(markdown.toUtf8()) < 0)
        return nullptr;
    // Flushes the text to disk before the window is given the path.
    file.close();
    return new GuideWindow(QUrl::fromLocalFile(path));
}

// Records every address that would be opened outside the program.
class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    static inline const QStringList schemes{"http", "https", "mailto", "file", "ftp", "javascript"};

    OpenedUrls()
    {
        // The handler is named by a string and called through the meta-object system, so open()
        // has to remain a slot of that name taking a QUrl. While it is set, QDesktopServices hands
        // addresses of this scheme here instead of to the desktop.
        for (const QString &scheme : schemes)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~OpenedUrls() override
    {
        // Handlers belong to the whole process; left in place, they would refer to an object that
        // is gone.
        for (const QString &scheme : schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

void TestGuideWindow::init()
{
    QVERIFY(open({}, Wait::Active));
    // A new one for each test, so that window() starts out null and open_guide() can tell the
    // first opening from a later one.
    key = std::make_unique<GuideKey>();
}

void TestGuideWindow::cleanup()
{
    // Undone in the reverse order of init(), the key before the main window. Qt Test calls this
    // after a failed test as well.
    key.reset();
    close();
}

GuideWindow *TestGuideWindow::open_guide()
{
    // Read before the key is pressed, because after it window() is no longer null.
    const bool first = key->window() == nullptr;
    // Sent to the native window and not to a widget, so the key travels as a real one does and
    // reaches whatever has the focus.
    QTest::keyClick(root->windowHandle(), Qt::Key_F1);
    GuideWindow *guide = key->window();
    if (guide == nullptr || !QTest::qWaitForWindowActive(guide))
        return nullptr;
    // Installed only once the window is active, so anything announced during the first opening is
    // not recorded. On later openings the filter is already there, and
    // guide_opens_again_where_it_was_closed() relies on that.
    if (first)
        guide->findChild<Announcer *>()->installEventFilter(this);
    return guide;
}

QStringList TestGuideWindow::announced()
{
    // Hands over the texts and leaves the list empty in one step, so each comparison sees only
    // what was said since the one before.
    return std::exchange(shown_with, {});
}

bool TestGuideWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Each show of the announcer is what a screen reader is told.
    if (event->type() == QEvent::Show && qobject_cast<Announcer *>(watched) != nullptr)
        shown_with.append(static_cast<QWidget *>(watched)->accessibleName());
    // The event is only observed; returning true would keep it from the announcer.
    return false;
}

void TestGuideWindow::shows_the_guide_as_built()
{
    const QByteArray guide_file = guide_bytes();
    QVERIFY(!guide_file.isEmpty());
    QFile compiled(QStringLiteral(":/guide/guida.md"));
    QVERIFY(compiled.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a resource built from an older guide fails here.
    QCOMPARE(compiled.readAll(), guide_file);

    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    QCOMPARE(guide->windowTitle(), QStringLiteral("Guida di Tervalon"));
    // The same bytes read by a plain QTextDocument serve as the reference: the window may neither
    // drop nor add text.
    QTextDocument read;
    read.setMarkdown(QString::fromUtf8(guide_file));
    QCOMPARE(guide->text()->toPlainText(), read.toPlainText());
    QVERIFY(guide->text()->toPlainText().startsWith(QStringLiteral("Guida all'uso di Tervalon\n")));
    QVERIFY(guide->text()->isReadOnly());
}

void TestGuideWindow::every_picture_the_guide_names_is_compiled_in()
{
    // Captures what stands between the parentheses, so `![Curve](img/a.png)` gives "img/a.png".
    // That relative name is then looked up both in the resources and in the documentation folder.
    static const QRegularExpression picture(QStringLiteral("!\\[[^]]*\\]\\(([^)]+)\\)"));
    QStringList named;
    for (const QRegularExpressionMatch &match :
         picture.globalMatch(QString::fromUtf8(guide_bytes())))
        named.append(match.captured(1));
    // Without a minimum, a guide that could not be read or a pattern that matched nothing would
    // leave the loop empty and the test passing.
    QVERIFY(named.size() >= 4);
    for (const QString &name : named) {
        const QImage compiled(QStringLiteral(":/guide/") + name);
        QVERIFY2(!compiled.isNull(), qPrintable(name + " is not compiled in"));
        // Compares the decoded images, not merely that one is present.
        QCOMPARE(compiled, QImage(QStringLiteral(TERVALON_DOCS "/") + name));
    }

    // Every picture of the text is found where the text looks for it.
    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    QTextDocument *document = guide->text()->document();
    QStringList shown;
    for (const QTextFragment &fragment : fragments(document)) {
        if (!fragment.charFormat().isImageFormat())
            continue;
        const QString name = fragment.charFormat().toImageFormat().name();
        // Asks the document as it does when it draws the picture. The answer may hold a pixmap or
        // an image, so either one counts.
        const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl(name));
        QVERIFY2(!picture.value<QPixmap>().isNull() || !picture.value<QImage>().isNull(),
                 qPrintable(name + " is missing"));
        shown.append(name);
    }
    // Equal lists also mean the same order and the same number of repeats, so no picture of the
    // Markdown was lost on the way into the text.
    QCOMPARE(shown, named);
}

void TestGuideWindow::index_lists_every_heading_in_order()
{
    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    const QList<Heading> written = headings_written(QString::fromUtf8(guide_bytes()));
    // An unreadable guide would give an empty list; the minimum keeps two empty lists from
    // comparing equal.
    QVERIFY(written.size() > 20);
    QCOMPARE(index_entries(guide->index()), written);
    QCOMPARE(guide->index()->accessibleName(), QStringLiteral("Indice"));
}

void TestGuideWindow::heading_keys_walk_every_heading()
{
    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    QTextEdit *text = guide->text();
    // Opening puts the focus in the text and the caret on the first heading, which is why the walk
    // below starts at 1.
    QCOMPARE(QApplication::focusWidget(), text);
    const QList<QTextBlock> blocks = heading_blocks(text->document());
    QCOMPARE(caret(guide), blocks.first().position());

    // Ctrl+Down from the first heading to the last, each at the top of the
    // text with its entry current in the index, and told to a screen reader;
    // and no further.
    for (qsizetype at = 1; at < blocks.size(); ++at) {
        QTest::keyClick(text, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(caret(guide), blocks[at].position());
        QVERIFY2(shown_at_top(guide, blocks[at].position()), qPrintable(blocks[at].text()));
        QCOMPARE(guide->index()->currentItem()->text(0), blocks[at].text());
        // Exactly one text for each step: a heading said twice, or a leftover from the step
        // before, fails too.
        QCOMPARE(announced(), QStringList{blocks[at].text()});
    }
    QTest::keyClick(text, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(caret(guide), blocks.last().position());
    // At the last heading the key does nothing, so nothing may be said either.
    QCOMPARE(announced(), QStringList());

    // Inside a section, Ctrl+Up goes to its own heading; then back to the first.
    QTest::keyClick(text, Qt::Key_Down);
    QTest::keyClick(text, Qt::Key_Down);
    // Makes sure the two plain steps really left the heading; otherwise the Ctrl+Up below would be
    // tested from the wrong place.
    QVERIFY(caret(guide) > blocks.last().position());
    QTest::keyClick(text, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(caret(guide), blocks.last().position());
    // Discards what the Ctrl+Up above announced, so that the loop starts from an empty list.
    announced();
    for (qsizetype at = blocks.size() - 2; at >= 0; --at) {
        // Arrow keys of the numeric keypad carry this extra modifier, and have to work just like
        // the others.
        QTest::keyClick(text, Qt::Key_Up, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(caret(guide), blocks[at].position());
        QCOMPARE(announced(), QStringList{blocks[at].text()});
    }
    QTest::keyClick(text, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(caret(guide), blocks.first().position());
    QCOMPARE(QApplication::focusWidget(), text);
}

void TestGuideWindow::index_moves_the_text_and_return_enters_it()
{
    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    QTreeWidget *index = guide->index();
    const QList<QTextBlock> blocks = heading_blocks(guide->text()->document());

    // F6 goes to the index and back; moving in the index moves the text.
    QTest::keyClick(guide->windowHandle(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), index);
    // The Down key goes to the next visible row, so these entries match the headings in order only
    // if the branches passed on the way are expanded.
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(index, Qt::Key_Down);
        QCOMPARE(index->currentItem()->text(0), blocks[step].text());
        QCOMPARE(caret(guide), blocks[step].position());
        QVERIFY(shown_at_top(guide, blocks[step].position()));
    }
    QCOMPARE(QApplication::focusWidget(), index);
    QTest::keyClick(index, Qt::Key_End);
    QCOMPARE(caret(guide), blocks.last().position());
    // Return hands the focus to the text, and the caret must stay on the heading that the index
    // had chosen.
    QTest::keyClick(index, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), guide->text());
    QCOMPARE(caret(guide), blocks.last().position());
    QTest::keyClick(guide->windowHandle(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), index);
    QTest::keyClick(guide->windowHandle(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), guide->text());
}

void TestGuideWindow::every_link_to_a_section_reaches_its_heading()
{
    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    QTextEdit *text = guide->text();
    QHash<QString, int> heading_at;
    // A later heading with the same anchor replaces the earlier one here, so the check relies on
    // the headings that links point to having texts of their own.
    for (const QTextBlock &block : heading_blocks(text->document()))
        heading_at.insert(GuideWindow::anchor_of(block.text()), block.position());

    // Each followed with the caret on it and Return, and every other one clicked.
    int sections = 0;
    // The list is taken once, before any link is followed; its positions stay right because the
    // text is read-only.
    for (const auto &[target, position] : links(text->document())) {
        QVERIFY2(target.startsWith(u'#'), qPrintable(target + " leads out of the guide"));
        // Accented letters may be percent-encoded in a target, so "#pi%C3%B9" has to become "più"
        // before it can equal an anchor made from the heading's text.
        const QString anchor = QUrl(target).fragment(QUrl::FullyDecoded);
        QVERIFY2(heading_at.contains(anchor), qPrintable(target + " names no heading"));
        // Links 0, 2, 4 and so on go by the keys, the others by the mouse. The mouse needs the
        // link in view first.
        if (sections % 2 == 0) {
            follow_by_keys(text, position);
        } else {
            show_at(text, position);
            click(text, position);
        }
        QCOMPARE(caret(guide), heading_at[anchor]);
        QVERIFY(shown_at_top(guide, heading_at[anchor]));
        QCOMPARE(announced(), QStringList{text->document()->findBlock(heading_at[anchor]).text()});
        ++sections;
    }
    QVERIFY(sections >= 10);
    QCOMPARE(QApplication::focusWidget(), text);
}

void TestGuideWindow::links_open_nothing_data()
{
    QTest::addColumn<QString>("target");
    // True where the window shows the link's words as ordinary text with no target left. In the
    // other rows the link is still there, but following it must do nothing.
    QTest::addColumn<bool>("plain");
    QTest::newRow("another file of the sources") << "validation.md" << true;
    QTest::newRow("a file beside it with a section") << "../DESIGN.md#design" << true;
    QTest::newRow("web address") << "https://example.org/guida" << false;
    QTest::newRow("plain web address") << "http://example.org" << false;
    QTest::newRow("mail") << "mailto:someone@example.org" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("section that is not there") << "#nessuna-sezione" << false;
}

void TestGuideWindow::links_open_nothing()
{
    QFETCH(QString, target);
    QFETCH(bool, plain);
    QTemporaryDir folder;
    std::unique_ptr<GuideWindow> guide(
        guide_of(QStringLiteral("# Guida\n\nVedi [il collegamento](%1) qui.\n\n## Altro\n\nFine.\n")
                     .arg(target),
                 folder));
    QVERIFY(guide);
    guide->open();
    QVERIFY(QTest::qWaitForWindowExposed(guide.get()));
    QTextEdit *text = guide->text();
    const QString shown = text->toPlainText();
    QVERIFY(shown.contains(QStringLiteral("Vedi il collegamento qui.")));
    const QList<std::pair<QString, int>> found = links(text->document());
    QCOMPARE(found.isEmpty(), plain);

    // Clicked, or followed by the keys, it leaves the text where it is and
    // hands nothing to the desktop.
    OpenedUrls desktop;
    // An index into the plain text is also a position in the document, as the break between two
    // blocks counts as one character in both. Here "Guida\nVedi il " takes 14 characters, so the
    // word starts at 14 and the caret ends at 15, inside the link and past its first word.
    const int link = shown.indexOf(QStringLiteral("collegamento"));
    click(text, link);
    QCOMPARE(caret(guide.get()), link + 1);
    follow_by_keys(text, link);
    QCOMPARE(caret(guide.get()), link + 1);
    // Gives the event loop a moment, so that an opening put off until later would still be
    // recorded.
    QTest::qWait(20);
    QCOMPARE(desktop.opened, QList<QUrl>());
    QCOMPARE(text->toPlainText(), shown);
}

void TestGuideWindow::unusual_guides_are_read_whole_data()
{
    QTest::addColumn<QString>("markdown");
    // The anchor expected for each heading, in the order of the headings; the test pairs the two
    // lists by position.
    QTest::addColumn<QStringList>("anchors");

    QTest::newRow("no heading") << QStringLiteral("Solo testo.\n\nE altro testo.\n")
                                << QStringList();
    // The first keeps the plain anchor and each repeat gets a number counted from 1, so that every
    // one can be reached.
    QTest::newRow("same heading three times")
        << QStringLiteral("# Uno\n\n## Uno\n\n### Uno\n") << QStringList{"uno", "uno-1", "uno-2"};
    // A level 4 heading comes first, with no parent of a higher rank to hang from, and level 6
    // directly follows level 1.
    QTest::newRow("ranks that jump")
        << QStringLiteral("#### Quattro\n\n# Uno\n\n###### Sei\n\n## Due\n")
        << QStringList{"quattro", "uno", "sei", "due"};
    // Letters become lower case, the apostrophe and comma vanish, and each blank becomes a hyphen,
    // so the two blanks in "di  guasto" leave two hyphens.
    QTest::newRow("punctuation alone") << QStringLiteral("# «»?!\n\n## L'angolo, di  guasto\n")
                                       << QStringList{"", "langolo-di--guasto"};
    QTest::newRow("accents and digits")
        << QStringLiteral("# Più è già 60909\n") << QStringList{"più-è-già-60909"};
    QTest::newRow("a missing picture")
        << QStringLiteral("# Figura\n\n![nessuna](manca.png)\n") << QStringList{"figura"};
    QString many;
    QStringList many_anchors;
    for (int heading = 0; heading < 3000; ++heading) {
        many += QStringLiteral("## Sezione %1\n\ntesto\n\n").arg(heading);
        many_anchors.append(QStringLiteral("sezione-%1").arg(heading));
    }
    QTest::newRow("3000 headings") << many << many_anchors;
}

void TestGuideWindow::unusual_guides_are_read_whole()
{
    QFETCH(QString, markdown);
    QFETCH(QStringList, anchors);
    // A link to each anchor, in a paragraph of its own at the end.
    markdown += u'\n';
    for (const QString &anchor : anchors)
        markdown += QStringLiteral("[v](#%1) ").arg(anchor);
    QTemporaryDir folder;
    std::unique_ptr<GuideWindow> guide(guide_of(markdown, folder));
    QVERIFY(guide);
    guide->open();
    QVERIFY(QTest::qWaitForWindowExposed(guide.get()));
    const QList<QTextBlock> blocks = heading_blocks(guide->text()->document());
    QCOMPARE(blocks.size(), anchors.size());
    // The index has entries exactly when the guide has headings.
    QCOMPARE(guide->index()->topLevelItemCount() > 0, !anchors.isEmpty());
    // A link to each anchor reaches its own heading.
    const QList<std::pair<QString, int>> found = links(guide->text()->document());
    QCOMPARE(found.size(), anchors.size());
    for (qsizetype at = 0; at < blocks.size(); ++at) {
        // Link number `at` was written for anchor number `at`, so it has to end on heading number
        // `at`, even when several headings share one text.
        follow_by_keys(guide->text(), found[at].second);
        QCOMPARE(caret(guide.get()), blocks[at].position());
    }

    // The keys walk every heading after the start, and stop at the last.
    guide->text()->moveCursor(QTextCursor::Start);
    qsizetype steps = 0;
    // go_to_heading() returns false when there is no further heading. The bound ends the loop
    // after one step too many if it never does, so the comparison fails instead of the test
    // hanging.
    while (steps <= blocks.size() && guide->go_to_heading(1))
        ++steps;
    // A heading at position 0 is where the caret already stands, so it takes no step: four
    // headings with the first at the very start give 3 steps, and a guide without headings gives
    // 0.
    QCOMPARE(steps, std::count_if(blocks.begin(), blocks.end(), [](const QTextBlock &block) {
                 return block.position() > 0;
             }));
}

void TestGuideWindow::text_interface_answers_at_the_ends_of_int_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("largest int") << INT_MAX << INT_MAX;
    QTest::newRow("smallest int") << INT_MIN << INT_MIN;
    QTest::newRow("minus one") << -1 << -1;
    // The length of this range, end minus start, does not fit in an int, so code that subtracts
    // the two would overflow.
    QTest::newRow("whole range of int") << INT_MIN << INT_MAX;
    QTest::newRow("reversed") << INT_MAX << 0;
    // 1 << 28 is 268435456, far past the end of the text though well inside int.
    QTest::newRow("from the start past the end") << 0 << (1 << 28);
}

void TestGuideWindow::text_interface_answers_at_the_ends_of_int()
{
    QFETCH(int, start);
    QFETCH(int, end);
    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(guide->text());
    QVERIFY(text && text->textInterface());
    QAccessibleTextInterface *reading = text->textInterface();
    const int count = reading->characterCount();
    QVERIFY(count > 40000);

    // Each request answers, within the text, and leaves the text as it was.
    int from = 0;
    int to = 0;
    QVERIFY(reading->text(start, end).size() <= count);
    // No result is checked for these calls; what counts is that they return at all for such
    // offsets.
    reading->characterRect(start);
    reading->characterRect(end);
    reading->attributes(start, &from, &to);
    // -1 is accepted as a start here, for an offset that has no attributes to report.
    QVERIFY(from >= -1 && to <= count);
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                QAccessible::LineBoundary, QAccessible::ParagraphBoundary}) {
        QVERIFY(reading->textAtOffset(start, boundary, &from, &to).size() <= count);
        QVERIFY(reading->textBeforeOffset(end, boundary, &from, &to).size() <= count);
        QVERIFY(reading->textAfterOffset(start, boundary, &from, &to).size() <= count);
    }
    // The two numbers serve here as coordinates, a point far outside the window in most rows.
    reading->offsetAtPoint(QPoint(start, end));
    reading->setCursorPosition(start);
    // Whatever offset was asked for, the caret must end up inside the text.
    QVERIFY(reading->cursorPosition() >= 0 && reading->cursorPosition() <= count);
    reading->setSelection(0, start, end);
    reading->addSelection(start, end);
    reading->selection(0, &from, &to);
    QVERIFY(from >= 0 && to <= count);
    reading->scrollToSubstring(start, end);
    QCOMPARE(reading->characterCount(), count);
}

void TestGuideWindow::f1_opens_the_guide_from_every_window_data()
{
    QTest::addColumn<QString>("where");
    // The names from "Dati di rete" on are also the titles of the windows, and the test compares
    // some of them with windowTitle(); changing one here changes what is looked for.
    for (const char *where : {"a field of the main window", "the chart", "the chart's menu",
                              "Dati di rete", "Rinomina curva", "Errore di Input",
                              "Informazioni sul Software", "Confronto con la IEC 60909"})
        QTest::newRow(where) << where;
}

void TestGuideWindow::f1_opens_the_guide_from_every_window()
{
    QFETCH(QString, where);
    // The checks run in callbacks, where a failed QVERIFY leaves only the callback, and a window
    // that never opens runs none. This is set as the last step of check() and tested at the end to
    // catch both.
    bool checked = false;
    // F1 in the window that has the keys; the guide takes them, and gives them
    // back to that window as Esc closes it.
    auto check = [&] {
        // A menu closes when the guide comes up, so the window that must be active again
        // afterwards is the main one and not the menu.
        QWidget *from
            = QApplication::activePopupWidget() ? root.get() : QApplication::activeWindow();
        QVERIFY(from);
        // An open menu takes the keyboard, so the key has to be sent to its window and not to the
        // one beneath.
        QWindow *keys = QApplication::activePopupWidget()
            ? QApplication::activePopupWidget()->windowHandle()
            : from->windowHandle();
        QTest::keyClick(keys, Qt::Key_F1);
        GuideWindow *guide = key->window();
        QVERIFY(guide);
        QTRY_VERIFY(guide->isActiveWindow());
        QVERIFY(!QApplication::activePopupWidget());
        // Its keys reach it: no box keeps them from it.
        const int before = caret(guide);
        QTest::keyClick(guide->windowHandle(), Qt::Key_Down, Qt::ControlModifier);
        QVERIFY(caret(guide) > before);
        QTest::keyClick(guide->windowHandle(), Qt::Key_Escape);
        QVERIFY(!guide->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), from);
        checked = true;
    };

    if (where == "a field of the main window") {
        field(QStringLiteral("R"))->setFocus();
        check();
    } else if (where == "the chart") {
        canvas()->setFocus();
        check();
    } else if (where == "the chart's menu") {
        canvas()->setFocus();
        QTest::keyClick(canvas(), Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        check();
    } else if (where == "Dati di rete" || where == "Rinomina curva") {
        // Queued before the call below, which does not return while the dialog is open; the
        // dialog's own event loop then runs it. The title is checked first, so that a different
        // dialog is not mistaken for this one.
        QTimer::singleShot(0, root.get(), [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->windowTitle() == where);
            QTRY_VERIFY(dialog->isActiveWindow());
            check();
            // Has to run even when a check failed, or the call that opened the dialog would not
            // return. A failure inside check() returns from check() only, so this line is still
            // reached.
            dialog->close();
        });
        if (where == "Dati di rete") {
            app->derive_from_network_data();
        } else {
            canvas()->setFocus();
            QTest::keyClick(canvas(), Qt::Key_F);
            QTest::keyClick(canvas(), Qt::Key_N);
        }
    } else if (where == "Confronto con la IEC 60909") {
        // Set before the box is opened, because the call that opens it returns only once the box
        // is closed.
        catcher->while_selectable_open = [&](QDialog *box) {
            QTRY_VERIFY(box->isActiveWindow());
            check();
        };
        app->compare_with_iec_60909();
    } else {
        catcher->while_open = [&](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), where);
            QTRY_VERIFY(box->isActiveWindow());
            check();
        };
        if (where == "Errore di Input")
            set_fields_and_press({{"R", "0"}});
        else
            app->show_info_window();
    }
    QVERIFY2(checked, "the window did not open");
}

void TestGuideWindow::only_f1_itself_opens_the_guide_data()
{
    QTest::addColumn<Qt::Key>("pressed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::newRow("F1") << Qt::Key_F1 << Qt::KeyboardModifiers() << true;
    // Qt uses Shift+F1 for its What's This help, so the guide has to leave that combination alone.
    QTest::newRow("Shift+F1, what's this")
        << Qt::Key_F1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+F1") << Qt::Key_F1 << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("F2") << Qt::Key_F2 << Qt::KeyboardModifiers() << false;
}

void TestGuideWindow::only_f1_itself_opens_the_guide()
{
    QFETCH(Qt::Key, pressed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, opens);
    // Taken before and after the key, so that neither opening the guide nor ignoring a key may
    // alter the state of the main window.
    const Snapshot before = snapshot();
    QTest::keyClick(field(QStringLiteral("V_eff")), pressed, modifiers);
    // Leaves time for a guide that opens late; without it the rows that expect none could pass too
    // early.
    QTest::qWait(20);
    QCOMPARE(key->window() != nullptr && key->window()->isVisible(), opens);
    QCOMPARE(snapshot(), before);
}

void TestGuideWindow::guide_opens_again_where_it_was_closed()
{
    GuideWindow *guide = open_guide();
    QVERIFY(guide);
    const QRect screen = guide->screen()->availableGeometry();
    QVERIFY(guide->width() <= screen.width() && guide->height() <= screen.height());
    guide->setGeometry(QRect(screen.topLeft() + QPoint(40, 30), QSize(700, 500)));
    for (int step = 0; step < 6; ++step)
        guide->go_to_heading(1);
    // The index and not the text, which has the focus on a first opening, so that a focus merely
    // reset to its default is noticed.
    guide->index()->setFocus();
    // Place, caret and scroll are read after the last move, to be compared once the guide is open
    // again.
    const QRect placed = guide->geometry();
    const int at = caret(guide);
    const int scrolled = guide->text()->verticalScrollBar()->value();
    // Also empties the list, so the check at the end sees only what the second opening announced.
    QCOMPARE(announced().size(), 6);

    QTest::keyClick(guide->windowHandle(), Qt::Key_Escape);
    QVERIFY(!guide->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), root.get());
    QCOMPARE(open_guide(), guide);
    QCOMPARE(guide->geometry(), placed);
    QCOMPARE(caret(guide), at);
    QCOMPARE(guide->text()->verticalScrollBar()->value(), scrolled);
    QCOMPARE(QApplication::focusWidget(), guide->index());
    // Nothing is said again as it opens but the window itself.
    QCOMPARE(announced(), QStringList());
}

void TestGuideWindow::closing_the_main_window_ends_the_program()
{
    QVERIFY(open_guide());
    // Runs once exec() below has started its loop. The guide is still open then, which is the case
    // being tested.
    QTimer::singleShot(0, root.get(), [this] { root->close(); });
    // Were the guide to keep the program running, the loop would end here, with 1.
    QTimer kept_running;
    kept_running.setSingleShot(true);
    connect(&kept_running, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
    kept_running.start(5000);
    // exec() gives 0 when the application quits because its windows are closed, and 1 when the
    // timer had to end it after 5 seconds.
    QCOMPARE(QApplication::exec(), 0);
}

// Creates the application object and runs the test slots. The generated include after it is needed
// because classes with Q_OBJECT are declared in a .cpp file here.
QTEST_MAIN(TestGuideWindow)
#include "tst_guidewindow.moc"
