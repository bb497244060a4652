// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "chart/chartinteraction.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "model/faultparameters.h"
#include "model/ramononvalido.h"
#include "model/riduzionerete.h"
#include "ui/accessiblecontrols.h"
#include "ui/announcer.h"
#include "ui/fieldmenu.h"
#include "ui/focuscue.h"
#include "ui/messagebox.h"
#include "ui/methodstudywindow.h"
#include "ui/networkdatadialog.h"
#include "ui/plainlabel.h"
#include "ui/resultlabel.h"
#include "ui/runpresenter.h"
#include "ui/selectablemessagebox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSizeF>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <stdexcept>

using modello::FaultParameters;
using modello::RamoNonValido;
using modello::RiduzioneRete;

namespace {

// What the fields show at start.
constexpr FaultParameters defaults;

constexpr int window_width = 900;
const QMargins result_margins(5, 2, 5, 2);
constexpr int window_height = 650;

// Puts `widget` in a cell of `grid` with its own outer margins, which a grid
// layout has no notion of per cell.
void add_to_cell(QGridLayout *grid, QWidget *widget, int row, int column, int column_span,
                 const QMargins &margins, Qt::Alignment alignment = {})
{
    auto *cell = new QHBoxLayout;
    cell->setContentsMargins(margins);
    cell->addWidget(widget, 0, alignment);
    grid->addLayout(cell, row, column, 1, column_span);
}

// Every failure but an invalid argument.
void show_calculation_error(QWidget *owner, const std::exception &error)
{
    show_message(owner, QMessageBox::Critical, QStringLiteral("Errore di Calcolo"),
                 QStringLiteral("Si è verificato un errore: ") + QString::fromUtf8(error.what()));
}

} // namespace

SCCalculatorApp::SCCalculatorApp(QMainWindow *master)
    : master(master)
    , V_eff(defaults.V_eff)
    , f(defaults.f)
    , R(defaults.R)
    , L(defaults.L)
    , phi_guasto_deg(defaults.phi_guasto_deg)
    , context(std::make_unique<QObject>())
{
    // Before any field is made: every window's line edits and combo boxes,
    // those of the dialogs included, answer assistive technology through ours.
    install_accessible_controls();
    master->setWindowTitle(QStringLiteral("Tervalon (Metodo di Eulero)"));
    master->resize(window_width, window_height);
    // The user may make the window as small as they want: its layout must not
    // give it the minimum size that Qt's layouts otherwise set on a window.
    master->layout()->setSizeConstraint(QLayout::SetNoConstraint);

    create_menu();
    create_main_widgets();

    fig = new Figure;
    // The figure of six by four inches that the canvas asks for.
    fig->set_size_inches(QSizeF(6, 4));
    ax = fig->axes();
    canvas = new FigureCanvas(fig, plot_frame);
    canvas->setObjectName(QStringLiteral("canvas"));
    canvas_widget = canvas;
    interaction = std::make_unique<ChartInteraction>(canvas, ax);
    runs = std::make_unique<RunPresenter>(RunPresenter::Views{.peak_label = peak_label,
                                                              .ratio_label = ratio_label,
                                                              .ax = ax,
                                                              .canvas = canvas,
                                                              .interaction = interaction.get(),
                                                              .announcer = announcer},
                                          [this] { fit_results(); });
    auto *plot_layout = new QHBoxLayout(plot_frame);
    plot_layout->setContentsMargins(0, 0, 0, 0);
    plot_layout->addWidget(canvas_widget);
    add_iec_comparison_entry();
    add_method_study_entry();

    plot_current();
}

SCCalculatorApp::~SCCalculatorApp() = default;

void SCCalculatorApp::create_menu()
{
    auto *menubar = new QMenuBar(master);
    master->setMenuBar(menubar);

    auto *file_menu = new QMenu(QStringLiteral("File"), menubar);
    menubar->addMenu(file_menu);
    QAction *quit = file_menu->addAction(QStringLiteral("Esci"));
    QObject::connect(quit, &QAction::triggered, QCoreApplication::instance(), [] {
        if (!a_modal_box_is_open())
            QCoreApplication::quit();
    });

    auto *help_menu = new QMenu(QStringLiteral("Aiuto"), menubar);
    menubar->addMenu(help_menu);
    QAction *info = help_menu->addAction(QStringLiteral("Informazioni"));
    QObject::connect(info, &QAction::triggered, context.get(), [this] { show_info_window(); });

    // The window's size was given for its client area; the bar comes on top of it.
    master->resize(master->width(), master->height() + menubar->sizeHint().height());
}

void SCCalculatorApp::show_info_window()
{
    if (a_modal_box_is_open())
        return;
    show_message(master, QMessageBox::Information, QStringLiteral("Informazioni sul Software"),
                 QStringLiteral("Software di Tervalon.\n"
                                "Metodo Numerico: Integrazione di Eulero.\n"
                                "\n"
                                "Sviluppato da:\n"
                                "Quillomer"));
}

void SCCalculatorApp::create_main_widgets()
{
    auto *main_frame = new QFrame(master);
    master->setCentralWidget(main_frame);
    auto *main_layout = new QHBoxLayout(main_frame);
    // 10 px of the frame's own margin plus 10 px around each of the two frames in it.
    main_layout->setContentsMargins(20, 20, 20, 20);
    main_layout->setSpacing(20);
    // The content never gets less than it needs: in a window too small for it,
    // what does not fit is cut at the window's edge, not squeezed until the
    // widgets lie on each other.
    main_layout->setSizeConstraint(QLayout::SetMinimumSize);

    input_frame = new QGroupBox(QStringLiteral("Parametri di Rete e Guasto"), main_frame);
    input_frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    main_layout->addWidget(input_frame);

    plot_frame = new QFrame(main_frame);
    plot_frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    main_layout->addWidget(plot_frame, 1);

    // Each row: caption, bound value, and the field's object name.
    struct Field {
        QString caption;
        BoundValue *value;
        QString name;
    };
    const std::array<QString, 5> &captions = parameter_captions();
    const std::array<Field, 5> fields{{
        {captions[0], &V_eff, QStringLiteral("V_eff")},
        {captions[1], &f, QStringLiteral("f")},
        {captions[2], &R, QStringLiteral("R")},
        {captions[3], &L, QStringLiteral("L")},
        {captions[4], &phi_guasto_deg, QStringLiteral("phi_guasto_deg")},
    }};

    auto *grid = new QGridLayout(input_frame);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setSpacing(0);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    const QMargins cell_margins(5, 5, 5, 5);
    const int char_width = input_frame->fontMetrics().averageCharWidth();
    int row = 0;
    for (const auto &[caption, value, name] : fields) {
        auto *caption_label = plain_label(caption, input_frame);
        caption_label->setFixedWidth(30 * char_width);
        // The two longest captions do not fit in 30 characters.
        caption_label->setToolTip(caption);
        add_to_cell(grid, caption_label, row, 0, 1, cell_margins, Qt::AlignLeft);

        auto *entry = new QLineEdit(input_frame);
        entry->setObjectName(name);
        entry->setFixedWidth(15 * char_width);
        value->bind(entry, caption);
        add_to_cell(grid, entry, row, 1, 1, cell_margins, Qt::AlignHCenter);
        ++row;
    }
    const int n = row;
    columns_width = 45 * char_width + 4 * cell_margins.left();
    // Whatever a long result adds to the panel's width goes to an empty third
    // column: the captions and fields stay where they are.
    grid->setColumnStretch(2, 1);

    auto *button = new QPushButton(QStringLiteral("CALCOLA E TRACCIA CORRENTE"), input_frame);
    button->setObjectName(QStringLiteral("plot_button"));
    QObject::connect(button, &QPushButton::clicked, context.get(), [this] { plot_current(); });
    // Return and Enter press the focused button, as Space does; in a field they do nothing.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        new QShortcut(QKeySequence(key), button, button, &QPushButton::click, Qt::WidgetShortcut);
    add_to_cell(grid, button, n, 0, 2, QMargins(0, 20, 0, 20));

    auto *header = plain_label(QStringLiteral("--- Risultati Chiave ---"), input_frame);
    add_to_cell(grid, header, n + 1, 0, 2, QMargins(0, 5, 0, 5), Qt::AlignHCenter);

    // The results can be selected, with the mouse or the keyboard, and copied;
    // Tab reaches them after the button, and a frame shows which one has the focus.
    peak_label = new ResultLabel(peak_caption() + QStringLiteral(": -"), input_frame);
    peak_label->setObjectName(QStringLiteral("peak_label"));
    add_to_cell(grid, peak_label, n + 2, 0, 3, result_margins, Qt::AlignLeft);

    ratio_label = new ResultLabel(ratio_caption() + QStringLiteral(": -"), input_frame);
    ratio_label->setObjectName(QStringLiteral("ratio_label"));
    add_to_cell(grid, ratio_label, n + 3, 0, 3, result_margins, Qt::AlignLeft);
    for (QLabel *result : {peak_label, ratio_label})
        new FocusCue(result);

    add_network_data_entry(input_frame);
    announcer = new Announcer(input_frame);
    announcer->setObjectName(QStringLiteral("announcer"));
}

void SCCalculatorApp::fit_results()
{
    const QMargins main_margins = master->centralWidget()->layout()->contentsMargins();
    const int main_spacing = master->centralWidget()->layout()->spacing();
    // The canvas lays itself out at any size, so the window keeps no minimum; a
    // long result still leaves the chart room for its axes, legend and note.
    const int least_chart = std::max(canvas_widget->minimumWidth(),
                                     40 * canvas_widget->fontMetrics().averageCharWidth());
    const QMargins frame = input_frame->contentsMargins();
    const QMargins grid = input_frame->layout()->contentsMargins();
    const int around_label = frame.left() + frame.right() + grid.left() + grid.right()
        + result_margins.left() + result_margins.right();
    const int room = master->width() - main_margins.left() - main_margins.right() - main_spacing
        - least_chart - around_label;
    const int widest
        = std::max(room, columns_width - result_margins.left() - result_margins.right());
    for (ResultLabel *result : {peak_label, ratio_label})
        result->set_widest(widest);
}

void SCCalculatorApp::add_network_data_entry(QGroupBox *panel)
{
    auto *derive = new QAction(QStringLiteral("Ricava da dati di rete..."), master);
    derive->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    derive->setShortcutContext(Qt::WindowShortcut);
    master->addAction(derive);
    QObject::connect(derive, &QAction::triggered, context.get(),
                     [this] { derive_from_network_data(); });

    // Each field's own menu offers it after the edit entries; everywhere else
    // on the panel but the result labels a right click offers it alone.
    for (QLineEdit *field : panel->findChildren<QLineEdit *>())
        new FieldMenu(field, {derive});
    auto *menu = new QMenu(panel);
    menu->addAction(derive);
    panel->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(panel, &QWidget::customContextMenuRequested, menu,
                     [panel, menu](const QPoint &at) { menu->popup(panel->mapToGlobal(at)); });
}

void SCCalculatorApp::derive_from_network_data()
{
    if (a_modal_box_is_open())
        return;
    if (!network_dialog)
        network_dialog = new NetworkDataDialog(master);
    if (const std::optional<NetworkDataDialog::Applied> applied = network_dialog->ask()) {
        const RiduzioneRete &branch = applied->branch;
        V_eff.set(branch.V_eff);
        f.set(branch.f);
        R.set(branch.Z_k.R);
        L.set(branch.L);
        // The angle is the user's: a run of these four values comes from the study.
        study_branch
            = StudyBranch{{branch.V_eff, branch.f, branch.Z_k.R, branch.L}, applied->origin};
        announcer->announce(QStringLiteral("campi aggiornati; premere CALCOLA E TRACCIA CORRENTE"));
    }
}

void SCCalculatorApp::add_iec_comparison_entry()
{
    auto *compare = new QAction(QStringLiteral("Confronto con la IEC 60909..."), canvas);
    compare->setShortcut(QKeySequence(Qt::Key_I));
    compare->setShortcutContext(Qt::WidgetShortcut);
    canvas->addAction(compare);
    QObject::connect(compare, &QAction::triggered, context.get(),
                     [this] { compare_with_iec_60909(); });
    // In a group of its own, after the chart's and the comparison's entries.
    QMenu *menu = interaction->context_menu();
    menu->addSeparator();
    menu->addAction(compare);
}

void SCCalculatorApp::compare_with_iec_60909()
{
    if (a_modal_box_is_open() || !runs->last_run())
        return;
    QString text;
    try {
        text = runs->iec_comparison();
        if (const std::optional<RunOrigin> &origin = runs->last_run()->origin)
            text += QStringLiteral("\n\n") + origin->point_and_case.join(u'\n');
    } catch (const std::exception &error) {
        show_calculation_error(master, error);
        return;
    }
    if (!iec_box)
        iec_box = new SelectableMessageBox(QStringLiteral("Confronto con la IEC 60909"),
                                           QStringLiteral("Testo del confronto"), master);
    iec_box->show_text(text);
}

void SCCalculatorApp::add_method_study_entry()
{
    auto *study = new QAction(QStringLiteral("Studio del metodo numerico..."), canvas);
    study->setShortcut(QKeySequence(Qt::Key_M));
    study->setShortcutContext(Qt::WidgetShortcut);
    canvas->addAction(study);
    QObject::connect(study, &QAction::triggered, context.get(), [this] { open_method_study(); });
    interaction->context_menu()->addAction(study);
}

void SCCalculatorApp::open_method_study()
{
    if (a_modal_box_is_open() || !runs->last_run())
        return;
    if (!method_study)
        method_study = new MethodStudyWindow(master);
    method_study->follow(runs->last_run()->parameters);
    method_study->show();
    method_study->raise();
    method_study->activateWindow();
}

void SCCalculatorApp::plot_current()
{
    // No second run while a box of the first is open, nor under any other box.
    if (a_modal_box_is_open())
        return;
    // The field a failure names, which takes the focus once its box is dismissed:
    // the one being read, or the one of R and L the model refuses.
    BoundValue *being_read = nullptr;
    const auto read = [&being_read](BoundValue &value) {
        being_read = &value;
        return value.get();
    };
    try {
        // Read in order: the first unreadable field ends the run.
        const FaultParameters run{.V_eff = read(V_eff),
                                  .f = read(f),
                                  .R = read(R),
                                  .L = read(L),
                                  .phi_guasto_deg = read(phi_guasto_deg)};
        being_read = nullptr;

        // A run of the four values "Dati di rete" last applied is the study's.
        std::optional<RunOrigin> origin;
        if (study_branch && study_branch->came_from(run))
            origin = study_branch->origin;
        runs->present(run, std::move(origin));
        // The study beside the window follows the run; a hidden one, when shown again.
        if (method_study && method_study->isVisible())
            method_study->follow(run);
    } catch (const std::invalid_argument &error) {
        show_message(master, QMessageBox::Critical, QStringLiteral("Errore di Input"),
                     QString::fromUtf8(error.what()));
        // The model says which of R and L it refused; R first when both are.
        if (const auto *branch = dynamic_cast<const RamoNonValido *>(&error))
            (branch->R_rifiutata() ? R : L).select_for_correction();
    } catch (const std::exception &error) {
        show_calculation_error(master, error);
        if (being_read)
            being_read->select_for_correction();
    }
}
