// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/figurecanvas.h"

#include "chart/chartaccessible.h"
#include "chart/figure.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QResizeEvent>

namespace {

// The focus frame, in pixels: thinner than the figure's margin of 6 px.
constexpr qreal focus_frame_width = 2;

} // namespace

FigureCanvas::FigureCanvas(Figure *figure, QWidget *parent)
    : QWidget(parent)
    , shown(figure)
{
    figure->setParent(this);
    // Told to assistive technology as a chart; installing the factory again is a no-op.
    QAccessible::installFactory(chart_accessible_for);
    // The image covers every pixel: nothing behind the canvas to paint first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    figure->set_colours(chart_colours(palette()));
    figure->lay_out(size(), font());
    connect(figure, &Figure::changed, this, [this] { figure_changed(); });
}

QSize FigureCanvas::sizeHint() const
{
    const QSizeF inches = shown->size_inches();
    return {qRound(inches.width() * logicalDpiX()), qRound(inches.height() * logicalDpiY())};
}

void FigureCanvas::figure_changed()
{
    stale = true;
    update();
}

void FigureCanvas::show_readout(const QPointF &point, const std::vector<ReadoutText> &lines,
                                const QColor &colour)
{
    const QRect before = marker.covered();
    marker.show(point, lines, colour, shown->axes()->plot_area(), font(), shown->colours());
    update(QRegion(before) | marker.covered());
}

void FigureCanvas::hide_readout()
{
    if (!marker.is_shown())
        return;
    const QRect before = marker.covered();
    marker.hide();
    update(before);
}

void FigureCanvas::draw_now()
{
    update();
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void FigureCanvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The painter's own scale: the screen's pixel ratio, or 1 where the canvas
    // is rendered into an image of its size.
    const qreal ratio = painter.deviceTransform().m11();
    if (stale || cache.devicePixelRatio() != ratio || cache.deviceIndependentSize() != size()) {
        shown->lay_out(size(), font());
        // Painted into the same image while the size and the ratio stay, and
        // around the plot only where the figure's static part changed: a new
        // image of a few megabytes costs its page faults, the texts their glyphs.
        const std::pair key(shown->axes()->static_revision(), shown->colours());
        if (cache.devicePixelRatio() == ratio && cache.deviceIndependentSize() == size()) {
            shown->render_into(cache, cached_static == key);
        } else {
            cache = shown->image(ratio);
        }
        cached_static = key;
        stale = false;
        ++rendered;
    }
    const QRect dirty = event->rect();
    painter.drawImage(dirty, cache,
                      QRectF(dirty.topLeft() * ratio, dirty.size() * ratio).toAlignedRect());
    marker.paint(painter);
    if (hasFocus()) {
        // Inside the figure's margin, which holds no text; QWidget repaints the
        // whole canvas when the focus comes or goes.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), focus_frame_width, Qt::SolidLine,
                            Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal inset = focus_frame_width / 2;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
}

void FigureCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    shown->lay_out(size(), font());
}

void FigureCanvas::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        shown->set_colours(chart_colours(palette()));
    else if (event->type() == QEvent::FontChange)
        shown->lay_out(size(), font());
}
