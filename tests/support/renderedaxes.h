// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QChart>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <utility>

// What the axes of a chart show on the screen, read from the text items of its
// scene rather than from the axis objects: the tick labels (visible and not
// empty; Qt Charts groups each axis's labels) of the axis below the plot area
// from left to right and of the axis left of it from bottom to top, and the
// axis titles as plain text.
struct RenderedAxes {
    QStringList x_labels;
    QStringList y_labels;
    QString x_title;
    QString y_title;

    static RenderedAxes of(QChart *chart)
    {
        RenderedAxes shown;
        const QRectF plot = chart->mapRectToScene(chart->plotArea());
        QList<std::pair<qreal, QString>> x_labels;
        QList<std::pair<qreal, QString>> y_labels;
        for (QGraphicsItem *item : chart->scene()->items()) {
            auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            if (!text || !text->isVisible() || text->toPlainText().isEmpty())
                continue;
            const QPointF centre = text->mapToScene(text->boundingRect().center());
            const bool tick_label = text->parentItem()
                && qgraphicsitem_cast<QGraphicsItemGroup *>(text->parentItem());
            if (tick_label && centre.y() > plot.bottom())
                x_labels.append({centre.x(), text->toPlainText()});
            else if (tick_label && centre.x() < plot.left())
                y_labels.append({-centre.y(), text->toPlainText()});
            else if (!tick_label && text->rotation() == 270)
                shown.y_title = text->toPlainText();
            else if (!tick_label && centre.y() > plot.bottom())
                shown.x_title = text->toPlainText();
        }
        std::sort(x_labels.begin(), x_labels.end());
        std::sort(y_labels.begin(), y_labels.end());
        for (const auto &[where, label] : x_labels)
            shown.x_labels.append(label);
        for (const auto &[where, label] : y_labels)
            shown.y_labels.append(label);
        return shown;
    }
};
