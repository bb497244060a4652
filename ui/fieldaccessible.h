// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "ui/textboundaries.h"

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
// one attribute run (there are no attributes) spans the whole text. Every
// offset and range a request names is checked against the text before it is
// used: one outside it gets an empty answer, and an edit there changes nothing.
//
// The buttons a field holds (the mark of a refused value, a clear button) are
// decorations, not objects of their own: the field has no children, and the
// tip of a mark that is shown is the field's description unless it has one.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface
{
public:
    explicit FieldAccessible(QLineEdit *field);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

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
    QString item(TextItem which, int offset, QAccessible::TextBoundaryType boundaryType,
                 int *startOffset, int *endOffset) const;
    // Whether [start, end) is a range of the text, its ends included.
    bool is_range(int start, int end) const;
    // Gives the field `text` as assistive technology's edits do: not on a
    // read-only field, and only if the field's validator accepts it.
    void set_value(const QString &text);

    QLineEdit *field() const;
};
