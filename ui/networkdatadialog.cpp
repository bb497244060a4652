// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/networkdatadialog.h"

#include "model/casodirete.h"
#include "model/faultparameters.h"
#include "model/testonumeri.h"
#include "ui/announcer.h"
#include "ui/copyabletable.h"
#include "ui/errormark.h"
#include "ui/fieldlengthlimit.h"
#include "ui/focuscue.h"
#include "ui/plainlabel.h"
#include "ui/resultlabel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointF>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidgetItem>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

using modello::Caso;
using modello::CasoNonValido;
using modello::CorrentiDiGuasto;
using modello::DatiStudio;
using modello::Dato;
using modello::DatoNonValido;
using modello::DatoResistenza;
using modello::DatoRete;
using modello::ErroreLettura;
using modello::FattoriDiTensione;
using modello::FaultParameters;
using modello::Impedenza;
using modello::PuntoDiGuasto;
using modello::RiduzioneRete;
using modello::StudioRadiale;
using modello::Trasformatore;

namespace {

// Entry fields as wide as the window's; a section's narrower, four to a row.
constexpr int field_characters = 15;
constexpr int section_field_characters = 9;
// The rows the table of fault points shows before it scrolls: four points.
constexpr int point_rows_shown = 8;
// The elements the table of impedances shows: the feeder, the transformer, six sections.
constexpr int impedance_rows_shown = 8;

// The text doubles as an identifier. offer_voltage_factors() puts it last in the list and compares
// the current choice with it by text, and its item carries no data, which is how
// choose_voltage_factors() knows that c_max and c_min are to be typed by hand.
const QString other_factors = QStringLiteral("Altri valori");

// Figures to five significant digits, whatever the locale: enough to check
// by hand, while the window's fields get every digit.
QString shown(double value)
{
    // Five digits with a sign, a point and an exponent, as in -1.2346e-05, take far fewer than 32
    // characters, so the conversion cannot run out of room and its error code is not looked at.
    // 0.0591063 gives 0.059106 and 123456 gives 1.2346e+05.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, 5);
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

// A value written into a field after a paste (fifteen significant digits) or
// a conversion (ten): 0.3 kV in volts and back reads 0.3, and 500 MVA in kA
// and back reads 500, not the last bits of a product.
constexpr int pasted_digits = 15;
constexpr int converted_digits = 10;
// The general format drops trailing zeros, so 500.00000000001 at ten digits is written as 500.
// Large values turn to an exponent once they need more digits than asked for. Whatever is written
// here is read back later by value_of(), so a field holds no more precision than `digits` gives
// it.
QString field_text(double value, int digits)
{
    // Fifteen digits, sign, point and a three-digit exponent come to 22 characters, so 32 are
    // enough for both digit counts in use. More digits would need this checked again.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, digits);
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(result.ptr - buffer.data()));
}

// The number a field's text reads as, or none.
std::optional<double> number_in(const QLineEdit *edit)
{
    try {
        // The caption is empty because the reader's message is thrown away here. The result is in
        // the unit the field shows, without the entry's factor; callers that need the model's unit
        // multiply by the factor that was in force when the text was written.
        return modello::leggi_numero(edit->text().toStdString(), "");
    } catch (const ErroreLettura &) {
        return std::nullopt;
    }
}

// A derived value that the keyboard can reach and a screen reader read, with
// a frame while it has the focus.
QLabel *result_label(const QString &name, QWidget *parent)
{
    auto *label = new ResultLabel(QStringLiteral("-"), parent);
    label->setObjectName(name);
    new FocusCue(label);
    return label;
}

// An empty QGridLayout already reports one row, so rowCount() alone would put the first field in
// row 1 and leave row 0 blank. Call this before adding the row's first widget: after it, the count
// has moved on and the field would land one row below its caption.
int next_row(const QGridLayout *grid)
{
    return grid->count() == 0 ? 0 : grid->rowCount();
}

// The spare width goes to the captions' column, which keeps the fields and units against the right
// edge. The grid belongs to the group box, and add_field() finds the box again through the grid's
// parentWidget().
QGridLayout *group_grid(QGroupBox *group)
{
    auto *grid = new QGridLayout(group);
    grid->setColumnStretch(0, 1);
    return grid;
}

// Leaving out ItemIsEditable makes the cell read-only while it can still be selected. The table
// that receives the item through setItem() owns it and deletes it when its row goes.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignRight)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// The factor takes the number shown to volts: "20" with kV chosen is 20 · 1e3 = 20000 V. The first
// unit listed is the one chosen at the start, here kV. The list is static, so the pointer stays
// good for the life of the program.
const std::vector<NetworkDataDialog::Unit> *voltage_units()
{
    static const std::vector<NetworkDataDialog::Unit> units{{"kV", 1e3}, {"V", 1}};
    return &units;
}

} // namespace

NetworkDataDialog::NetworkDataDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dati di rete"));
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    // The data scroll when the screen is lower than they are; their width is
    // fixed, so that nothing the dialog shows changes it.
    auto *data_widget = new QWidget;
    auto *data = new QVBoxLayout(data_widget);
    data->setContentsMargins(0, 0, 0, 0);
    // The order of these calls is the order of `entries`, since each field is appended as it is
    // made. show_marks() reports the first error in that order and apply() puts the focus on the
    // first refused field in it, so a group moved on the screen should be moved here too.
    create_fault_group(data);
    create_network_group(data);
    create_transformer_group(data);
    create_sections_group(data);
    create_times_group(data);
    data->addStretch(1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dati"));
    scroll->setWidget(data_widget);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    columns->addWidget(scroll);

    // Results and table must both exist before the connections and the first recompute below,
    // which write into their labels, `impedances` and `points`.
    QWidget *results = create_results();
    columns->addWidget(results, 0, Qt::AlignTop);
    outer->addWidget(create_table());

    // The case's buttons on the left, the dialog's own on the right.
    auto *bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    auto *copy = new QPushButton(QStringLiteral("Copia caso"), this);
    copy->setObjectName(QStringLiteral("copia_caso"));
    auto *paste = new QPushButton(QStringLiteral("Incolla caso"), this);
    paste->setObjectName(QStringLiteral("incolla_caso"));
    bottom->addWidget(copy);
    bottom->addWidget(paste);
    bottom->addStretch(1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *apply_button
        = buttons->addButton(QStringLiteral("Applica"), QDialogButtonBox::AcceptRole);
    apply_button->setObjectName(QStringLiteral("applica"));
    QPushButton *cancel
        = buttons->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("annulla"));
    bottom->addWidget(buttons);
    // The accept button leads to apply() and not straight to accept(): the dialog closes only if
    // the data give a study and a row of the table is chosen. Otherwise it stays open with the
    // refused field in focus.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { apply(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(copy, &QPushButton::clicked, this, [this] { copy_case(); });
    connect(paste, &QPushButton::clicked, this, [this] { paste_case(); });
    announcer = new Announcer(this);

    for (Entry &entry : entries) {
        // textEdited comes from the user's typing and not from setText(), so a field filled by the
        // program does not count as touched and its error stays unmarked. The lambda finds the
        // entry by its editor instead of keeping a reference, so it does not depend on where the
        // vector stores its elements.
        connect(entry.edit, &QLineEdit::textEdited, this, [this, edit = entry.edit] {
            for (Entry &e : entries)
                if (e.edit == edit)
                    e.touched = true;
        });
        // textChanged, unlike textEdited, also follows setText(). A method that writes several
        // fields in a row therefore sets `filling`, which makes recompute() return at once, and
        // recomputes a single time at the end.
        connect(entry.edit, &QLineEdit::textChanged, this, [this] { recompute(); });
    }
    // Second connection on the same signal, so it runs after the recompute. If the new level
    // changes the row of factors, the texts written into c_max and c_min bring about a further
    // recompute with the right values.
    connect(this->entry(QStringLiteral("U_n")).edit, &QLineEdit::textChanged, this,
            [this] { offer_voltage_factors(); });
    connect(voltage_factors, &QComboBox::currentIndexChanged, this,
            [this] { choose_voltage_factors(); });
    connect(network_datum, &QComboBox::currentIndexChanged, this,
            [this] { switch_network_datum(); });
    connect(network_ratio, &QComboBox::currentIndexChanged, this,
            [this] { switch_network_ratio(); });
    connect(transformer_datum, &QComboBox::currentIndexChanged, this,
            [this] { switch_transformer_datum(); });
    connect(transformer, &QGroupBox::toggled, this, [this] { recompute(); });
    connect(correction, &QCheckBox::toggled, this, [this] { recompute(); });
    connect(points, &QTableWidget::currentCellChanged, this, [this] { show_choice(); });

    // The order from here matters. The factors must match the units chosen before any value is
    // read; the list of voltage factors is empty until it is offered, and its first filling also
    // writes c_max and c_min. align_groups() then uses the fixed width of that list, and the
    // scroll area's width is taken from the aligned data.
    update_factors();
    offer_voltage_factors();
    // Every row of the table is offered now: wide enough for any of them later.
    voltage_factors->setFixedWidth(voltage_factors->sizeHint().width());
    // All the section rows exist and would show; this hides those beyond `sections` before the
    // sizes are measured.
    show_sections();
    align_groups(data_widget);

    // Wide enough for the data without a horizontal scroll bar.
    scroll->setFixedWidth(data_widget->sizeHint().width()
                          + scroll->verticalScrollBar()->sizeHint().width());
    // As high as the data, where the screen has the room.
    const int height = data_widget->sizeHint().height() + points->height()
        + buttons->sizeHint().height() + 4 * outer->spacing() + outer->contentsMargins().top()
        + outer->contentsMargins().bottom();
    // Without a parent the primary screen gives the limit. On a screen with 1000 pixels available
    // the dialog is at most 900 high, and the data scroll if they need more.
    const QScreen *screen = parent ? parent->screen() : QApplication::primaryScreen();
    resize(sizeHint().width(), std::min(height, screen->availableGeometry().height() * 9 / 10));

    // `entry` alone would name the same method, but `this->` keeps it apart from the loop variable
    // used above. The final recompute sets the first message and the empty results, even if no
    // signal has fired.
    this->entry(QStringLiteral("U_n")).edit->setFocus();
    recompute();
}

// The captions, fields and units of every group in the same three columns;
// the choice of factors, which spans the field's and the unit's, fits in them.
void NetworkDataDialog::align_groups(QWidget *data)
{
    // Only grids of three columns take part: caption, field and unit. The grid of the sections has
    // six, so it keeps its own widths. A group given a fourth column would silently drop out of
    // the alignment.
    std::vector<QGridLayout *> grids;
    for (QGroupBox *group : data->findChildren<QGroupBox *>())
        if (auto *grid = qobject_cast<QGridLayout *>(group->layout());
            grid && grid->columnCount() == 3)
            grids.push_back(grid);
    // The width was fixed when the field was made, so it can be read here although the layout has
    // not run yet. U_n stands for the other fields of the three-column groups, which get the same
    // number of characters.
    const int field_width = entry(QStringLiteral("U_n")).edit->width();
    std::array<int, 3> widest{};
    for (const QGridLayout *grid : grids) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (const int column : {0, 2}) {
                const QLayoutItem *item = grid->itemAtPosition(row, column);
                // An item that also covers column 1 is skipped: the K_T check box spans all three
                // columns and the list of voltage factors spans the last two. Counted as a caption
                // or a unit, either would widen its column by its whole length.
                if (item && item->widget() && grid->itemAtPosition(row, 1) != item)
                    widest[column] = std::max(widest[column], item->widget()->sizeHint().width());
            }
        }
    }
    // The list of voltage factors covers field, gap and unit, so the unit column must hold what is
    // left of it. With a list 230 wide, a field of 120 and a gap of 6, the column needs at least
    // 230 - 120 - 6 = 104.
    widest[2] = std::max(
        widest[2], voltage_factors->width() - field_width - grids.front()->horizontalSpacing());
    for (QGridLayout *grid : grids)
        for (const int column : {0, 2})
            grid->setColumnMinimumWidth(column, widest[column]);
}

void NetworkDataDialog::create_fault_group(QBoxLayout *layout)
{
    auto *fault = new QGroupBox(QStringLiteral("Punti di guasto"), this);
    layout->addWidget(fault);
    QGridLayout *grid = group_grid(fault);
    // The Dato values given to each field are what entry_for() searches when the model refuses a
    // value. A field registered without its datum could not be marked, and the error would appear
    // only as the general message.
    add_field(grid, QStringLiteral("Tensione nominale U_n"), QStringLiteral("U_n"), {}, {Dato::U_n},
              *voltage_units());

    const int row = next_row(grid);
    auto *caption = plain_label(QStringLiteral("Fattori di tensione (IEC 60909-0)"), fault);
    grid->addWidget(caption, row, 0);
    // The list stays empty here; offer_voltage_factors() fills it from U_n. AdjustToContents makes
    // its size hint follow the longest row, which the constructor needs to fix the width while the
    // rows are all offered.
    voltage_factors = new QComboBox(fault);
    voltage_factors->setObjectName(QStringLiteral("fattori"));
    voltage_factors->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    voltage_factors->setAccessibleName(caption->text());
    // Named, not a buddy: a screen reader says a buddy label alone, without
    // the row chosen, which the box's name ends with.
    grid->addWidget(voltage_factors, row, 1, 1, 2);

    add_field(grid, QStringLiteral("Fattore di tensione c_max"), QStringLiteral("c_max"), {},
              {Dato::c_max});
    add_field(grid, QStringLiteral("Fattore di tensione c_min"), QStringLiteral("c_min"), {},
              {Dato::c_min});
    // The starting frequency comes from the model's own default, so the dialog and the model
    // cannot drift apart.
    add_field(grid, QStringLiteral("Frequenza f"), QStringLiteral("frequenza"),
              QString::fromStdString(modello::testo_breve(FaultParameters{}.f)), {Dato::f}, {},
              QStringLiteral("Hz"));
}

void NetworkDataDialog::create_network_group(QBoxLayout *layout)
{
    auto *network = new QGroupBox(QStringLiteral("Rete a monte"), this);
    layout->addWidget(network);
    QGridLayout *grid = group_grid(network);
    add_field(grid, QStringLiteral("Tensione nominale U_nQ"), QStringLiteral("U_nQ"), {},
              {Dato::U_nQ}, *voltage_units());

    // The voltage factors of IEC 60909 offered; any other value may be typed.
    const int row = next_row(grid);
    const QString caption = QStringLiteral("Fattore di tensione c_Q");
    QLabel *label = plain_label(caption, network);
    grid->addWidget(label, row, 0);
    // An editable list whose inner line edit is the actual field. A row chosen from the list and a
    // value typed by hand both end up as text in that editor, and are read in the same way as the
    // other fields.
    auto *factor = new QComboBox(network);
    label->setBuddy(factor);
    factor->setEditable(true);
    // A typed value does not join the list. fill() compares pasted values with these rows, so they
    // must stay the three written here.
    factor->setInsertPolicy(QComboBox::NoInsert);
    factor->addItems({QStringLiteral("1.00"), QStringLiteral("1.05"), QStringLiteral("1.10")});
    factor->setCurrentIndex(2);
    factor->setObjectName(QStringLiteral("scelta_c_Q"));
    factor->setAccessibleName(caption);
    // Two names on purpose: entry("c_Q") looks for the line edit, while fill() looks for the box
    // itself as "scelta_c_Q".
    factor->lineEdit()->setObjectName(QStringLiteral("c_Q"));
    factor->setFixedWidth(field_characters * factor->fontMetrics().averageCharWidth());
    grid->addWidget(factor, row, 1);
    attach(factor->lineEdit(), {.caption = caption, .data = {Dato::c_Q}});

    // The order of the two rows is a contract: index 0 is the power in MVA and index 1 the current
    // in kA. update_factors(), switch_network_datum(), read() and fill() all decide by that index.
    network_datum = new QComboBox(network);
    network_datum->setObjectName(QStringLiteral("dato_rete"));
    network_datum->addItems({QStringLiteral("Potenza di cortocircuito S''kQ [MVA]"),
                             QStringLiteral("Corrente di cortocircuito I''kQ [kA]")});
    network_datum->setAccessibleName(QStringLiteral("Dato della rete a monte"));
    // One field stands for two data, so an error of the model on either S_kQ or I_kQ finds it.
    add_chosen_field(grid, network_datum, QStringLiteral("valore_rete"), {Dato::S_kQ, Dato::I_kQ});
    // The feeder at its weakest, for the smallest currents; empty, as at its strongest.
    const std::size_t minimum
        = add_field(grid, QStringLiteral("Valore minimo S''kQmin [MVA], se diverso"),
                    QStringLiteral("valore_rete_min"), {}, {Dato::S_kQ_min, Dato::I_kQ_min});
    // Set through the index that add_field() returned, because a reference would not survive the
    // next push_back into `entries`. An optional field left empty gives no value and no error; one
    // with an unreadable text is still refused.
    entries[minimum].optional = true;

    // Index 0 is X/R, index 1 its reciprocal. The model takes X/R in both cases: read() inverts on
    // the way in and fill() on the way out.
    network_ratio = new QComboBox(network);
    network_ratio->setObjectName(QStringLiteral("rapporto_rete"));
    network_ratio->addItems(
        {QStringLiteral("Rapporto X_Q/R_Q"), QStringLiteral("Rapporto R_Q/X_Q")});
    network_ratio->setAccessibleName(QStringLiteral("Rapporto della rete a monte"));
    // The value the standard suggests when the network's own is not known.
    const std::size_t ratio
        = add_chosen_field(grid, network_ratio, QStringLiteral("x_r_rete"), {Dato::x_r_Q});
    entries[ratio].edit->setText(QStringLiteral("10"));
}

// Switched off at first: a feeder alone is the simplest case.
void NetworkDataDialog::create_transformer_group(QBoxLayout *layout)
{
    transformer = new QGroupBox(QStringLiteral("Trasformatore"), this);
    transformer->setObjectName(QStringLiteral("trasformatore"));
    // Unticked, a checkable group disables its fields, and read() passes over them, so their empty
    // or wrong texts do not hold back the study.
    transformer->setCheckable(true);
    transformer->setChecked(false);
    layout->addWidget(transformer);
    QGridLayout *grid = group_grid(transformer);
    // kVA comes first and is the unit chosen at the start: "400" is read as 400 · 1e3 = 400000 VA.
    add_field(grid, QStringLiteral("Potenza nominale S_rT"), QStringLiteral("S_rT"), {},
              {Dato::S_rT}, {{"kVA", 1e3}, {"MVA", 1e6}});
    add_field(grid, QStringLiteral("Tensione di cortocircuito u_kr"), QStringLiteral("u_kr"), {},
              {Dato::u_kr}, {}, QStringLiteral("%"));
    // Index 0 is the losses in kW, index 1 the ratio X/R. As with the network's datum,
    // update_factors(), switch_transformer_datum(), read() and fill() rely on this order.
    transformer_datum = new QComboBox(transformer);
    transformer_datum->setObjectName(QStringLiteral("dato_trasformatore"));
    transformer_datum->addItems(
        {QStringLiteral("Perdite nel rame P_krT [kW]"), QStringLiteral("Rapporto X_T/R_T")});
    transformer_datum->setAccessibleName(QStringLiteral("Dato della resistenza del trasformatore"));
    add_chosen_field(grid, transformer_datum, QStringLiteral("valore_trasformatore"),
                     {Dato::P_krT, Dato::x_r_T});
    add_field(grid, QStringLiteral("Tensione nominale lato rete U_rTHV"), QStringLiteral("U_rTHV"),
              {}, {Dato::U_rTHV}, *voltage_units());
    add_field(grid, QStringLiteral("Tensione nominale lato guasto U_rTLV"),
              QStringLiteral("U_rTLV"), {}, {Dato::U_rTLV}, *voltage_units());
    correction
        = new QCheckBox(QStringLiteral("Correzione K_T = 0.95·c_max/(1 + 0.6·x_T)"), transformer);
    correction->setObjectName(QStringLiteral("correzione_K_T"));
    correction->setChecked(true);
    // The span of three columns is also what makes align_groups() leave this box out of the
    // captions' width.
    grid->addWidget(correction, next_row(grid), 0, 1, 3);
}

// Six rows made at once, shown as many as there are sections: adding and
// removing one never makes or destroys a widget.
void NetworkDataDialog::create_sections_group(QBoxLayout *layout)
{
    auto *group = new QGroupBox(QStringLiteral("Linee e cavi, in serie dopo la sbarra"), this);
    group->setObjectName(QStringLiteral("sezioni"));
    layout->addWidget(group);
    // Row 0 holds the headers, row 1 the units, and section n, counted from 1, sits in row n + 1;
    // the button that adds one comes below the last possible section. Column 0 is the name, 1 to 4
    // the four values and 5 the button that removes the section.
    auto *grid = new QGridLayout(group);
    const std::array<QString, 4> headers{QStringLiteral("R' a 20 °C"), QStringLiteral("X'"),
                                         QStringLiteral("Lunghezza"),
                                         QStringLiteral("θ_e a fine guasto")};
    grid->addWidget(plain_label(QStringLiteral("Tratto"), group), 0, 0);
    for (int k = 0; k < 4; ++k)
        grid->addWidget(plain_label(headers[static_cast<std::size_t>(k)], group), 0, k + 1);
    grid->addWidget(plain_label(QStringLiteral("Unità"), group), 1, 0);
    // 1 mOhm/m equals 1 Ohm/km, so both factors are 1 and a change between them leaves the number
    // as it is. Lengths are read in km: "250" in m is 250 · 1e-3 = 0.25 km.
    const std::array<std::vector<Unit>, 3> units{std::vector<Unit>{{"Ohm/km", 1}, {"mOhm/m", 1}},
                                                 std::vector<Unit>{{"Ohm/km", 1}, {"mOhm/m", 1}},
                                                 std::vector<Unit>{{"m", 1e-3}, {"km", 1}}};
    const std::array<QString, 3> unit_names{QStringLiteral("Unità di R'"),
                                            QStringLiteral("Unità di X'"),
                                            QStringLiteral("Unità della lunghezza")};
    // One chooser for each column, shared by all the rows. Sections therefore cannot differ in
    // unit, and remove_section() can move texts between rows without converting them.
    for (std::size_t k = 0; k < units.size(); ++k) {
        section_units[k] = unit_chooser(units[k], group);
        section_units[k]->setObjectName(QStringLiteral("unita_sezioni_%1").arg(k + 1));
        section_units[k]->setAccessibleName(unit_names[k]);
        grid->addWidget(section_units[k], 1, static_cast<int>(k) + 1);
    }
    grid->addWidget(plain_label(QStringLiteral("°C"), group), 1, 4);

    const std::array<QString, 4> symbols{QStringLiteral("R'"), QStringLiteral("X'"),
                                         QStringLiteral("La lunghezza"), QStringLiteral("θ_e")};
    const std::array<QString, 4> names{QStringLiteral("R_1_%1"), QStringLiteral("X_1_%1"),
                                       QStringLiteral("lunghezza_%1"),
                                       QStringLiteral("theta_e_%1")};
    // Same order as the columns, and the same that read() and fill() assume when they go from k =
    // 0 to 3: resistance, reactance, length, temperature.
    const std::array<Dato, 4> column_data{Dato::R_1, Dato::X_1, Dato::lunghezza, Dato::temperatura};
    // n counts from 1, because section 0 marks the entries outside this group, as choosers() uses
    // it. With the number in the entry, entry_for() can tell the R' of section 2 from that of
    // section 3, which share the same datum.
    for (std::size_t n = 1; n <= modello::sezioni_al_massimo; ++n) {
        SectionRow row;
        const int grid_row = static_cast<int>(n) + 1;
        row.caption = plain_label(QStringLiteral("Sezione %1").arg(n), group);
        grid->addWidget(row.caption, grid_row, 0);
        for (std::size_t k = 0; k < 4; ++k) {
            auto *edit = new QLineEdit(group);
            edit->setObjectName(names[k].arg(n));
            edit->setFixedWidth(section_field_characters * edit->fontMetrics().averageCharWidth());
            grid->addWidget(edit, grid_row, static_cast<int>(k) + 1);
            Entry entry{.caption = symbols[k] + QStringLiteral(" della sezione %1").arg(n),
                        .data = {column_data[k]},
                        .section = n};
            if (k < 3)
                entry.units = section_units[k];
            else
                entry.unit = QStringLiteral("°C");
            // The row keeps indices into `entries`, not pointers: the vector still grows while the
            // rows are being made.
            row.entries[k] = attach(edit, entry);
        }
        row.remove = new QPushButton(QStringLiteral("Togli"), group);
        row.remove->setObjectName(QStringLiteral("togli_sezione_%1").arg(n));
        row.remove->setAccessibleName(QStringLiteral("Togli la sezione %1").arg(n));
        grid->addWidget(row.remove, grid_row, 5);
        // From the number shown, which starts at 1, to the index in `section_rows`, which starts
        // at 0.
        connect(row.remove, &QPushButton::clicked, this, [this, n] { remove_section(n - 1); });
        section_rows.push_back(row);
    }
    add_section_button = new QPushButton(QStringLiteral("Aggiungi sezione"), group);
    add_section_button->setObjectName(QStringLiteral("aggiungi_sezione"));
    grid->addWidget(add_section_button, static_cast<int>(modello::sezioni_al_massimo) + 2, 0, 1, 6,
                    Qt::AlignLeft);
    connect(add_section_button, &QPushButton::clicked, this, [this] { add_section(); });
    for (std::size_t k = 0; k < section_units.size(); ++k)
        connect(section_units[k], &QComboBox::currentIndexChanged, this, [this, k] {
            // The hidden rows are converted as well, so that their factor is already right when a
            // section is added later. Each entry keeps its old text with its old factor until its
            // turn, so a recompute halfway through the loop still reads consistent lengths.
            for (const SectionRow &row : section_rows)
                change_unit(entries[row.entries[k]], section_units[k]->currentData().toDouble());
        });
}

void NetworkDataDialog::create_times_group(QBoxLayout *layout)
{
    auto *times = new QGroupBox(QStringLiteral("Tempi"), this);
    layout->addWidget(times);
    QGridLayout *grid = group_grid(times);
    const std::vector<Unit> seconds{{"s", 1}, {"ms", 1e-3}};
    // A default study supplies the starting durations. They are in seconds, the first unit
    // offered, so their texts can go into the fields unconverted; "20" with ms chosen is read as
    // 0.02 s.
    const DatiStudio defaults;
    add_field(grid, QStringLiteral("Durata del guasto T_k, per I_th"), QStringLiteral("T_k"),
              QString::fromStdString(modello::testo_breve(defaults.T_k)), {Dato::T_k}, seconds);
    add_field(grid, QStringLiteral("Ritardo minimo t_min, per i_DC"), QStringLiteral("t_min"),
              QString::fromStdString(modello::testo_breve(defaults.t_min)), {Dato::t_min}, seconds);
}

QWidget *NetworkDataDialog::create_results()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const int char_width = column->fontMetrics().averageCharWidth();

    auto *group
        = new QGroupBox(QStringLiteral("Impedenze riferite alla tensione del guasto"), column);
    layout->addWidget(group);
    auto *grid = new QVBoxLayout(group);
    // Milliohms: the impedances of a low-voltage fault read without exponents.
    impedances = new CopyableTable(QStringLiteral("impedenze"), group);
    impedances->setAccessibleName(group->title());
    impedances->setColumnCount(2);
    impedances->setHorizontalHeaderLabels({QStringLiteral("R [mOhm]"), QStringLiteral("X [mOhm]")});
    // Wide enough for the longest line of K_T below it, in two columns.
    const int width = column->fontMetrics().horizontalAdvance(
        QStringLiteral("x_T = 0.059106, K_T = 0.96334 con c_max = 1.05"));
    // The row headers take what the two columns of eleven characters leave of the width. A change
    // to the column width must be made in both places, or the table no longer adds up to `width`.
    impedances->verticalHeader()->setFixedWidth(width - 2 * 11 * char_width);
    for (int column_index = 0; column_index < 2; ++column_index)
        impedances->setColumnWidth(column_index, 11 * char_width);
    const int row_height = impedances->verticalHeader()->defaultSectionSize();
    // A fixed size, so the table neither grows nor shrinks as transformer and sections come and
    // go, and the groups below it stay where they are.
    impedances->setFixedSize(width + 2 * impedances->frameWidth() + 2,
                             impedances->horizontalHeader()->sizeHint().height()
                                 + impedance_rows_shown * row_height + 2 * impedances->frameWidth()
                                 + 2);
    grid->addWidget(impedances);
    correction_label = result_label(QStringLiteral("risultato_K_T"), group);
    grid->addWidget(correction_label);

    auto *branch = new QGroupBox(QStringLiteral("Ramo da applicare"), column);
    layout->addWidget(branch);
    auto *lines = new QVBoxLayout(branch);
    // Each pair holds the address of a member and the object name of its label; the loop creates
    // the label and stores it through the address. The order here is the order on the screen.
    for (auto [target, name] : {std::pair{&chosen_label, QStringLiteral("punto_scelto")},
                                {&V_eff_label, QStringLiteral("risultato_V_eff")},
                                {&R_label, QStringLiteral("risultato_R")},
                                {&L_label, QStringLiteral("risultato_L")},
                                {&I_k_label, QStringLiteral("risultato_I_k")}}) {
        *target = result_label(name, branch);
        lines->addWidget(*target);
    }

    message = plain_label({}, column);
    message->setObjectName(QStringLiteral("messaggio"));
    message->setWordWrap(true);
    layout->addWidget(message);
    layout->addStretch(1);
    // As wide as the table of impedances, whatever the labels say: a long
    // message or label wraps instead of widening the dialog.
    column->setFixedWidth(impedances->width() + 2 * layout->spacing() + 24);
    // The cast holds because these six labels are all made by result_label(), which creates a
    // ResultLabel. A plain QLabel added to this list would make it invalid.
    for (QLabel *label : {correction_label, chosen_label, V_eff_label, R_label, L_label, I_k_label})
        static_cast<ResultLabel *>(label)->set_widest(impedances->width());
    return column;
}

QWidget *NetworkDataDialog::create_table()
{
    auto *group = new QGroupBox(QStringLiteral("Punti di guasto"), this);
    auto *layout = new QVBoxLayout(group);
    points = new CopyableTable(QStringLiteral("punti_di_guasto"), group);
    points->setAccessibleName(QStringLiteral("Punti di guasto, caso massimo e minimo"));
    // The first two columns, point and case, already name each row.
    points->verticalHeader()->hide();
    // show_study() fills the cells by position from a list of fifteen texts in this same order. A
    // column added, removed or moved here must change there too, units included.
    const QStringList headers{QStringLiteral("Punto di guasto"),
                              QStringLiteral("Caso"),
                              QStringLiteral("c"),
                              QStringLiteral("R\n[mOhm]"),
                              QStringLiteral("X\n[mOhm]"),
                              QStringLiteral("|Z|\n[mOhm]"),
                              QStringLiteral("X/R"),
                              QStringLiteral("I''k\n[kA]"),
                              QStringLiteral("κ"),
                              QStringLiteral("i_p\n[kA]"),
                              QStringLiteral("I_b\n[kA]"),
                              QStringLiteral("I_th\n[kA]"),
                              QStringLiteral("i_DC\n[kA]"),
                              QStringLiteral("I_b,asim\n[kA]"),
                              QStringLiteral("Picco transitorio\n[kA]")};
    points->setColumnCount(static_cast<int>(headers.size()));
    points->setHorizontalHeaderLabels(headers);
    // Each column as wide as its longest text can be: names, five significant
    // digits with an exponent, the header's longer line.
    const QFontMetrics metrics = points->fontMetrics();
    const int margin = 2 * metrics.averageCharWidth();
    const int figure = metrics.horizontalAdvance(QStringLiteral("8.8888e-05"));
    const std::array<QString, 3> first{QStringLiteral("Morsetti del trasformatore"),
                                       QStringLiteral("massimo"), QStringLiteral("0.000")};
    for (int column = 0; column < points->columnCount(); ++column) {
        // The first three columns hold words or a short factor and are measured on sample texts;
        // the others hold figures from shown().
        int width = column < 3 ? metrics.horizontalAdvance(first[static_cast<std::size_t>(column)])
                               : figure;
        // A header of two lines is measured line by line, since the column needs the width of its
        // longer line and not of both together.
        for (const QString &line : headers[column].split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        points->setColumnWidth(column, width + margin);
    }
    const int char_width = metrics.averageCharWidth();
    points->horizontalHeader()->setFixedHeight(
        2 * points->fontMetrics().height()
        + 2 * points->style()->pixelMetric(QStyle::PM_HeaderMargin));
    // Room for the horizontal scroll bar is kept even while it is hidden; when it appears it would
    // otherwise cover the last of the eight rows.
    points->setFixedHeight(points->horizontalHeader()->height()
                           + point_rows_shown * points->verticalHeader()->defaultSectionSize()
                           + points->horizontalScrollBar()->sizeHint().height()
                           + 2 * points->frameWidth() + 2);
    points->setMinimumWidth(40 * char_width);
    layout->addWidget(points);
    table_note = plain_label({}, group);
    table_note->setObjectName(QStringLiteral("nota_punti"));
    table_note->setWordWrap(true);
    layout->addWidget(table_note);
    return group;
}

// Each row carries its factor as item data, which is what update_factors() and change_unit() read.
// The first unit becomes current as soon as it is added, before anything is connected to the box.
QComboBox *NetworkDataDialog::unit_chooser(const std::vector<Unit> &units, QWidget *parent)
{
    auto *chooser = new QComboBox(parent);
    for (const Unit &unit : units)
        chooser->addItem(QString::fromUtf8(unit.name), unit.factor);
    chooser->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chooser;
}

std::size_t NetworkDataDialog::add_field(QGridLayout *grid, const QString &caption,
                                         const QString &name, const QString &text,
                                         std::vector<Dato> data, const std::vector<Unit> &units,
                                         const QString &unit)
{
    QWidget *group = grid->parentWidget();
    const int row = next_row(grid);
    // A unit that cannot change goes into the caption; one that can gets a chooser in the third
    // column instead. No call passes both.
    auto *label = plain_label(unit.isEmpty() ? caption : caption + " [" + unit + "]", group);
    grid->addWidget(label, row, 0);
    auto *edit = new QLineEdit(text, group);
    edit->setObjectName(name);
    edit->setFixedWidth(field_characters * edit->fontMetrics().averageCharWidth());
    // A screen reader says a buddy label's text in place of the field's name:
    // where the unit is chosen beside the field, the name, which ends with
    // the unit chosen, says more.
    if (units.empty())
        label->setBuddy(edit);
    grid->addWidget(edit, row, 1);
    Entry entry{.caption = caption, .label = label, .unit = unit, .data = std::move(data)};
    if (!units.empty()) {
        entry.units = unit_chooser(units, group);
        entry.units->setObjectName(QStringLiteral("unita_") + name);
        entry.units->setAccessibleName(QStringLiteral("Unità di ") + caption);
        grid->addWidget(entry.units, row, 2);
        QComboBox *chooser = entry.units;
        // The lambda keeps the field's name and looks the entry up when the unit changes. A
        // reference to the entry taken here would dangle once a later field makes the vector grow.
        connect(chooser, &QComboBox::currentIndexChanged, this, [this, chooser, name] {
            change_unit(this->entry(name), chooser->currentData().toDouble());
        });
    }
    return attach(edit, entry);
}

// The chooser takes the caption's place: its current row is the field's caption, unit included, so
// caption_of() follows a change of datum by itself. What the change does to the value is left to
// the switch_ methods, connected in the constructor.
std::size_t NetworkDataDialog::add_chosen_field(QGridLayout *grid, QComboBox *chooser,
                                                const QString &name, std::vector<Dato> data)
{
    const int row = next_row(grid);
    grid->addWidget(chooser, row, 0);
    auto *edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    edit->setFixedWidth(field_characters * edit->fontMetrics().averageCharWidth());
    grid->addWidget(edit, row, 1);
    // No caption or unit is given: caption_of() uses the chooser's text, and the factor comes from
    // update_factors().
    return attach(edit, {.chooser = chooser, .data = std::move(data)});
}

// The only place where `entries` grows. The index returned stays good because no entry is taken
// out or moved afterwards. The entry must arrive with its caption, chooser and units set, since
// the accessible name is built from them here.
std::size_t NetworkDataDialog::attach(QLineEdit *edit, Entry entry)
{
    entry.edit = edit;
    entry.mark = new ErrorMark(edit);
    entries.push_back(entry);
    new FieldLengthLimit(edit, caption_of(entries.back()));
    edit->setAccessibleName(caption_of(entries.back()));
    return entries.size() - 1;
}

// A linear search by object name. The reference is good once the constructor has made the fields;
// while they are being made, the next attach() may invalidate it. A new field must be registered
// before its name is asked for, or the caller would work on the first entry.
NetworkDataDialog::Entry &NetworkDataDialog::entry(const QString &name)
{
    for (Entry &e : entries)
        if (e.edit->objectName() == name)
            return e;
    // Every name asked for is one made above.
    return entries.front();
}

// Both datum and section must match: the datum alone would find section 1 for an error in any
// section. A null result means that no field stands for the datum, and recompute() then shows the
// error as the general message.
NetworkDataDialog::Entry *NetworkDataDialog::entry_for(Dato datum, std::size_t section)
{
    for (Entry &e : entries)
        if (e.section == section && std::find(e.data.begin(), e.data.end(), datum) != e.data.end())
            return &e;
    return nullptr;
}

// Three forms: the chooser's text as it stands, as in "Rapporto X_T/R_T"; the caption with the
// unit chosen, "Tensione nominale U_n [kV]"; the caption with a fixed unit, "Frequenza f [Hz]". It
// is built anew at each call, so it follows the choosers.
QString NetworkDataDialog::caption_of(const Entry &entry)
{
    const QString caption = entry.chooser ? entry.chooser->currentText() : entry.caption;
    if (entry.units)
        return caption + " [" + entry.units->currentText() + "]";
    if (!entry.unit.isEmpty())
        return caption + " [" + entry.unit + "]";
    return caption;
}

// Reads the value in the model's unit; a text that does not read becomes the
// entry's error.
std::optional<double> NetworkDataDialog::value_of(Entry &entry)
{
    // Empty and optional gives no value but leaves the error empty too. That is how read() tells a
    // field left out from one that does not read.
    if (entry.optional && entry.edit->text().trimmed().isEmpty())
        return std::nullopt;
    try {
        // "0.4" with kV chosen gives 0.4 · 1e3 = 400 V. The caption is passed along so that the
        // reader's message can name the field.
        return modello::leggi_numero(entry.edit->text().toStdString(),
                                     caption_of(entry).toStdString())
            * entry.factor;
    } catch (const ErroreLettura &error) {
        // The error is written into the entry passed in. Callers that only want to look at a value
        // pass a copy, so that the real field is not marked by their question.
        entry.error = QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

void NetworkDataDialog::set_value(Entry &entry, double value, int digits)
{
    // The inverse of value_of(): 400 V with a factor of 1e3 is written as "0.4". The entry's
    // factor must already be that of the unit shown. The new text triggers a recompute unless
    // `filling` is set.
    entry.edit->setText(field_text(value / entry.factor, digits));
    // A number longer than the field would otherwise show its last digits and hide the leading
    // ones.
    entry.edit->setCursorPosition(0);
}

void NetworkDataDialog::change_unit(Entry &entry, double factor)
{
    // The old factor is needed to read the text, which was typed in the old unit. With "20" and a
    // change from kV to V, 20 · 1000 = 20000 V, divided by the new factor 1, is written as
    // "20000".
    const double before = entry.factor;
    entry.factor = factor;
    // While a case is pasted or restored the texts are written separately, so only the factor
    // changes.
    if (filling)
        return;
    // Not a number in either unit: it stays as typed, and stays refused.
    if (const std::optional<double> value = number_in(entry.edit))
        set_value(entry, *value * before, converted_digits);
    // Needed even after set_value(): from Ohm/km to mOhm/m the text is the same and sends no
    // signal, yet the caption that names the unit has changed.
    recompute();
}

void NetworkDataDialog::update_factors()
{
    // The factors follow from the choosers alone, so they can be set again at any time. Texts are
    // not touched: a caller that changes the unit of a filled field must convert it, with the
    // factor saved beforehand.
    for (Entry &e : entries)
        if (e.units)
            e.factor = e.units->currentData().toDouble();
    // The largest and the smallest value of the feeder share one datum and so one factor: MVA to
    // VA or kA to A. Below, the losses go from kW to W, while the ratio is a pure number.
    entry(QStringLiteral("valore_rete")).factor = entry(QStringLiteral("valore_rete_min")).factor
        = network_datum->currentIndex() == 0 ? 1e6 : 1e3;
    entry(QStringLiteral("valore_trasformatore")).factor
        = transformer_datum->currentIndex() == 0 ? 1e3 : 1;
}

void NetworkDataDialog::switch_network_datum()
{
    const bool power = network_datum->currentIndex() == 0;
    Entry &largest = entry(QStringLiteral("valore_rete"));
    Entry &smallest = entry(QStringLiteral("valore_rete_min"));
    // Saved before update_factors() overwrites it: the texts still on the screen are in the old
    // unit.
    const double before = largest.factor;
    update_factors();
    // Only this field's caption has to be changed by hand. The largest value takes its caption
    // from the chooser. It is done before the check on `filling`, because a pasted or restored
    // case needs the right caption as well.
    smallest.caption = power ? QStringLiteral("Valore minimo S''kQmin [MVA], se diverso")
                             : QStringLiteral("Valore minimo I''kQmin [kA], se diverso");
    smallest.label->setText(smallest.caption);
    if (filling)
        return;
    // The other form of the same feeder, at U_nQ; without U_nQ the value
    // cannot be converted and is taken away rather than read in the other unit.
    Entry &U_nQ = entry(QStringLiteral("U_nQ"));
    // A copy, since value_of() writes an error into the entry it reads, and a missing U_nQ is to
    // be reported by recompute() and not from here.
    Entry probe = U_nQ;
    const std::optional<double> voltage = value_of(probe);
    QString removed;
    for (Entry *e : {&largest, &smallest}) {
        if (e->edit->text().trimmed().isEmpty())
            continue;
        const std::optional<double> old = number_in(e->edit);
        if (old && voltage && *voltage > 0) {
            // The conversion works in VA, A and V. "500" in MVA goes in as 500 · 1e6, and
            // set_value() divides the resulting amperes by the new factor 1e3 to show kA.
            set_value(*e,
                      power ? modello::potenza_da_corrente(*old * before, *voltage)
                            : modello::corrente_da_potenza(*old * before, *voltage),
                      converted_digits);
        } else {
            e->edit->clear();
            removed = caption_of(*e);
        }
    }
    // Converting one field at a time sets off recomputes in which the other still has its old text
    // with the new factor. This last one sees both settled.
    recompute();
    // After the recompute, because show_marks() writes the same message label and would replace
    // this text.
    if (!removed.isEmpty())
        say(QStringLiteral("Il valore di «") + removed
            + QStringLiteral("» è stato tolto: per convertirlo serve la tensione U_nQ."));
}

void NetworkDataDialog::switch_network_ratio()
{
    Entry &ratio = entry(QStringLiteral("x_r_rete"));
    if (filling || ratio.edit->text().trimmed().isEmpty())
        return;
    // "10" as X/R becomes "0.1" as R/X. A zero has no reciprocal and stays as typed, as does a
    // text that is not a number.
    if (const std::optional<double> old = number_in(ratio.edit); old && *old != 0)
        set_value(ratio, 1 / *old, converted_digits);
    recompute();
}

void NetworkDataDialog::switch_transformer_datum()
{
    const bool losses = transformer_datum->currentIndex() == 0;
    Entry &value = entry(QStringLiteral("valore_trasformatore"));
    // As for the network, the factor of the text still in the field, taken before the chooser's
    // new row replaces it.
    const double before = value.factor;
    update_factors();
    if (filling || value.edit->text().trimmed().isEmpty())
        return;
    // Copies again: reading S_rT and u_kr through them leaves no error on the real fields.
    Entry S_rT = entry(QStringLiteral("S_rT"));
    Entry u_kr = entry(QStringLiteral("u_kr"));
    const std::optional<double> power = value_of(S_rT);
    const std::optional<double> voltage = value_of(u_kr);
    std::optional<double> converted;
    try {
        // The chooser already shows the new datum, so `losses` true means that the old text was a
        // ratio. Without a readable old value, S_rT or u_kr nothing is converted, and the field is
        // emptied below instead of being read as the other quantity.
        const double old = modello::leggi_numero(value.edit->text().toStdString(), "") * before;
        if (power && voltage)
            converted = losses ? modello::perdite_da_rapporto(old, *power, *voltage)
                               : modello::rapporto_da_perdite(old, *power, *voltage);
    } catch (const ErroreLettura &) { }
    if (converted) {
        set_value(value, *converted, converted_digits);
    } else {
        value.edit->clear();
        say(QStringLiteral("Il valore di «") + caption_of(value)
            + QStringLiteral("» è stato tolto: per convertirlo servono S_rT e u_kr, e le perdite "
                             "devono lasciare una reattanza."));
    }
    recompute();
}

// The rows of IEC 60909-0's table 1 for the level of U_n, then "Altri
// valori". A row still offered stays chosen; one no longer offered gives way
// to the first that is.
void NetworkDataDialog::offer_voltage_factors()
{
    // Read through a copy, to leave no error on U_n. An empty or unreadable voltage becomes NaN
    // and not zero, so it is not taken for a level.
    Entry probe = entry(QStringLiteral("U_n"));
    const double U_n = value_of(probe).value_or(std::nan(""));
    QStringList offered;
    std::vector<FattoriDiTensione> rows = modello::fattori_di_tensione(U_n);
    for (const FattoriDiTensione &row : rows)
        offered.append(QString::fromUtf8(row.livello));
    offered.append(other_factors);
    QStringList current;
    for (int k = 0; k < voltage_factors->count(); ++k)
        current.append(voltage_factors->itemText(k));
    // The same rows are already there, as after most keys typed within one level. Stopping here
    // leaves the choice and the texts of c_max and c_min alone.
    if (current == offered)
        return;
    const QString chosen = voltage_factors->currentText();
    const bool was_other = chosen == other_factors;
    {
        // clear() and addItem() change the current row along the way. Without the blocker each
        // change would call choose_voltage_factors() and write factors the user did not choose.
        const QSignalBlocker quiet(voltage_factors);
        voltage_factors->clear();
        // The data of a row are its two factors, c_max as x and c_min as y;
        // choose_voltage_factors() and fill() take them out in that order. The last row, for other
        // values, gets none.
        for (std::size_t k = 0; k < rows.size(); ++k)
            voltage_factors->addItem(offered[static_cast<qsizetype>(k)],
                                     QPointF(rows[k].c_max, rows[k].c_min));
        voltage_factors->addItem(other_factors);
        const int again = static_cast<int>(offered.indexOf(chosen));
        voltage_factors->setCurrentIndex(
            again >= 0 ? again : (was_other ? static_cast<int>(rows.size()) : 0));
    }
    // The blocker also silenced the final change, so the new row's factors are written by this
    // call. If the chosen row survived, the fields already hold them.
    if (voltage_factors->currentText() != chosen)
        choose_voltage_factors();
}

void NetworkDataDialog::choose_voltage_factors()
{
    const QVariant factors = voltage_factors->currentData();
    Entry &largest = entry(QStringLiteral("c_max"));
    Entry &smallest = entry(QStringLiteral("c_min"));
    // A row of the table locks both fields to its values. The last row has no data, so it unlocks
    // them and leaves the previous numbers as a starting point.
    const bool from_table = factors.isValid();
    for (Entry *e : {&largest, &smallest})
        e->edit->setReadOnly(from_table);
    // During a paste only the lock is set: fill() writes the case's own factors.
    if (from_table && !filling) {
        const QPointF c = factors.toPointF();
        largest.edit->setText(QString::fromStdString(modello::formatta_due_decimali(c.x())));
        smallest.edit->setText(QString::fromStdString(modello::formatta_due_decimali(c.y())));
    }
}

void NetworkDataDialog::add_section()
{
    if (sections >= modello::sezioni_al_massimo)
        return;
    // The row already exists and is empty, since remove_section() and fill() clear the rows they
    // put out of use. Until its four fields are filled the data are incomplete and the results go
    // blank.
    ++sections;
    show_sections();
    recompute();
    entries[section_rows[sections - 1].entries[0]].edit->setFocus();
}

// The sections after `index` move up one row, with their texts and marks.
void NetworkDataDialog::remove_section(std::size_t index)
{
    if (index >= sections)
        return;
    // Without it each text moved would start a recompute on rows half shifted.
    filling = true;
    // With four sections and index 1, row 2 goes into row 1 and row 3 into row 2; row 3 is then
    // cleared. `touched` travels with the text, so a mark stays with the value it belongs to.
    // Removing the last section skips the loop and only clears.
    for (std::size_t row = index; row + 1 < sections; ++row)
        for (std::size_t k = 0; k < 4; ++k) {
            Entry &to = entries[section_rows[row].entries[k]];
            const Entry &from = entries[section_rows[row + 1].entries[k]];
            to.edit->setText(from.edit->text());
            to.touched = from.touched;
        }
    // The row that drops out must be left empty and untouched, or the next section added would
    // appear with the old values.
    for (const std::size_t k : section_rows[sections - 1].entries) {
        entries[k].edit->clear();
        entries[k].touched = false;
    }
    filling = false;
    --sections;
    show_sections();
    recompute();
    // The focus goes to the section that has moved into the place of the removed one. If the last
    // was removed its row is now hidden, and the button that adds sections is next in line.
    if (index < sections)
        entries[section_rows[index].entries[0]].edit->setFocus();
    else
        add_section_button->setFocus();
}

void NetworkDataDialog::show_sections()
{
    for (std::size_t row = 0; row < section_rows.size(); ++row) {
        // Hidden rows stay in `entries` but are not read, so they carry no error and cannot block
        // the study.
        const bool shown_row = row < sections;
        section_rows[row].caption->setVisible(shown_row);
        section_rows[row].remove->setVisible(shown_row);
        for (const std::size_t k : section_rows[row].entries)
            entries[k].edit->setVisible(shown_row);
    }
    add_section_button->setEnabled(sections < modello::sezioni_al_massimo);
}

std::optional<DatiStudio> NetworkDataDialog::read()
{
    // A refused field does not stop the reading: the others are still read, so each one gets its
    // own error in a single pass. The errors of the previous pass must be cleared first, which
    // recompute() does.
    bool complete = true;
    // Read in the order of the fields, so that the message names the first refused one.
    const auto value = [&](const QString &name) {
        const std::optional<double> v = value_of(entry(name));
        complete = complete && v.has_value();
        // The zero only fills the place of a missing value. `complete` is false by then, so the
        // structure that holds it is not returned.
        return v.value_or(0);
    };
    DatiStudio d;
    d.U_n = value(QStringLiteral("U_n"));
    d.c_max = value(QStringLiteral("c_max"));
    d.c_min = value(QStringLiteral("c_min"));
    d.f = value(QStringLiteral("frequenza"));
    d.rete.U_nQ = value(QStringLiteral("U_nQ"));
    d.rete.c_Q = value(QStringLiteral("c_Q"));
    d.rete.dato = network_datum->currentIndex() == 0 ? DatoRete::S_kQ : DatoRete::I_kQ;
    d.rete.valore = value(QStringLiteral("valore_rete"));
    // Empty is a valid answer here and leaves valore_min without a value, so it does not go
    // through `value`. Only the error tells an unreadable text from an empty one.
    d.valore_min = value_of(entry(QStringLiteral("valore_rete_min")));
    if (!entry(QStringLiteral("valore_rete_min")).error.isEmpty())
        complete = false;
    const double ratio = value(QStringLiteral("x_r_rete"));
    // R/X as its reciprocal; 0 becomes infinite, which the range refuses.
    d.rete.x_r = network_ratio->currentIndex() == 0 ? ratio : 1 / ratio;
    if (transformer->isChecked()) {
        Trasformatore t;
        t.S_rT = value(QStringLiteral("S_rT"));
        t.u_kr = value(QStringLiteral("u_kr"));
        t.dato
            = transformer_datum->currentIndex() == 0 ? DatoResistenza::P_krT : DatoResistenza::x_r;
        t.valore = value(QStringLiteral("valore_trasformatore"));
        t.U_rTHV = value(QStringLiteral("U_rTHV"));
        t.U_rTLV = value(QStringLiteral("U_rTLV"));
        t.correzione_K_T = correction->isChecked();
        d.trasformatore = t;
    }
    // Only the sections shown. Their order is the order of the lines in series, and v[0] to v[3]
    // follow the columns.
    for (std::size_t row = 0; row < sections; ++row) {
        std::array<double, 4> v{};
        for (std::size_t k = 0; k < 4; ++k) {
            const std::optional<double> read_value
                = value_of(entries[section_rows[row].entries[k]]);
            complete = complete && read_value.has_value();
            v[k] = read_value.value_or(0);
        }
        d.sezioni.push_back({.R_1 = v[0], .X_1 = v[1], .lunghezza = v[2], .theta_e = v[3]});
    }
    d.T_k = value(QStringLiteral("T_k"));
    d.t_min = value(QStringLiteral("t_min"));
    if (!complete)
        return std::nullopt;
    return d;
}

void NetworkDataDialog::recompute()
{
    // `filling` marks a state with several fields half written. Whoever sets it must clear it and
    // then recompute.
    if (filling)
        return;
    for (Entry &e : entries) {
        e.error.clear();
        // Only a new name is told: Qt tells every one set, and forty of them at
        // each key make a screen reader drop what it was told since.
        if (const QString name = caption_of(e); e.edit->accessibleName() != name)
            e.edit->setAccessibleName(name);
    }
    overall_error.clear();

    // Emptied first, so that `studied` has a value only if the present texts gave a study.
    // `data_read` can hold data the model refused; the code that copies or applies a case tests
    // `studied` before using it.
    studied.reset();
    data_read = read();
    if (data_read) {
        try {
            // read() checks only that the texts are numbers; ranges and consistency are the
            // model's, which throws with the datum and the section it refuses. That pair leads
            // back to the field.
            studied = modello::studia_rete_radiale(*data_read);
        } catch (const DatoNonValido &error) {
            const QString why = QString::fromUtf8(error.motivo());
            // Worded as the reader's messages are, with the field's caption.
            if (Entry *blamed = entry_for(error.dato(), error.linea()))
                blamed->error = QStringLiteral("il campo «") + caption_of(*blamed)
                    + QStringLiteral("» ") + why;
            else
                overall_error = QString::fromUtf8(error.what());
        }
    }
    show_marks();
    if (studied)
        show_study();
    else
        clear_study();
}

void NetworkDataDialog::show_marks()
{
    QString first;
    for (Entry &e : entries) {
        // An error is kept in the entry but shown only once the field has been touched, so a newly
        // opened dialog is not full of marks. apply(), copy_case() and fill() touch all the fields
        // to bring the errors out.
        const QString shown_error = e.touched ? e.error : QString();
        e.mark->set(shown_error);
        if (first.isEmpty())
            first = shown_error;
    }
    if (first.isEmpty())
        first = overall_error;
    // Reached also when the only errors belong to untouched fields: nothing is marked, yet the
    // empty table needs a reason.
    if (first.isEmpty() && !studied)
        first = QStringLiteral("Dati incompleti: la tabella si riempie quando ogni campo ha un "
                               "valore valido.");
    message->setText(first);
}

void NetworkDataDialog::show_study()
{
    const StudioRadiale &s = *studied;
    // back() needs at least one fault point, and the study of a valid network is taken to have
    // one.
    const PuntoDiGuasto &last = s.punti.back();
    const RiduzioneRete &r = last.massimo.ramo;

    // The elements, as the largest currents see them; the sections at 20 °C.
    const bool behind = r.Z_T.has_value();
    // With a transformer the feeder's impedance is named Z_Qt instead of Z_Q. The transformer and
    // the sections are appended in the order in which the current meets them.
    std::vector<std::pair<QString, Impedenza>> elements{
        {behind ? QStringLiteral("Rete a monte Z_Qt") : QStringLiteral("Rete a monte Z_Q"), r.Z_Q}};
    if (r.Z_T)
        elements.emplace_back(correction->isChecked() ? QStringLiteral("Trasformatore K_T·Z_T")
                                                      : QStringLiteral("Trasformatore Z_T"),
                              *r.Z_T);
    for (std::size_t k = 0; k < r.Z_L.size(); ++k)
        elements.emplace_back(QStringLiteral("Sezione %1 Z_L").arg(k + 1), r.Z_L[k]);
    // The rows must exist before the items are set. The table owns the items and deletes those
    // they replace.
    impedances->setRowCount(static_cast<int>(elements.size()));
    for (std::size_t k = 0; k < elements.size(); ++k) {
        const int row = static_cast<int>(k);
        impedances->setVerticalHeaderItem(row, new QTableWidgetItem(elements[k].first));
        // From Ohm to mOhm: 0.0125 is shown as 12.5.
        impedances->setItem(row, 0, cell(shown(elements[k].second.R * 1000)));
        impedances->setItem(row, 1, cell(shown(elements[k].second.X * 1000)));
    }

    if (!r.Z_T)
        correction_label->setText(QStringLiteral("Nessun trasformatore"));
    else if (correction->isChecked())
        correction_label->setText(QStringLiteral("x_T = ") + shown(r.x_T)
                                  + QStringLiteral(", K_T = ") + shown(r.K_T)
                                  + QStringLiteral(" con c_max = ")
                                  + QString::fromStdString(modello::testo_breve(last.massimo.c)));
    else
        correction_label->setText(QStringLiteral("x_T = ") + shown(r.x_T)
                                  + QStringLiteral(", K_T non applicato"));

    // The chosen row is kept across a recompute. With none chosen currentRow() is -1, and the
    // first row is taken.
    const int row_before = std::max(points->currentRow(), 0);
    // Rebuilding the rows may move the current cell, which would call show_choice() on a table
    // half filled. The signal is held back and show_choice() is called once at the end.
    const QSignalBlocker quiet(points);
    points->setRowCount(static_cast<int>(2 * s.punti.size()));
    int row = 0;
    for (const PuntoDiGuasto &point : s.punti) {
        // Two rows for each point, the maximum case first. choice() turns a row number back into
        // point and case by this rule alone.
        for (const Caso caso : {Caso::massimo, Caso::minimo}) {
            const CorrentiDiGuasto &c = point.caso(caso);
            // One text for each column, in the order of the headers. Impedances go from Ohm to
            // mOhm and currents from A to kA; c, X/R and κ have no unit.
            const QStringList texts{QString::fromStdString(point.nome),
                                    QString::fromUtf8(modello::nome_del_caso(caso)),
                                    QString::fromStdString(modello::testo_breve(c.c)),
                                    shown(c.ramo.Z_k.R * 1000),
                                    shown(c.ramo.Z_k.X * 1000),
                                    shown(c.modulo_Z * 1000),
                                    shown(c.x_r),
                                    shown(c.ramo.I_k / 1000),
                                    shown(c.kappa),
                                    shown(c.i_p / 1000),
                                    shown(c.I_b / 1000),
                                    shown(c.I_th / 1000),
                                    shown(c.i_DC / 1000),
                                    shown(c.I_b_asimmetrica / 1000),
                                    shown(c.picco_transitorio / 1000)};
            for (int column = 0; column < texts.size(); ++column)
                points->setItem(row, column,
                                cell(texts[column], column < 2 ? Qt::AlignLeft : Qt::AlignRight));
            ++row;
        }
    }
    // A section removed leaves fewer rows: if row 7 of 8 was chosen and 6 remain, the choice falls
    // on row 5, the last.
    points->setCurrentCell(std::min(row_before, points->rowCount() - 1), 0);
    table_note->setText(
        QStringLiteral("I_b = I''k: guasto lontano dai generatori. I_th per T_k = ")
        + QString::fromStdString(modello::testo_breve(s.T_k))
        + QStringLiteral(" s (n = 1); i_DC e I_b,asim = √(I_b² + i_DC²) a t_min = ")
        + QString::fromStdString(modello::testo_breve(s.t_min * 1000))
        + QStringLiteral(" ms. Picco transitorio: il massimo della corrente esatta nei 100 ms, "
                         "all'angolo di guasto più gravoso."));
    show_choice();
}

void NetworkDataDialog::clear_study()
{
    impedances->setRowCount(0);
    correction_label->setText(QStringLiteral("K_T = -"));
    {
        // Removing the rows would signal a change of the current cell; the single call to
        // show_choice() below, with no study left, is enough to blank the labels.
        const QSignalBlocker quiet(points);
        points->setRowCount(0);
    }
    table_note->clear();
    show_choice();
}

std::optional<NetworkDataDialog::Choice> NetworkDataDialog::choice() const
{
    const int row = points->currentRow();
    if (!studied || row < 0 || row >= points->rowCount())
        return std::nullopt;
    // Row 5 gives point 5 / 2 = 2 and, being odd, the minimum case. Points count from 0.
    return Choice{static_cast<std::size_t>(row / 2), row % 2 == 0 ? Caso::massimo : Caso::minimo};
}

void NetworkDataDialog::show_choice()
{
    const std::optional<Choice> chosen = choice();
    if (!chosen) {
        // The formulas stay visible with a dash for the value, so the labels keep telling what
        // they will show.
        chosen_label->setText(QStringLiteral("Nessun punto scelto"));
        V_eff_label->setText(QStringLiteral("V_eff = c·U_n/√3 = -"));
        R_label->setText(QStringLiteral("R = -"));
        L_label->setText(QStringLiteral("L = X/(2π·f) = -"));
        I_k_label->setText(QStringLiteral("I''k = c·U_n/(√3·|Z|) = -"));
        return;
    }
    // The index is within bounds because the table's rows are made from this same study.
    const PuntoDiGuasto &point = studied->punti[chosen->point];
    const RiduzioneRete &r = point.caso(chosen->caso).ramo;
    chosen_label->setText(QString::fromStdString(point.nome) + QStringLiteral(", caso ")
                          + QString::fromUtf8(modello::nome_del_caso(chosen->caso)));
    V_eff_label->setText(QStringLiteral("V_eff = c·U_n/√3 = ") + shown(r.V_eff)
                         + QStringLiteral(" V"));
    // In Ohm and not in mOhm as in the tables: these lines show the values of the branch that
    // ask() returns.
    R_label->setText(QStringLiteral("R = ") + shown(r.Z_k.R) + QStringLiteral(" Ohm"));
    L_label->setText(QStringLiteral("L = X/(2π·f) = ") + shown(r.L) + QStringLiteral(" H"));
    I_k_label->setText(QStringLiteral("I''k = c·U_n/(√3·|Z|) = ") + shown(r.I_k / 1000)
                       + QStringLiteral(" kA"));
}

void NetworkDataDialog::say(const QString &text)
{
    // The text stands until the next show_marks() replaces it.
    message->setText(text);
    announcer->announce(text);
}

void NetworkDataDialog::apply()
{
    // From here on the errors of all the fields are shown, including those the user has not
    // reached. The recompute is needed to turn them into marks.
    for (Entry &e : entries)
        e.touched = true;
    recompute();
    if (studied && choice()) {
        accept();
        return;
    }
    // The first refused field takes the focus, scrolled into view; its
    // description says why.
    for (Entry &e : entries) {
        // The first in the order of `entries`, which is that of the groups on the screen. Hidden
        // section rows cannot take the focus and are passed over.
        if (!e.error.isEmpty() && e.edit->isVisible()) {
            findChild<QScrollArea *>(QStringLiteral("dati"))->ensureWidgetVisible(e.edit);
            e.edit->setFocus(Qt::OtherFocusReason);
            e.edit->selectAll();
            break;
        }
    }
    // show_marks() has put the first error, or the general message, in the label during the
    // recompute above.
    announcer->announce(message->text());
}

void NetworkDataDialog::copy_case()
{
    // Without a study there is no valid case to write. The recompute marks the fields and leaves
    // the reason in the message, which is then repeated after the prefix.
    if (!studied) {
        for (Entry &e : entries)
            e.touched = true;
        recompute();
        say(QStringLiteral("Caso non copiato: ") + message->text());
        return;
    }
    // `studied` has a value, so `data_read` has one too.
    const std::string text = modello::testo_del_caso(*data_read);
    QApplication::clipboard()->setText(QString::fromStdString(text));
    say(QStringLiteral("Caso copiato negli appunti, %1 righe.")
            .arg(std::count(text.begin(), text.end(), '\n')));
}

void NetworkDataDialog::paste_case()
{
    // A text too long for any case is not converted whole: its start is
    // enough for the reader to refuse it.
    const QString text = QApplication::clipboard()->text();
    // A UTF-16 unit takes at least one byte in UTF-8, so a text cut at the limit plus one still
    // exceeds the limit and is refused for its length. A text that fits is not cut.
    const QByteArray bytes
        = text.left(static_cast<qsizetype>(modello::caso_byte_al_massimo) + 1).toUtf8();
    try {
        // The whole text is parsed before any field is written: if the reader throws, the dialog
        // keeps its data as they were.
        const DatiStudio data
            = modello::leggi_caso(std::string_view(bytes.constData(), bytes.size()));
        fill(data);
        say(QStringLiteral("Caso incollato."));
    } catch (const CasoNonValido &error) {
        say(QStringLiteral("Caso non incollato: ") + QString::fromUtf8(error.what()));
    }
}

void NetworkDataDialog::fill(const DatiStudio &d)
{
    // Keeps the choosers from converting the old texts and the fields from recomputing one by one.
    // The units chosen stay the user's: set_value() writes each value in the unit its field shows.
    filling = true;
    set_value(entry(QStringLiteral("U_n")), d.U_n, pasted_digits);
    // The choosers come before the values, because a change of row sets the factor that
    // set_value() divides by. With `filling` set the old text is not converted.
    network_datum->setCurrentIndex(d.rete.dato == DatoRete::S_kQ ? 0 : 1);
    transformer_datum->setCurrentIndex(
        d.trasformatore && d.trasformatore->dato == DatoResistenza::x_r ? 1 : 0);
    // The factors' row that holds both values, if the level offers one.
    filling = false;
    offer_voltage_factors();
    filling = true;
    // Starts from the last row, other values, and moves to a row of the table only if it holds
    // both factors. The last row is left out of the search, as it has no data to compare.
    int row = voltage_factors->count() - 1;
    for (int k = 0; k + 1 < voltage_factors->count(); ++k)
        if (voltage_factors->itemData(k).toPointF() == QPointF(d.c_max, d.c_min))
            row = k;
    voltage_factors->setCurrentIndex(row);
    // Called explicitly, because setCurrentIndex() sends no signal when the row is already the
    // right one. It sets only the lock; the case's own factors are written next.
    choose_voltage_factors();
    set_value(entry(QStringLiteral("c_max")), d.c_max, pasted_digits);
    set_value(entry(QStringLiteral("c_min")), d.c_min, pasted_digits);
    set_value(entry(QStringLiteral("frequenza")), d.f, pasted_digits);
    set_value(entry(QStringLiteral("U_nQ")), d.rete.U_nQ, pasted_digits);
    // A factor of the list is shown as the list writes it.
    set_value(entry(QStringLiteral("c_Q")), d.rete.c_Q, pasted_digits);
    auto *c_Q = findChild<QComboBox *>(QStringLiteral("scelta_c_Q"));
    // A pasted 1.1 is rewritten "1.10", as in the list. 1.104 may look the same at two decimals,
    // but its value differs from the row's, so the text stays "1.104".
    for (int k = 0; k < c_Q->count(); ++k)
        if (c_Q->itemText(k).toStdString() == modello::formatta_due_decimali(d.rete.c_Q)
            && modello::leggi_numero(c_Q->itemText(k).toStdString(), "") == d.rete.c_Q)
            entry(QStringLiteral("c_Q")).edit->setText(c_Q->itemText(k));
    set_value(entry(QStringLiteral("valore_rete")), d.rete.valore, pasted_digits);
    if (d.valore_min)
        set_value(entry(QStringLiteral("valore_rete_min")), *d.valore_min, pasted_digits);
    else
        entry(QStringLiteral("valore_rete_min")).edit->clear();
    // A case carries X/R; the field shows it the way the chooser stands, so 10 is written as "0.1"
    // under R/X. The chooser itself is not moved.
    set_value(entry(QStringLiteral("x_r_rete")),
              network_ratio->currentIndex() == 0 ? d.rete.x_r : 1 / d.rete.x_r, pasted_digits);
    // Without a transformer the group is only unticked: its texts stay in place, unread.
    transformer->setChecked(d.trasformatore.has_value());
    if (d.trasformatore) {
        const Trasformatore &t = *d.trasformatore;
        set_value(entry(QStringLiteral("S_rT")), t.S_rT, pasted_digits);
        set_value(entry(QStringLiteral("u_kr")), t.u_kr, pasted_digits);
        set_value(entry(QStringLiteral("valore_trasformatore")), t.valore, pasted_digits);
        set_value(entry(QStringLiteral("U_rTHV")), t.U_rTHV, pasted_digits);
        set_value(entry(QStringLiteral("U_rTLV")), t.U_rTLV, pasted_digits);
        correction->setChecked(t.correzione_K_T);
    }
    // Rows beyond the pasted sections are emptied below, so that a section added later does not
    // start with values of the previous case.
    sections = std::min(d.sezioni.size(), modello::sezioni_al_massimo);
    for (std::size_t row_index = 0; row_index < section_rows.size(); ++row_index) {
        const std::array<std::size_t, 4> &row_entries = section_rows[row_index].entries;
        if (row_index >= sections) {
            for (const std::size_t k : row_entries)
                entries[k].edit->clear();
            continue;
        }
        const modello::Sezione &s = d.sezioni[row_index];
        // The same order of the four columns that read() uses.
        const std::array<double, 4> values{s.R_1, s.X_1, s.lunghezza, s.theta_e};
        for (std::size_t k = 0; k < 4; ++k)
            set_value(entries[row_entries[k]], values[k], pasted_digits);
    }
    show_sections();
    set_value(entry(QStringLiteral("T_k")), d.T_k, pasted_digits);
    set_value(entry(QStringLiteral("t_min")), d.t_min, pasted_digits);
    filling = false;
    // A pasted case counts as entered by the user: what the model refuses in it is marked at once.
    for (Entry &e : entries)
        e.touched = true;
    recompute();
}

std::vector<QComboBox *> NetworkDataDialog::choosers() const
{
    // snapshot() and restore() pair choosers and indices by position, so the order must be the
    // same in both calls. It is, because both come here and the entries do not change after the
    // constructor.
    std::vector<QComboBox *> all{voltage_factors, network_datum, network_ratio, transformer_datum};
    all.insert(all.end(), section_units.begin(), section_units.end());
    for (const Entry &e : entries)
        if (e.units && e.section == 0)
            all.push_back(e.units);
    return all;
}

NetworkDataDialog::Snapshot NetworkDataDialog::snapshot() const
{
    // Texts and choices only. The factors follow from the choosers and the study from the texts,
    // so restore() works them out again. The factor c_Q is kept as text, its list not being among
    // the choosers.
    Snapshot state;
    for (const Entry &e : entries) {
        state.texts.push_back(e.edit->text());
        state.touched.push_back(e.touched);
    }
    for (const QComboBox *chooser : choosers())
        state.choices.push_back(chooser->currentIndex());
    state.checks = {transformer->isChecked(), correction->isChecked()};
    state.sections = sections;
    state.row = points->currentRow();
    return state;
}

void NetworkDataDialog::restore(const Snapshot &state)
{
    filling = true;
    const std::vector<QComboBox *> all = choosers();
    // Choices first, with `filling` set, so that changing a unit does not convert texts that are
    // about to be replaced.
    for (std::size_t k = 0; k < all.size(); ++k)
        all[k]->setCurrentIndex(state.choices[k]);
    // A chooser whose index did not change sends no signal, so the factors are all set again from
    // the restored choices.
    update_factors();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        entries[k].edit->setText(state.texts[k]);
        entries[k].touched = state.touched[k];
    }
    transformer->setChecked(state.checks[0]);
    correction->setChecked(state.checks[1]);
    sections = state.sections;
    show_sections();
    filling = false;
    offer_voltage_factors();
    choose_voltage_factors();
    recompute();
    // Last, because the recompute rebuilds the table. With no study the table has no rows, the
    // minimum is -1 and no cell becomes current.
    points->setCurrentCell(std::min(state.row, points->rowCount() - 1), 0);
}

std::optional<NetworkDataDialog::Applied> NetworkDataDialog::ask()
{
    // The dialog keeps its fields from one opening to the next, so the state is taken before the
    // user can change it and put back if nothing is applied.
    const Snapshot before = snapshot();
    const int answer = exec();
    // The window had the keys before the dialog and takes them back, even where
    // no window manager gives them back.
    if (QWidget *owner = parentWidget())
        owner->window()->activateWindow();
    // apply() accepts only with a study and a chosen row; the tests here also guard the
    // dereferences that follow.
    if (answer == QDialog::Accepted && studied) {
        if (const std::optional<Choice> chosen = choice()) {
            RunOrigin origin;
            // These lines, the two tables and the text of the case travel with the branch, so that
            // the caller can say where its values came from.
            for (const std::string &line :
                 modello::righe_dal_calcolo_di_rete(*studied, chosen->point, chosen->caso))
                origin.point_and_case.append(QString::fromStdString(line));
            for (const CopyableTable *table : {impedances, points}) {
                const CopyableTable::Cells shown = table->cells({});
                // A fault point's row is named by its point and case.
                ReportTable copied{table->accessibleName(), shown.headers, shown.rows,
                                   table == points ? 2 : 1};
                // The rows' own headers name the elements.
                if (!copied.headings.isEmpty() && copied.headings.front().isEmpty())
                    copied.headings.front() = QStringLiteral("Elemento");
                origin.tables.push_back(std::move(copied));
            }
            // The case as copy_case() would write it, so the text kept with the result can be
            // pasted back into this dialog.
            origin.case_block = QString::fromStdString(modello::testo_del_caso(*data_read));
            // The branch is copied out of the study, so later changes in the dialog do not reach
            // what the caller holds.
            return Applied{studied->punti[chosen->point].caso(chosen->caso).ramo,
                           std::move(origin)};
        }
    }
    // Reached when the dialog was cancelled: fields, choices, marks and chosen row return to what
    // they were before it opened.
    restore(before);
    return std::nullopt;
}
