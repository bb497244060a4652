// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

#include <vector>

class QImage;
class QPen;
class QTransform;

// Paints the line through `points` (the figure's pixels, x never going back)
// into `image` from its extent in each of the image's pixel columns: the rows
// the line crosses there, widened by the pen's width and smoothed at their
// ends, in the pen's colour, opacity and dashes, within `clip` (the figure's
// pixels). `to_image` maps the figure's pixels to the image's and may only
// scale and move. It costs a share of what a smoothed polyline costs the
// painter, which steps along every segment.
//
// False, with nothing painted, where it cannot: an image that is not opaque
// 32-bit RGB, a mapping that turns or mirrors, or a line whose x goes back.
bool paint_column_line(QImage &image, const QTransform &to_image, const QList<QPointF> &points,
                       const QPen &pen, const QRectF &clip);

// A line for paint_column_lines(): its points and its pen.
struct ColumnLine {
    const QList<QPointF> &points;
    const QPen &pen;
};

// The same for several lines, each over the ones before it, as many calls of
// paint_column_line() in their order paint them: strip by strip of columns,
// so that the image's rows under the lines are fetched once for all of them.
// False, with nothing painted, where it cannot paint them all.
bool paint_column_lines(QImage &image, const QTransform &to_image,
                        const std::vector<ColumnLine> &lines, const QRectF &clip);
