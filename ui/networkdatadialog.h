// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/riduzionerete.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The modal dialog "Dati di rete": the data of a three-phase bolted fault
// (upstream network, optional transformer and line), the impedances they
// reduce to and the branch they give the window, worked out again at every
// edit. A datum that does not read or is out of range is marked in its field
// and named in the dialog's message, and "Applica" waits until it is mended.
class NetworkDataDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NetworkDataDialog(QWidget *parent);

    // The branch of the data as they stand; empty while a datum is refused.
    const std::optional<modello::RiduzioneRete> &branch() const { return reduced; }

    // Runs the dialog modally. Returns the branch on "Applica"; on "Annulla"
    // returns nothing and puts every datum back as it was at the start.
    std::optional<modello::RiduzioneRete> ask();

private:
    // One datum's entry field, with the caption that names it in a message
    // (the chooser's current text where the row offers two data).
    struct Entry {
        QLineEdit *edit = nullptr;
        QString caption;
        QComboBox *chooser = nullptr;
        QAction *mark = nullptr;
        std::vector<modello::Dato> data;
    };

    void create_fault_group(QBoxLayout *layout);
    void create_network_group(QBoxLayout *layout);
    void create_transformer_group(QBoxLayout *layout);
    void create_line_group(QBoxLayout *layout);
    void add_field(QGridLayout *grid, const QString &caption, const QString &name,
                   const QString &text, std::vector<modello::Dato> data);
    void add_factor(QGridLayout *grid, const QString &caption, const QString &name,
                    modello::Dato datum);
    void add_chosen_field(QGridLayout *grid, QComboBox *chooser, const QString &name,
                          std::vector<modello::Dato> data);
    Entry &attach(QLineEdit *edit, const QString &caption, std::vector<modello::Dato> data);
    // The entry of `datum`; nullptr for Dato::insieme.
    Entry *entry_for(modello::Dato datum);
    static QString caption_of(const Entry &entry);
    void create_results(QGridLayout *grid);
    // Reads the data, reduces them and shows the branch or what is refused.
    void recompute();
    // Reads the data of the groups that are switched on; empty when a field
    // does not read, with the first message in `first_error`.
    std::optional<modello::DatiRete> read(QString &first_error);
    void refuse(Entry &entry, const QString &text, QString &first_error);
    void show_branch();
    void clear_branch(const QString &text);

    // The state of every control, to put back on "Annulla".
    struct Snapshot {
        std::vector<QString> texts;
        std::vector<int> choices;
        std::vector<bool> checks;
    };
    Snapshot snapshot() const;
    void restore(const Snapshot &state);

    std::vector<Entry> entries;
    QComboBox *network_datum = nullptr;
    QComboBox *transformer_datum = nullptr;
    QGroupBox *transformer = nullptr;
    QCheckBox *correction = nullptr;
    QGroupBox *line = nullptr;

    // Per element: the caption and the R and X of its impedance.
    struct Row {
        QLabel *caption = nullptr;
        QLabel *R = nullptr;
        QLabel *X = nullptr;
    };
    Row network_row;
    Row transformer_row;
    Row line_row;
    Row sum_row;
    QLabel *correction_label = nullptr;
    QLabel *modulus_label = nullptr;
    QLabel *V_eff_label = nullptr;
    QLabel *R_label = nullptr;
    QLabel *L_label = nullptr;
    QLabel *I_k_label = nullptr;
    QLabel *message = nullptr;
    QPushButton *apply = nullptr;

    std::optional<modello::RiduzioneRete> reduced;
};
