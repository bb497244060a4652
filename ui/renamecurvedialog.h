// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

class Announcer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The modal dialog "Rinomina curva": which pinned run ("Curva", by its legend
// text) and the name it is to carry ("Nome", at most 40 characters; empty
// gives it back the legend of its parameters). A name that cannot be taken
// (pinnedrunlabel.h) is said in a line under the field, which is also the
// field's description for assistive technology and is announced as the name
// becomes one that is refused, and "Rinomina" waits until it is mended. Every
// text is shown as plain text.
class RenameCurveDialog : public QDialog
{
public:
    explicit RenameCurveDialog(QWidget *parent);

    struct Renamed {
        std::size_t curve = 0;
        QString name;
    };
    // Offers the pinned runs' `legends` with their `names` (in the same
    // order), the run `chosen` chosen and its name in the field, selected.
    void offer(const QStringList &legends, const QStringList &names, std::size_t chosen);
    // Runs the dialog modally over what offer() is given. On "Rinomina"
    // returns the run and its name as kept (kept_run_name); on "Annulla" nothing.
    std::optional<Renamed> ask(const QStringList &legends, const QStringList &names,
                               std::size_t chosen);

private:
    void show_name_of(int curve);
    void check_name();

    QStringList names;
    QComboBox *curve_chooser;
    QLineEdit *name_edit;
    QLabel *message;
    QPushButton *rename_button;
    Announcer *announcer;
};
