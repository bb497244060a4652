// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/drawnow.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsLayout>
#include <QGraphicsScene>

void draw_now(QChartView *view)
{
    QChart *chart = view->chart();
    // The final geometry of the plot area, the axes and the texts.
    if (QGraphicsLayout *layout = chart->layout())
        layout->activate();
    // The whole surface is to be painted, not only the items that changed.
    view->viewport()->update();
    // The scene's queued hand-over of its changed items paints the view at once.
    if (QGraphicsScene *scene = chart->scene())
        QCoreApplication::sendPostedEvents(scene, QEvent::MetaCall);
    // Paints, if the scene had nothing queued; otherwise finds nothing to do.
    QCoreApplication::sendPostedEvents(view->window(), QEvent::UpdateRequest);
}
