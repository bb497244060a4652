// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

class QPainter;
class QRectF;
struct ChartColours;

// The frame of the legend, the note and the readout: one pixel of the frame's
// colour on whole pixels, over the legend's background, and no brush left set.
void draw_framed_box(QPainter &painter, const QRectF &box, const ChartColours &colours);
