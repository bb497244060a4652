// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/textboundaries.h"

#include <QAccessible>
#include <QAccessibleWidget>

class QAbstractScrollArea;
class QPoint;
class QRect;
class QString;
class QTextCursor;
class QTextDocument;

// What assistive technology reads of a text edit (a QTextEdit or a
// QPlainTextEdit), in place of the toolkit's own interface. That one, in
// Qt 6.4, writes a warning to the console for every offset outside the text,
// answers such a query with the item at the caret, and edits a read-only text
// as asked. Here the text is read, never edited (every text edit of the
// program is read-only: a box's text, the guide): every offset and range is
// checked against the text first, one outside it gets an empty answer, and a
// boundary query looks at the paragraph of its offset and the two beside it
// alone, so that its work does not grow with the text. Lines are the lines as
// laid out on the screen, each with the line break that ends it; the text is
// the document's plain text, a table's cells each after a line break.
class TextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TextViewAccessible(QAbstractScrollArea *view);

    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    QString item(TextItem which, int offset, QAccessible::TextBoundaryType boundaryType,
                 int *startOffset, int *endOffset) const;
    // Whether [start, end) is a range of the text, its ends included.
    bool is_range(int start, int end) const;

    QAbstractScrollArea *view() const;
    QTextDocument *document() const;
    QTextCursor cursor() const;
    void set_cursor(const QTextCursor &cursor);
    // The caret's rectangle at `cursor`, in the viewport's coordinates.
    QRect cursor_rect(const QTextCursor &cursor) const;
};
