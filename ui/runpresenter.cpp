// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/runpresenter.h"

#include "chart/axes.h"
#include "chart/chartinteraction.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "model/correntetermica.h"
#include "model/piccoiec60909.h"
#include "model/risultatichiave.h"
#include "model/testoanalisi.h"
#include "model/testonumeri.h"
#include "ui/announcer.h"
#include "ui/currentchart.h"
#include "ui/displayunits.h"
#include "ui/resultlabel.h"
#include "ui/runcomparison.h"
#include "ui/runreport.h"
#include "ui/vectorstate.h"

#include <QAction>
#include <QClipboard>
#include <QColor>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QPen>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cmath>
#include <string>
#include <utility>

using modello::analizza_guasto;
using modello::calcola_corrente_eulero;
using modello::corrente_di_picco;
using modello::corrente_termica_iec60909;
using modello::CurrentTrace;
using modello::FaultParameters;
using modello::formatta_cifre_leggibili;
using modello::formatta_decimali;
using modello::formatta_due_decimali;
using modello::nota_del_passo;
using modello::picco_iec60909;
using modello::rapporto_x_r;
using modello::righe_confronto_iec;
using modello::T_end;
using modello::testo_breve;

namespace {

// The colour of the reference lines: 3:1 against the light and the dark background.
const QColor reference_colour(0x5F, 0x7F, 0x9F);
// The report's chart, in inches: the width of an A4 page's text.
constexpr double report_chart_width = 6.5;
constexpr double report_chart_height = 4;

QString two_decimals(double value)
{
    return QString::fromStdString(formatta_due_decimali(value));
}

// The first sample of the largest absolute current `peak`; none where it is no number.
std::optional<std::size_t> peak_sample_of(const std::vector<double> &i, double peak)
{
    if (!std::isfinite(peak))
        return std::nullopt;
    for (std::size_t k = 0; k < i.size(); ++k)
        if (std::fabs(i[k]) == peak)
            return k;
    return std::nullopt;
}

} // namespace

int text_resolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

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
          // The comparison's text ends with what the chart shows; the
          // reference lines are the presenter's.
          [this](const QString &text) {
              this->views.announcer->announce(text + references_heard());
          }))
{
    // The chart shows a fault current: its readout, stops and copy say so,
    // and so do a new view and the readout's ends, for a screen reader.
    views.interaction->set_reading(current_reading());
    connect(views.interaction, &ChartInteraction::view_changed, this,
            [this] { this->views.announcer->announce(view_text(*this->views.ax)); });
    connect(views.interaction, &ChartInteraction::readout_stopped, this,
            [this](ReadoutEnd end) { this->views.announcer->announce(readout_end_text(end)); });
    // The chart's own copies are heard as the presenter's are.
    connect(views.interaction, &ChartInteraction::data_copied, this, [this] {
        this->views.announcer->announce(QStringLiteral("Dati copiati negli appunti"));
    });
    connect(views.interaction, &ChartInteraction::image_copied, this, [this] {
        this->views.announcer->announce(QStringLiteral("Immagine copiata negli appunti"));
    });
    QMenu *menu = views.interaction->context_menu();
    // Beside the comparison's overlays, which it follows in the same way.
    references_action = menu->addAction(QStringLiteral("Linee di riferimento IEC"));
    references_action->setCheckable(true);
    connect(references_action, &QAction::toggled, this, [this](bool on) {
        draw();
        this->views.announcer->announce((on ? QStringLiteral("Linee di riferimento IEC mostrate; ")
                                            : QStringLiteral("Linee di riferimento IEC nascoste; "))
                                        + comparison->shown_text() + references_heard());
    });
    menu->addSeparator();
    QAction *copy = menu->addAction(QStringLiteral("Copia risultati"));
    connect(copy, &QAction::triggered, this, [this] { copy_results(); });
    // R on the focused chart; the menu shows the key beside the entry.
    QAction *report_action = menu->addAction(QStringLiteral("Copia relazione"));
    report_action->setShortcut(QKeySequence(Qt::Key_R));
    report_action->setShortcutContext(Qt::WidgetShortcut);
    views.canvas->addAction(report_action);
    connect(report_action, &QAction::triggered, this, [this] { copy_report(); });
    // A double click on a pinned run's legend entry renames it: the pinned
    // runs are the chart's first lines.
    connect(views.interaction, &ChartInteraction::legend_entry_activated, this,
            [this](std::size_t line) { comparison->rename(line); });
}

RunPresenter::~RunPresenter() = default;

void RunPresenter::present(const FaultParameters &parameters, std::optional<RunOrigin> origin)
{
    // The model's scalar code runs many times slower after a paint has left
    // the upper vector registers dirty (ui/vectorstate.h).
    clear_upper_vector_state();
    CurrentTrace trace = calcola_corrente_eulero(parameters);
    const double peak = corrente_di_picco(trace);
    const std::optional<std::size_t> peak_sample = peak_sample_of(trace.i, peak);
    const std::optional<modello::PiccoIec60909> iec = picco_iec60909(parameters);
    last = RunRecord{
        .parameters = parameters,
        .trace = std::move(trace),
        .Icc_picco_max = peak,
        .peak_sample = peak_sample,
        .ratio_x_r = rapporto_x_r(parameters.f, parameters.R, parameters.L),
        .iec = iec,
        .thermal
        = iec ? std::optional(corrente_termica_iec60909(*iec, parameters.f, T_end)) : std::nullopt,
        .step_note = QString::fromStdString(nota_del_passo(parameters)),
        .origin = std::move(origin),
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
    return two_decimals(kiloamperes(last->Icc_picco_max));
}

QString RunPresenter::ratio_text() const
{
    return two_decimals(last->ratio_x_r);
}

bool RunPresenter::references_shown() const
{
    return references_action->isChecked();
}

QString RunPresenter::references_heard() const
{
    return references_shown() ? QStringLiteral(", linee di riferimento IEC") : QString();
}

void RunPresenter::draw()
{
    // Before the first successful run there is nothing to draw again.
    if (!last)
        return;
    plot_on(*views.ax);
    // The axes fit the margins to the texts themselves: no separate
    // tight-margin step.
    views.ax->draw();
    views.interaction->plotted();
    views.canvas->draw_now();
}

void RunPresenter::plot_on(Axes &ax) const
{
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
    // Where the step does not follow the branch, the plot says so, and where
    // the scale leaves out a pinned run.
    QStringList note{last->step_note, comparison->note()};
    note.removeAll(QString());
    ax.set_note(note.join(u' '));
    if (!references_shown())
        return;
    if (last->iec) {
        QPen pen(reference_colour, 1, Qt::DashLine);
        const QString i_p = two_decimals(kiloamperes(last->iec->i_p));
        ax.axhline(kiloamperes(last->iec->i_p), pen, QStringLiteral("+i_p IEC = %1 kA").arg(i_p));
        ax.axhline(-kiloamperes(last->iec->i_p), pen, QStringLiteral("-i_p IEC = -%1 kA").arg(i_p));
    }
    if (last->peak_sample) {
        const std::size_t k = *last->peak_sample;
        const double i = kiloamperes(last->trace.i[k]);
        ax.mark_point(QPointF(milliseconds(last->trace.t[k]), i), QPen(line_colour, 1.5),
                      QStringLiteral("picco = %1 kA").arg(two_decimals(i)));
    }
}

QStringList RunPresenter::iec_lines()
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
    return lines;
}

QString RunPresenter::iec_comparison()
{
    return iec_lines().join(u'\n');
}

QString RunPresenter::results_text() const
{
    if (!last)
        return {};
    const FaultParameters &p = last->parameters;
    const std::array<double, 5> inputs{p.V_eff, p.f, p.R, p.L, p.phi_guasto_deg};
    const std::array<QString, 5> &captions = parameter_captions();
    QString text;
    const auto line = [&text](const QString &caption, const std::string &value) {
        text += caption + u'\t' + QString::fromStdString(value) + u'\n';
    };
    for (std::size_t k = 0; k < inputs.size(); ++k)
        line(captions[k], formatta_cifre_leggibili(inputs[k], 6));
    text += peak_caption() + u'\t' + peak_text() + u'\n';
    text += ratio_caption() + u'\t' + ratio_text() + u'\n';
    if (const std::optional<modello::PiccoIec60909> &iec = last->iec) {
        line(QStringLiteral("I''k IEC 60909 (kA)"), formatta_due_decimali(kiloamperes(iec->I_k)));
        line(QStringLiteral("κ IEC 60909"), formatta_decimali(iec->kappa, 3));
        line(QStringLiteral("i_p IEC 60909 (kA)"), formatta_due_decimali(kiloamperes(iec->i_p)));
    }
    if (const std::optional<modello::CorrenteTermica> &thermal = last->thermal)
        line(QStringLiteral("I_th IEC 60909, T_k = %1 s (kA)")
                 .arg(QString::fromStdString(testo_breve(thermal->T_k))),
             formatta_due_decimali(kiloamperes(thermal->I_th)));
    text += QStringLiteral("\nValori completi\n");
    for (std::size_t k = 0; k < inputs.size(); ++k)
        line(captions[k], testo_breve(inputs[k]));
    return text;
}

RunReport RunPresenter::report(Figure &chart)
{
    RunReport::Context context{
        .iec_lines = iec_lines(),
        .pinned = comparison->pinned_entries(),
        .made = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd 'alle' HH:mm:ss")),
        .version = program_version(),
    };
    plot_on(*chart.axes());
    chart.axes()->draw();
    return RunReport(*last, context);
}

void RunPresenter::copy_report()
{
    if (!last)
        return;
    if (!report_chart)
        report_chart = std::make_unique<Figure>();
    report_chart->lay_out(QSizeF(report_chart_width, report_chart_height) * text_resolution(),
                          views.canvas->figure()->font());
    const RunReport made = report(*report_chart);
    QGuiApplication::clipboard()->setMimeData(made.mime_data(*report_chart, text_resolution()));
    // R gives nothing to see: a screen reader hears that it worked.
    views.announcer->announce(QStringLiteral("Relazione copiata negli appunti"));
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
    views.announcer->announce(QStringLiteral("Risultati copiati negli appunti"));
}
