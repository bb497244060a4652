// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/runcomparison.h"

#include "chart/axes.h"
#include "chart/mathtext.h"
#include "model/analisiguasto.h"
#include "model/correnteesatta.h"
#include "ui/displayunits.h"
#include "ui/messagebox.h"
#include "ui/pinnedrunlabel.h"
#include "ui/renamecurvedialog.h"
#include "ui/vectorstate.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPen>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>

using modello::CorrenteEsatta;
using modello::FaultParameters;
using modello::rapporto_di_passo;
using modello::regime_del_passo;
using modello::RegimeDelPasso;

namespace {

// Pinned lines are thinner than the current run's, which is 1 px wide. Cosmetic
// (in device pixels) so that at every pixel ratio they go, like the current
// line, through the painter's fast path for thin lines, which draws a width
// under one pixel as one pixel of that share of opacity.
QPen pinned_pen(const QColor &colour)
{
    QPen pen(colour, 0.7);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

// pin() relies on there being a distinct colour for each run that can be pinned. If most_pinned
// grows, colours must be added here: the array would compile with fewer, and the rest would be
// invalid default colours.
const std::array<QColor, RunComparison::most_pinned> &pinned_run_colours()
{
    // Contrast of at least 3 to 1 against white and against the dark background.
    static const std::array<QColor, RunComparison::most_pinned> colours{
        QColor(0x2F, 0x7F, 0xD0), QColor(0xC7, 0x6A, 0x00), QColor(0x2A, 0x9A, 0x44),
        QColor(0x94, 0x67, 0xBD), QColor(0x00, 0x8F, 0x8F), QColor(0x8C, 0x8C, 0x00),
    };
    return colours;
}

QColor exact_current_colour()
{
    return {0xD0, 0x4A, 0x94};
}

QColor alternating_part_colour()
{
    return {0x80, 0x80, 0x80};
}

QColor unidirectional_part_colour()
{
    return {0xB4, 0x6A, 0x3C};
}

// Creates the menu's entries, which the menu owns, and ties them to the comparison's methods. In
// the body `redraw` and `say` name the parameters, already moved from, and not the members; the
// handlers reach the callbacks through redraw_and_say().
RunComparison::RunComparison(QMenu *menu, QWidget *chart, std::function<void()> redraw,
                             std::function<void(const QString &)> say)
    : redraw(std::move(redraw))
    , say(std::move(say))
    , chart(chart)
    , pin_action(new QAction(QStringLiteral("Fissa per il confronto"), menu))
    , unpin_action(new QAction(QStringLiteral("Togli le curve fissate"), menu))
    , rename_action(new QAction(QStringLiteral("Rinomina curva..."), menu))
    , exact_action(new QAction(QStringLiteral("Soluzione esatta"), menu))
    , components_action(new QAction(QStringLiteral("Componenti"), menu))
{
    // F and N on the focused chart; the menu shows the keys beside the entries.
    pin_action->setShortcut(QKeySequence(Qt::Key_F));
    rename_action->setShortcut(QKeySequence(Qt::Key_N));
    for (QAction *keyed : {pin_action, rename_action}) {
        // A widget shortcut acts for the widgets its action was added to, while they have the
        // focus. That is why the chart gets the two actions as well as the menu.
        keyed->setShortcutContext(Qt::WidgetShortcut);
        chart->addAction(keyed);
    }
    exact_action->setCheckable(true);
    components_action->setCheckable(true);
    menu->addSeparator();
    menu->addAction(pin_action);
    menu->addAction(unpin_action);
    menu->addAction(rename_action);
    menu->addSeparator();
    menu->addAction(exact_action);
    menu->addAction(components_action);
    connect(pin_action, &QAction::triggered, this, [this] { pin(); });
    connect(unpin_action, &QAction::triggered, this, [this] { unpin_all(); });
    // The newest pinned run first: the one a user has just pinned.
    connect(rename_action, &QAction::triggered, this, [this] {
        // size() is unsigned, so an empty list would give a huge index instead of -1.
        if (!pinned.empty())
            rename(pinned.size() - 1);
    });
    // toggled() comes after the check mark has changed, so the redraw and shown_text() already see
    // the new state.
    const auto overlay = [this](QAction *action, const QString &shown, const QString &hidden) {
        connect(action, &QAction::toggled, this, [this, shown, hidden](bool on) {
            redraw_and_say(on ? shown : hidden);
        });
    };
    overlay(exact_action, QStringLiteral("Soluzione esatta mostrata"),
            QStringLiteral("Soluzione esatta nascosta"));
    overlay(components_action, QStringLiteral("Componenti mostrate"),
            QStringLiteral("Componenti nascoste"));
    // Nothing is current or pinned yet, so pinning, unpinning and renaming start disabled.
    enable_entries();
}

void RunComparison::set_current(const FaultParameters &parameters, const QList<QPointF> &points)
{
    // Replaces the run as a whole, with no name or colour. Pinned runs are copies and keep their
    // own points; their legends change with it, since they are worded against the current
    // parameters.
    current = Run{parameters, points, {}, {}};
    enable_entries();
}

bool RunComparison::exact_shown() const
{
    // The action's check mark is the state itself; no second flag has to be kept in step.
    return exact_action->isChecked();
}

bool RunComparison::components_shown() const
{
    return components_action->isChecked();
}

void RunComparison::pin()
{
    if (!current)
        return;
    QString done = QStringLiteral("Curva fissata");
    if (pinned.size() == most_pinned) {
        // The oldest run goes before a colour is sought, so that its colour is free for the new
        // one. Done later, the search would find all of them taken.
        pinned.pop_front();
        done += QStringLiteral(", tolta la più vecchia");
    }
    Run kept = *current;
    // The first colour that no pinned run has.
    for (const QColor &colour : pinned_run_colours())
        if (std::none_of(pinned.begin(), pinned.end(),
                         [&](const Run &run) { return run.colour == colour; })) {
            kept.colour = colour;
            break;
        }
    // New runs go to the back. pop_front() above depends on that to drop the oldest, and the
    // rename entry to find the newest at size() - 1.
    pinned.push_back(std::move(kept));
    enable_entries();
    redraw_and_say(done);
}

void RunComparison::unpin_all()
{
    // With nothing pinned there is neither a redraw nor a message.
    if (pinned.empty())
        return;
    pinned.clear();
    enable_entries();
    redraw_and_say(QStringLiteral("Curve fissate tolte"));
}

QString RunComparison::shown_text() const
{
    // The Euler current is listed whatever else is shown. With two pinned runs and the exact
    // solution the text reads "nel grafico: corrente di Eulero, 2 curve fissate, soluzione
    // esatta".
    QStringList shown{QStringLiteral("corrente di Eulero")};
    if (pinned.size() == 1)
        shown.append(QStringLiteral("1 curva fissata"));
    else if (!pinned.empty())
        shown.append(QString::number(pinned.size()) + QStringLiteral(" curve fissate"));
    if (exact_shown())
        shown.append(QStringLiteral("soluzione esatta"));
    if (components_shown())
        shown.append(QStringLiteral("componenti alternata e unidirezionale"));
    return QStringLiteral("nel grafico: ") + shown.join(QStringLiteral(", "));
}

void RunComparison::redraw_and_say(const QString &done)
{
    // Callers change the state first: both the redraw and the text that follows describe the chart
    // as it is now.
    redraw();
    say(done + QStringLiteral("; ") + shown_text());
}

void RunComparison::rename(std::size_t pinned_run)
{
    // Without a current run pinned_entries() is empty, and the dialog would have nothing at
    // `pinned_run`.
    if (a_modal_box_is_open() || pinned_run >= pinned.size() || !current)
        return;
    QStringList legends;
    QStringList names;
    // The entries come in the order of `pinned`, so the index the dialog returns can be used on
    // `pinned` directly.
    for (const PinnedEntry &entry : pinned_entries()) {
        legends.append(entry.legend);
        names.append(entry.name);
    }
    // Made at the first renaming and used again after that; offer() refills it each time.
    if (!rename_dialog)
        rename_dialog = new RenameCurveDialog(chart->window());
    const auto renamed = rename_dialog->ask(legends, names, pinned_run);
    // The chart had the focus before the dialog and takes it back, even where
    // no window manager gives it back.
    chart->setFocus(Qt::OtherFocusReason);
    chart->window()->activateWindow();
    if (renamed)
        set_name(renamed->curve, renamed->name);
}

void RunComparison::set_name(std::size_t pinned_run, const QString &name)
{
    // Tests the index again, as rename() passes one that was chosen while the dialog ran its own
    // event loop. An unchanged name causes no redraw and no message.
    if (pinned_run >= pinned.size() || pinned[pinned_run].name == name)
        return;
    pinned[pinned_run].name = name;
    redraw_and_say(name.isEmpty() ? QStringLiteral("Nome della curva tolto")
                                  : QStringLiteral("Curva rinominata «%1»").arg(name));
}

std::vector<RunComparison::PinnedEntry> RunComparison::pinned_entries() const
{
    std::vector<PinnedEntry> entries;
    // Labels are worded as differences from the current run, so without one there is nothing to
    // word.
    if (!current)
        return entries;
    // Each entry carries the legend in use and also the label made from the parameters, so a named
    // run can still be told by its values. Both are turned from chart markup into plain text.
    for (const Run &run : pinned)
        entries.push_back(
            {plain_text_from_markup(
                 pinned_run_legend(run.parameters, current->parameters, run.name)),
             plain_text_from_markup(pinned_run_label(run.parameters, current->parameters)),
             run.name, run.colour});
    return entries;
}

void RunComparison::enable_entries()
{
    // To be called after every change of `current` or of the number of pinned runs, or the menu
    // entries would lag behind.
    pin_action->setEnabled(current.has_value());
    unpin_action->setEnabled(!pinned.empty());
    rename_action->setEnabled(!pinned.empty());
}

std::vector<const RunComparison::Run *> RunComparison::diverged() const
{
    // The pointers lead into `pinned` and hold until it is changed. The order is that of pinning.
    std::vector<const Run *> runs;
    for (const Run &run : pinned)
        if (regime_del_passo(rapporto_di_passo(run.parameters.R, run.parameters.L))
            == RegimeDelPasso::instabile)
            runs.push_back(&run);
    return runs;
}

QString RunComparison::note() const
{
    if (!current)
        return {};
    // Names the runs that plot() leaves out of the scale; both take them from diverged(), so the
    // note and the chart agree.
    QStringList names;
    for (const Run *run : diverged())
        names.append(plain_text_from_markup(
            pinned_run_legend(run->parameters, current->parameters, run->name)));
    if (names.isEmpty())
        return {};
    return names.size() == 1
        ? QStringLiteral("La scala non segue la curva fissata %1, che diverge.").arg(names.front())
        : QStringLiteral("La scala non segue le curve fissate che divergono: %1.")
              .arg(names.join(QStringLiteral("; ")));
}

void RunComparison::plot(Axes &axes, const QColor &colour, const QString &label) const
{
    if (!current)
        return;
    const std::vector<const Run *> off_scale = diverged();
    for (const Run &run : pinned) {
        const QString name = pinned_run_legend(run.parameters, current->parameters, run.name);
        // Compares addresses, so the loop must go over `pinned` by reference: a copy would match
        // no pointer, and a diverged run would then stretch the scale.
        const bool scaled = std::find(off_scale.begin(), off_scale.end(), &run) == off_scale.end();
        axes.plot(run.points, pinned_pen(run.colour), name,
                  {.symbol = QStringLiteral("$i$ (") + name + u')', .scales_view = scaled});
    }
    // The current run is plotted next, after all the pinned ones, so their number is its index
    // counted from zero.
    axes.follow(pinned.size());
    axes.plot(current->points, colour, label);
    // The test for empty points also guards back() below.
    if (!(exact_shown() || components_shown()) || current->points.isEmpty())
        return;
    // From the closed form, over the run's span, in ms and kA: smooth at any zoom.
    const CorrenteEsatta solution(current->parameters);
    const double last = current->points.back().x();
    // Makes a function of milliseconds from one of the solution's member functions: 20 on the axis
    // is asked as 0.02 s. The returned function holds its own copy of the solution, so it stays
    // usable after plot() has returned.
    const auto part = [&solution](double (CorrenteEsatta::*of)(double) const) {
        return [solution, of](double ms) {
            // After a paint, as in the update action (ui/vectorstate.h).
            clear_upper_vector_state();
            return kiloamperes((solution.*of)(ms / 1000.0));
        };
    };
    if (exact_shown())
        axes.plot_function({part(&CorrenteEsatta::valore), 0, last},
                           QPen(exact_current_colour(), 1, Qt::DashLine),
                           QStringLiteral("Soluzione esatta $i(t)$"),
                           {.symbol = QStringLiteral("$i$ esatta"), .scales_view = true});
    // The two parts are drawn together over the same span as the exact solution, and do not need
    // it to be shown.
    if (components_shown()) {
        axes.plot_function({part(&CorrenteEsatta::alternata), 0, last},
                           QPen(alternating_part_colour(), 1, Qt::DashDotLine),
                           QStringLiteral("Componente alternata"),
                           {.symbol = QStringLiteral("$i$ alternata"), .scales_view = true});
        axes.plot_function({part(&CorrenteEsatta::unidirezionale), 0, last},
                           QPen(unidirectional_part_colour(), 1, Qt::DashDotDotLine),
                           QStringLiteral("Componente unidirezionale"),
                           {.symbol = QStringLiteral("$i$ unidirezionale"), .scales_view = true});
    }
}
