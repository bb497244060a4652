// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/renamecurvedialog.h"

#include "ui/announcer.h"
#include "ui/pinnedrunlabel.h"
#include "ui/plainlabel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lets the user choose a pinned run and type its name, working on lists handed in by the caller.
// offer() fills the chooser and `names`, show_name_of() puts the chosen run's name in the field,
// and check_name() keeps the message, the field's description and the button in step with the
// typing. Runs are identified by their index alone, so legends and names must come in the same
// order. ask() hands back the choice and leaves applying it to the caller.
const QString hint = QStringLiteral("Al più %1 caratteri; vuoto: la legenda dei parametri.")
                         .arg(most_name_characters);

} // namespace

RenameCurveDialog::RenameCurveDialog(QWidget *parent)
    : QDialog(parent)
    , curve_chooser(new QComboBox(this))
    , name_edit(new QLineEdit(this))
    , message(plain_label(hint, this))
    , rename_button(nullptr)
    , announcer(new Announcer(this))
{
    setWindowTitle(QStringLiteral("Rinomina curva"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    curve_chooser->setObjectName(QStringLiteral("curva"));
    // A long legend does not widen the dialog past the screen.
    curve_chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    curve_chooser->setMinimumContentsLength(40);
    QLabel *curve_caption = plain_label(QStringLiteral("Curva:"), this);
    curve_caption->setBuddy(curve_chooser);
    form->addRow(curve_caption, curve_chooser);
    name_edit->setObjectName(QStringLiteral("nome"));
    QLabel *name_caption = plain_label(QStringLiteral("Nome:"), this);
    name_caption->setBuddy(name_edit);
    form->addRow(name_caption, name_edit);
    message->setObjectName(QStringLiteral("messaggio"));
    message->setWordWrap(true);
    form->addRow(QString(), message);

    auto *buttons = new QDialogButtonBox(this);
    rename_button = buttons->addButton(QStringLiteral("Rinomina"), QDialogButtonBox::AcceptRole);
    rename_button->setObjectName(QStringLiteral("rinomina"));
    // Return in the field renames, where the name can be taken.
    rename_button->setDefault(true);
    QPushButton *cancel
        = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("annulla"));
    outer->addWidget(buttons);
    // Checks the text again on acceptance, so the dialog stays open on a refused name however the
    // signal came about.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (refused_run_name(name_edit->text()).isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(curve_chooser, &QComboBox::currentIndexChanged, this,
            [this](int curve) { show_name_of(curve); });
    connect(name_edit, &QLineEdit::textChanged, this, [this] { check_name(); });
}

void RenameCurveDialog::offer(const QStringList &legends, const QStringList &given_names,
                              std::size_t chosen)
{
    // Set before the chooser changes, because the index handler reads `names`.
    names = given_names;
    {
        // clear() and addItems() move the current index. Blocked, they do not run show_name_of()
        // for runs nobody chose; the inner scope ends the blocking before the real choice is made.
        const QSignalBlocker quiet(curve_chooser);
        curve_chooser->clear();
        curve_chooser->addItems(legends);
    }
    curve_chooser->setCurrentIndex(static_cast<int>(chosen));
    // Called outright because setCurrentIndex() emits nothing for an index that is already
    // current. After addItems() that is 0, so offering run 0 would otherwise leave the previous
    // text in the field.
    show_name_of(curve_chooser->currentIndex());
    name_edit->setFocus(Qt::OtherFocusReason);
}

std::optional<RenameCurveDialog::Renamed> RenameCurveDialog::ask(const QStringList &legends,
                                                                 const QStringList &given_names,
                                                                 std::size_t chosen)
{
    offer(legends, given_names, chosen);
    // An empty chooser has index -1, which must not reach the unsigned cast below.
    if (exec() != QDialog::Accepted || curve_chooser->currentIndex() < 0)
        return std::nullopt;
    return Renamed{static_cast<std::size_t>(curve_chooser->currentIndex()),
                   kept_run_name(name_edit->text())};
}

void RenameCurveDialog::show_name_of(int curve)
{
    name_edit->setText(curve >= 0 && curve < names.size() ? names[curve] : QString());
    name_edit->selectAll();
    // setText() signals only a text that differs, so the check is also made here for one that
    // stays the same.
    check_name();
}

void RenameCurveDialog::check_name()
{
    const QString refused = refused_run_name(name_edit->text());
    const QString text = refused.isEmpty() ? hint : refused;
    // Heard as the name becomes one that is refused, not at every key after:
    // a changed description is not heard while the field has the focus.
    if (!refused.isEmpty() && rename_button->isEnabled())
        announcer->announce(refused);
    message->setText(text);
    // Told to assistive technology only when it changes, not at every key.
    if (name_edit->accessibleDescription() != text)
        name_edit->setAccessibleDescription(text);
    // Stays last: the announcement above takes the button's old state to mean that the previous
    // text was accepted. The 41st character is announced, the 42nd is not.
    rename_button->setEnabled(refused.isEmpty());
}
