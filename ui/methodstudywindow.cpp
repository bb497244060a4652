// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/methodstudywindow.h"

#include "chart/figurecanvas.h"
#include "model/correnteeulero.h"
#include "model/risultatichiave.h"
#include "model/testonumeri.h"
#include "model/testostudio.h"
#include "ui/announcer.h"
#include "ui/displayunits.h"
#include "ui/fieldlengthlimit.h"
#include "ui/plainlabel.h"
#include "ui/vectorstate.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include <array>
#include <string>
#include <vector>

using modello::convergenza;
using modello::DatoStudio;
using modello::DatoStudioNonValido;
using modello::ErroreLettura;
using modello::FaultParameters;
using modello::formatta_due_decimali;
using modello::leggi_numero;
using modello::metodi_numerici;
using modello::nome_del_metodo;
using modello::nota_dello_studio;
using modello::passo_dal_rapporto;
using modello::rapporto_x_r;
using modello::studia_passo;
using modello::testo_breve;
using modello::testo_del_rapporto;

namespace {

// Entry fields as wide as the main window's.
constexpr int field_characters = 15;

// The starting texts of the step and span fields are made here and later read back through
// leggi_numero, so what this returns must stay in a form that function accepts.
QString number(double value)
{
    return QString::fromStdString(testo_breve(value));
}

// A step derived from r: twelve significant digits, without trailing zeros, so
// that r = 1.25 shows dt = 12.5 ms rather than the last bits of r·L/R.
QString derived_step(double ms)
{
    return QString::fromStdString(modello::formatta_cifre_leggibili(ms, 12));
}

} // namespace

// Builds the controls before the figures and replots last, because replot() dereferences `plots`
// and reads the check boxes. No branch is known yet, so this first drawing gets neither a study
// nor an order plot; both wait for follow().
MethodStudyWindow::MethodStudyWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Studio del metodo numerico"));
    auto *columns = new QHBoxLayout(this);

    auto *panel = new QWidget(this);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *left = new QVBoxLayout(panel);
    left->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(panel);

    auto *steps = new QGroupBox(QStringLiteral("Passo di integrazione"), panel);
    auto *grid = new QGridLayout(steps);
    create_fields(steps, grid);
    left->addWidget(steps);

    auto *shown = new QGroupBox(QStringLiteral("Metodi mostrati"), panel);
    auto *list = new QVBoxLayout(shown);
    const std::array<QString, 3> names{QStringLiteral("eulero_esplicito"),
                                       QStringLiteral("eulero_implicito"),
                                       QStringLiteral("trapezi")};
    // The method's enum value is the index into `names`, `methods` and, through shown_methods(),
    // the flags given to the figures. The values must therefore stay within 0 to 2 and `names` in
    // the same order.
    for (const modello::MetodoNumerico method : metodi_numerici) {
        const auto k = static_cast<std::size_t>(method);
        methods[k] = new QCheckBox(QString::fromUtf8(nome_del_metodo(method)), shown);
        methods[k]->setObjectName(names[k]);
        methods[k]->setChecked(true);
        list->addWidget(methods[k]);
        // Connected after setChecked(true): a toggle heard earlier would call replot() while
        // `plots` is still null.
        connect(methods[k], &QCheckBox::toggled, this, [this] { replot(); });
    }
    left->addWidget(shown);

    branch_label = plain_label({}, panel);
    branch_label->setObjectName(QStringLiteral("ramo"));
    branch_label->setWordWrap(true);
    branch_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(branch_label);

    message = plain_label({}, panel);
    message->setObjectName(QStringLiteral("messaggio"));
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(message);

    auto *note_caption = plain_label(QStringLiteral("Nota sul passo"), panel);
    left->addWidget(note_caption);
    note = new QPlainTextEdit(panel);
    note->setObjectName(QStringLiteral("nota"));
    // Read-only, but with a caret that the arrows move line by line, which is how
    // a screen reader reads it again; Tab leaves it.
    note->setReadOnly(true);
    // Has to follow setReadOnly(true), which sets the interaction flags itself and would take the
    // keyboard caret away again.
    note->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    note->setFocusPolicy(Qt::StrongFocus);
    note->setTabChangesFocus(true);
    note->setAccessibleName(note_caption->text());
    note_caption->setBuddy(note);
    left->addWidget(note, 1);

    // The panel as wide as its fields and captions; the note wraps within it.
    panel->setFixedWidth(
        std::max(steps->sizeHint().width(), 36 * panel->fontMetrics().averageCharWidth()));

    plots = std::make_unique<StudyFigures>(this);
    auto *figures = new QGridLayout;
    figures->addWidget(plots->current_canvas(), 0, 0, 1, 2);
    figures->addWidget(plots->error_canvas(), 1, 0);
    figures->addWidget(plots->order_canvas(), 1, 1);
    columns->addLayout(figures, 1);

    announcer = new Announcer(this);
    announcer->setObjectName(QStringLiteral("announcer"));

    step.edit->setFocus();
    replot();
}

MethodStudyWindow::~MethodStudyWindow() = default;

void MethodStudyWindow::create_fields(QWidget *panel, QGridLayout *grid)
{
    // The main window's own step to start with: its explicit Euler curve is then
    // the one of this window.
    step = make_field(panel, grid, QStringLiteral("Passo dt [ms]"), QStringLiteral("passo"),
                      number(milliseconds(modello::dt)));
    // Starts empty, since the ratio depends on a branch. The step leads at first, so the first
    // study that succeeds fills this in.
    ratio = make_field(panel, grid, QStringLiteral("Rapporto r = R·dt/L"),
                       QStringLiteral("rapporto"), {});
    span = make_field(panel, grid, QStringLiteral("Intervallo [ms]"), QStringLiteral("intervallo"),
                      number(milliseconds(modello::T_end)));
    // The lambdas keep the address of the member fields, not of the temporaries make_field()
    // returns, so the connections are made only once all three members are assigned.
    for (Field *field : {&step, &ratio, &span})
        connect(field->edit, &QLineEdit::editingFinished, this, [this, field] { edited(*field); });
}

MethodStudyWindow::Field MethodStudyWindow::make_field(QWidget *panel, QGridLayout *grid,
                                                       const QString &caption, const QString &name,
                                                       const QString &text)
{
    // Each field adds two items to the grid, a label and an edit, so the count halved is the next
    // free row: 0 items give row 0, 2 give row 1, 4 give row 2. Anything else added to this grid
    // would upset the numbering.
    const int row = grid->count() / 2;
    QLabel *label = plain_label(caption, panel);
    grid->addWidget(label, row, 0);
    auto *edit = new QLineEdit(text, panel);
    edit->setObjectName(name);
    edit->setFixedWidth(field_characters * edit->fontMetrics().averageCharWidth());
    grid->addWidget(edit, row, 1);
    label->setBuddy(edit);
    edit->setAccessibleName(caption);
    new FieldLengthLimit(edit, caption);
    Field field{edit, caption, nullptr};
    // The mark of a refused datum, inside its field, as in "Dati di rete".
    field.mark = edit->addAction(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                 QLineEdit::TrailingPosition);
    field.mark->setVisible(false);
    return field;
}

void MethodStudyWindow::follow(const FaultParameters &parameters)
{
    // An empty `branch` equals no parameters, so the first run always goes on. A branch the model
    // has refused is remembered as well, and following it again does not repeat the attempt.
    if (branch == parameters)
        return;
    branch = parameters;
    branch_label->setText(branch_text());
    // The old refusal and the old order plot go before the model is asked, so that if
    // convergenza() throws, the window does not keep the orders of the former branch beside the
    // text of the new one.
    branch_refused.clear();
    orders.reset();
    try {
        // After a paint, as in the main window's update (ui/vectorstate.h).
        clear_upper_vector_state();
        // Worked out here and not in recompute(), as it depends on the branch alone: editing the
        // step or the span leaves it as it is.
        orders = convergenza(parameters);
    } catch (const DatoStudioNonValido &error) {
        branch_refused = QStringLiteral("Il ramo dell'ultimo calcolo non si può studiare: ")
            + QString::fromUtf8(error.what());
    }
    // Called after a refusal too: recompute() finds `branch_refused` filled, shows it and empties
    // the study.
    recompute();
}

QString MethodStudyWindow::branch_text() const
{
    // Dereferenced without a check, so `branch` must be set before this is called, as follow()
    // does.
    const FaultParameters &g = *branch;
    return QStringLiteral("Ramo dell'ultimo calcolo: V_eff = ") + number(g.V_eff)
        + QStringLiteral(" V, f = ") + number(g.f) + QStringLiteral(" Hz, R = ") + number(g.R)
        + QStringLiteral(" Ohm, L = ") + number(g.L) + QStringLiteral(" H, phi_g = ")
        + number(g.phi_guasto_deg) + QStringLiteral(" gradi; X/R = ")
        + QString::fromStdString(formatta_due_decimali(rapporto_x_r(g.f, g.R, g.L))) + u'.';
}

// editingFinished comes on Enter and again when the focus leaves. The modified flag, lowered at
// the first, keeps the second from studying and announcing the same text twice.
void MethodStudyWindow::edited(Field &field)
{
    // Leaving a field without a change redoes nothing.
    if (!field.edit->isModified())
        return;
    field.edit->setModified(false);
    // Editing the span changes no leader: whichever of step and ratio was typed last is kept and
    // read again.
    if (&field == &step)
        leading = Leading::step;
    else if (&field == &ratio)
        leading = Leading::ratio;
    recompute();
    // Heard where the user typed: the new step, or why there is none.
    announcer->announce(studied ? note->document()->firstBlock().text() : message->text());
}

// Starts with no marks and no study, so every refusal below leaves `studied` empty and the figures
// are redrawn without it. `orders` is not touched: a bad step or span still leaves the order plot
// standing.
void MethodStudyWindow::recompute()
{
    clear_marks();
    studied.reset();
    if (!branch || !branch_refused.isEmpty()) {
        refuse(nullptr,
               branch ? branch_refused : QStringLiteral("Nessun calcolo riuscito da studiare."));
        note->clear();
        replot();
        return;
    }
    // The field being read, which a failure names; the model says which datum
    // it refuses.
    Field *being_read = nullptr;
    // The field is noted before its text is parsed, so that when leggi_numero throws, the handler
    // knows which one to mark.
    const auto read = [&being_read](Field &field) {
        being_read = &field;
        return leggi_numero(field.edit->text().toStdString(), field.caption.toStdString());
    };
    try {
        Field &leader = leading == Leading::step ? step : ratio;
        const double typed = read(leader);
        const double durata = seconds(read(span));
        // Reading the span moved `being_read` there. It goes back to the leader because the calls
        // below can refuse the step or the ratio, and the mark would otherwise land on the span.
        being_read = &leader;
        // Only a typed step is in milliseconds and needs converting; a typed ratio gives seconds
        // directly. With L/R = 10 ms, r = 1.25 gives 0.0125 s, the same as typing 12.5 in the step
        // field.
        const double passo = leading == Leading::step
            ? seconds(typed)
            : passo_dal_rapporto(branch->R, branch->L, typed);
        // Needed here as well as in follow(), since an edited field comes to this point without
        // passing through there.
        clear_upper_vector_state();
        studied = studia_passo(*branch, passo, durata);
    } catch (const ErroreLettura &error) {
        refuse(being_read, QString::fromUtf8(error.what()));
    } catch (const DatoStudioNonValido &error) {
        // A refused step or ratio is blamed on the leader, whichever of the two the model names,
        // because the other field was not typed. A datum that belongs to the branch has no field
        // here, so only the message tells of it.
        Field *blamed = error.dato() == DatoStudio::durata                              ? &span
            : error.dato() == DatoStudio::passo || error.dato() == DatoStudio::rapporto ? being_read
                                                                                        : nullptr;
        refuse(blamed, QString::fromUtf8(error.what()));
    }
    // setText() lowers the modified flag of the derived field, so merely passing through it does
    // not make it the leader. After a refusal the derived field keeps its earlier text.
    if (studied) {
        // The other of the two, derived; never read back.
        if (leading == Leading::step)
            ratio.edit->setText(QString::fromStdString(testo_del_rapporto(studied->rapporto)));
        else
            step.edit->setText(derived_step(milliseconds(studied->passo)));
        QStringList lines;
        // Each line becomes a block of the note, and edited() announces the first one, so the line
        // that matters most to the listener has to come first.
        for (const std::string &line : nota_dello_studio(*studied))
            lines.append(QString::fromStdString(line));
        note->setPlainText(lines.join(u'\n'));
        message->clear();
    } else {
        note->clear();
    }
    replot();
}

void MethodStudyWindow::replot()
{
    // The pointers lead into this window's own optionals, null where there is no result, and hold
    // only until the next reset of `studied` or `orders`.
    plots->show(studied ? &*studied : nullptr, orders ? &*orders : nullptr, shown_methods());
}

void MethodStudyWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        // Back to the main window, where the keys were before, as after a dialog.
        if (QWidget *main = parentWidget())
            main->window()->activateWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The message is shown in every case, the mark only for a refusal that belongs to a field. The
// accessible description carries the reason to a screen reader, as the tooltip does to the mouse.
void MethodStudyWindow::refuse(Field *field, const QString &text)
{
    message->setText(text);
    if (!field)
        return;
    field->mark->setVisible(true);
    field->mark->setToolTip(text);
    field->edit->setToolTip(text);
    field->edit->setAccessibleDescription(text);
}

// Undoes what refuse() sets on a field, so the two must change together. The message is left
// alone: recompute() either overwrites it with a new refusal or clears it on success.
void MethodStudyWindow::clear_marks()
{
    for (Field *field : {&step, &ratio, &span}) {
        field->mark->setVisible(false);
        field->edit->setToolTip({});
        field->edit->setAccessibleDescription({});
    }
}

ShownMethods MethodStudyWindow::shown_methods() const
{
    ShownMethods shown{};
    for (std::size_t k = 0; k < methods.size(); ++k)
        shown[k] = methods[k]->isChecked();
    return shown;
}
