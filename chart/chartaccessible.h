// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessibleWidget>

class FigureCanvas;
class QObject;
class QString;

// What assistive technology is told of a figure's canvas: a chart, named and
// described by the canvas's accessible name and description (the plain title,
// and the readout or the curve's summary), which ChartInteraction keeps.
class ChartAccessible : public QAccessibleWidget
{
public:
    explicit ChartAccessible(FigureCanvas *canvas);
};

// The factory that QAccessible asks for the interface of an object: a
// ChartAccessible for a FigureCanvas, nothing for anything else.
QAccessibleInterface *chart_accessible_for(const QString &class_name, QObject *object);
