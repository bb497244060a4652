// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class QChartView;
class QEvent;

// Keeps the chart of a view in Qt Charts' light or dark theme as the view's
// palette is light or dark: from its creation on, and again whenever the palette
// changes (the desktop switching to a dark style, say). Every colour comes from
// the theme, except the pens the chart was given: a new theme gives each line
// and grid a pen of its own, so the lines keep the pens they had and the grids
// their style and opacity, in the grid colour of the new theme. Under a light
// palette a chart of the default theme is left untouched.
class ChartTheme : public QObject
{
    Q_OBJECT

public:
    // The object belongs to `view`.
    explicit ChartTheme(QChartView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow_palette();

    QChartView *view;
};
