// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/runpresenter.h"

#include "chart/axes.h"
#include "chart/chartinteraction.h"
#include "chart/figurecanvas.h"
#include "model/risultatichiave.h"
#include "model/testoanalisi.h"
#include "model/testonumeri.h"
#include "ui/announcer.h"
#include "ui/currentchart.h"
#include "ui/displayunits.h"
#include "ui/resultlabel.h"
#include "ui/runcomparison.h"
#include "ui/vectorstate.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QStringList>

#include <string>
#include <utility>

using modello::analizza_guasto;
using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::CurrentTrace;
using modello::FaultParameters;
using modello::formatta_due_decimali;
using modello::nota_del_passo;
using modello::rapporto_x_r;
using modello::righe_confronto_iec;
using modello::testo_breve;

const std::array<QString, 5> &parameter_captions()
{
    static const std::array<QString, 5> captions{
        QStringLiteral("V_eff (Tensione Efficace di Linea) [V]"),
        QStringLiteral("Frequenza (f) [Hz]"),
        QStringLiteral("Resistenza (R) [Ohm]"),
        QStringLiteral("Induttanza (L) [H]"),
        QStringLiteral("Angolo di Guasto (phi_g) [gradi]"),
    };
    return captions;
}

QString peak_caption()
{
    return QStringLiteral("Corrente di Picco Ip (kA)");
}

QString ratio_caption()
{
    return QStringLiteral("Rapporto X/R");
}

RunPresenter::RunPresenter(const Views &views, std::function<void()> results_written)
    : views(views)
    , results_written(std::move(results_written))
    , comparison(std::make_unique<RunComparison>(
          views.interaction->context_menu(), views.canvas, [this] { draw(); },
          [this](const QString &text) { this->views.announcer->announce(text); }))
{
    // The chart shows a fault current: its readout, stops and copy say so,
    // and so do a new view and the readout's ends, for a screen reader.
    views.interaction->set_reading(current_reading());
    connect(views.interaction, &ChartInteraction::view_changed, this,
            [this] { this->views.announcer->announce(view_text(*this->views.ax)); });
    connect(views.interaction, &ChartInteraction::readout_stopped, this,
            [this](ReadoutEnd end) { this->views.announcer->announce(readout_end_text(end)); });
    QMenu *menu = views.interaction->context_menu();
    menu->addSeparator();
    QAction *copy = menu->addAction(QStringLiteral("Copia risultati"));
    connect(copy, &QAction::triggered, this, [this] { copy_results(); });
}

RunPresenter::~RunPresenter() = default;

void RunPresenter::present(const FaultParameters &parameters)
{
    // The model's scalar code runs many times slower after a paint has left
    // the upper vector registers dirty (ui/vectorstate.h).
    clear_upper_vector_state();
    CurrentTrace trace = calcola_corrente_eulero(parameters);
    const double peak = corrente_di_picco(trace);
    last = RunRecord{
        .parameters = parameters,
        .trace = std::move(trace),
        .Icc_picco_max = peak,
        .ratio_x_r = rapporto_x_r(parameters.f, parameters.R, parameters.L),
        .step_note = QString::fromStdString(nota_del_passo(parameters)),
        .analysis = std::nullopt,
    };

    const QString peak_line = peak_caption() + QStringLiteral(": ") + peak_text();
    const QString ratio_line = ratio_caption() + QStringLiteral(": ") + ratio_text();
    views.peak_label->setText(peak_line);
    views.ratio_label->setText(ratio_line);
    results_written();

    comparison->set_current(last->parameters, chart_points(last->trace));
    draw();
    // Heard where the user pressed, with no Tab to the labels; a step that does
    // not follow the branch is heard at once, not only on the chart.
    QString heard = peak_line + QStringLiteral(", ") + ratio_line;
    if (!last->step_note.isEmpty())
        heard += QStringLiteral(", ") + last->step_note;
    views.announcer->announce(heard);
}

QString RunPresenter::peak_text() const
{
    return QString::fromStdString(formatta_due_decimali(kiloamperes(last->Icc_picco_max)));
}

QString RunPresenter::ratio_text() const
{
    return QString::fromStdString(formatta_due_decimali(last->ratio_x_r));
}

void RunPresenter::draw()
{
    // Before the first successful run there is nothing to draw again.
    if (!last)
        return;
    Axes &ax = *views.ax;
    ax.clear();
    const QColor line_colour(0xFF, 0x00, 0x00);
    const QString title
        = QStringLiteral("Corrente di Corto Circuito $I_{cc}(t)$ (Metodo di Eulero)");
    comparison->plot(ax, line_colour, QStringLiteral("Corrente Totale $i(t)$"));
    ax.set_title(title);
    ax.set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    ax.set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
    ax.grid(Qt::DashLine, 0.7);
    ax.legend();
    // Where the step does not follow the branch, the plot says so.
    ax.set_note(last->step_note);
    // The axes fit the margins to the texts themselves: no separate
    // tight-margin step.
    ax.draw();
    views.interaction->plotted();
    views.canvas->draw_now();
}

QString RunPresenter::iec_comparison()
{
    RunRecord &run = *last;
    if (!run.analysis) {
        // After a paint, as in the update (ui/vectorstate.h).
        clear_upper_vector_state();
        run.analysis = analizza_guasto(run.parameters);
    }
    QStringList lines;
    for (const std::string &line : righe_confronto_iec(*run.analysis))
        lines.append(QString::fromStdString(line));
    return lines.join(u'\n');
}

QString RunPresenter::results_text() const
{
    if (!last)
        return {};
    const FaultParameters &p = last->parameters;
    const std::array<double, 5> inputs{p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg};
    QString text;
    for (std::size_t k = 0; k < inputs.size(); ++k)
        text += parameter_captions()[k] + u'\t' + QString::fromStdString(testo_breve(inputs[k]))
            + u'\n';
    text += peak_caption() + u'\t' + peak_text() + u'\n';
    text += ratio_caption() + u'\t' + ratio_text() + u'\n';
    return text;
}

void RunPresenter::copy_results() const
{
    if (!last)
        return;
    auto *data = new QMimeData;
    const QString text = results_text();
    data->setText(text);
    data->setData(QStringLiteral("text/tab-separated-values"), text.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
}
