// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/sampleaccessible.h"

#include "chart/chartreadout.h"
#include "chart/figurecanvas.h"

#include <QAccessible>
#include <QRect>
#include <QWidget>
#include <QWindow>

// Presents one sample of the readout as a childless node under the canvas in the accessibility
// tree. Its text is fixed at construction, while its box, visibility and focus are read from the
// canvas at each query. The canvas is held through a guarded pointer: once it is destroyed the
// object reports itself invalid, and its parent, window and box come back null or empty.
SampleAccessible::SampleAccessible(FigureCanvas *canvas, const QString &text)
    : canvas(canvas)
    , said(text)
{ }

bool SampleAccessible::isValid() const
{
    return !canvas.isNull();
}

QObject *SampleAccessible::object() const
{
    return nullptr;
}

QWindow *SampleAccessible::window() const
{
    // Asks the top-level widget, since a child widget often has no native window of its own.
    return canvas ? canvas->window()->windowHandle() : nullptr;
}

QAccessibleInterface *SampleAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *SampleAccessible::parent() const
{
    return canvas ? QAccessible::queryAccessibleInterface(canvas.data()) : nullptr;
}

QAccessibleInterface *SampleAccessible::child(int) const
{
    return nullptr;
}

int SampleAccessible::childCount() const
{
    return 0;
}

int SampleAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString SampleAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? said : QString();
}

void SampleAccessible::setText(QAccessible::Text, const QString &)
{
    // The text is the readout's; assistive technology does not set it.
}

QRect SampleAccessible::rect() const
{
    if (!canvas || !canvas->readout().is_shown())
        return {};
    // Rounds outwards to whole pixels: a box from 10.4 to 20.2 spans 10 to 21. Assistive
    // technology expects screen coordinates, hence the mapping.
    const QRect box = canvas->readout().box().toAlignedRect();
    return QRect(canvas->mapToGlobal(box.topLeft()), box.size());
}

QAccessible::Role SampleAccessible::role() const
{
    return QAccessible::StaticText;
}

QAccessible::State SampleAccessible::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    // The keyboard focus stays on the canvas; the sample reports it as its own.
    state.focused = canvas && canvas->hasFocus();
    state.invisible = !canvas || !canvas->readout().is_shown();
    return state;
}
