// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"
#include "model/integratori.h"
#include "model/studiometodo.h"
#include "ui/studyfigures.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class Announcer;
class QAction;
class QCheckBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The window "Studio del metodo numerico", beside the main window and modeless:
// the branch of the main window's last run integrated by the three methods at a
// step of the user's, given as dt or as r = R·dt/L (whichever was typed last
// leads, the other is derived from it), over a span of the user's; the figures
// of StudyFigures and the model's note on the step, which a screen reader reads
// line by line. The figures are worked out again when a field is edited (on
// Enter or when it loses the focus), a method is switched on or off, or a new
// run is followed; a datum the model refuses is marked in its field and named
// in the window, and the figures it would change are drawn without lines. It
// reads no field of the main window and writes nothing there.
class MethodStudyWindow : public QWidget
{
    Q_OBJECT

public:
    // A window of its own that goes with `parent`.
    explicit MethodStudyWindow(QWidget *parent);
    ~MethodStudyWindow() override;

    // Studies the branch of a run of the main window: the order plot anew and the
    // step as the fields give it. The branch studied already changes nothing.
    void follow(const modello::FaultParameters &branch);

    // What the figures show: the study of the step and the order plot of the
    // branch, each where the model gave one.
    const std::optional<modello::StudioDelPasso> &study() const { return studied; }
    const std::optional<modello::Convergenza> &convergence() const { return orders; }
    const StudyFigures &figures() const { return *plots; }

protected:
    // Escape that no control of the window takes (a figure takes it while its
    // readout is shown) closes the window, as it closes a dialog, and the main
    // window takes the keys back.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // One entry field with its caption and the mark of a refused datum.
    struct Field {
        QLineEdit *edit = nullptr;
        QString caption;
        QAction *mark = nullptr;
    };
    enum class Leading { step, ratio };

    void create_fields(QWidget *panel, QGridLayout *grid);
    Field make_field(QWidget *panel, QGridLayout *grid, const QString &caption, const QString &name,
                     const QString &text);
    // A field edited: it leads if it is the step or the ratio, and the study follows.
    void edited(Field &field);
    // Reads the fields, has the model study the step and shows it, or the refusal.
    void recompute();
    // Plots what the model last gave with the methods switched on.
    void replot();
    void refuse(Field *field, const QString &text);
    void clear_marks();
    ShownMethods shown_methods() const;
    QString branch_text() const;

    Field step;
    Field ratio;
    Field span;
    std::array<QCheckBox *, 3> methods{};
    QLabel *branch_label = nullptr;
    QLabel *message = nullptr;
    QPlainTextEdit *note = nullptr;
    Announcer *announcer = nullptr;
    std::unique_ptr<StudyFigures> plots;

    Leading leading = Leading::step;
    std::optional<modello::FaultParameters> branch;
    // The refusal of the branch itself, where the model refused it.
    QString branch_refused;
    std::optional<modello::StudioDelPasso> studied;
    std::optional<modello::Convergenza> orders;
};
