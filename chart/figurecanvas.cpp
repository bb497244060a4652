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
#include <QResizeEvent>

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

void FigureCanvas::figure_changed()
{
    stale = true;
    update();
}

void FigureCanvas::show_readout(const QPointF &point, const QString &rich_text,
                                const QColor &colour)
{
    const QRect before = marker.covered();
    marker.show(point, rich_text, colour, shown->axes()->plot_area(), font(), shown->colours());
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
        cache = shown->image(ratio);
        stale = false;
        ++rendered;
    }
    const QRect dirty = event->rect();
    painter.drawImage(dirty, cache,
                      QRectF(dirty.topLeft() * ratio, dirty.size() * ratio).toAlignedRect());
    marker.paint(painter);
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
