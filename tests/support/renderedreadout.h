// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QString>

// The readout of a chart as the screen shows it, read from the items of its
// scene: the box is a rectangle whose one child is a text beginning "t = ".
struct RenderedReadout {
    static QGraphicsRectItem *box_of(QChart *chart)
    {
        for (QGraphicsItem *item : chart->scene()->items()) {
            auto *box = qgraphicsitem_cast<QGraphicsRectItem *>(item);
            if (!box || box->childItems().size() != 1)
                continue;
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(box->childItems().front()))
                if (text->toPlainText().startsWith(QStringLiteral("t = ")))
                    return box;
        }
        return nullptr;
    }

    // The readout's text, a line for each of its lines; empty while it is hidden.
    static QString text_of(QChart *chart)
    {
        QGraphicsRectItem *box = box_of(chart);
        if (!box || !box->isVisible())
            return {};
        QString text = dynamic_cast<QGraphicsTextItem *>(box->childItems().front())->toPlainText();
        return text.replace(QChar::LineSeparator, u'\n');
    }
};
