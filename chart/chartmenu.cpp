// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartmenu.h"

#include "chart/axes.h"
#include "chart/chartaccessible.h"
#include "chart/chartreading.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "chart/figuresvg.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QSize>
#include <QSizeF>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

qreal copied_image_ratio(const QSizeF &size, qreal ratio, const QSize &most_pixels)
{
    if (size.isEmpty() || most_pixels.isEmpty())
        return ratio;
    const qreal fits = std::min(most_pixels.width() / (size.width() * ratio),
                                most_pixels.height() / (size.height() * ratio));
    // A hair less, so that the image's sides, rounded up, stay within the screen's.
    return fits < 1 ? ratio * fits * (1 - 1e-9) : ratio;
}

QSize copied_image_bound(const QSize &screen_pixels)
{
    return screen_pixels.expandedTo(QSize(4096, 4096));
}

void popup_from_keyboard(QMenu *menu, const QPoint &global_position)
{
    menu->popup(global_position);
    const QList<QAction *> entries = menu->actions();
    const auto first = std::find_if(entries.begin(), entries.end(), [](const QAction *entry) {
        return !entry->isSeparator() && entry->isVisible() && entry->isEnabled();
    });
    if (first != entries.end())
        menu->setActiveAction(*first);
}

ChartMenu::ChartMenu(FigureCanvas *canvas, Axes *axes, const ChartReading *reading,
                     std::function<void()> reset_view)
    : QObject(canvas)
    , canvas(canvas)
    , axes(axes)
    , reading(reading)
    , entries(new QMenu(canvas))
    , copy_data_action(new QAction(QStringLiteral("Copia dati"), canvas))
    , copy_image_action(new QAction(QStringLiteral("Copia immagine"), canvas))
    , reset_view_action(new QAction(QStringLiteral("Ripristina vista"), canvas))
{
    // Ctrl+C on the focused chart; the menu shows the key beside the entry.
    copy_data_action->setShortcut(QKeySequence::Copy);
    copy_data_action->setShortcutContext(Qt::WidgetShortcut);
    canvas->addAction(copy_data_action);
    copy_data_action->setEnabled(false);
    reset_view_action->setEnabled(false);
    entries->addAction(copy_data_action);
    entries->addAction(copy_image_action);
    entries->addSeparator();
    entries->addAction(reset_view_action);
    connect(copy_data_action, &QAction::triggered, this, [this] { copy_data(); });
    connect(copy_image_action, &QAction::triggered, this, [this] { copy_image(); });
    connect(reset_view_action, &QAction::triggered, this,
            [reset = std::move(reset_view)] { reset(); });
}

void ChartMenu::follow_plot()
{
    copy_data_action->setEnabled(!axes->data().isEmpty());
    reset_view_action->setEnabled(axes->zoomed());
}

void ChartMenu::open(const QPoint &global_position, bool from_keyboard)
{
    follow_plot();
    if (from_keyboard)
        popup_from_keyboard(entries, global_position);
    else
        entries->popup(global_position);
    // In the chart's accessible children while it is open.
    if (auto *chart
        = dynamic_cast<ChartAccessible *>(QAccessible::queryAccessibleInterface(canvas)))
        chart->menu_opened();
}

void ChartMenu::open_from_keyboard()
{
    const ChartReadout &readout = canvas->readout();
    const QPointF at = readout.dot_shown() ? readout.dot_centre() : axes->plot_area().center();
    open(canvas->mapToGlobal(at.toPoint()), true);
}

void ChartMenu::copy_data()
{
    // Every further labelled line on the samples' own x, headed by its legend
    // text, and every labelled function, at those x: a line of points on other
    // x, such as a curve drawn finer than the samples, has no value beside them.
    const QList<QPointF> &samples = axes->data();
    const auto same_x = [&samples](const QList<QPointF> &points) {
        return std::equal(points.begin(), points.end(), samples.begin(), samples.end(),
                          [](const QPointF &a, const QPointF &b) {
                              return a.x() == b.x() || (std::isnan(a.x()) && std::isnan(b.x()));
                          });
    };
    std::vector<CopiedColumn> further;
    const std::vector<Curve> &curves = axes->curves();
    for (std::size_t k = 0; k < curves.size(); ++k)
        if (k != axes->followed_line() && !curves[k].label.isEmpty()
            && (curves[k].function || same_x(curves[k].points)))
            further.push_back({QTextDocumentFragment::fromHtml(curves[k].label).toPlainText(),
                               &curves[k].points,
                               curves[k].function ? &*curves[k].function : nullptr});
    const QString text = tab_separated(*reading, samples, further);
    auto *data = new QMimeData;
    data->setText(text);
    data->setData(QStringLiteral("text/tab-separated-values"), text.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data);
    emit data_copied();
}

void ChartMenu::copy_image()
{
    // The figure as shown, without the readout, at the screen's pixel ratio (a
    // window larger than the screen is copied scaled down to fit it), and
    // beside it the same as vector lines and text for an office suite.
    const QScreen *screen = canvas->screen();
    const QSize screen_pixels
        = screen ? (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize() : QSize();
    const qreal ratio = copied_image_ratio(QSizeF(canvas->size()), canvas->devicePixelRatioF(),
                                           copied_image_bound(screen_pixels));
    auto *data = new QMimeData;
    data->setImageData(canvas->figure()->image(ratio));
    data->setData(QStringLiteral("image/svg+xml"), figure_svg(*canvas->figure()));
    QGuiApplication::clipboard()->setMimeData(data);
    emit image_copied();
}
