// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/studioradiale.h"
#include "ui/runrecord.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Announcer;
class CopyableTable;
class ErrorMark;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The modal dialog "Dati di rete": a radial network (the feeder, an optional
// transformer and up to six line or cable sections), worked out at every edit
// by modello::studia_rete_radiale into the table of its fault points, each in
// the case of the largest and of the smallest currents. "Applica" gives the
// window the branch of the point and case chosen in the table. A value that
// does not read or is out of range is marked in its field once the field has
// been edited, or for every field on "Applica"; the data go out to the
// clipboard and come back as a plain-text case ("Copia caso", "Incolla caso").
class NetworkDataDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NetworkDataDialog(QWidget *parent);

    // The study of the data as they stand; empty while a datum is refused.
    const std::optional<modello::StudioRadiale> &study() const { return studied; }

    // What "Applica" gives the window: the branch of the chosen point and
    // case, and where it came from: the lines that name them, the tables of
    // impedances and fault points, and the case as "Copia caso" writes it.
    struct Applied {
        modello::RiduzioneRete branch;
        RunOrigin origin;
    };
    // The point and case of the table's current row.
    struct Choice {
        std::size_t point = 0;
        modello::Caso caso = modello::Caso::massimo;
    };
    std::optional<Choice> choice() const;

    // Runs the dialog modally. Returns the chosen branch on "Applica"; on
    // "Annulla" returns nothing and puts every datum back as it was at the start.
    std::optional<Applied> ask();

    // A unit a field may be shown in, and what it takes to the model's.
    struct Unit {
        const char *name;
        double factor;
    };

private:
    // One value's entry field: its caption (without the unit), the chooser
    // whose text is the caption where the row offers two data, its unit
    // chooser, its mark, and the data of the model it gives.
    struct Entry {
        QLineEdit *edit = nullptr;
        QString caption = {};
        QComboBox *chooser = nullptr;
        QComboBox *units = nullptr;
        QLabel *label = nullptr; // the caption shown, where it is a label
        QString unit = {}; // fixed unit, when there is no chooser
        double factor = 1; // to the model's unit, for the unit shown
        ErrorMark *mark = nullptr;
        std::vector<modello::Dato> data = {};
        std::size_t section = 0; // from 1, for a section's value
        bool optional = false; // may be left empty
        bool touched = false; // edited by the user, or asked for by "Applica"
        QString error = {}; // why it is refused, as the message says it
    };
    struct SectionRow {
        QLabel *caption = nullptr;
        std::array<std::size_t, 4> entries{}; // R', X', length, theta_e
        QPushButton *remove = nullptr;
    };

    void create_fault_group(QBoxLayout *layout);
    void create_network_group(QBoxLayout *layout);
    void create_transformer_group(QBoxLayout *layout);
    void create_sections_group(QBoxLayout *layout);
    void create_times_group(QBoxLayout *layout);
    void align_groups(QWidget *data);
    QWidget *create_results();
    QWidget *create_table();

    std::size_t add_field(QGridLayout *grid, const QString &caption, const QString &name,
                          const QString &text, std::vector<modello::Dato> data,
                          const std::vector<Unit> &units = {}, const QString &unit = {});
    std::size_t add_chosen_field(QGridLayout *grid, QComboBox *chooser, const QString &name,
                                 std::vector<modello::Dato> data);
    QComboBox *unit_chooser(const std::vector<Unit> &units, QWidget *parent);
    std::size_t attach(QLineEdit *edit, Entry entry);
    Entry &entry(const QString &name);
    // The entry a refusal names; nullptr for Dato::insieme.
    Entry *entry_for(modello::Dato datum, std::size_t section);
    // The caption with its unit, as a message and assistive technology name the field.
    static QString caption_of(const Entry &entry);

    // Switching the unit or the datum of a row converts what it holds.
    void change_unit(Entry &entry, double factor);
    // Every entry's factor from the units and data chosen.
    void update_factors();
    void switch_network_datum();
    void switch_network_ratio();
    void switch_transformer_datum();
    void offer_voltage_factors();
    void choose_voltage_factors();

    void add_section();
    void remove_section(std::size_t index);
    void show_sections();

    // Reads the data, studies them and shows the study or what is refused.
    void recompute();
    std::optional<double> value_of(Entry &entry);
    std::optional<modello::DatiStudio> read();
    void show_marks();
    void show_study();
    void clear_study();
    void show_choice();

    void apply();
    void copy_case();
    void paste_case();
    void fill(const modello::DatiStudio &data);
    // Writes `value`, in the model's unit, with `digits` significant digits.
    void set_value(Entry &entry, double value, int digits);
    void say(const QString &text);

    // The state of every control, to put back on "Annulla".
    struct Snapshot {
        std::vector<QString> texts;
        std::vector<bool> touched;
        std::vector<int> choices;
        std::vector<bool> checks;
        std::size_t sections = 0;
        int row = 0;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot &state);
    std::vector<QComboBox *> choosers() const;

    std::vector<Entry> entries;
    std::vector<SectionRow> section_rows;
    std::size_t sections = 0;
    QComboBox *voltage_factors = nullptr;
    QComboBox *network_datum = nullptr;
    QComboBox *network_ratio = nullptr;
    QComboBox *transformer_datum = nullptr;
    std::array<QComboBox *, 3> section_units{};
    QGroupBox *transformer = nullptr;
    QCheckBox *correction = nullptr;
    QPushButton *add_section_button = nullptr;

    CopyableTable *impedances = nullptr;
    QLabel *correction_label = nullptr;
    QLabel *chosen_label = nullptr;
    QLabel *V_eff_label = nullptr;
    QLabel *R_label = nullptr;
    QLabel *L_label = nullptr;
    QLabel *I_k_label = nullptr;
    QLabel *message = nullptr;
    CopyableTable *points = nullptr;
    QLabel *table_note = nullptr;
    Announcer *announcer = nullptr;

    std::optional<modello::DatiStudio> data_read;
    std::optional<modello::StudioRadiale> studied;
    // A model refusal that names no field.
    QString overall_error;
    // Set while the controls are put back or filled, so that no value is converted.
    bool filling = false;
};
