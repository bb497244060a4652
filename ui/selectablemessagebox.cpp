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
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace {

// The text's width, in average characters: the box's lines of figures fit.
constexpr int text_characters = 90;

} // namespace

// Every widget made here has the box as parent and goes with it. The label comes first because the
// other methods read or fill it; it stays empty until show_text() gives it a text.
SelectableMessageBox::SelectableMessageBox(const QString &title, QWidget *owner)
    : QDialog(owner)
    , label(new QLabel(this))
{
    setWindowTitle(title);
    setModal(true);
    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // Without this the label would guess the format, and a text that looks like markup would be
    // rendered instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Measured once, in the label's own font: at an average of 7 pixels a character, 90 characters
    // give 630 pixels. Only the height then varies with the text.
    label->setFixedWidth(text_characters * label->fontMetrics().averageCharWidth());

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(label, 0, 1);
    grid->addWidget(buttons, 1, 0, 1, 2);
    // Keeps the box at its layout's size hint, so it follows the height of each new text and
    // cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // Belongs to the box, not the label, because showEvent() leaves the focus on the OK button.
    auto *copy_text = new QShortcut(QKeySequence::Copy, this);
    connect(copy_text, &QShortcut::activated, this, [this] { copy(); });
}

void SelectableMessageBox::show_text(const QString &text)
{
    // Set before exec(), so that the box opens already sized for this text.
    label->setText(text);
    exec();
}

QString SelectableMessageBox::text() const
{
    return label->text();
}

Qt::TextInteractionFlags SelectableMessageBox::text_interaction_flags() const
{
    return label->textInteractionFlags();
}

void SelectableMessageBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The OK button takes the keys, as in a message box; screen readers are
    // told of the box as of an alert.
    if (auto *ok = findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok))
        ok->setFocus(Qt::OtherFocusReason);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void SelectableMessageBox::copy() const
{
    const QString copied = label->hasSelectedText() ? label->selectedText() : label->text();
    QGuiApplication::clipboard()->setText(copied);
}
