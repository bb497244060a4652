// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/charttheme.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QEvent>
#include <QList>
#include <QPalette>
#include <QPen>
#include <QXYSeries>

#include <utility>

namespace {

// A dark palette has text lighter than the window it is written on.
bool is_dark(const QPalette &palette)
{
    // Equal lightness counts as light, since the comparison is strict.
    return palette.color(QPalette::WindowText).lightness()
        > palette.color(QPalette::Window).lightness();
}

} // namespace

ChartTheme::ChartTheme(QChartView *view)
    : QObject(view)
    , view(view)
{
    // Called directly once, because the filter installed next only hears of later changes.
    follow_palette();
    view->installEventFilter(this);
}

bool ChartTheme::eventFilter(QObject *watched, QEvent *event)
{
    // A new application palette reaches the view as a change of its own palette.
    if (watched == view && event->type() == QEvent::PaletteChange)
        follow_palette();
    // The base class returns false, so the view still handles its own palette change.
    return QObject::eventFilter(watched, event);
}

void ChartTheme::follow_palette()
{
    QChart *chart = view->chart();
    const QChart::ChartTheme theme
        = is_dark(view->palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    // A change from one light palette to another ends here, with no pen touched.
    if (chart->theme() == theme)
        return;

    // Pens are copied before setTheme(), which overwrites them; series of other kinds take the new
    // theme's look.
    QList<std::pair<QXYSeries *, QPen>> lines;
    for (QAbstractSeries *series : chart->series())
        if (auto *line = qobject_cast<QXYSeries *>(series))
            lines.append({line, line->pen()});
    QList<std::pair<QAbstractAxis *, QPen>> grids;
    for (QAbstractAxis *axis : chart->axes())
        grids.append({axis, axis->gridLinePen()});

    chart->setTheme(theme);

    for (const auto &[line, pen] : lines)
        line->setPen(pen);
    // Starts from the new theme's pen and puts back two traits: a dotted grid at alpha 0.3 stays
    // dotted at 0.3, in the new colour.
    for (const auto &[axis, before] : grids) {
        QPen pen = axis->gridLinePen();
        pen.setStyle(before.style());
        QColor colour = pen.color();
        // Opacity is stored in the colour itself, so it has to be carried over separately from the
        // style.
        colour.setAlphaF(before.color().alphaF());
        pen.setColor(colour);
        axis->setGridLinePen(pen);
    }
}
