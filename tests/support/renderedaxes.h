// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axes.h"

#include <QStringList>
#include <QTextDocumentFragment>

// What the axes of a figure show, read from the axes' own description of the
// figure they paint: the labels of the marked ticks below the plot area from
// left to right and left of it from bottom to top, and the texts as plain text.
struct RenderedAxes {
    QStringList x_labels;
    QStringList y_labels;
    QString x_title;
    QString y_title;
    QString title;

    static RenderedAxes of(const Axes *axes)
    {
        const auto plain = [](const QString &rich) {
            return QTextDocumentFragment::fromHtml(rich).toPlainText();
        };
        RenderedAxes shown;
        for (const std::size_t k : axes->layout().x_marked)
            shown.x_labels.append(QString::fromStdString(axes->x_ticks().labels[k]));
        for (const std::size_t k : axes->layout().y_marked)
            shown.y_labels.append(QString::fromStdString(axes->y_ticks().labels[k]));
        shown.x_title = plain(axes->xlabel_text());
        shown.y_title = plain(axes->ylabel_text());
        shown.title = plain(axes->title());
        return shown;
    }
};
