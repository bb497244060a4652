// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/studyfigures.h"

#include "chart/axes.h"
#include "chart/chartinteraction.h"
#include "chart/chartsamples.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "model/testonumeri.h"
#include "ui/currentchart.h"
#include "ui/displayunits.h"
#include "ui/runcomparison.h"

#include <QColor>
#include <QPen>
#include <QSizeF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using modello::Convergenza;
using modello::formatta_due_decimali;
using modello::metodi_numerici;
using modello::MetodoNumerico;
using modello::nome_del_metodo;
using modello::StudioDelPasso;

namespace {

// The enumerator's value is the position in ShownMethods and in Convergenza::ordine, so the
// enumerators must stay within 0 to 2 and in the order those arrays use; a fourth method needs a
// larger ShownMethods too.
std::size_t index_of(MetodoNumerico method)
{
    return static_cast<std::size_t>(method);
}

QString name_of(MetodoNumerico method)
{
    return QString::fromUtf8(nome_del_metodo(method));
}

// The object name makes each canvas findable with findChild(). The canvas is a child of `parent`,
// so StudyFigures holds it by plain pointer and doesn't delete it.
FigureCanvas *make_canvas(QWidget *parent, const QString &name, const QSizeF &inches)
{
    auto *figure = new Figure;
    figure->set_size_inches(inches);
    auto *canvas = new FigureCanvas(figure, parent);
    canvas->setObjectName(name);
    return canvas;
}

// Each plot function calls this after its lines are added and before ax.draw(), on every replot,
// because ax.clear() has come first.
void set_texts(Axes &ax, const QString &title, const QString &xlabel, const QString &ylabel)
{
    ax.set_title(title);
    ax.set_xlabel(xlabel);
    ax.set_ylabel(ylabel);
    ax.grid(Qt::DashLine, 0.7);
    ax.legend();
}

// "Eulero esplicito — Picco: ..." : the summary of the figure's own kind, named
// after the line the readout follows.
ChartReading
named_reading(ChartReading reading, const QString &followed,
              const std::function<QString(const ChartSamples &, const AxisPowers &)> &summary)
{
    // The lambda holds copies of `followed` and `summary`, since the reading is handed on to the
    // interaction and is used after this call has returned. An empty summary stays empty, so that
    // a method's name and dash never stand alone.
    reading.summary = [followed, summary](const ChartSamples &samples, const AxisPowers &powers) {
        const QString text = summary(samples, powers);
        return text.isEmpty() ? text : followed + QStringLiteral(" — ") + text;
    };
    return reading;
}

// The largest error in absolute value with its sign and time, and where the
// errors stop being numbers.
QString error_summary(const ChartSamples &samples, const AxisPowers &powers)
{
    return extreme_summary(samples, powers, QStringLiteral("Errore più grande"),
                           QStringLiteral("l'errore"),
                           QStringLiteral("Nessun errore è un numero finito"));
}

} // namespace

QColor method_colour(MetodoNumerico method)
{
    // There is no default case, so a compiler that checks switches can point out an enumerator
    // added later. The trapezoidal rule takes the colour after the switch, which also gives the
    // function a value on every path.
    switch (method) {
    case MetodoNumerico::eulero_esplicito:
        return {0xFF, 0x00, 0x00};
    case MetodoNumerico::eulero_implicito:
        return {0x2F, 0x7F, 0xD0};
    case MetodoNumerico::trapezi:
        break;
    }
    return {0x2A, 0x9A, 0x44};
}

QString orders_summary(const Convergenza &convergence, const ShownMethods &shown)
{
    QStringList orders;
    for (const MetodoNumerico method : metodi_numerici)
        if (shown[index_of(method)])
            orders.append(name_of(method) + u' '
                          + QString::fromStdString(
                              formatta_due_decimali(convergence.ordine[index_of(method)])));
    // With no method shown the result is empty rather than the bare prefix.
    if (orders.isEmpty())
        return {};
    return QStringLiteral("Ordini misurati: ") + orders.join(QStringLiteral(", "));
}

StudyFigures::StudyFigures(QWidget *parent)
{
    // The current across the window, the error and the order plot side by side below it.
    current.canvas = make_canvas(parent, QStringLiteral("corrente"), QSizeF(9, 3.6));
    error.canvas = make_canvas(parent, QStringLiteral("errore"), QSizeF(4.5, 3.8));
    order.canvas = make_canvas(parent, QStringLiteral("ordine"), QSizeF(4.5, 3.8));
    // The canvases must exist by now: each interaction is given its canvas and that canvas's axes
    // once, here, and the plot functions then clear and refill those axes.
    for (Plot *plot : {&current, &error, &order})
        plot->interaction
            = std::make_unique<ChartInteraction>(plot->canvas, plot->canvas->figure()->axes());
}

// Defined here, where ChartInteraction is a complete type: the header only declares it, and the
// unique_ptr in Plot needs the full type to delete it.
StudyFigures::~StudyFigures() = default;

// Either pointer may be null, and neither is kept after the call: the summaries stored in the
// readings hold strings, not the study or the convergence. The order plot takes the study as well,
// only to mark its step.
void StudyFigures::show(const StudioDelPasso *study, const Convergenza *convergence,
                        const ShownMethods &shown)
{
    plot_current(study, shown);
    plot_error(study, shown);
    plot_order(convergence, study, shown);
}

void StudyFigures::plot_current(const StudioDelPasso *study, const ShownMethods &shown)
{
    Axes &ax = *current.canvas->figure()->axes();
    ax.clear();
    QString followed = QStringLiteral("Soluzione esatta");
    if (study) {
        // Under the methods, smooth at any zoom: its grid is finer than the pixels.
        ax.plot(chart_points(study->esatta), QPen(exact_current_colour(), 1, Qt::DashLine),
                followed);
        std::optional<std::size_t> first;
        std::size_t line = 1;
        for (const MetodoNumerico method : metodi_numerici) {
            if (!shown[index_of(method)])
                continue;
            ax.plot(chart_points(study->metodo(method).campioni), method_colour(method),
                    name_of(method));
            if (!first) {
                first = line;
                followed = name_of(method);
            }
            ++line;
        }
        ax.follow(first.value_or(0));
    }
    set_texts(ax, QStringLiteral("Corrente $i(t)$: soluzione esatta e metodi numerici"),
              QStringLiteral("Tempo $t$ (ms)"), QStringLiteral("Corrente $i$ (kA)"));
    ax.draw();
    finish(current, named_reading(current_reading(), followed, current_summary));
}

void StudyFigures::plot_error(const StudioDelPasso *study, const ShownMethods &shown)
{
    Axes &ax = *error.canvas->figure()->axes();
    ax.clear();
    QString followed;
    if (study)
        for (const MetodoNumerico method : metodi_numerici) {
            if (!shown[index_of(method)])
                continue;
            const modello::MetodoStudiato &studied = study->metodo(method);
            ax.plot(chart_points(studied.campioni.t, studied.errore), method_colour(method),
                    name_of(method));
            // The first method shown gives its name to the summary. No exact curve is plotted
            // here, so that method is also the first line of the axes.
            if (followed.isEmpty())
                followed = name_of(method);
        }
    set_texts(ax, QStringLiteral("Errore $e(t)$ rispetto alla soluzione esatta"),
              QStringLiteral("Tempo $t$ (ms)"), QStringLiteral("Errore $e$ (kA)"));
    ax.draw();
    // The time axis reads as in the current's figure; only the symbol and unit of the vertical
    // axis are replaced.
    ChartReading reading = current_reading();
    reading.y = {QStringLiteral("$e$"), QStringLiteral("kA")};
    finish(error, named_reading(reading, followed, error_summary));
}

void StudyFigures::plot_order(const Convergenza *convergence, const StudioDelPasso *study,
                              const ShownMethods &shown)
{
    Axes &ax = *order.canvas->figure()->axes();
    ax.clear();
    ChartReading reading;
    reading.x = {QStringLiteral("$dt$"), QStringLiteral("ms")};
    reading.y = {QStringLiteral("$|e|$"), QStringLiteral("kA")};
    if (convergence) {
        std::vector<QList<QPointF>> lines;
        for (const MetodoNumerico method : metodi_numerici) {
            if (!shown[index_of(method)])
                continue;
            const double measured = convergence->ordine[index_of(method)];
            QString label = name_of(method);
            // An order that is not finite leaves the legend entry with the method's name alone.
            if (std::isfinite(measured))
                label += QStringLiteral(": ordine ")
                    + QString::fromStdString(formatta_due_decimali(measured));
            // The points are kept in `lines` as well as plotted, so that the upright mark below
            // can span all of them, the reference slopes included.
            lines.push_back(chart_points(convergence->passi, convergence->errore(method)));
            ax.plot(lines.back(), QPen(method_colour(method), 1.5), label);
        }
        const QColor reference(0x70, 0x70, 0x70);
        // An empty slope is skipped whole, so it leaves no entry in the legend.
        if (!convergence->pendenza_1.empty()) {
            lines.push_back(chart_points(convergence->passi, convergence->pendenza_1));
            ax.plot(lines.back(), QPen(reference, 1, Qt::DashLine), QStringLiteral("Pendenza 1"));
        }
        if (!convergence->pendenza_2.empty()) {
            lines.push_back(chart_points(convergence->passi, convergence->pendenza_2));
            ax.plot(lines.back(), QPen(reference, 1, Qt::DotLine), QStringLiteral("Pendenza 2"));
        }
        // The step studied, upright across the errors that the axis shows.
        double lowest = INFINITY;
        // Only finite values above zero count, as zero has no logarithm. For errors 0, 0.02 and 3
        // the mark runs from 0.02 to 3. If no value qualifies, `highest` stays 0 and the test
        // below drops the mark, so the infinite `lowest` is never plotted.
        double highest = 0;
        for (const QList<QPointF> &points : lines)
            for (const QPointF &point : points)
                if (std::isfinite(point.y()) && point.y() > 0) {
                    lowest = std::min(lowest, point.y());
                    highest = std::max(highest, point.y());
                }
        if (study && highest > 0) {
            const double step = milliseconds(study->passo);
            ax.plot({QPointF(step, lowest), QPointF(step, highest)},
                    QPen(QColor(0x30, 0x30, 0x30), 1, Qt::DashDotLine),
                    QStringLiteral("Passo scelto"));
        }
        // The text is built now and captured as a string, so the reading doesn't depend on
        // `convergence` staying alive. It ignores the samples passed in: the measured orders
        // belong to the whole study, whatever part is in view.
        reading.summary = [summary = orders_summary(*convergence, shown)](
                              const ChartSamples &, const AxisPowers &) { return summary; };
    }
    // Set on every replot, outside the test for `convergence`, so that the figure is logarithmic
    // even without lines.
    ax.set_xscale(Scale::log);
    ax.set_yscale(Scale::log);
    set_texts(ax, QStringLiteral("Errore massimo nei primi 100 ms rispetto al passo"),
              QStringLiteral("Passo $dt$ (ms)"), QStringLiteral("Errore massimo $|e|$ (kA)"));
    ax.draw();
    finish(order, reading);
}

// Called after ax.draw(). The reading is set before plotted(), so the interaction already has the
// new symbols and summary when it is told of the new lines; painting comes last.
void StudyFigures::finish(Plot &plot, ChartReading reading)
{
    plot.interaction->set_reading(reading);
    plot.interaction->plotted();
    plot.canvas->draw_now();
}
