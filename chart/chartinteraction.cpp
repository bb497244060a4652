// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartinteraction.h"

#include "chart/axes.h"
#include "chart/chartaccessible.h"
#include "chart/chartkeys.h"
#include "chart/chartmenu.h"
#include "chart/core/logticks.h"
#include "chart/core/numberformat.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "chart/mathtext.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QTextDocumentFragment>
#include <QWheelEvent>

#include <cmath>
#include <vector>

namespace {

// One notch of the wheel, in eighths of a degree.
constexpr double notch = 120;
// Without a page step of the reading's, Page Up and Page Down move the readout
// by this share of the fitted x axis.
constexpr double page_share = 0.01;
// Shift+Left and Shift+Right move a zoomed view by this share of its width.
constexpr double pan_share = 0.1;

} // namespace

ChartInteraction::ChartInteraction(FigureCanvas *canvas, Axes *axes)
    : canvas(canvas)
    , axes(axes)
    , plain(plain_quantities(how))
    , zoom(canvas, axes)
    , menu(new ChartMenu(canvas, axes, &how, [this] {
        show_view(this->axes->fitted_axis_view());
        emit view_changed();
    }))
{
    canvas->installEventFilter(this);
    canvas->window()->installEventFilter(this);
    connect(menu, &ChartMenu::data_copied, this, &ChartInteraction::data_copied);
    connect(menu, &ChartMenu::image_copied, this, &ChartInteraction::image_copied);
    // A new size or view of the plot moves the sample on the screen, and may
    // cut the legend short or show it whole again.
    connect(canvas->figure(), &Figure::changed, this, [this] {
        if (shown_sample) {
            // A new view may take another power of ten.
            shown_lines = sample_lines();
            place_readout();
        }
        // The description follows the view, however it came (the samples
        // read since the last plot are still this plot's).
        const bool new_view = !shown_sample && this->axes->axis_view() != described_view
            && samples.points().constData() == this->axes->data().constData();
        if (legend_cut() != legend_told_cut || new_view)
            describe();
    });
}

// The menu is not deleted here, since ChartMenu makes itself a child of the canvas, which owns it.
ChartInteraction::~ChartInteraction() = default;

void ChartInteraction::set_reading(const ChartReading &reading)
{
    how = reading;
    plain = plain_quantities(reading);
}

QMenu *ChartInteraction::context_menu() const
{
    return menu->menu();
}

void ChartInteraction::plotted()
{
    zoom.cancel_drag();
    forget_readout();
    stops.reset();
    samples
        = ChartSamples(axes->data(), axes->x_axis().logarithmic(), axes->y_axis().logarithmic());
    menu->follow_plot();
    const QString name = QTextDocumentFragment::fromHtml(axes->title()).toPlainText();
    if (canvas->accessibleName() != name)
        canvas->setAccessibleName(name);
    describe();
}

bool ChartInteraction::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == canvas && viewport_event(event))
        return true;
    if (watched == canvas) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (key_pressed(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::FocusOut:
            zoom.cancel_drag();
            if (shown_by_keys
                && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
                hide_readout();
            break;
        default:
            break;
        }
    }
    if (watched == canvas->window() && event->type() == QEvent::WindowDeactivate)
        hide_readout();
    return QObject::eventFilter(watched, event);
}

bool ChartInteraction::viewport_event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        if (zoom.dragging()) {
            zoom.drag_to(at);
            return true;
        }
        if (mouse->buttons() != Qt::NoButton)
            return false;
        // A hovering pointer moves the readout and nothing else, so the event stops here.
        point_at(at);
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        // A second button ends a drag without zooming.
        if (zoom.dragging() && mouse->button() != Qt::LeftButton) {
            zoom.cancel_drag();
            return true;
        }
        if (mouse->button() != Qt::LeftButton || !plot_rect().contains(at))
            return false;
        zoom.start_drag(at);
        hide_readout();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QPoint at = mouse->position().toPoint();
        if (zoom.dragging()) {
            const Axes::View before = axes->axis_view();
            zoom.end_drag(at);
            view_shown();
            // A click zooms nothing.
            if (axes->axis_view() != before)
                emit view_changed();
        }
        point_at(at);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() != Qt::LeftButton || !plot_rect().contains(at))
            return false;
        // Only where someone names lines: a figure without is reset like any other.
        const std::optional<std::size_t> line = axes->legend_line_at(mouse->position());
        if (line
            && isSignalConnected(
                QMetaMethod::fromSignal(&ChartInteraction::legend_entry_activated))) {
            emit legend_entry_activated(*line);
            return true;
        }
        show_view(axes->fitted_axis_view());
        emit view_changed();
        point_at(at);
        return true;
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint at = wheel->position().toPoint();
        if (!plot_rect().contains(at))
            return false;
        const double notches = wheel->angleDelta().y() / notch;
        if (notches != 0) {
            zoom.wheel(at, notches);
            view_shown();
            emit view_changed();
        }
        point_at(at);
        return true;
    }
    case QEvent::Leave:
        if (!shown_by_keys)
            hide_readout();
        return false;
    case QEvent::ContextMenu:
        zoom.cancel_drag();
        // The menu key opens it as Shift+F10 does.
        if (static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse)
            menu->open(static_cast<QContextMenuEvent *>(event)->globalPos());
        else
            menu->open_from_keyboard();
        return true;
    default:
        return false;
    }
}

bool ChartInteraction::key_pressed(QKeyEvent *event)
{
    const ChartKey key = chart_key(event->key(), event->modifiers());
    switch (key) {
    case ChartKey::none:
        return false;
    case ChartKey::open_menu:
        menu->open_from_keyboard();
        return true;
    case ChartKey::zoom_in:
    case ChartKey::zoom_out:
        zoom_around_readout(key == ChartKey::zoom_in ? ChartZoom::notch_factor
                                                     : 1 / ChartZoom::notch_factor);
        emit view_changed();
        return true;
    case ChartKey::fitted_view:
        show_view(axes->fitted_axis_view());
        emit view_changed();
        return true;
    case ChartKey::pan_back:
    case ChartKey::pan_on:
        zoom.pan_x(key == ChartKey::pan_back ? -pan_share : pan_share);
        view_shown();
        emit view_changed();
        return true;
    case ChartKey::previous_stop:
    case ChartKey::next_stop:
        return step_to_stop(key == ChartKey::next_stop);
    case ChartKey::hide_readout:
        if (!shown_sample)
            return false;
        hide_readout();
        return true;
    default:
        return move_readout(key);
    }
}

bool ChartInteraction::move_readout(ChartKey key)
{
    const std::optional<qsizetype> first = samples.first();
    if (!first)
        return false;
    // Moving starts from the first sample in view when no readout is shown.
    const auto moved = [&](auto move) {
        if (!shown_sample)
            return *samples.nearest(axes->to_data(axes->plot_area().bottomLeft()).x());
        return move(*shown_sample);
    };
    const Axes::View fitted = axes->fitted_axis_view();
    const double page
        = how.page_step > 0 ? how.page_step : (fitted.right - fitted.left) * page_share;
    qsizetype target = *first;
    if (key == ChartKey::previous_sample || key == ChartKey::next_sample) {
        const int by = key == ChartKey::next_sample ? 1 : -1;
        target = moved([this, by](qsizetype at) { return samples.step(at, by); });
    } else if (key == ChartKey::page_back || key == ChartKey::page_on) {
        const double by = key == ChartKey::page_on ? page : -page;
        target = moved([this, by](qsizetype at) { return samples.shifted(at, by); });
    } else if (key == ChartKey::last_sample) {
        target = *samples.last();
    } else if (key == ChartKey::peak) {
        target = *samples.peak();
    }
    // A key towards an end where the readout already is leaves it there.
    const bool stays = shown_sample == target && key != ChartKey::peak;
    const bool back = key == ChartKey::previous_sample || key == ChartKey::page_back
        || key == ChartKey::first_sample;
    keep_in_view(target);
    show_sample(target, true);
    if (stays)
        emit readout_stopped(back ? ReadoutEnd::first_sample : ReadoutEnd::last_sample);
    return true;
}

bool ChartInteraction::step_to_stop(bool forward)
{
    if (!samples.first())
        return false;
    if (!stops)
        stops.emplace(how.stops ? how.stops(samples.points()) : std::vector<ReadoutStop>{},
                      samples.points());
    const QRectF area = axes->plot_area();
    const std::optional<qsizetype> target
        = stops->step(shown_sample, forward, *samples.nearest(axes->to_data(area.bottomLeft()).x()),
                      *samples.nearest(axes->to_data(area.bottomRight()).x()));
    // No stop further that way: the readout stays where it is.
    if (!target) {
        emit readout_stopped(forward ? ReadoutEnd::no_stop_after : ReadoutEnd::no_stop_before);
        return true;
    }
    keep_in_view(*target);
    show_sample(*target, true);
    shown_stop = stops->name_at(*target);
    place_readout();
    describe();
    return true;
}

void ChartInteraction::zoom_around_readout(double factor)
{
    // Around the readout's sample where it is in view, otherwise the middle.
    const Axes::View now = axes->axis_view();
    const AxisScale &axis = axes->x_axis();
    double x = axis.inverted(axis.transform(now.left) / 2 + axis.transform(now.right) / 2);
    bool at_sample = false;
    if (shown_sample) {
        const double at = samples.points()[*shown_sample].x();
        at_sample = at >= now.left && at <= now.right;
        if (at_sample)
            x = at;
    }
    // The sample's dot stays where it is; the middle stays the middle.
    zoom.zoom_x(x, factor, at_sample);
    view_shown();
}

QRect ChartInteraction::plot_rect() const
{
    // Rounded outwards, so a side from 10.4 to 90.2 becomes 10 to 91. Presses and the wheel thus
    // count on a pixel that the plot covers in part, while point_at() tests the exact area.
    return axes->plot_area().toAlignedRect();
}

AxisPowers ChartInteraction::powers() const
{
    // The powers of ten of the axes as they are shown.
    return {axes->x_ticks().exponent, axes->y_ticks().exponent, axes->x_axis().logarithmic(),
            axes->y_axis().logarithmic()};
}

AxisPowers ChartInteraction::sample_powers(qsizetype index) const
{
    // A logarithmic axis's labels leave out no power of ten: each number then
    // takes its own, as a linear axis's labels would.
    AxisPowers shown = powers();
    const QPointF &point = samples.points()[index];
    if (axes->x_axis().logarithmic())
        shown.x = log_axis_power(point.x());
    if (axes->y_axis().logarithmic())
        shown.y = log_axis_power(point.y());
    return shown;
}

void ChartInteraction::point_at(const QPoint &position)
{
    if (!axes->plot_area().contains(position)) {
        hide_readout();
        return;
    }
    const std::optional<qsizetype> index = samples.nearest(axes->to_data(position).x());
    if (!index) {
        hide_readout();
        return;
    }
    // Most moves stay with the same sample.
    if (index == shown_sample && !shown_by_keys && canvas->readout().is_shown())
        return;
    show_sample(*index, false);
}

void ChartInteraction::show_sample(qsizetype index, bool by_keys)
{
    shown_stop.reset();
    shown_sample = index;
    shown_by_keys = by_keys;
    shown_lines = sample_lines();
    place_readout();
    describe();
}

std::vector<ReadoutLine> ChartInteraction::sample_lines() const
{
    const qsizetype index = *shown_sample;
    const AxisPowers axis_powers = powers();
    std::vector<ReadoutLine> lines = readout_lines(how, samples, index, sample_powers(index));
    // Every other line with a symbol, where it has a value at the sample's x.
    const double x = samples.points()[index].x();
    const std::vector<Curve> &curves = axes->curves();
    for (std::size_t k = 0; k < curves.size(); ++k) {
        if (k == axes->followed_line() || curves[k].options.symbol.isEmpty())
            continue;
        // A logarithmic axis's labels leave out no power of ten: the value takes its own.
        const double value = curves[k].value_at(x);
        if (std::isfinite(value))
            lines.push_back(
                {curves[k].options.symbol,
                 further_value(value, axis_powers.y_log ? log_axis_power(value) : axis_powers.y),
                 how.y.unit});
    }
    return lines;
}

const QString &ChartInteraction::symbol_in(const QString &markup, bool rich) const
{
    QHash<QString, QString> &kept = rich ? rich_symbols : plain_symbols;
    if (const auto found = kept.constFind(markup); found != kept.cend())
        return *found;
    return *kept.insert(markup,
                        rich ? rich_text_from_markup(markup) : plain_text_from_markup(markup));
}

void ChartInteraction::place_readout()
{
    const QPointF &sample = samples.points()[*shown_sample];
    std::vector<ReadoutText> texts;
    for (const ReadoutLine &line : shown_lines)
        texts.push_back({symbol_in(line.symbol, true), line.number.digits,
                         line.number.power == 0
                             ? QString()
                             : QString::fromStdString(shortest_text(line.number.power)),
                         line.unit});
    if (shown_stop)
        texts.push_back({QString(), *shown_stop, QString(), QString()});
    // The dot in the line's colour as the figure paints it.
    const std::vector<QPen> &pens = axes->painted_pens(canvas->figure()->colours());
    const QColor dot = axes->followed_line() < pens.size() ? pens[axes->followed_line()].color()
                                                           : axes->followed_colour();
    canvas->show_readout(axes->to_position(sample), texts, dot);
}

void ChartInteraction::forget_readout()
{
    shown_sample.reset();
    shown_by_keys = false;
    shown_stop.reset();
    canvas->hide_readout();
}

void ChartInteraction::hide_readout()
{
    if (!shown_sample && !canvas->readout().is_shown())
        return;
    forget_readout();
    describe();
}

QString ChartInteraction::view_summary() const
{
    // The part of the line in a zoomed view, and where the view runs from and to.
    const Axes::View view = axes->axis_view();
    const AxisPowers axis_powers = powers();
    QList<QPointF> in_view;
    for (const QPointF &point : samples.points())
        if (point.x() >= view.left && point.x() <= view.right)
            in_view.append(point);
    QString text = QStringLiteral("Vista: ") + plain.x.symbol + QStringLiteral(" da ")
        + plain_axis_number(view.left,
                            axis_powers.x_log ? log_axis_power(view.left) : axis_powers.x)
        + QStringLiteral(" a ")
        + plain_axis_number(view.right,
                            axis_powers.x_log ? log_axis_power(view.right) : axis_powers.x);
    if (!plain.x.unit.isEmpty())
        text += u' ' + plain.x.unit;
    const QString summary = in_view.isEmpty()
        ? QStringLiteral("nessun punto della curva")
        : (how.summary ? how.summary(ChartSamples(in_view, axis_powers.x_log, axis_powers.y_log),
                                     axis_powers)
                       : QString());
    return summary.isEmpty() ? text : text + QStringLiteral(": ") + summary;
}

void ChartInteraction::describe()
{
    QString reading;
    if (shown_sample) {
        QStringList parts;
        for (const ReadoutLine &line : shown_lines)
            parts.append(line_plain(symbol_in(line.symbol, false), line));
        if (shown_stop)
            parts.append(*shown_stop);
        reading = parts.join(QStringLiteral(", "));
    } else if (!samples.points().isEmpty()) {
        if (axes->zoomed())
            reading = view_summary();
        else if (how.summary)
            reading = how.summary(samples, powers());
    }
    legend_told_cut = legend_cut();
    described_view = axes->axis_view();
    // The legend is told where it cuts its labels, and wherever there are
    // several lines to tell apart.
    const QStringList labels = axes->legend_labels();
    const QString text = chart_description(
        reading, axes->note(), legend_told_cut || labels.size() > 1 ? labels : QStringList(),
        axes->mark_labels());
    if (canvas->accessibleDescription() != text)
        canvas->setAccessibleDescription(text);
    // What a screen reader speaks: the sample as a child of the chart that takes
    // the focus when the keys move the readout.
    if (auto *chart
        = dynamic_cast<ChartAccessible *>(QAccessible::queryAccessibleInterface(canvas))) {
        if (shown_sample)
            chart->show_sample(text, shown_by_keys);
        else
            chart->hide_sample();
    }
}

// The callers run this before show_sample(), so view_shown() may still place and describe the
// former sample for a moment.
void ChartInteraction::keep_in_view(qsizetype index)
{
    zoom.keep_in_view(samples.points()[index]);
    view_shown();
}

void ChartInteraction::show_view(const Axes::View &asked)
{
    zoom.show(asked);
    view_shown();
}

void ChartInteraction::view_shown()
{
    menu->follow_plot();
    if (shown_sample) {
        shown_lines = sample_lines();
        place_readout();
    }
    // An axis may now leave out another power of ten, and the legend be cut.
    describe();
}
