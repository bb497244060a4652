// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/selectablemessagebox.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// The text's width, in average characters: the box's lines of figures fit.
constexpr int text_characters = 90;

} // namespace

SelectableMessageBox::SelectableMessageBox(const QString &title, const QString &text_name,
                                           QWidget *owner)
    : QDialog(owner)
    , view(new QTextEdit(this))
{
    setWindowTitle(title);
    setModal(true);
    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // A read-only text edit, not a label: a screen reader reads a label whole
    // once, and a text with a caret line by line, as often as asked.
    view->setObjectName(QStringLiteral("text"));
    view->setAccessibleName(text_name);
    view->setReadOnly(true);
    view->setAcceptRichText(false);
    view->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view->setTabChangesFocus(true);
    view->document()->setUndoRedoEnabled(false);
    // Shown as a message box shows its text: no frame, on the box's background.
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Wrapped at a width of its own, which no resize of the view changes.
    const int width = text_characters * view->fontMetrics().averageCharWidth();
    view->setLineWrapMode(QTextEdit::FixedPixelWidth);
    view->setLineWrapColumnOrWidth(width);
    view->setFixedWidth(width);
    view->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(view, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    auto *copy_text = new QShortcut(QKeySequence::Copy, this);
    connect(copy_text, &QShortcut::activated, this, [this] { copy(); });
}

void SelectableMessageBox::show_text(const QString &text)
{
    view->setPlainText(text);
    // As tall as the text, within the screen; a longer text scrolls.
    const QScreen *shown_on = screen();
    const int most = shown_on ? shown_on->availableGeometry().height() * 3 / 4 : 600;
    const int height = static_cast<int>(std::ceil(view->document()->size().height()));
    view->setFixedHeight(std::min(height, most));
    // The scroll bar of a longer text beside the text, not over it.
    const int bar = height > most ? view->verticalScrollBar()->sizeHint().width() : 0;
    view->setFixedWidth(view->lineWrapColumnOrWidth() + bar);
    exec();
    // The window had the keys before the box and takes them back, even where no
    // window manager gives them back.
    if (QWidget *owner = parentWidget())
        owner->window()->activateWindow();
}

QString SelectableMessageBox::text() const
{
    return view->toPlainText();
}

Qt::TextInteractionFlags SelectableMessageBox::text_interaction_flags() const
{
    return view->textInteractionFlags();
}

bool SelectableMessageBox::eventFilter(QObject *watched, QEvent *event)
{
    // The text edit copies only a selection; the box copies the whole text
    // where there is none.
    if (watched == view && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SelectableMessageBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The text takes the keys, from its start, and OK is the default button;
    // screen readers are told of the box as of an alert.
    view->moveCursor(QTextCursor::Start);
    view->setFocus(Qt::OtherFocusReason);
    if (auto *ok = findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok))
        ok->setDefault(true);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void SelectableMessageBox::copy() const
{
    const QTextCursor cursor = view->textCursor();
    QGuiApplication::clipboard()->setText(cursor.hasSelection() ? cursor.selection().toPlainText()
                                                                : view->toPlainText());
}
