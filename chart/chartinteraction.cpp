// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartinteraction.h"

#include "chart/axes.h"
#include "chart/chartaccessible.h"
#include "chart/chartmenu.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "chart/mathtext.h"
#include "model/axisticks.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// One notch of the wheel, in eighths of a degree.
constexpr double notch = 120;
// Page Up and Page Down move the readout by this much time, in ms.
constexpr double page_time = 1;
// Shift+Left and Shift+Right move a zoomed view by this share of its width.
constexpr double pan_share = 0.1;

} // namespace

ChartInteraction::ChartInteraction(FigureCanvas *view, Axes *axes)
    : view(view)
    , axes(axes)
    , zoom(view, axes)
    , menu(new ChartMenu(view, axes, [this] { show_view(this->axes->fitted_axis_view()); }))
{
    view->installEventFilter(this);
    view->window()->installEventFilter(this);
    // A new size or view of the plot moves the sample on the screen.
    connect(view->figure(), &Figure::changed, this, [this] {
        if (shown_sample)
            place_readout();
    });
}

ChartInteraction::~ChartInteraction() = default;

QMenu *ChartInteraction::context_menu() const
{
    return menu->menu();
}

const ChartReadout &ChartInteraction::readout() const
{
    return view->readout();
}

void ChartInteraction::plotted(const QString &name, const QColor &colour)
{
    zoom.cancel_drag();
    shown_sample.reset();
    shown_by_keys = false;
    shown_crest.reset();
    crests.reset();
    view->hide_readout();
    samples = ChartSamples(axes->data());
    menu->follow_plot();
    line_colour = colour;
    if (view->accessibleName() != name)
        view->setAccessibleName(name);
    describe();
}

bool ChartInteraction::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view && viewport_event(event))
        return true;
    if (watched == view) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (key_pressed(static_cast<QKeyEvent *>(event)))
                return true;
            break;
        case QEvent::ContextMenu:
            // The menu key: the mouse's menu comes to the viewport.
            open_menu_from_keyboard();
            return true;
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
    if (watched == view->window() && event->type() == QEvent::WindowDeactivate)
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
            zoom.end_drag(at);
            view_shown();
        }
        point_at(at);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() != Qt::LeftButton || !plot_rect().contains(at))
            return false;
        show_view(axes->fitted_axis_view());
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
        open_menu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

bool ChartInteraction::key_pressed(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        open_menu_from_keyboard();
        return true;
    }
    if (view_key(event->key(), modifiers))
        return true;
    if (crest_key(event))
        return true;
    if (modifiers != Qt::NoModifier
        && !(event->key() == Qt::Key_P && modifiers == Qt::ShiftModifier))
        return false;
    if (event->key() == Qt::Key_Escape) {
        if (!shown_sample)
            return false;
        hide_readout();
        return true;
    }
    const std::optional<qsizetype> first = samples.first();
    if (!first)
        return false;
    // Moving starts from the first sample in view when no readout is shown.
    const auto moved = [&](auto move) {
        if (!shown_sample)
            return *samples.nearest(axes->to_data(axes->plot_area().bottomLeft()).x());
        return move(*shown_sample);
    };
    qsizetype target = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        target = moved([this](qsizetype at) { return samples.step(at, -1); });
        break;
    case Qt::Key_Right:
        target = moved([this](qsizetype at) { return samples.step(at, 1); });
        break;
    case Qt::Key_PageUp:
        target = moved([this](qsizetype at) { return samples.shifted(at, -page_time); });
        break;
    case Qt::Key_PageDown:
        target = moved([this](qsizetype at) { return samples.shifted(at, page_time); });
        break;
    case Qt::Key_Home:
        target = *first;
        break;
    case Qt::Key_End:
        target = *samples.last();
        break;
    case Qt::Key_P:
        target = *samples.peak();
        break;
    default:
        return false;
    }
    keep_in_view(target);
    show_sample(target, true);
    return true;
}

bool ChartInteraction::crest_key(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool forward = event->key() == Qt::Key_Right;
    if (modifiers != Qt::ControlModifier || (!forward && event->key() != Qt::Key_Left))
        return false;
    if (!samples.first())
        return false;
    if (!crests)
        crests.emplace(samples.points());
    std::optional<qsizetype> target;
    if (shown_sample) {
        target = forward ? crests->after(*shown_sample) : crests->before(*shown_sample);
    } else {
        // Without a readout: the first or the last crest from the view's edge.
        const QRectF area = axes->plot_area();
        target = forward ? crests->from(*samples.nearest(axes->to_data(area.bottomLeft()).x()))
                         : crests->up_to(*samples.nearest(axes->to_data(area.bottomRight()).x()));
    }
    // No crest further that way: the readout stays where it is.
    if (!target)
        return true;
    keep_in_view(*target);
    show_sample(*target, true);
    shown_crest = crests->ordinal(*target);
    place_readout();
    describe();
    return true;
}

bool ChartInteraction::view_key(int key, Qt::KeyboardModifiers modifiers)
{
    const bool plain = modifiers == Qt::NoModifier;
    // The plus sign takes Shift on many keyboards.
    const bool plus = key == Qt::Key_Plus && (plain || modifiers == Qt::ShiftModifier);
    if (plus || (key == Qt::Key_Minus && plain)) {
        // Around the readout's sample where it is in view, otherwise the middle.
        const Axes::View now = axes->axis_view();
        double t = now.left / 2 + now.right / 2;
        bool at_sample = false;
        if (shown_sample) {
            const double at = samples.points()[*shown_sample].x();
            at_sample = at >= now.left && at <= now.right;
            if (at_sample)
                t = at;
        }
        // The sample's dot stays where it is; the middle stays the middle.
        zoom.zoom_time(t, plus ? ChartZoom::notch_factor : 1 / ChartZoom::notch_factor, at_sample);
        view_shown();
        return true;
    }
    if (key == Qt::Key_0 && plain) {
        show_view(axes->fitted_axis_view());
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && modifiers == Qt::ShiftModifier) {
        zoom.pan_time(key == Qt::Key_Left ? -pan_share : pan_share);
        view_shown();
        return true;
    }
    return false;
}

QRect ChartInteraction::plot_rect() const
{
    return axes->plot_area().toAlignedRect();
}

void ChartInteraction::point_at(const QPoint &viewport_position)
{
    const QPointF at = viewport_position;
    if (!axes->plot_area().contains(at)) {
        hide_readout();
        return;
    }
    const std::optional<qsizetype> index = samples.nearest(axes->to_data(at).x());
    if (!index) {
        hide_readout();
        return;
    }
    // Most moves stay with the same sample.
    if (index == shown_sample && !shown_by_keys && view->readout().is_shown())
        return;
    show_sample(*index, false);
}

void ChartInteraction::show_sample(qsizetype index, bool by_keys)
{
    shown_crest.reset();
    shown_sample = index;
    shown_by_keys = by_keys;
    place_readout();
    describe();
}

void ChartInteraction::place_readout()
{
    const QPointF &sample = samples.points()[*shown_sample];
    const int x_power = axes->x_ticks().esponente;
    const int y_power = axes->y_ticks().esponente;
    QString text = rich_text_from_markup(readout_time_markup(samples, *shown_sample, x_power))
        + QStringLiteral("<br>")
        + rich_text_from_markup(readout_current_markup(samples, *shown_sample, y_power));
    if (shown_crest)
        text += QStringLiteral("<br>") + crest_text(*shown_crest).toHtmlEscaped();
    view->show_readout(axes->to_position(sample), text, line_colour);
}

void ChartInteraction::hide_readout()
{
    if (!shown_sample && !view->readout().is_shown())
        return;
    shown_sample.reset();
    shown_by_keys = false;
    shown_crest.reset();
    view->hide_readout();
    describe();
}

void ChartInteraction::describe()
{
    // In the powers of ten of the axes as they are shown.
    const int x_power = axes->x_ticks().esponente;
    const int y_power = axes->y_ticks().esponente;
    QString text = shown_sample ? readout_text(samples, *shown_sample, x_power, y_power)
                                : curve_summary(samples, x_power, y_power);
    if (shown_sample && shown_crest)
        text += QStringLiteral(", ") + crest_text(*shown_crest);
    // A note on the plot ends the description, in the same words.
    if (!axes->note().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(". ")) + axes->note();
    if (view->accessibleDescription() != text)
        view->setAccessibleDescription(text);
    // What a screen reader speaks: the sample as a child of the chart that takes
    // the focus when the keys move the readout.
    if (auto *chart
        = dynamic_cast<ChartAccessible *>(QAccessible::queryAccessibleInterface(view))) {
        if (shown_sample)
            chart->show_sample(text, shown_by_keys);
        else
            chart->hide_sample();
    }
}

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
    if (shown_sample)
        place_readout();
    // An axis may now leave out another power of ten.
    describe();
}

void ChartInteraction::open_menu(const QPoint &global_position)
{
    menu->open(global_position);
}

void ChartInteraction::open_menu_from_keyboard()
{
    // At the readout's dot, or in the middle of the plot.
    const QPointF at
        = view->readout().dot_shown() ? view->readout().dot_centre() : axes->plot_area().center();
    open_menu(view->mapToGlobal(at.toPoint()));
}
