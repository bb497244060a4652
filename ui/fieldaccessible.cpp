// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/fieldaccessible.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

FieldAccessible::FieldAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{ }

QLineEdit *FieldAccessible::field() const
{
    return static_cast<QLineEdit *>(widget());
}

QString FieldAccessible::text(QAccessible::Text t) const
{
    QString text = t == QAccessible::Value ? field()->displayText() : QString();
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    // The line edit of an editable combo box is known by the box's caption.
    if (text.isEmpty() && t == QAccessible::Name)
        if (auto *box = qobject_cast<QComboBox *>(field()->parentWidget());
            box != nullptr && box->lineEdit() == field())
            if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box))
                text = accessible->text(QAccessible::Name);
    if (text.isEmpty() && t == QAccessible::Description) {
        // What a mark shown in the field says, as the mark is no object of its own.
        for (const QToolButton *button :
             field()->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
            if (const QAction *action = button->defaultAction();
                action != nullptr && action->isVisible() && !action->toolTip().isEmpty())
                return action->toolTip();
        text = field()->placeholderText();
    }
    return text;
}

void FieldAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    set_value(text);
}

void FieldAccessible::set_value(const QString &text)
{
    if (field()->isReadOnly())
        return;
    // Asked first, as the field's own edits are: a refused text is not set.
    QString checked = text;
    int position = 0;
    if (const QValidator *validator = field()->validator();
        validator != nullptr && validator->validate(checked, position) != QValidator::Acceptable)
        return;
    field()->setText(checked);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = field()->isReadOnly();
    state.editable = !state.readOnly;
    state.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void *FieldAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

int FieldAccessible::childCount() const
{
    return 0;
}

QAccessibleInterface *FieldAccessible::child(int) const
{
    return nullptr;
}

int FieldAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QAccessibleInterface *FieldAccessible::childAt(int, int) const
{
    return nullptr;
}

bool FieldAccessible::is_range(int start, int end) const
{
    return 0 <= start && start <= end && end <= characterCount();
}

void FieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit has one selection at most.
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Either way round: a selection made backwards ends at its start.
    if (selectionIndex == 0
        && is_range(std::min(startOffset, endOffset), std::max(startOffset, endOffset)))
        field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position)
{
    if (is_range(position, position))
        field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset < 0 || startOffset > endOffset)
        return {};
    return field()->displayText().mid(startOffset, endOffset - startOffset);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    return item(TextItem::before, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return item(TextItem::after, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const
{
    return item(TextItem::at, offset, boundaryType, startOffset, endOffset);
}

QString FieldAccessible::item(TextItem which, int offset,
                              QAccessible::TextBoundaryType boundaryType, int *startOffset,
                              int *endOffset) const
{
    const QString text = field()->displayText();
    const int length = int(text.size());
    // By convention -2 is the cursor and -1 the end of the text.
    if (offset == -2)
        offset = field()->cursorPosition();
    else if (offset == -1)
        offset = length;
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The end of the text lies in no item but the one line, which ends there.
    return text_item(text, 0, text_boundaries(text, boundaryType), which, offset,
                     length > 0 && !is_character_boundary(boundaryType), startOffset, endOffset);
}

int FieldAccessible::characterCount() const
{
    return int(field()->displayText().size());
}

QRect FieldAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset >= characterCount())
        return {};
    const QString shown = text(offset, offset + 1);
    // The line edit keeps where its text starts to itself; the centre of a
    // character is where the cursor position at a point turns from before it to
    // after it, found by halving the field's width.
    const int y = field()->height() / 2;
    int low = 0;
    int high = field()->width();
    if (field()->cursorPositionAt(QPoint(low, y)) > offset
        || field()->cursorPositionAt(QPoint(high, y)) <= offset)
        return {};
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (field()->cursorPositionAt(QPoint(middle, y)) <= offset ? low : high) = middle;
    }
    const QFontMetrics metrics(field()->font());
    const int width = metrics.horizontalAdvance(shown);
    QRect rect(high - width / 2, (field()->height() - metrics.height()) / 2, width,
               metrics.height());
    rect.moveTo(field()->mapToGlobal(rect.topLeft()));
    return rect;
}

int FieldAccessible::offsetAtPoint(const QPoint &point) const
{
    return field()->cursorPositionAt(field()->mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    if (!is_range(startIndex, endIndex))
        return;
    // The line edit scrolls to show its cursor: first the end, then the start.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // No attributes, over the whole text: a reader that walks the runs from
    // the start reaches the end of the value.
    const int length = characterCount();
    const bool inside = is_range(offset, offset);
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? length : -1;
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    if (is_range(startOffset, endOffset))
        set_value(field()->text().remove(startOffset, endOffset - startOffset));
}

void FieldAccessible::insertText(int offset, const QString &text)
{
    if (is_range(offset, offset))
        set_value(field()->text().insert(offset, text));
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    if (is_range(startOffset, endOffset))
        set_value(field()->text().replace(startOffset, endOffset - startOffset, text));
}
