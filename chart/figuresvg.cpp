// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/figuresvg.h"

#include "chart/figure.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QRectF>
#include <QScreen>
#include <QSize>
#include <QSvgGenerator>
#include <QTextDocumentFragment>

QByteArray figure_svg(const Figure &figure)
{
    QByteArray svg;
    QBuffer buffer(&svg);
    const QSize size = figure.axes()->size().toSize();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    // The resolution the figure's texts were measured at: the generator writes
    // a font's points in pixels at its resolution, and at its default of 72 a
    // reader of the SVG sets the texts a quarter smaller than their frames.
    const QScreen *screen = QGuiApplication::primaryScreen();
    generator.setResolution(screen ? qRound(screen->logicalDotsPerInchY()) : 96);
    generator.setTitle(QTextDocumentFragment::fromHtml(figure.axes()->title()).toPlainText());
    {
        QPainter painter(&generator);
        figure.render(painter);
    }
    return svg;
}
