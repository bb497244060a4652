// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/chartreadout.h"
#include "chart/figurecanvas.h"

#include <QString>

#include <optional>

// The readout of a canvas as it paints it: its box and its text.
struct RenderedReadout {
    // The readout's box, while it is shown.
    static std::optional<QRectF> box_of(const FigureCanvas *canvas)
    {
        if (!canvas->readout().is_shown())
            return std::nullopt;
        return canvas->readout().box();
    }

    // The readout's text, a line for each of its lines; empty while it is hidden.
    static QString text_of(const FigureCanvas *canvas)
    {
        if (!canvas->readout().is_shown())
            return {};
        QString text = canvas->readout().plain_text();
        return text.replace(QChar::LineSeparator, u'\n');
    }
};
