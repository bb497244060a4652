// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartaccessible.h"

#include "chart/figurecanvas.h"

#include <QObject>
#include <QString>

ChartAccessible::ChartAccessible(FigureCanvas *canvas)
    : QAccessibleWidget(canvas, QAccessible::Chart)
{ }

QAccessibleInterface *chart_accessible_for(const QString &class_name, QObject *object)
{
    static_cast<void>(class_name);
    if (auto *canvas = dynamic_cast<FigureCanvas *>(object))
        return new ChartAccessible(canvas);
    return nullptr;
}
