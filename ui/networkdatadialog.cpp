// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/networkdatadialog.h"

#include "model/faultparameters.h"
#include "model/testonumeri.h"
#include "ui/fieldlengthlimit.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

using modello::DatiRete;
using modello::Dato;
using modello::DatoNonValido;
using modello::DatoResistenza;
using modello::DatoRete;
using modello::ErroreLettura;
using modello::FaultParameters;
using modello::Impedenza;
using modello::leggi_numero;
using modello::Linea;
using modello::riduci_a_un_ramo;
using modello::RiduzioneRete;
using modello::testo_breve;
using modello::Trasformatore;

namespace {

// Entry fields as wide as the window's.
constexpr int field_characters = 15;

// Five significant digits, whatever the locale: enough to check a figure by
// hand, while the window's fields get every digit.
QString shown(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 5);
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

QLabel *plain_label(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *result_label(const QString &name, QWidget *parent)
{
    QLabel *label = plain_label(QStringLiteral("-"), parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The first free row: an empty grid counts one row already.
int next_row(const QGridLayout *grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}

QGridLayout *group_grid(QGroupBox *group)
{
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    return grid;
}

} // namespace

NetworkDataDialog::NetworkDataDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dati di rete"));
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);
    auto *data = new QVBoxLayout;
    columns->addLayout(data);

    create_fault_group(data);
    create_network_group(data);
    create_transformer_group(data);
    create_line_group(data);
    data->addStretch(1);

    auto *results
        = new QGroupBox(QStringLiteral("Impedenze riferite alla tensione del guasto"), this);
    auto *right = new QVBoxLayout;
    columns->addLayout(right);
    right->addWidget(results);
    create_results(new QGridLayout(results));
    message = plain_label({}, this);
    message->setObjectName(QStringLiteral("messaggio"));
    message->setWordWrap(true);
    // A long message wraps instead of widening the dialog.
    message->setMinimumWidth(results->sizeHint().width());
    message->setMaximumWidth(results->sizeHint().width());
    right->addWidget(message);
    right->addStretch(1);

    auto *buttons = new QDialogButtonBox(this);
    apply = buttons->addButton(QStringLiteral("Applica"), QDialogButtonBox::AcceptRole);
    apply->setObjectName(QStringLiteral("applica"));
    QPushButton *cancel
        = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("annulla"));
    outer->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (const Entry &entry : entries)
        connect(entry.edit, &QLineEdit::textChanged, this, [this] { recompute(); });
    for (QComboBox *chooser : {network_datum, transformer_datum})
        connect(chooser, &QComboBox::currentIndexChanged, this, [this] { recompute(); });
    for (QGroupBox *group : {transformer, line})
        connect(group, &QGroupBox::toggled, this, [this] { recompute(); });
    connect(correction, &QCheckBox::toggled, this, [this] { recompute(); });

    entries.front().edit->setFocus();
    recompute();
}

void NetworkDataDialog::create_fault_group(QBoxLayout *layout)
{
    auto *fault = new QGroupBox(QStringLiteral("Punto di guasto"), this);
    layout->addWidget(fault);
    QGridLayout *grid = group_grid(fault);
    add_field(grid, QStringLiteral("Tensione nominale U_n [kV]"), QStringLiteral("U_n"), {},
              {Dato::U_n});
    add_factor(grid, QStringLiteral("Fattore di tensione c"), QStringLiteral("c"), Dato::c);
    add_field(grid, QStringLiteral("Frequenza f [Hz]"), QStringLiteral("frequenza"),
              QString::fromStdString(testo_breve(FaultParameters{}.f)), {Dato::f});
}

void NetworkDataDialog::create_network_group(QBoxLayout *layout)
{
    auto *network = new QGroupBox(QStringLiteral("Rete a monte"), this);
    layout->addWidget(network);
    QGridLayout *grid = group_grid(network);
    add_field(grid, QStringLiteral("Tensione nominale U_nQ [kV]"), QStringLiteral("U_nQ"), {},
              {Dato::U_nQ});
    add_factor(grid, QStringLiteral("Fattore di tensione c_Q"), QStringLiteral("c_Q"), Dato::c_Q);
    network_datum = new QComboBox(network);
    network_datum->setObjectName(QStringLiteral("dato_rete"));
    network_datum->setAccessibleName(QStringLiteral("Dato della rete a monte"));
    network_datum->addItems({QStringLiteral("Potenza di cortocircuito S''kQ [MVA]"),
                             QStringLiteral("Corrente di cortocircuito I''kQ [kA]")});
    add_chosen_field(grid, network_datum, QStringLiteral("valore_rete"), {Dato::S_kQ, Dato::I_kQ});
    // The value the standard suggests when the network's own is not known.
    add_field(grid, QStringLiteral("Rapporto X_Q/R_Q"), QStringLiteral("x_r_rete"),
              QStringLiteral("10"), {Dato::x_r_Q});
}

// Switched off at first: a feeder alone is the simplest case.
void NetworkDataDialog::create_transformer_group(QBoxLayout *layout)
{
    transformer = new QGroupBox(QStringLiteral("Trasformatore"), this);
    transformer->setObjectName(QStringLiteral("trasformatore"));
    transformer->setCheckable(true);
    transformer->setChecked(false);
    layout->addWidget(transformer);
    QGridLayout *grid = group_grid(transformer);
    add_field(grid, QStringLiteral("Potenza nominale S_rT [kVA]"), QStringLiteral("S_rT"), {},
              {Dato::S_rT});
    add_field(grid, QStringLiteral("Tensione di cortocircuito u_kr [%]"), QStringLiteral("u_kr"),
              {}, {Dato::u_kr});
    transformer_datum = new QComboBox(transformer);
    transformer_datum->setObjectName(QStringLiteral("dato_trasformatore"));
    transformer_datum->setAccessibleName(QStringLiteral("Dato del trasformatore"));
    transformer_datum->addItems(
        {QStringLiteral("Perdite nel rame P_krT [kW]"), QStringLiteral("Rapporto X_T/R_T")});
    add_chosen_field(grid, transformer_datum, QStringLiteral("valore_trasformatore"),
                     {Dato::P_krT, Dato::x_r_T});
    add_field(grid, QStringLiteral("Tensione nominale lato rete U_rTHV [kV]"),
              QStringLiteral("U_rTHV"), {}, {Dato::U_rTHV});
    add_field(grid, QStringLiteral("Tensione nominale lato guasto U_rTLV [kV]"),
              QStringLiteral("U_rTLV"), {}, {Dato::U_rTLV});
    correction
        = new QCheckBox(QStringLiteral("Correzione K_T = 0.95·c_max/(1 + 0.6·x_T)"), transformer);
    correction->setObjectName(QStringLiteral("correzione_K_T"));
    correction->setChecked(true);
    grid->addWidget(correction, next_row(grid), 0, 1, 2);
}

void NetworkDataDialog::create_line_group(QBoxLayout *layout)
{
    line = new QGroupBox(QStringLiteral("Linea o cavo"), this);
    line->setObjectName(QStringLiteral("linea"));
    line->setCheckable(true);
    line->setChecked(false);
    layout->addWidget(line);
    QGridLayout *grid = group_grid(line);
    add_field(grid, QStringLiteral("Resistenza R' [Ohm/km]"), QStringLiteral("R_1"), {},
              {Dato::R_1});
    add_field(grid, QStringLiteral("Reattanza X' [Ohm/km]"), QStringLiteral("X_1"), {},
              {Dato::X_1});
    add_field(grid, QStringLiteral("Lunghezza [km]"), QStringLiteral("lunghezza"), {},
              {Dato::lunghezza});
}

void NetworkDataDialog::add_field(QGridLayout *grid, const QString &caption, const QString &name,
                                  const QString &text, std::vector<Dato> data)
{
    QWidget *group = grid->parentWidget();
    const int row = next_row(grid);
    QLabel *label = plain_label(caption, group);
    grid->addWidget(label, row, 0);
    auto *edit = new QLineEdit(text, group);
    edit->setObjectName(name);
    edit->setFixedWidth(field_characters * edit->fontMetrics().averageCharWidth());
    grid->addWidget(edit, row, 1);
    label->setBuddy(edit);
    attach(edit, caption, std::move(data));
}

// The voltage factors of IEC 60909 for the largest currents, offered; any
// other value may be typed.
void NetworkDataDialog::add_factor(QGridLayout *grid, const QString &caption, const QString &name,
                                   Dato datum)
{
    QWidget *group = grid->parentWidget();
    const int row = next_row(grid);
    QLabel *label = plain_label(caption, group);
    grid->addWidget(label, row, 0);
    auto *factor = new QComboBox(group);
    label->setBuddy(factor);
    factor->setEditable(true);
    factor->setInsertPolicy(QComboBox::NoInsert);
    factor->addItems({QStringLiteral("1.05"), QStringLiteral("1.10")});
    factor->setCurrentIndex(1);
    factor->lineEdit()->setObjectName(name);
    factor->setFixedWidth(field_characters * factor->fontMetrics().averageCharWidth());
    grid->addWidget(factor, row, 1);
    attach(factor->lineEdit(), caption, {datum});
}

void NetworkDataDialog::add_chosen_field(QGridLayout *grid, QComboBox *chooser, const QString &name,
                                         std::vector<Dato> data)
{
    const int row = next_row(grid);
    grid->addWidget(chooser, row, 0);
    auto *edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    edit->setFixedWidth(field_characters * edit->fontMetrics().averageCharWidth());
    grid->addWidget(edit, row, 1);
    Entry &entry = attach(edit, chooser->currentText(), std::move(data));
    entry.chooser = chooser;
}

NetworkDataDialog::Entry &NetworkDataDialog::attach(QLineEdit *edit, const QString &caption,
                                                    std::vector<Dato> data)
{
    new FieldLengthLimit(edit, caption);
    edit->setAccessibleName(caption);
    Entry entry;
    entry.edit = edit;
    entry.caption = caption;
    entry.data = std::move(data);
    // The mark of a refused datum, inside its field, where the eye already is.
    entry.mark = edit->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                 QLineEdit::TrailingPosition);
    entry.mark->setVisible(false);
    entries.push_back(entry);
    return entries.back();
}

NetworkDataDialog::Entry *NetworkDataDialog::entry_for(Dato datum)
{
    for (Entry &entry : entries)
        if (std::find(entry.data.begin(), entry.data.end(), datum) != entry.data.end())
            return &entry;
    return nullptr;
}

QString NetworkDataDialog::caption_of(const Entry &entry)
{
    return entry.chooser ? entry.chooser->currentText() : entry.caption;
}

void NetworkDataDialog::create_results(QGridLayout *grid)
{
    QWidget *group = grid->parentWidget();
    // Milliohms: the impedances of a low-voltage fault read without exponents.
    grid->addWidget(plain_label(QStringLiteral("R [mOhm]"), group), 0, 1, Qt::AlignRight);
    grid->addWidget(plain_label(QStringLiteral("X [mOhm]"), group), 0, 2, Qt::AlignRight);
    int row = 1;
    for (auto [target, name] : {std::pair{&network_row, QStringLiteral("rete")},
                                {&transformer_row, QStringLiteral("trasformatore")},
                                {&line_row, QStringLiteral("linea")},
                                {&sum_row, QStringLiteral("totale")}}) {
        target->caption = plain_label({}, group);
        target->R = result_label(QStringLiteral("R_") + name, group);
        target->X = result_label(QStringLiteral("X_") + name, group);
        grid->addWidget(target->caption, row, 0);
        grid->addWidget(target->R, row, 1, Qt::AlignRight);
        grid->addWidget(target->X, row, 2, Qt::AlignRight);
        ++row;
    }
    sum_row.caption->setText(QStringLiteral("Totale R + jX"));
    line_row.caption->setText(QStringLiteral("Linea o cavo Z_L"));
    grid->setRowMinimumHeight(row++, 10);
    for (auto [target, name] : {std::pair{&correction_label, QStringLiteral("risultato_K_T")},
                                {&modulus_label, QStringLiteral("risultato_Z")},
                                {&V_eff_label, QStringLiteral("risultato_V_eff")},
                                {&R_label, QStringLiteral("risultato_R")},
                                {&L_label, QStringLiteral("risultato_L")},
                                {&I_k_label, QStringLiteral("risultato_I_k")}}) {
        *target = result_label(name, group);
        grid->addWidget(*target, row++, 0, 1, 3);
    }
}

void NetworkDataDialog::recompute()
{
    for (Entry &entry : entries) {
        entry.edit->setAccessibleName(caption_of(entry));
        entry.mark->setVisible(false);
        entry.edit->setToolTip({});
        entry.edit->setAccessibleDescription({});
    }
    network_row.caption->setText(transformer->isChecked() ? QStringLiteral("Rete a monte Z_Qt")
                                                          : QStringLiteral("Rete a monte Z_Q"));
    transformer_row.caption->setText(correction->isChecked()
                                         ? QStringLiteral("Trasformatore K_T·Z_T")
                                         : QStringLiteral("Trasformatore Z_T"));

    reduced.reset();
    QString first_error;
    const std::optional<DatiRete> data = read(first_error);
    if (data) {
        try {
            reduced = riduci_a_un_ramo(*data);
        } catch (const DatoNonValido &error) {
            const QString why = QString::fromUtf8(error.motivo());
            // Worded as the reader's messages are, with the field's caption.
            if (Entry *blamed = entry_for(error.dato()))
                refuse(*blamed,
                       QStringLiteral("il campo «") + caption_of(*blamed) + QStringLiteral("» ")
                           + why,
                       first_error);
            else
                first_error = why;
        }
    }
    if (reduced)
        show_branch();
    else
        clear_branch(first_error);
    apply->setEnabled(reduced.has_value());
}

std::optional<DatiRete> NetworkDataDialog::read(QString &first_error)
{
    // Read in the order of the fields, so that the message names the first refused one.
    const auto read_value = [&](Dato datum, double scale) {
        Entry &entry = *entry_for(datum);
        try {
            return leggi_numero(entry.edit->text().toStdString(), caption_of(entry).toStdString())
                * scale;
        } catch (const ErroreLettura &error) {
            refuse(entry, QString::fromUtf8(error.what()), first_error);
            return 0.0;
        }
    };

    DatiRete d;
    d.U_n = read_value(Dato::U_n, 1e3);
    d.c = read_value(Dato::c, 1);
    d.f = read_value(Dato::f, 1);
    d.rete.U_nQ = read_value(Dato::U_nQ, 1e3);
    d.rete.c_Q = read_value(Dato::c_Q, 1);
    if (network_datum->currentIndex() == 0) {
        d.rete.dato = DatoRete::S_kQ;
        d.rete.valore = read_value(Dato::S_kQ, 1e6);
    } else {
        d.rete.dato = DatoRete::I_kQ;
        d.rete.valore = read_value(Dato::I_kQ, 1e3);
    }
    d.rete.x_r = read_value(Dato::x_r_Q, 1);
    if (transformer->isChecked()) {
        Trasformatore t;
        t.S_rT = read_value(Dato::S_rT, 1e3);
        t.u_kr = read_value(Dato::u_kr, 1);
        if (transformer_datum->currentIndex() == 0) {
            t.dato = DatoResistenza::P_krT;
            t.valore = read_value(Dato::P_krT, 1e3);
        } else {
            t.dato = DatoResistenza::x_r;
            t.valore = read_value(Dato::x_r_T, 1);
        }
        t.U_rTHV = read_value(Dato::U_rTHV, 1e3);
        t.U_rTLV = read_value(Dato::U_rTLV, 1e3);
        t.correzione_K_T = correction->isChecked();
        d.trasformatore = t;
    }
    if (line->isChecked()) {
        d.linea = Linea{.R_1 = read_value(Dato::R_1, 1),
                        .X_1 = read_value(Dato::X_1, 1),
                        .lunghezza = read_value(Dato::lunghezza, 1)};
    }
    if (!first_error.isEmpty())
        return std::nullopt;
    return d;
}

void NetworkDataDialog::refuse(Entry &entry, const QString &text, QString &first_error)
{
    entry.mark->setVisible(true);
    entry.mark->setToolTip(text);
    entry.edit->setToolTip(text);
    entry.edit->setAccessibleDescription(text);
    if (first_error.isEmpty())
        first_error = text;
}

void NetworkDataDialog::show_branch()
{
    const RiduzioneRete &r = *reduced;
    const auto show_row = [](const Row &row, const std::optional<Impedenza> &z) {
        row.R->setText(z ? shown(z->R * 1000) : QStringLiteral("-"));
        row.X->setText(z ? shown(z->X * 1000) : QStringLiteral("-"));
    };
    show_row(network_row, r.Z_Q);
    show_row(transformer_row, r.Z_T);
    show_row(line_row, r.Z_L);
    show_row(sum_row, r.Z_k);

    if (!r.Z_T)
        correction_label->setText(QStringLiteral("Nessun trasformatore"));
    else if (correction->isChecked())
        correction_label->setText(QStringLiteral("x_T = ") + shown(r.x_T)
                                  + QStringLiteral(", K_T = ") + shown(r.K_T));
    else
        correction_label->setText(QStringLiteral("x_T = ") + shown(r.x_T)
                                  + QStringLiteral(", K_T non applicato"));
    modulus_label->setText(QStringLiteral("|Z| = ") + shown(std::hypot(r.Z_k.R, r.Z_k.X) * 1000)
                           + QStringLiteral(" mOhm"));
    V_eff_label->setText(QStringLiteral("V_eff = c·U_n/√3 = ") + shown(r.V_eff)
                         + QStringLiteral(" V"));
    R_label->setText(QStringLiteral("R = ") + shown(r.Z_k.R) + QStringLiteral(" Ohm"));
    L_label->setText(QStringLiteral("L = X/(2π·f) = ") + shown(r.L) + QStringLiteral(" H"));
    I_k_label->setText(QStringLiteral("I''k = c·U_n/(√3·|Z|) = ") + shown(r.I_k / 1000)
                       + QStringLiteral(" kA"));
    message->clear();
}

void NetworkDataDialog::clear_branch(const QString &text)
{
    for (const Row *row : {&network_row, &transformer_row, &line_row, &sum_row}) {
        row->R->setText(QStringLiteral("-"));
        row->X->setText(QStringLiteral("-"));
    }
    correction_label->setText(QStringLiteral("K_T = -"));
    modulus_label->setText(QStringLiteral("|Z| = -"));
    V_eff_label->setText(QStringLiteral("V_eff = c·U_n/√3 = -"));
    R_label->setText(QStringLiteral("R = -"));
    L_label->setText(QStringLiteral("L = X/(2π·f) = -"));
    I_k_label->setText(QStringLiteral("I''k = c·U_n/(√3·|Z|) = -"));
    message->setText(text);
}

NetworkDataDialog::Snapshot NetworkDataDialog::snapshot() const
{
    Snapshot state;
    for (const Entry &entry : entries)
        state.texts.push_back(entry.edit->text());
    state.choices = {network_datum->currentIndex(), transformer_datum->currentIndex()};
    state.checks = {transformer->isChecked(), correction->isChecked(), line->isChecked()};
    return state;
}

void NetworkDataDialog::restore(const Snapshot &state)
{
    for (std::size_t k = 0; k < entries.size(); ++k)
        entries[k].edit->setText(state.texts[k]);
    network_datum->setCurrentIndex(state.choices[0]);
    transformer_datum->setCurrentIndex(state.choices[1]);
    transformer->setChecked(state.checks[0]);
    correction->setChecked(state.checks[1]);
    line->setChecked(state.checks[2]);
}

std::optional<RiduzioneRete> NetworkDataDialog::ask()
{
    const Snapshot before = snapshot();
    if (exec() == QDialog::Accepted && reduced)
        return reduced;
    restore(before);
    return std::nullopt;
}
