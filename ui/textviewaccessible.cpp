// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/textviewaccessible.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QList>
#include <QPlainTextEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Calls `act` with the view as the text edit it is, either kind.
template <class Act> decltype(auto) on_edit(QAbstractScrollArea *view, Act act)
{
    if (auto *edit = qobject_cast<QTextEdit *>(view))
        return act(edit);
    return act(static_cast<QPlainTextEdit *>(view));
}

// The marks a document holds at the start of each of a table's cells and at the
// table's end (the toolkit's private QTextBeginningOfFrame and QTextEndOfFrame).
constexpr char16_t frame_start = 0xFDD0;
constexpr char16_t frame_end = 0xFDD1;

// The plain text of a stretch of the document's characters, one for one: each
// paragraph's and line's break and each mark of a frame a '\n', as
// QTextDocument::toPlainText writes them.
QString plain(QString text)
{
    for (QChar &c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == frame_start
            || c == frame_end)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    return text;
}

} // namespace

TextViewAccessible::TextViewAccessible(QAbstractScrollArea *view)
    : QAccessibleWidget(view, QAccessible::EditableText)
{ }

QAbstractScrollArea *TextViewAccessible::view() const
{
    return static_cast<QAbstractScrollArea *>(widget());
}

QTextDocument *TextViewAccessible::document() const
{
    return on_edit(view(), [](auto *edit) { return edit->document(); });
}

QTextCursor TextViewAccessible::cursor() const
{
    return on_edit(view(), [](auto *edit) { return edit->textCursor(); });
}

void TextViewAccessible::set_cursor(const QTextCursor &cursor)
{
    on_edit(view(), [&cursor](auto *edit) { edit->setTextCursor(cursor); });
}

QRect TextViewAccessible::cursor_rect(const QTextCursor &cursor) const
{
    return on_edit(view(), [&cursor](auto *edit) { return edit->cursorRect(cursor); });
}

QAccessible::State TextViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = on_edit(view(), [](auto *edit) { return edit->isReadOnly(); });
    state.editable = !state.readOnly;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void *TextViewAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

bool TextViewAccessible::is_range(int start, int end) const
{
    return 0 <= start && start <= end && end <= characterCount();
}

int TextViewAccessible::characterCount() const
{
    // The document counts the separator after its last paragraph, which no text holds.
    return std::max(document()->characterCount() - 1, 0);
}

void TextViewAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor shown = cursor();
    if (selectionIndex != 0 || !shown.hasSelection())
        return;
    *startOffset = shown.selectionStart();
    *endOffset = shown.selectionEnd();
}

int TextViewAccessible::selectionCount() const
{
    return cursor().hasSelection() ? 1 : 0;
}

void TextViewAccessible::addSelection(int startOffset, int endOffset)
{
    // A text edit has one selection at most.
    setSelection(0, startOffset, endOffset);
}

void TextViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor shown = cursor();
    shown.clearSelection();
    set_cursor(shown);
}

void TextViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Either way round: a selection made backwards ends at its start.
    if (selectionIndex != 0
        || !is_range(std::min(startOffset, endOffset), std::max(startOffset, endOffset)))
        return;
    QTextCursor selected(document());
    selected.setPosition(startOffset);
    selected.setPosition(endOffset, QTextCursor::KeepAnchor);
    set_cursor(selected);
}

int TextViewAccessible::cursorPosition() const
{
    return cursor().position();
}

void TextViewAccessible::setCursorPosition(int position)
{
    if (!is_range(position, position))
        return;
    QTextCursor moved(document());
    moved.setPosition(position);
    set_cursor(moved);
}

QString TextViewAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset < 0 || startOffset > endOffset || startOffset > characterCount())
        return {};
    // The document's own characters, block by block, not a selection's text: a
    // selection that crosses a table's cells holds the whole cells.
    const QTextDocument *shown = document();
    const int end = std::min(endOffset, characterCount());
    const QTextBlock first = shown->findBlock(startOffset);
    QString stretch;
    for (QTextBlock block = first; block.isValid() && block.position() < end;
         block = block.next()) {
        stretch += block.text();
        // The mark that ends the block: a paragraph's end, a cell's start, a table's end.
        stretch += shown->characterAt(block.position() + block.length() - 1);
    }
    return plain(stretch.mid(startOffset - first.position(), end - startOffset));
}

QString TextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int *startOffset, int *endOffset) const
{
    return item(TextItem::before, offset, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int *startOffset, int *endOffset) const
{
    return item(TextItem::after, offset, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return item(TextItem::at, offset, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::item(TextItem which, int offset,
                                 QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                 int *endOffset) const
{
    const int length = characterCount();
    // By convention -2 is the cursor and -1 the end of the text.
    if (offset == -2)
        offset = cursorPosition();
    else if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    if (boundaryType == QAccessible::NoBoundary)
        return text_item(text(0, length), 0, {0, length}, which, offset, length > 0, startOffset,
                         endOffset);
    // The paragraph of the offset and the two beside it hold every item asked for.
    QTextBlock block = document()->findBlock(offset);
    if (!block.isValid())
        block = document()->lastBlock();
    const QTextBlock first = block.previous().isValid() ? block.previous() : block;
    const QTextBlock last = block.next().isValid() ? block.next() : block;
    const int from = first.position();
    const int to = std::min(last.position() + last.length(), length);
    const QString stretch = text(from, to);
    QList<int> edges;
    if (is_character_boundary(boundaryType)) {
        for (const int edge : text_boundaries(stretch, boundaryType))
            edges.append(from + edge);
    } else {
        for (QTextBlock paragraph = first; paragraph.isValid(); paragraph = paragraph.next()) {
            const QTextLayout *layout = paragraph.layout();
            // A paragraph not laid out yet is one line.
            if (boundaryType == QAccessible::LineBoundary && layout && layout->lineCount() > 0)
                for (int line = 0; line < layout->lineCount(); ++line)
                    edges.append(paragraph.position() + layout->lineAt(line).textStart());
            else
                edges.append(paragraph.position());
            if (paragraph == last)
                break;
        }
        if (edges.last() != to)
            edges.append(to);
    }
    // The last line of the text holds its end.
    const bool end_in_last = !is_character_boundary(boundaryType) && to == length && length > 0;
    return text_item(stretch, from, edges, which, offset, end_in_last, startOffset, endOffset);
}

QRect TextViewAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    const QTextBlock block = document()->findBlock(offset);
    const QTextLayout *layout = block.layout();
    if (!layout)
        return {};
    const int in_block = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(in_block);
    if (!line.isValid())
        return {};
    // A character's width on its line; a line's break as wide as a space.
    const bool breaks = in_block >= line.textStart() + line.textLength();
    const qreal width = breaks ? QFontMetrics(view()->font()).horizontalAdvance(u' ')
                               : line.cursorToX(in_block + 1) - line.cursorToX(in_block);
    QTextCursor at(document());
    at.setPosition(offset);
    const QRect caret = cursor_rect(at);
    const QRect rect(caret.left(), caret.top(), std::max(1, int(std::lround(std::fabs(width)))),
                     caret.height());
    return rect.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int TextViewAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint inside = view()->viewport()->mapFromGlobal(point);
    if (!view()->viewport()->rect().contains(inside))
        return -1;
    return on_edit(view(),
                   [&inside](auto *edit) { return edit->cursorForPosition(inside).position(); });
}

void TextViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    if (!is_range(startIndex, endIndex))
        return;
    // The edit scrolls to show its caret: first the end, then the start.
    setCursorPosition(endIndex);
    setCursorPosition(startIndex);
}

QString TextViewAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No attributes, over the whole text: a reader that walks the runs from
    // the start reaches the end.
    const bool inside = is_range(offset, offset);
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? characterCount() : -1;
    return {};
}
