// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/resultlabel.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cstdlib>

// Paints a line of selectable plain text itself and leaves the selection's state and the keyboard
// to QLabel. text_flags() settles alignment, direction and wrapping; both the painting and
// lay_out() follow it, so that mouse positions and highlight match the drawn text. A left press
// sets `anchor`, moves select from there, and the release sets it back to -1 and offers the
// selection to the clipboard. sizeHint() measures separately, against `widest` instead of the
// present width.
ResultLabel::ResultLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, since those choose a focus policy of their own: for text
    // selectable by keyboard it is ClickFocus, which Tab does not reach.
    setFocusPolicy(Qt::StrongFocus);
}

void ResultLabel::set_widest(int width)
{
    if (width == widest)
        return;
    widest = width;
    // Makes the layout ask for the size hint again. `widest` is part of the cached key, so the old
    // hint no longer matches.
    updateGeometry();
    update();
}

int ResultLabel::text_flags() const
{
    // The direction comes from the text, not from the widget, and visualAlignment() mirrors a left
    // or right alignment to suit it.
    const bool right_to_left = text().isRightToLeft();
    int flags
        = QStyle::visualAlignment(right_to_left ? Qt::RightToLeft : Qt::LeftToRight, alignment())
        | Qt::TextExpandTabs
        | (right_to_left ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    // Only a text that does not fit on one line is wrapped: a plain label's
    // line is laid out without any wrapping.
    const int room = contentsRect().width();
    if (fontMetrics().horizontalAdvance(text()) > room)
        flags |= Qt::TextWrapAnywhere;
    return flags;
}

QSize ResultLabel::sizeHint() const
{
    // Measured once for each text, font and room: a layout asks many times a run,
    // and each measure lays the text out.
    const HintFor asked{text(), font(), widest, contentsMargins(), minimumSize()};
    // `hint_for` is empty until the first measure, so the first call does not return the unset
    // hint.
    if (hint_for == asked)
        return hint;
    const QMargins margins = contentsMargins();
    // With `widest` 100 and margins of 4 on each side the text gets 92. Margins wider than the
    // limit still leave one pixel, not a negative width.
    const int room = std::max(1, widest - margins.left() - margins.right());
    // As a plain label measures itself, without centring, which rounds.
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs;
    if (fontMetrics().horizontalAdvance(text()) > room)
        flags |= Qt::TextWrapAnywhere;
    const QRect bounds = fontMetrics().boundingRect(0, 0, room, 2000, flags, text());
    hint = QSize(bounds.width() + margins.left() + margins.right(),
                 bounds.height() + margins.top() + margins.bottom())
               .expandedTo(minimumSize());
    hint_for = asked;
    return hint;
}

QSize ResultLabel::minimumSizeHint() const
{
    // The same as the hint, so that a layout does not squeeze the label below the size its text
    // needs.
    return sizeHint();
}

void ResultLabel::lay_out(QTextLayout &layout, qreal &top) const
{
    const QRect room = contentsRect();
    const int flags = text_flags();
    QTextOption option(Qt::Alignment(flags & Qt::AlignHorizontal_Mask));
    option.setTextDirection(flags & Qt::TextForceRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(flags & Qt::TextWrapAnywhere ? QTextOption::WrapAnywhere
                                                    : QTextOption::ManualWrap);
    layout.setFont(font());
    layout.setTextOption(option);
    const qreal leading = std::max(0, fontMetrics().leading());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        if (height > 0)
            height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // The lines are placed from zero, so the vertical alignment is carried by `top` alone. Text 32
    // high centred in a room of 20 starts 6 above it.
    top = room.top();
    if (flags & Qt::AlignVCenter)
        top += (room.height() - height) / 2;
    else if (flags & Qt::AlignBottom)
        top += room.height() - height;
}

QList<QRectF> ResultLabel::selection_rectangles() const
{
    QList<QRectF> rectangles;
    if (!hasSelectedText())
        return rectangles;
    const int from = selectionStart();
    const int to = from + static_cast<int>(selectedText().size());
    QTextLayout layout(text());
    qreal top = 0;
    lay_out(layout, top);
    const qreal left = contentsRect().left();
    for (int k = 0; k < layout.lineCount(); ++k) {
        const QTextLine line = layout.lineAt(k);
        // Cuts the selection to this line: 3 to 12 over lines of 8 characters gives 3 to 8, then 8
        // to 12. Lines it does not touch are skipped.
        const int start = std::max(from, line.textStart());
        const int end = std::min(to, line.textStart() + line.textLength());
        if (start >= end)
            continue;
        const qreal x1 = line.cursorToX(start);
        const qreal x2 = line.cursorToX(end);
        // In right-to-left text the end lies left of the start, hence the smaller x and the
        // absolute width.
        rectangles.append(
            QRectF(left + std::min(x1, x2), top + line.y(), std::abs(x2 - x1), line.height()));
    }
    return rectangles;
}

int ResultLabel::position_at(const QPoint &point) const
{
    QTextLayout layout(text());
    qreal top = 0;
    lay_out(layout, top);
    if (layout.lineCount() == 0)
        return 0;
    int k = 0;
    // A point above the text stays on the first line and one below it ends on the last, so a drag
    // may leave the label.
    while (k + 1 < layout.lineCount() && point.y() >= top + layout.lineAt(k + 1).y())
        ++k;
    return layout.lineAt(k).xToCursor(point.x() - contentsRect().left());
}

void ResultLabel::select(int from, int to)
{
    // setSelection() takes a start and a length: a backward drag from 9 to 4 becomes 4 and 5.
    // Equal ends clear the selection.
    setSelection(std::min(from, to), std::abs(to - from));
}

void ResultLabel::offer_selection() const
{
    // What an X11 user selects is his to paste with the middle button.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void ResultLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const QRect room = contentsRect();
    const int flags = text_flags();
    style()->drawItemText(&painter, room, flags, palette(), isEnabled(), text(), foregroundRole());
    // The selected part again, in the selection's colours over its background.
    for (const QRectF &rectangle : selection_rectangles()) {
        // Without the restore, this rectangle's clip would cut the next one's background and the
        // focus frame.
        painter.save();
        painter.fillRect(rectangle, palette().brush(QPalette::Highlight));
        painter.setClipRect(rectangle);
        // The whole text is drawn with the same room and flags, so the highlighted glyphs fall on
        // the plain ones; the clip keeps just the selected part.
        style()->drawItemText(&painter, room, flags, palette(), isEnabled(), text(),
                              QPalette::HighlightedText);
        painter.restore();
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ResultLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    anchor = position_at(event->position().toPoint());
    select(anchor, anchor);
}

void ResultLabel::mouseMoveEvent(QMouseEvent *event)
{
    // An anchor of -1 means that no drag began here, as after a double click.
    if (!(event->buttons() & Qt::LeftButton) || anchor < 0)
        return QLabel::mouseMoveEvent(event);
    select(anchor, position_at(event->position().toPoint()));
}

void ResultLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || anchor < 0)
        return QLabel::mouseReleaseEvent(event);
    select(anchor, position_at(event->position().toPoint()));
    anchor = -1;
    offer_selection();
}

void ResultLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseDoubleClickEvent(event);
    // The word under the pointer: a number is one, up to the blanks around it.
    const QString shown = text();
    // Walks outwards from the pointer to a blank or an end of the text: a double click inside 12.5
    // in "12.5 kA" selects 0 to 4.
    int from = std::min(position_at(event->position().toPoint()), static_cast<int>(shown.size()));
    int to = from;
    while (from > 0 && !shown.at(from - 1).isSpace())
        --from;
    while (to < shown.size() && !shown.at(to).isSpace())
        ++to;
    select(from, to);
    // Keeps the release that ends the double click from replacing the word with a drag's
    // selection.
    anchor = -1;
    offer_selection();
}
