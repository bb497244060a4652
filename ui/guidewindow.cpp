// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/guidewindow.h"

#include "ui/announcer.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QHideEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWindow>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The window's first size: the guide's pictures, 900 px wide, fit beside the
// index; never more than nine tenths of the screen.
constexpr QSize first_size(1240, 820);
constexpr int index_width = 300;

// Where a heading's index entry keeps its place in the list of headings.
constexpr int heading_role = Qt::UserRole;

bool is_ctrl(const QKeyEvent *key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// While it lives, assistive technology is told nothing. The guide's text is
// built in one go, thousands of insertions and a move of the caret: told of
// them, a screen reader is still reading them when the window opens, and takes
// that caret move for where the focus went, and says nothing of the window.
class Unheard
{
public:
    Unheard()
        : previous(QAccessible::installUpdateHandler([](QAccessibleEvent *) {}))
    { }
    ~Unheard() { QAccessible::installUpdateHandler(previous); }
    Unheard(const Unheard &) = delete;
    Unheard &operator=(const Unheard &) = delete;

private:
    QAccessible::UpdateHandler previous;
};

// Every run of text of one format, in the order of the text.
std::vector<QTextFragment> fragments(const QTextDocument *document)
{
    std::vector<QTextFragment> found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part)
            found.push_back(part.fragment());
    }
    return found;
}

// The file of a resource (qrc:/guide/guida.md) or of a local file.
QString file_of(const QUrl &url)
{
    return url.scheme() == u"qrc" ? u':' + url.path() : url.toLocalFile();
}

QString read_text(const QUrl &source)
{
    QFile file(file_of(source));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QUrl GuideWindow::guide_source()
{
    return QUrl(QStringLiteral("qrc:/guide/guida.md"));
}

GuideWindow::GuideWindow(const QUrl &source)
    : contents(new QTreeWidget)
    , reader(new QTextEdit)
    , announcer(new Announcer(this))
{
    setWindowTitle(QStringLiteral("Guida di Tervalon"));
    // Closing the main window ends the program, whether the guide is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    contents->setObjectName(QStringLiteral("index"));
    contents->setAccessibleName(QStringLiteral("Indice"));
    contents->setHeaderHidden(true);
    contents->setUniformRowHeights(true);

    // A read-only text edit, not a text browser: a screen reader presents a
    // browser as a label, and reads neither its first line on the focus nor
    // its lines as the caret moves.
    reader->setObjectName(QStringLiteral("text"));
    reader->setAccessibleName(QStringLiteral("Testo della guida"));
    reader->setReadOnly(true);
    // Links are followed here, in follow_link, never by the text edit itself;
    // with the flag for keyboard links its menu can copy a link's address.
    reader->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                    | Qt::LinksAccessibleByKeyboard);
    {
        const Unheard unheard;
        reader->document()->setUndoRedoEnabled(false);
        reader->setMarkdown(read_text(source));
        add_pictures(source);
        unlink_files();
        read_headings();
        reader->moveCursor(QTextCursor::Start);
    }

    auto *splitter = new QSplitter(this);
    splitter->addWidget(contents);
    splitter->addWidget(reader);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    resize(first_size.boundedTo(screen * 9 / 10));
    splitter->setSizes({index_width, width() - index_width});
    setTabOrder(contents, reader);
    reader->setFocus(Qt::OtherFocusReason);

    connect(reader, &QTextEdit::cursorPositionChanged, this, [this] {
        if (const Heading *heading = heading_at(reader->textCursor().position()))
            mark_in_index(heading->item);
    });
    connect(contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item != nullptr)
            show_heading(headings.at(item->data(0, heading_role).toULongLong()));
    });
    connect(contents, &QTreeWidget::itemActivated, this,
            [this] { reader->setFocus(Qt::OtherFocusReason); });
    contents->installEventFilter(this);
    reader->installEventFilter(this);
    reader->viewport()->installEventFilter(this);
    reader->viewport()->setMouseTracking(true);

    connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this,
            &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_F6), this), &QShortcut::activated, this,
            [this] { switch_pane(); });
}

void GuideWindow::open()
{
    if (QApplication::activeWindow() != this)
        opened_from = QApplication::activeWindow();
    if (windowHandle() == nullptr)
        create();
    // A modal box keeps mouse and keyboard from every window but its own: the
    // guide opened over one is one of its windows, kept above it.
    QWidget *modal = QApplication::activeModalWidget();
    windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
    if (!isVisible() && !placement.isEmpty())
        restoreGeometry(placement);
    show();
    raise();
    activateWindow();
}

bool GuideWindow::go_to_heading(int step)
{
    const int caret = reader->textCursor().position();
    const auto after = std::upper_bound(
        headings.begin(), headings.end(), caret,
        [](int position, const Heading &heading) { return position < heading.position; });
    if (step > 0) {
        if (after == headings.end())
            return false;
        show_heading(*after);
        tell(*after);
        return true;
    }
    // The last heading before the caret: the one of its own section where it
    // is inside one.
    const auto before = std::lower_bound(
        headings.begin(), after, caret,
        [](const Heading &heading, int position) { return heading.position < position; });
    if (before == headings.begin())
        return false;
    show_heading(*std::prev(before));
    tell(*std::prev(before));
    return true;
}

QString GuideWindow::anchor_of(const QString &heading)
{
    QString anchor;
    for (const QChar character : heading.toLower()) {
        if (character == u' ')
            anchor += u'-';
        else if (character.isLetterOrNumber() || character.isMark() || character == u'-'
                 || character == u'_')
            anchor += character;
    }
    return anchor;
}

bool GuideWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == contents && event->type() == QEvent::FocusIn) {
        // Qt tells a screen reader of the index as it takes the focus, and not
        // of its current entry: made current again once the index has the
        // focus, the entry is told of too.
        QTimer::singleShot(0, contents, [this] {
            const QModelIndex current = contents->currentIndex();
            if (!contents->hasFocus() || !current.isValid())
                return;
            const QSignalBlocker still(contents);
            contents->selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
            contents->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        });
    }
    if (watched == reader->viewport())
        return viewport_event(event) || QWidget::eventFilter(watched, event);
    if (watched == reader && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (is_ctrl(key) && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            go_to_heading(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() == Qt::NoModifier) {
            follow_link(link_at_caret());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool GuideWindow::viewport_event(QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (reader->anchorAt(mouse->position().toPoint()).isEmpty())
            reader->viewport()->unsetCursor();
        else
            reader->viewport()->setCursor(Qt::PointingHandCursor);
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        pressed_link = mouse->button() == Qt::LeftButton
            ? reader->anchorAt(mouse->position().toPoint())
            : QString();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QString link = std::exchange(pressed_link, QString());
        if (mouse->button() == Qt::LeftButton && !link.isEmpty()
            && reader->anchorAt(mouse->position().toPoint()) == link
            && !reader->textCursor().hasSelection())
            follow_link(link);
    }
    return false;
}

void GuideWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimised by the window manager, it is not closed.
    if (event->spontaneous())
        return;
    placement = saveGeometry();
    // Shown again with the window, it would speak its last heading again.
    announcer->hide();
    // The keys go back where F1 was pressed, or to the box that keeps them now.
    QWidget *back = QApplication::activeModalWidget();
    if (back == nullptr)
        back = opened_from;
    if (back != nullptr && back->isVisible())
        back->activateWindow();
}

void GuideWindow::read_headings()
{
    QTextDocument *document = reader->document();
    // A heading goes under the last one of a higher rank before it.
    std::vector<std::pair<int, QTreeWidgetItem *>> open_ranks;
    QHash<QString, int> anchors_given;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level <= 0)
            continue;
        while (!open_ranks.empty() && open_ranks.back().first >= level)
            open_ranks.pop_back();
        auto *item = open_ranks.empty() ? new QTreeWidgetItem(contents)
                                        : new QTreeWidgetItem(open_ranks.back().second);
        item->setText(0, block.text());
        item->setData(0, heading_role, qulonglong(headings.size()));
        open_ranks.emplace_back(level, item);
        // A second heading of the same text gets "-1", a third "-2", as on GitHub.
        QString anchor = anchor_of(block.text());
        const int earlier = anchors_given[anchor]++;
        if (earlier > 0)
            anchor += u'-' + QString::number(earlier);
        headings.push_back({block.position(), anchor, item});
    }
    contents->expandAll();
}

void GuideWindow::add_pictures(const QUrl &source)
{
    // Each picture from beside the guide, before the text is first laid out:
    // a text edit finds none by itself in the program's resources.
    QTextDocument *document = reader->document();
    for (const QTextFragment &fragment : fragments(document)) {
        const QTextCharFormat format = fragment.charFormat();
        if (!format.isImageFormat())
            continue;
        const QString name = format.toImageFormat().name();
        const QImage picture(file_of(source.resolved(QUrl(name))));
        if (!picture.isNull())
            document->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    }
}

void GuideWindow::unlink_files()
{
    // A link to another file of the sources (validation.md) leads nowhere in
    // the program: it becomes plain text, its words kept.
    QTextDocument *document = reader->document();
    std::vector<std::pair<QTextFragment, QTextCharFormat>> plain;
    for (const QTextFragment &fragment : fragments(document)) {
        QTextCharFormat format = fragment.charFormat();
        const QString target = format.anchorHref();
        if (!format.isAnchor() || target.startsWith(u'#') || !QUrl(target).isRelative())
            continue;
        format.setAnchor(false);
        format.clearProperty(QTextFormat::AnchorHref);
        format.clearForeground();
        format.clearProperty(QTextFormat::TextUnderlineStyle);
        plain.emplace_back(fragment, format);
    }
    QTextCursor cursor(document);
    for (const auto &[fragment, format] : plain) {
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

void GuideWindow::follow_link(const QString &link)
{
    // Only the guide's own sections: an address is never opened from here.
    if (!link.startsWith(u'#'))
        return;
    const QString anchor = QUrl(link).fragment(QUrl::FullyDecoded);
    const auto heading = std::find_if(headings.begin(), headings.end(),
                                      [&](const Heading &h) { return h.anchor == anchor; });
    if (heading != headings.end()) {
        show_heading(*heading);
        tell(*heading);
    }
}

QString GuideWindow::link_at_caret() const
{
    QTextCursor cursor = reader->textCursor();
    cursor.clearSelection();
    // A cursor's format is that of the character before it.
    QTextCursor after = cursor;
    after.movePosition(QTextCursor::NextCharacter);
    if (after.position() > cursor.position() && after.charFormat().isAnchor())
        return after.charFormat().anchorHref();
    return cursor.charFormat().isAnchor() ? cursor.charFormat().anchorHref() : QString();
}

void GuideWindow::show_heading(const Heading &heading)
{
    QTextCursor cursor(reader->document());
    cursor.setPosition(heading.position);
    reader->setTextCursor(cursor);
    const QTextBlock block = reader->document()->findBlock(heading.position);
    const QRectF box = reader->document()->documentLayout()->blockBoundingRect(block);
    reader->verticalScrollBar()->setValue(qRound(box.top()));
}

void GuideWindow::tell(const Heading &heading)
{
    // A screen reader reads the line the caret reaches by the arrows, and not
    // by Ctrl and the arrows or by a link: it is told the heading instead.
    announcer->announce(heading.item->text(0));
}

const GuideWindow::Heading *GuideWindow::heading_at(int position) const
{
    if (headings.empty())
        return nullptr;
    const auto after
        = std::upper_bound(headings.begin(), headings.end(), position,
                           [](int at, const Heading &heading) { return at < heading.position; });
    return after == headings.begin() ? &headings.front() : &*std::prev(after);
}

void GuideWindow::mark_in_index(QTreeWidgetItem *item)
{
    // Quietly: a screen reader takes the selection events of an index that has
    // no focus for a move of the focus into it, and stops reading the text.
    // Nor does the index move the text back.
    const QSignalBlocker quiet(contents->selectionModel());
    contents->setCurrentItem(item);
    contents->scrollToItem(item);
    contents->viewport()->update();
}

void GuideWindow::switch_pane()
{
    if (reader->hasFocus())
        contents->setFocus(Qt::TabFocusReason);
    else
        reader->setFocus(Qt::TabFocusReason);
}
