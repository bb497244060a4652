// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartaccessible.h"

#include "chart/figurecanvas.h"
#include "chart/menuaccessible.h"
#include "chart/sampleaccessible.h"

#include <QMenu>
#include <QObject>
#include <QString>

// Exposes a canvas to assistive technology as a chart whose child list is the widget's own
// children followed by a computed tail: the current sample, then any open menus. The counting,
// indexing and lookup methods all derive that tail afresh from the same helper, so their numbering
// agrees as long as nothing opens or closes between calls. Showing or hiding a sample swaps one
// registered interface id and sends the matching accessibility events. The factory at the end
// makes these interfaces on request.
ChartAccessible::ChartAccessible(FigureCanvas *canvas)
    : QAccessibleWidget(canvas, QAccessible::Chart)
{ }

ChartAccessible::~ChartAccessible()
{
    // The sample is registered under its own id, so it does not go away with this object and has
    // to be deleted here.
    if (sample != 0)
        QAccessible::deleteAccessibleInterface(sample);
}

QList<QAccessibleInterface *> ChartAccessible::extra_children() const
{
    QList<QAccessibleInterface *> extra;
    if (sample != 0)
        extra.append(QAccessible::accessibleInterface(sample));
    // A closed menu can remain a child object of the canvas, so only visible ones count; submenus
    // parented to a menu are not direct children and stay out.
    for (QMenu *menu : widget()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly))
        if (menu->isVisible())
            extra.append(QAccessible::queryAccessibleInterface(menu));
    return extra;
}

int ChartAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + static_cast<int>(extra_children().size());
}

QAccessibleInterface *ChartAccessible::child(int index) const
{
    const int own = QAccessibleWidget::childCount();
    if (index < own)
        return QAccessibleWidget::child(index);
    const QList<QAccessibleInterface *> extra = extra_children();
    // With 2 own children, a sample and one open menu, index 2 gives the sample, 3 the menu, and 4
    // null.
    return index - own < extra.size() ? extra[index - own] : nullptr;
}

int ChartAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const int own = QAccessibleWidget::indexOfChild(child);
    if (own >= 0)
        return own;
    const qsizetype extra = extra_children().indexOf(child);
    return extra < 0 ? -1 : QAccessibleWidget::childCount() + static_cast<int>(extra);
}

void ChartAccessible::show_sample(const QString &text, bool focus)
{
    auto *canvas = static_cast<FigureCanvas *>(widget());
    // The same text keeps the present interface and sends no events, even where `focus` is set.
    if (sample != 0 && QAccessible::accessibleInterface(sample)->text(QAccessible::Name) == text)
        return;
    // The new sample takes the focus before the old one goes, so that a reader
    // never finds its focus gone and falls back to the chart in between.
    const QAccessible::Id before = sample;
    auto *shown = new SampleAccessible(canvas, text);
    sample = QAccessible::registerAccessibleInterface(shown);
    QAccessibleEvent created(shown, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
    if (focus && canvas->hasFocus()) {
        QAccessibleEvent focused(shown, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
    // `sample` already holds the new id here, so the child list no longer includes the old one
    // when its end is announced.
    drop(before);
}

void ChartAccessible::hide_sample()
{
    if (sample == 0)
        return;
    const bool had_focus = widget()->hasFocus();
    drop(sample);
    sample = 0;
    if (had_focus) {
        QAccessibleEvent focused(widget(), QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

void ChartAccessible::drop(QAccessible::Id id)
{
    if (id == 0)
        return;
    // The event is built from the live interface, so it must be sent before the deletion.
    QAccessibleEvent gone(QAccessible::accessibleInterface(id), QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    QAccessible::deleteAccessibleInterface(id);
}

void ChartAccessible::menu_opened()
{
    // The children, the menu among them or not, told anew.
    QAccessibleEvent reorder(widget(), QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

QAccessibleInterface *chart_accessible_for(const QString &class_name, QObject *object)
{
    static_cast<void>(class_name);
    if (auto *canvas = dynamic_cast<FigureCanvas *>(object))
        return new ChartAccessible(canvas);
    // The canvas's context menu, whose parent is the chart.
    if (auto *menu = qobject_cast<QMenu *>(object);
        menu && dynamic_cast<FigureCanvas *>(menu->parentWidget()))
        return new MenuAccessible(menu);
    // Null lets QAccessible go on to its other factories.
    return nullptr;
}
