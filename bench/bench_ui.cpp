// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT
//
// The window's benchmarks, offscreen: the update action end to end at several
// sizes of the chart surface, a bare repaint of that surface, the chart layer
// alone with more and more points and with more curves, the readout following
// the pointer, a notch of the wheel, the box "Confronto con la IEC 60909" against
// a bare dialog, "Copia relazione" against the same item made with bare
// QPainter calls, the three figures of "Studio del metodo numerico" after a
// change of r against the same computations painted bare (FloorStudy), the
// construction of the main window, and
// the floor that the chart's figures are measured against in the same run: a
// bare QPainter widget painting the same figure (FloorFigure), alone and in a
// bare window that does what a press must (FloorPress).
//
// Every timed update ends with the chart surface painted in full: the action
// paints it itself before it returns (draw_now), and each run checks, with an
// event filter on the surface, that exactly one paint covering all of it took
// place and that nothing was left for the event loop to paint afterwards.

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "chartfixture.h"
#include "floorfigure.h"
#include "floorpress.h"
#include "floorstudy.h"
#include "mainwindowfixture.h"
#include "methodstudyfixture.h"
#include "model/analisiguasto.h"
#include "model/correnteesatta.h"
#include "model/faultparameters.h"
#include "model/integratori.h"
#include "model/studiometodo.h"
#include "model/testoanalisi.h"
#include "model/testonumeri.h"
#include "model/testostudio.h"
#include "paintcounter.h"
#include "statistics.h"
#include "ui/methodstudywindow.h"
#include "ui/sccalculatorapp.h"
#include "ui/vectorstate.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStringList>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using modello::analizza_guasto;
using modello::CorrenteEsatta;
using modello::FaultParameters;
using modello::righe_confronto_iec;
using modello::testo_breve;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Does what the event loop does once the action has returned: whatever the
// action posted instead of doing it (a layout, a paint), and the deletion of
// the objects it let go with deleteLater().
void drain_events()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string integer(int value)
{
    std::array<char, 16> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Times one update, made by `action`, up to the point where the event loop has
// nothing left to do, and checks that it painted the whole chart surface (seen
// by `counter`) exactly once: false, with a message, when it did not.
// The context switches of all the process's threads so far, voluntary and
// involuntary: a paint that hands work to a thread pool switches at every task.
long context_switches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

template <class Action>
bool time_update(benchmark::State &state, PaintCounter &counter, Action action)
{
    counter.reset();
    int during = 0;
    int partial = 0;
    int after = 0;
    long switches = 0;
    for (auto _ : state) {
        const long before = context_switches();
        action();
        during = counter.paints;
        partial = counter.partial;
        drain_events();
        after = counter.paints - during;
        switches += context_switches() - before;
    }
    state.counters["context_switches"]
        = static_cast<double>(switches) / static_cast<double>(state.iterations());
    if (during != 1 || partial != 0 || after != 0) {
        const std::string message = "expected one full paint of the chart surface, got "
            + integer(during) + " (" + integer(partial) + " partial) and " + integer(after)
            + " later";
        state.SkipWithError(message.c_str());
        return false;
    }
    return true;
}

// The main window as the program shows it, with the chart surface at a given
// size (the default size of the window when none is given).
class Window
{
public:
    explicit Window(QSize canvas_size = {})
    {
        window.build();
        window.root->show();
        drain_events();
        // Looked up once: the timed loops use these.
        canvas = window.canvas();
        button = window.plot_button();
        V_eff = window.field(QStringLiteral("V_eff"));
        if (canvas_size.isValid()) {
            window.root->resize(window.root->size() + canvas_size - canvas->size());
            drain_events();
        }
        counter = std::make_unique<PaintCounter>(canvas);
    }

    MainWindowFixture window;
    FigureCanvas *canvas = nullptr;
    QPushButton *button = nullptr;
    QLineEdit *V_eff = nullptr;
    std::unique_ptr<PaintCounter> counter;
    int runs = 0;
};

// The windows and views of the benchmarks, made on first use and kept for all
// their repetitions; released before the application object goes.
std::map<std::pair<int, int>, std::unique_ptr<Window>> windows;

// The main window at its default size comparing runs: six runs pinned (fault
// angles 0 to 75 degrees) under the current one and the exact current and its
// components switched on: ten lines in all, each of 2000 points.
std::unique_ptr<Window> comparing;

Window &comparing_window()
{
    if (comparing)
        return *comparing;
    comparing = std::make_unique<Window>();
    Window &w = *comparing;
    auto *menu = w.canvas->findChild<QMenu *>();
    const auto trigger = [menu](const QString &text) {
        for (QAction *action : menu->actions())
            if (action->text() == text)
                action->trigger();
    };
    auto *angle = w.window.field(QStringLiteral("phi_guasto_deg"));
    for (int k = 0; k < 6; ++k) {
        angle->setText(QString::fromStdString(integer(k * 15)));
        w.button->click();
        trigger(QStringLiteral("Fissa per il confronto"));
    }
    angle->setText(QString::fromStdString(testo_breve(FaultParameters{}.phi_guasto_deg)));
    w.button->click();
    trigger(QStringLiteral("Soluzione esatta"));
    trigger(QStringLiteral("Componenti"));
    drain_events();
    return w;
}

Window &window_with_canvas(QSize canvas_size)
{
    auto &slot = windows[{canvas_size.width(), canvas_size.height()}];
    if (!slot)
        slot = std::make_unique<Window>(canvas_size);
    return *slot;
}

// Two voltages whose curves need different ranges on the current axis, so that
// every update changes the labels, the line and the axis, as an edit would.
const char *next_voltage(int run)
{
    return run % 2 == 0 ? "30000" : "20000";
}

// The update action: the button is pressed, the action reads the five fields,
// runs the model, writes the labels, rebuilds the chart and paints it.
void update_action(benchmark::State &state, QSize canvas_size)
{
    Window &w = window_with_canvas(canvas_size);
    if (canvas_size.isValid() && w.canvas->size() != canvas_size) {
        state.SkipWithError("the chart surface did not take the requested size");
        return;
    }

    // The typing and its repaint happen before the press, outside the timing.
    w.V_eff->setText(QString::fromLatin1(next_voltage(w.runs++)));
    drain_events();
    if (!time_update(state, *w.counter, [&] { w.button->click(); }))
        return;
    state.counters["width"] = w.canvas->width();
    state.counters["height"] = w.canvas->height();
    state.counters["megapixels"] = w.canvas->width() * w.canvas->height() / 1e6;
}

// The same press in the window comparing runs: the chart has ten lines to fit,
// map, place the legend against and paint, and the exact current to compute.
void update_comparing(benchmark::State &state)
{
    Window &w = comparing_window();
    if (w.canvas->figure()->axes()->curves().size() != 10) {
        state.SkipWithError("expected ten lines on the chart");
        return;
    }
    w.V_eff->setText(QString::fromLatin1(next_voltage(w.runs++)));
    drain_events();
    time_update(state, *w.counter, [&] { w.button->click(); });
}

// A repaint of the unchanged chart surface alone: a copy of the figure's image.
void repaint_only(benchmark::State &state, QSize canvas_size)
{
    Window &w = window_with_canvas(canvas_size);
    for (auto _ : state)
        w.canvas->repaint();
    state.counters["megapixels"] = w.canvas->width() * w.canvas->height() / 1e6;
}

// Moves of the pointer over the plot of the main window at its default size,
// each until the event loop has nothing left to do: the nearest sample, the
// readout's text and place, and the repaint of what changed. The pointer goes
// back and forth between two places `step_share` of the plot's width apart, so
// that every move changes the sample; a pointer's moves come in a stream, and
// the figure is the mean of the ten moves of a repetition. Each move must
// repaint part of the chart surface, once, not all of it.
void pointer_moves_in(Window &w, benchmark::State &state, double step_share);

void pointer_moves(benchmark::State &state, double step_share)
{
    pointer_moves_in(window_with_canvas(QSize()), state, step_share);
}

// The same moves over the window comparing runs: the readout follows the
// current run among ten lines.
void pointer_moves_comparing(benchmark::State &state)
{
    pointer_moves_in(comparing_window(), state, 0.01);
}

void pointer_moves_in(Window &w, benchmark::State &state, double step_share)
{
    QWidget *viewport = w.canvas;
    const QRectF area = w.canvas->figure()->axes()->plot_area();
    // From a third of the way along the time axis, half way up.
    const auto place = [&](double share) {
        return QPointF(area.left() + area.width() * share, area.center().y()).toPoint();
    };
    const std::array<QPoint, 2> places{place(1.0 / 3), place(1.0 / 3 + step_share)};
    const auto move_to = [viewport](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
    };
    move_to(places[static_cast<std::size_t>(w.runs % 2)]);
    drain_events();

    w.counter->reset();
    for (auto _ : state) {
        move_to(places[static_cast<std::size_t>(++w.runs % 2)]);
        drain_events();
    }
    const auto moves = static_cast<int>(state.iterations());
    if (w.counter->paints != moves || w.counter->partial != moves) {
        const std::string message = "expected one partial paint of the chart surface a move, got "
            + integer(w.counter->paints) + " (" + integer(w.counter->partial) + " partial) for "
            + integer(moves);
        state.SkipWithError(message.c_str());
        return;
    }
    state.counters["pixels"] = places[1].x() - places[0].x();
}

// The exact solution of the branch equation with the default parameters, in
// display units (ms, kA), sampled at `samples` points over the 100 ms: the
// curve that the model approximates, at any density.
QList<QPointF> exact_current(int samples, double scale)
{
    FaultParameters p;
    p.V_eff *= scale;
    const CorrenteEsatta current(p);
    QList<QPointF> points;
    points.reserve(samples);
    for (int k = 0; k < samples; ++k) {
        const double t = 0.1 * k / samples;
        points.append(QPointF(t * 1000.0, current.valore(t) / 1000.0));
    }
    return points;
}

// A bare canvas with its figure and the curves it alternates between.
struct Layer {
    FigureCanvas view{new Figure};
    std::unique_ptr<PaintCounter> counter;
    std::vector<QList<QPointF>> curves;
    int runs = 0;
};
std::map<std::pair<int, int>, std::unique_ptr<Layer>> layers;

// The chart layer alone, without the fields, the model and the labels: the
// chart part of the update action (the same calls as plot_current makes, in the
// same order) on a canvas of the default surface's size, with `lines` curves of
// `samples` points each.
void chart_layer_of(benchmark::State &state, int samples, int lines)
{
    auto &slot = layers[{samples, lines}];
    if (!slot) {
        slot = std::make_unique<Layer>();
        // The size of the chart surface in the main window at its default size.
        slot->view.resize(window_with_canvas(QSize()).canvas->size());
        slot->view.show();
        slot->curves = {exact_current(samples, 1.5), exact_current(samples, 1.0)};
        drain_events();
        slot->counter = std::make_unique<PaintCounter>(&slot->view);
    }
    Layer &layer = *slot;
    const int run = layer.runs++;
    // New points for every line of every press, as a new run brings them:
    // nothing the chart keeps of the last plot's lines applies.
    std::vector<QList<QPointF>> fresh;
    for (int k = 0; k < lines; ++k) {
        const QList<QPointF> &points = layer.curves[static_cast<std::size_t>((run + k) % 2)];
        fresh.emplace_back(points.begin(), points.end());
    }
    const bool ok = time_update(state, *layer.counter, [&] {
        Axes &ax = *layer.view.figure()->axes();
        ax.clear();
        for (int k = 0; k < lines; ++k)
            ax.plot(fresh[static_cast<std::size_t>(k)], QColor::fromHsv((k * 36) % 360, 255, 230),
                    k == 0 ? QStringLiteral("Corrente Totale $i(t)$") : QString());
        ax.set_title(QStringLiteral("Corrente di Corto Circuito $I_{cc}(t)$ (Metodo di Eulero)"));
        ax.set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
        ax.set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
        ax.grid(Qt::DashLine, 0.7);
        ax.legend();
        ax.draw();
        layer.view.draw_now();
    });
    if (ok) {
        state.counters["points"] = samples;
        state.counters["curves"] = lines;
    }
}

void chart_layer(benchmark::State &state)
{
    chart_layer_of(state, static_cast<int>(state.range(0)), 1);
}

void chart_curves(benchmark::State &state)
{
    chart_layer_of(state, 2000, static_cast<int>(state.range(0)));
}

// One notch of the wheel over the plot of the main window at its default size,
// until the event loop has nothing left to do: in and out by turns at the same
// place, so that every notch changes the range and the figure is painted anew.
void wheel_notch(benchmark::State &state)
{
    Window &w = window_with_canvas(QSize());
    const QRectF area = w.canvas->figure()->axes()->plot_area();
    const QPoint at = QPointF(area.left() + area.width() / 3, area.center().y()).toPoint();
    const auto notch = [&](int eighths) { wheel_over(w.canvas, at, eighths); };
    drain_events();
    w.counter->reset();
    int changed = 0;
    int notches = 0;
    for (auto _ : state) {
        const Axes::View before = w.canvas->figure()->axes()->view();
        notch(notches++ % 2 == 0 ? 120 : -120);
        drain_events();
        changed += w.canvas->figure()->axes()->view() != before;
    }
    const int paints = w.counter->paints;
    const int partial = w.counter->partial;
    // Back to the fitted view, for the repetitions and benchmarks that follow.
    w.canvas->figure()->axes()->reset_view();
    drain_events();
    if (changed != notches || paints != notches || partial != 0) {
        const std::string message = "expected a new range and one full paint a notch, got "
            + integer(changed) + " ranges and " + integer(paints) + " paints (" + integer(partial)
            + " partial) for " + integer(notches);
        state.SkipWithError(message.c_str());
    }
}

// The floor, at the size of the chart surface in the main window: a new curve
// painted whole, a repaint of the same, and a move of the readout over the
// figure's image.
FloorFigure &floor_figure()
{
    static FloorFigure *figure = nullptr;
    if (!figure) {
        figure = new FloorFigure;
        figure->resize(window_with_canvas(QSize()).canvas->size());
        figure->show();
        drain_events();
    }
    return *figure;
}

void floor_update(benchmark::State &state)
{
    FloorFigure &figure = floor_figure();
    figure.hide_readout();
    const std::array<QList<QPointF>, 2> curves{exact_current(2000, 1.5), exact_current(2000, 1.0)};
    PaintCounter counter(&figure);
    int run = 0;
    const bool ok = time_update(state, counter, [&] {
        figure.set_points(curves[static_cast<std::size_t>(run++ % 2)]);
        figure.repaint();
    });
    static_cast<void>(ok);
}

// The floor of a whole press (FloorPress): the model, the two result labels in
// their group box and the floor figure, shown as a window of their own.
FloorPress &floor_press()
{
    static FloorPress *press = nullptr;
    if (!press) {
        press = new FloorPress(window_with_canvas(QSize()).canvas->size());
        press->show();
        drain_events();
    }
    return *press;
}

void floor_press_update(benchmark::State &state)
{
    FloorPress &floor = floor_press();
    static int presses = 0;
    // The voltages of the update action's presses, by turns.
    const double V_eff = presses++ % 2 == 0 ? 30000 : 20000;
    PaintCounter counter(floor.figure());
    time_update(state, counter, [&] { floor.press(V_eff); });
}

void floor_repaint(benchmark::State &state)
{
    FloorFigure &figure = floor_figure();
    figure.set_points(exact_current(2000, 1.0));
    drain_events();
    for (auto _ : state)
        figure.repaint();
}

void floor_cached_move(benchmark::State &state)
{
    FloorFigure &figure = floor_figure();
    figure.set_points(exact_current(2000, 1.0));
    const int y = figure.height() / 2;
    const std::array<QPoint, 2> places{QPoint(figure.width() / 3, y),
                                       QPoint(figure.width() / 3 + 5, y)};
    figure.move_readout(places[0]);
    drain_events();
    int run = 0;
    for (auto _ : state) {
        figure.move_readout(places[static_cast<std::size_t>(++run % 2)]);
        drain_events();
    }
}

// "Studio del metodo numerico" at its defaults (the default branch over 100 ms,
// the three methods shown) beside the main window at its default size, with a
// counter on each of its three canvases.
struct Study {
    MethodStudyFixture window;
    QLineEdit *ratio = nullptr;
    std::vector<FigureCanvas *> canvases;
    std::vector<std::unique_ptr<PaintCounter>> counters;
    int runs = 0;
};
std::unique_ptr<Study> study_window;

Study &study()
{
    if (study_window)
        return *study_window;
    study_window = std::make_unique<Study>();
    Study &s = *study_window;
    if (!s.window.open() || !s.window.open_study())
        std::abort();
    // At the size it asks for, which a screen of 1920 x 1080 gives it whole.
    MethodStudyWindow *window = s.window.study();
    window->resize(window->sizeHint());
    drain_events();
    s.ratio = s.window.study_field(QStringLiteral("rapporto"));
    for (const char *name : {"corrente", "errore", "ordine"}) {
        s.canvases.push_back(s.window.figure_canvas(QString::fromLatin1(name)));
        s.counters.push_back(std::make_unique<PaintCounter>(s.canvases.back()));
    }
    return s;
}

// A new r typed and Enter pressed, until the event loop has nothing left to do:
// the three methods, their errors and the exact current computed, the note, and
// the three figures drawn anew, each canvas painted once, whole. `span` is the
// study's span, `ratios` the two r it alternates between.
void study_update(benchmark::State &state, const char *span, std::array<const char *, 2> ratios)
{
    Study &s = study();
    QLineEdit *span_field = s.window.study_field(QStringLiteral("intervallo"));
    if (span_field->text() != QLatin1String(span))
        s.window.type_into_study(QStringLiteral("intervallo"), QString::fromLatin1(span));
    s.ratio->setFocus();
    s.ratio->setText(QString::fromLatin1(ratios[static_cast<std::size_t>(s.runs++ % 2)]));
    s.ratio->setModified(true);
    drain_events();
    for (const auto &counter : s.counters)
        counter->reset();
    for (auto _ : state) {
        QTest::keyClick(s.ratio, Qt::Key_Return);
        drain_events();
    }
    for (const auto &counter : s.counters)
        if (counter->paints != 1 || counter->partial != 0) {
            state.SkipWithError("expected one full paint of each canvas of the study");
            return;
        }
    if (!s.window.message()->text().isEmpty()) {
        state.SkipWithError(s.window.message()->text().toUtf8().constData());
        return;
    }
    state.counters["order_steps"]
        = static_cast<double>(s.window.study()->convergence()->passi_integrati);
    state.counters["width"] = s.window.study()->width();
    state.counters["height"] = s.window.study()->height();
}

// The floor: the same model calls for the same r, and the three figures painted
// with bare QPainter calls in the places of the window's canvases.
void floor_study_update(benchmark::State &state)
{
    Study &s = study();
    static FloorStudy *floor = nullptr;
    if (!floor) {
        std::array<QRect, 3> places;
        for (std::size_t k = 0; k < places.size(); ++k)
            places[k] = s.canvases[k]->geometry();
        floor = new FloorStudy(places);
        floor->resize(s.window.study()->size());
        floor->show();
        drain_events();
    }
    const FaultParameters g;
    // The order plot of the branch, as the window keeps it from the run it follows.
    static const modello::Convergenza order = modello::convergenza(g);
    static int run = 0;
    const double ratio = run++ % 2 == 0 ? 0.004 : 0.005;
    PaintCounter counter(floor);
    time_update(state, counter, [&] {
        clear_upper_vector_state();
        const modello::StudioDelPasso studied
            = modello::studia_passo(g, modello::passo_dal_rapporto(g.R, g.L, ratio), 0.1);
        std::vector<std::string> note = modello::nota_dello_studio(studied);
        benchmark::DoNotOptimize(note.data());
        floor->set_study(studied, order);
        floor->repaint();
    });
}

// Runs `open`, which opens a modal box and returns once it is closed,
// and times it from the start to the end of the box's first full paint; the
// box is closed there, outside the time.
template <class Open> double time_box(Open open)
{
    const auto start = Clock::now();
    double painted = NAN;
    // The first thing that the box's own event loop does, once it is shown.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->repaint();
        painted = seconds_since(start);
        box->done(QDialog::Accepted);
    });
    open();
    return painted;
}

// A new run of the window, outside the time, so that what is timed after it
// is made anew.
void run_untimed(benchmark::State &state, Window &w)
{
    state.PauseTiming();
    w.button->click();
    drain_events();
    state.ResumeTiming();
}

// "Confronto con la IEC 60909" for the defaults, from the request to the box
// painted on the screen: the analysis of a new run, its text and the box. Each
// repetition asks after a run of its own, so that the analysis is made anew;
// the run itself is outside the time.
void iec_box(benchmark::State &state)
{
    Window &w = window_with_canvas(QSize());
    drain_events();
    for (auto _ : state) {
        run_untimed(state, w);
        const double seconds = time_box([&] { w.window.app->compare_with_iec_60909(); });
        if (std::isnan(seconds)) {
            state.SkipWithError("the box did not open");
            return;
        }
        state.SetIterationTime(seconds);
        drain_events();
    }
}

// The comparison's text at the defaults, and the same with one more character,
// so that a box shown with each in turn lays its text out anew every time.
std::array<QString, 2> comparison_texts()
{
    QStringList lines;
    for (const std::string &line : righe_confronto_iec(analizza_guasto(FaultParameters{})))
        lines.append(QString::fromStdString(line));
    return {lines.join(u'\n'), lines.join(u'\n') + u'.'};
}

// Times `show`, which shows a kept box with one text and then the other.
template <class Show> void time_kept_box(benchmark::State &state, Show show)
{
    const std::array<QString, 2> texts = comparison_texts();
    drain_events();
    int run = 0;
    for (auto _ : state) {
        const double seconds = time_box([&] { show(texts[static_cast<std::size_t>(run++ % 2)]); });
        if (std::isnan(seconds)) {
            state.SkipWithError("the box did not open");
            return;
        }
        state.SetIterationTime(seconds);
        drain_events();
    }
}

// The floor: the same analysis and text, then a bare dialog, kept, with a
// plain label wrapped at the same width and an OK button.
void floor_dialog(benchmark::State &state)
{
    Window &w = window_with_canvas(QSize());
    static QDialog *box = nullptr;
    static QTextEdit *text = nullptr;
    if (!box) {
        box = new QDialog(w.window.root.get());
        auto *layout = new QVBoxLayout(box);
        // The box's own kind of text: read-only with a caret, for a screen reader.
        text = new QTextEdit(box);
        text->setReadOnly(true);
        const int width = 90 * text->fontMetrics().averageCharWidth();
        text->setLineWrapMode(QTextEdit::FixedPixelWidth);
        text->setLineWrapColumnOrWidth(width);
        text->setFixedWidth(width);
        layout->addWidget(text);
        layout->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok, box));
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    time_kept_box(state, [](const QString &other) {
        // The text of the analysis made now, or the other one, so that the
        // text always changes.
        clear_upper_vector_state();
        const QString made = comparison_texts()[0];
        text->setPlainText(text->toPlainText() == made ? other : made);
        text->setFixedHeight(static_cast<int>(std::ceil(text->document()->size().height())));
        box->exec();
    });
}

// For comparison: a QMessageBox, kept, shown again with a new text. It sizes
// itself at several widths on every show, which is why the window has a box
// of its own.
void kept_message_box(benchmark::State &state)
{
    Window &w = window_with_canvas(QSize());
    static QMessageBox *box = nullptr;
    if (!box) {
        box = new QMessageBox(QMessageBox::Information,
                              QStringLiteral("Confronto con la IEC 60909"), QString(),
                              QMessageBox::Ok, w.window.root.get());
        box->setTextFormat(Qt::PlainText);
    }
    time_kept_box(state, [](const QString &text) {
        box->setText(text);
        box->exec();
    });
}

// "Copia relazione" for the defaults, from the request to the clipboard
// holding its PDF, HTML and text: the analysis of a new run, the report's
// chart, the three formats and the chart's PNG. Each repetition asks after a
// run of its own, so that the analysis is made anew; the run is outside the time.
void report_copy(benchmark::State &state)
{
    Window &w = window_with_canvas(QSize());
    QAction *entry = w.window.chart_menu_entry(QStringLiteral("Copia relazione"));
    drain_events();
    for (auto _ : state) {
        run_untimed(state, w);
        const auto start = Clock::now();
        entry->trigger();
        state.SetIterationTime(seconds_since(start));
        if (!QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/pdf"))) {
            state.SkipWithError("no report on the clipboard");
            return;
        }
        drain_events();
    }
}

// The floor: the same clipboard item made with the least code. The same
// analysis; the report's text and the window's figure painted on an A4 PDF in
// memory with nothing but QPainter calls, one line of text after the other;
// the figure painted into an image of the report chart's pixels and written
// as PNG; the PDF, an HTML of that PNG and the text on the clipboard.
void floor_report(benchmark::State &state)
{
    Window &w = window_with_canvas(QSize());
    w.window.chart_menu_entry(QStringLiteral("Copia relazione"))->trigger();
    const QString text = QApplication::clipboard()->text();
    const QStringList lines = text.split(u'\n');
    const QSize chart_pixels(624, 384);
    const Figure &figure = *w.canvas->figure();
    drain_events();
    for (auto _ : state) {
        const auto start = Clock::now();
        clear_upper_vector_state();
        benchmark::DoNotOptimize(righe_confronto_iec(analizza_guasto(FaultParameters{})));
        QByteArray pdf;
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
        writer.setResolution(96);
        {
            QPainter painter(&writer);
            const qreal page = writer.pageLayout().paintRectPixels(96).height();
            const qreal line = painter.fontMetrics().height();
            qreal y = line;
            for (const QString &row : lines) {
                if (y > page) {
                    writer.newPage();
                    y = line;
                }
                painter.drawText(QPointF(0, y), row);
                y += line;
            }
            writer.newPage();
            figure.render(painter);
        }
        QImage image(chart_pixels, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            const QSizeF size = figure.axes()->size();
            painter.scale(chart_pixels.width() / size.width(),
                          chart_pixels.height() / size.height());
            figure.render(painter);
        }
        QByteArray png;
        QBuffer png_buffer(&png);
        png_buffer.open(QIODevice::WriteOnly);
        image.save(&png_buffer, "PNG");
        auto *data = new QMimeData;
        data->setData(QStringLiteral("application/pdf"), pdf);
        data->setHtml(QStringLiteral("<img src=\"data:image/png;base64,")
                      + QString::fromLatin1(png.toBase64()) + QStringLiteral("\"/><pre>")
                      + text.toHtmlEscaped() + QStringLiteral("</pre>"));
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
        state.SetIterationTime(seconds_since(start));
        drain_events();
    }
}

// Construction of the main window with its first update, as main() does it
// before the window is shown. Only the construction is timed.
void construct_window(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        MainWindowFixture window;
        window.build();
        state.SetIterationTime(seconds_since(start));
        window.close();
        drain_events();
    }
}

// The same, as the first thing that a process does with widgets (fonts, styles
// and caches still cold), and then the time from show() to the first frame.
// Meaningful only as the first benchmark of its process: scripts/bench runs it
// alone in several processes.
void construct_window_first_in_process(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        MainWindowFixture window;
        window.build();
        state.SetIterationTime(seconds_since(start));

        PaintCounter counter(window.canvas());
        const auto shown = Clock::now();
        window.root->show();
        while (counter.paints == 0 && seconds_since(shown) < 10)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.counters["first_frame_ms"] = seconds_since(shown) * 1000.0;
    }
}

void register_benchmarks()
{
    // First, so that it is the first widget work of a process that runs everything.
    with_min_max(benchmark::RegisterBenchmark("startup/construct_first_in_process",
                                              construct_window_first_in_process))
        ->Iterations(1)
        ->Repetitions(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("startup/construct", construct_window))
        ->Iterations(1)
        ->Repetitions(20)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    // An empty size stands for the main window at its default 900 x 650.
    const std::vector<std::pair<std::string, QSize>> surfaces{
        {"default_window", QSize()},
        {"canvas:960x540", QSize(960, 540)},
        {"canvas:1280x720", QSize(1280, 720)},
        {"canvas:1920x1080", QSize(1920, 1080)},
        {"canvas:2560x1440", QSize(2560, 1440)},
    };
    for (const auto &[name, size] : surfaces) {
        with_min_max(benchmark::RegisterBenchmark(("update/" + name).c_str(), update_action, size))
            ->Iterations(1)
            ->Repetitions(60)
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto &[name, size] : surfaces) {
        with_min_max(benchmark::RegisterBenchmark(("repaint/" + name).c_str(), repaint_only, size))
            ->Iterations(1)
            ->Repetitions(60)
            ->Unit(benchmark::kMillisecond);
    }
    // Moves of a few pixels, as a pointer's events come, and jumps across a
    // third of the plot, which repaint more of it.
    with_min_max(benchmark::RegisterBenchmark("readout/pointer_move", pointer_moves, 0.01))
        ->Iterations(10)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("readout/pointer_jump", pointer_moves, 1.0 / 3))
        ->Iterations(10)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("compare/update", update_comparing))
        ->Iterations(1)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("compare/pointer_move", pointer_moves_comparing))
        ->Iterations(10)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("zoom/wheel_notch", wheel_notch))
        ->Iterations(10)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("chart/curves", chart_curves))
        ->Arg(1)
        ->Arg(10)
        ->Iterations(1)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("floor/update", floor_update))
        ->Iterations(1)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("floor/press", floor_press_update))
        ->Iterations(1)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("floor/repaint", floor_repaint))
        ->Iterations(1)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("floor/cached_move", floor_cached_move))
        ->Iterations(10)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    // Thirty runs of what one request does, each timed by the benchmark itself.
    const auto timed_by_hand = [](const char *name, void (*run)(benchmark::State &)) {
        with_min_max(benchmark::RegisterBenchmark(name, run))
            ->Iterations(1)
            ->Repetitions(30)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    timed_by_hand("box/iec_comparison", iec_box);
    timed_by_hand("floor/dialog", floor_dialog);
    timed_by_hand("box/kept_message_box", kept_message_box);
    timed_by_hand("report/copy", report_copy);
    timed_by_hand("floor/report", floor_report);
    // At the defaults, some two thousand steps a method over the 100 ms: the main
    // window's own step, r = 0.005, and one a little longer; then over 2 s at the
    // most steps the model takes, 100,000 a method.
    with_min_max(benchmark::RegisterBenchmark("study/change_of_r", study_update, "100",
                                              std::array{"0.004", "0.005"}))
        ->Iterations(1)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("study/most_steps", study_update, "2000",
                                              std::array{"0.002", "0.0021"}))
        ->Iterations(1)
        ->Repetitions(20)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("floor/study", floor_study_update))
        ->Iterations(1)
        ->Repetitions(60)
        ->Unit(benchmark::kMillisecond);
    with_min_max(benchmark::RegisterBenchmark("chart/points", chart_layer))
        ->Arg(2000)
        ->Arg(20000)
        ->Arg(200000)
        ->Iterations(1)
        ->Repetitions(30)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    // A benchmark of the window needs no display, and must not depend on one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    QApplication application(argc, argv);
    register_benchmarks();
    benchmark::RunSpecifiedBenchmarks();
    layers.clear();
    study_window.reset();
    comparing.reset();
    windows.clear();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
