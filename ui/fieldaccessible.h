// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

class QLineEdit;
class QPoint;
class QRect;
class QString;

// What assistive technology reads and edits of an entry field, in place of the
// toolkit's own interface for line edits. That one, in Qt 6.4, never returns
// from a word query at the end of the text, and gives text-attribute runs of
// no length, which makes a screen reader drop a value's last character. Here
// every boundary query answers from a list of the text's boundaries, and the
// one attribute run (there are no attributes) spans the whole text.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    // Makes `field` answer through this interface from now on, even when the
    // toolkit's own was made for it already.
    static void attach(QLineEdit *field);

    explicit FieldAccessible(QLineEdit *field);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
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

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    // Which of the three a boundary query asks for, relative to the item at its offset.
    enum class Item { before, at, after };
    QString item(Item which, int offset, QAccessible::TextBoundaryType boundaryType,
                 int *startOffset, int *endOffset) const;

    QLineEdit *field() const;
};
