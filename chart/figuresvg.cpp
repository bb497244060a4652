// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/figuresvg.h"

#include "chart/figure.h"

#include <QBuffer>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QSvgGenerator>
#include <QTextDocumentFragment>

// Replays the figure's own painting into an SVG held in memory, so the figure must have been laid
// out before the call.
QByteArray figure_svg(const Figure &figure)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    const QSize size = figure.axes()->size().toSize();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setTitle(QTextDocumentFragment::fromHtml(figure.axes()->title()).toPlainText());
    {
        // The painter has to end before the bytes are returned: QSvgGenerator completes the
        // document when painting ends.
        QPainter painter(&generator);
        figure.render(painter);
    }
    return svg;
}
