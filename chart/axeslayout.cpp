// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axeslayout.h"

#include "chart/axesview.h"
#include "chart/chartcolours.h"
#include "chart/core/numberformat.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Space around the figure's edge and between its parts, in pixels.
constexpr qreal edge = 6;
constexpr qreal gap = 4;
constexpr qreal tick_length = 5;
// The least space between two tick labels side by side.
constexpr qreal label_gap = 6;
// Tick labels laid out and measured, kept up to this many.
constexpr qsizetype most_kept_labels = 1024;

// The axis text, followed by the power of ten that the tick labels leave out.
QString with_power_of_ten(const QString &text, int exponent)
{
    if (exponent == 0)
        return text;
    const QString power = QStringLiteral("\u00D710<sup>")
        + QString::fromStdString(shortest_text(exponent)) + QStringLiteral("</sup>");
    return text.isEmpty() ? power : text + u' ' + power;
}

// The next round step after `step`: 1, 2, 5 times a power of ten.
double next_round_step(double step)
{
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / power;
    if (mantissa < 1.5)
        return 2 * power;
    if (mantissa < 3.5)
        return 5 * power;
    return 10 * power;
}

// The pixels of the marked ticks along an axis, on whole pixels.
std::vector<qreal> marked_pixels(const AxisScale &axis, const std::vector<std::size_t> &marked,
                                 qreal origin, qreal length)
{
    std::vector<qreal> pixels;
    for (const std::size_t k : marked)
        pixels.push_back(std::round(axis.pixel(axis.ticks.values[k], origin, length)));
    return pixels;
}

// The grid's lines of one pixel, dashed or solid, written straight into an
// opaque image that the painter maps one to one: the pixels the painter's own
// dashed pen gives (from the pixel of each line's start to that of its end,
// four on and two off), at a share of the cost of stroking its dashes. False
// for any other image, mapping or pen, which the painter then draws.
bool dashed_into(QImage &image, const QPainter &painter, Qt::PenStyle style, const QColor &colour,
                 const std::vector<qreal> &xs, const std::vector<qreal> &ys, const QRectF &area)
{
    if (image.format() != QImage::Format_RGB32 || !painter.deviceTransform().isIdentity()
        || (style != Qt::DashLine && style != Qt::SolidLine))
        return false;
    const QRgb rgb = colour.rgb();
    const bool solid = style == Qt::SolidLine;
    // The image's rows through one pointer and stride: a scanLine() a pixel
    // costs more than the pixel.
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int width = image.width();
    const int height = image.height();
    // Every `step` bytes from `first`, `count` pixels of a line whose first
    // pixel is `skipped` pixels before `first`: four on and two off.
    const auto dash = [&](uchar *first, qsizetype step, int count, int skipped) {
        int phase = skipped % 6;
        for (int k = 0; k < count; ++k, first += step) {
            if (solid || phase < 4)
                *reinterpret_cast<QRgb *>(first) = rgb;
            if (++phase == 6)
                phase = 0;
        }
    };
    const int top = static_cast<int>(std::floor(area.top()));
    const int bottom = static_cast<int>(std::floor(area.bottom()));
    const int left = static_cast<int>(std::floor(area.left()));
    const int right = static_cast<int>(std::floor(area.right()));
    const int row_from = std::max(top, 0);
    const int row_to = std::min(bottom, height - 1);
    for (const qreal at : xs) {
        const int x = static_cast<int>(at);
        if (x >= 0 && x < width && row_from <= row_to)
            dash(bits + row_from * stride + x * 4, stride, row_to - row_from + 1, row_from - top);
    }
    const int column_from = std::max(left, 0);
    const int column_to = std::min(right, width - 1);
    for (const qreal at : ys) {
        const int y = static_cast<int>(at);
        if (y >= 0 && y < height && column_from <= column_to)
            dash(bits + y * stride + column_from * 4, 4, column_to - column_from + 1,
                 column_from - left);
    }
    return true;
}

// The width a rich text takes on one line in `font`: QStaticText would otherwise
// wrap it at a width of its own, some hundred pixels.
qreal natural_width(const QString &text, const QFont &font)
{
    QTextDocument measure;
    measure.setDocumentMargin(0);
    measure.setDefaultFont(font);
    measure.setHtml(text);
    return std::ceil(measure.idealWidth());
}

} // namespace

QStaticText rich_static_text(const QString &text)
{
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::RichText);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    return prepared;
}

AxesLayout::AxesLayout()
{
    label_font.setBold(true);
}

void AxesLayout::set_font(const QFont &font)
{
    if (font == text_font)
        return;
    text_font = font;
    label_font = font;
    label_font.setBold(true);
    tick_static.clear();
    tick_width.clear();
    title_static = rich_static_text(title_text);
    xlabel_static = rich_static_text(x_text);
    ylabel_static = rich_static_text(y_text);
    texts_stale = true;
}

void AxesLayout::set_texts(const QString &title, const QString &xlabel, const QString &ylabel)
{
    if (title == title_text && xlabel == xlabel_markup && ylabel == ylabel_markup)
        return;
    title_text = title;
    xlabel_markup = xlabel;
    ylabel_markup = ylabel;
    title_static = rich_static_text(title);
    x_text.clear();
    y_text.clear();
    texts_stale = true;
}

void AxesLayout::prepare_axis_texts(const AxesView &view)
{
    const QString x = with_power_of_ten(xlabel_markup, view.x().ticks.exponent);
    const QString y = with_power_of_ten(ylabel_markup, view.y().ticks.exponent);
    if (x != x_text || xlabel_static.text().isEmpty() != x.isEmpty()) {
        x_text = x;
        xlabel_static = rich_static_text(x);
        texts_stale = true;
    }
    if (y != y_text || ylabel_static.text().isEmpty() != y.isEmpty()) {
        y_text = y;
        ylabel_static = rich_static_text(y);
        texts_stale = true;
    }
}

qreal AxesLayout::label_width(const std::string &label) const
{
    const QString text = QString::fromStdString(label);
    auto found = tick_width.constFind(text);
    if (found == tick_width.cend()) {
        // The labels of a few hundred views, as zooms bring them.
        if (tick_width.size() >= most_kept_labels)
            tick_width.clear();
        found = tick_width.insert(text, QFontMetricsF(text_font).horizontalAdvance(text));
    }
    return *found;
}

const QStaticText &AxesLayout::tick_text(const std::string &label) const
{
    const QString text = QString::fromStdString(label);
    auto found = tick_static.find(text);
    if (found == tick_static.end()) {
        if (tick_static.size() >= most_kept_labels)
            tick_static.clear();
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), text_font);
        found = tick_static.insert(text, prepared);
    }
    return *found;
}

std::vector<std::size_t> AxesLayout::marked_ticks(const AxisScale &axis, qreal length,
                                                  bool horizontal) const
{
    const QFontMetricsF metrics(text_font);
    const AxisTicks &ticks = axis.ticks;
    const std::size_t count = ticks.values.size();
    const double span = axis.high - axis.low;
    const double step = (ticks.values[1] - ticks.values[0]);
    // Fewer ticks, each at a multiple of the next round step, until the labels
    // stand apart; the two ends at the least. A logarithmic axis whose ticks are
    // not whole decades apart tries them all first, then whole decades alone.
    const bool all_first = axis.logarithmic() && std::fabs(step - std::round(step)) > 1e-6;
    for (double every = all_first ? 0 : step; every <= span * 1.000001;
         every = every == 0 ? 1 : next_round_step(every)) {
        std::vector<std::size_t> marked;
        for (std::size_t k = 0; k < count; ++k) {
            const double multiple = every == 0 ? 0 : ticks.values[k] / every;
            if (std::fabs(multiple - std::round(multiple)) < 1e-6)
                marked.push_back(k);
        }
        if (marked.size() < 2)
            break;
        bool apart = true;
        for (std::size_t k = 1; apart && k < marked.size(); ++k) {
            const qreal distance
                = (ticks.values[marked[k]] - ticks.values[marked[k - 1]]) / span * length;
            const qreal needed = horizontal
                ? (label_width(ticks.labels[marked[k]]) + label_width(ticks.labels[marked[k - 1]]))
                        / 2
                    + label_gap
                : metrics.height() + 2;
            apart = distance >= needed;
        }
        if (apart)
            return marked;
    }
    return {0, count - 1};
}

void AxesLayout::lay_out(const QSizeF &size, const AxesView &view, PlotLayout &placed)
{
    prepare_axis_texts(view);
    if (size.isEmpty()) {
        // Nothing is shown, and the marks of an earlier view may index past this one's ticks.
        placed.x_marked.clear();
        placed.y_marked.clear();
        return;
    }
    const QFontMetricsF metrics(text_font);
    const qreal width = size.width();
    const qreal height = size.height();

    // The title, wrapped where it is wider than the figure.
    if (texts_stale || width != title_laid_out_for) {
        const qreal natural = natural_width(title_text, text_font);
        title_static.setTextWidth(std::max(1.0, std::min(natural, width - 2 * edge)));
        title_static.prepare(QTransform(), text_font);
        title_laid_out_for = width;
    }
    if (texts_stale) {
        // The axis texts on one line each, whatever their length.
        xlabel_static.setTextWidth(std::max(1.0, natural_width(x_text, label_font)));
        ylabel_static.setTextWidth(std::max(1.0, natural_width(y_text, label_font)));
        xlabel_static.prepare(QTransform(), label_font);
        ylabel_static.prepare(QTransform(), label_font);
        texts_stale = false;
    }
    const bool titled = !title_text.isEmpty();
    const QSizeF title_size = titled ? title_static.size() : QSizeF();
    const QSizeF x_size = x_text.isEmpty() ? QSizeF() : xlabel_static.size();
    const QSizeF y_size = y_text.isEmpty() ? QSizeF() : ylabel_static.size();

    qreal y_labels = 0;
    for (const std::string &label : view.y().ticks.labels)
        y_labels = std::max(y_labels, label_width(label));
    const qreal last_x_label = label_width(view.x().ticks.labels.back());

    const qreal top = edge + (titled ? title_size.height() + gap : metrics.height() / 2);
    const qreal left
        = edge + (y_size.isEmpty() ? 0 : y_size.height() + gap) + y_labels + gap + tick_length;
    const qreal bottom = height - edge - (x_size.isEmpty() ? 0 : x_size.height() + gap)
        - metrics.height() - gap - tick_length;
    const qreal right = width - edge - std::max(last_x_label / 2, metrics.height() / 2);
    placed.area
        = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    const QRectF &area = placed.area;
    placed.title = QRectF(QPointF((width - title_size.width()) / 2, edge), title_size);
    placed.xlabel = QRectF(
        QPointF(area.center().x() - x_size.width() / 2, height - edge - x_size.height()), x_size);
    placed.ylabel = QRectF(QPointF(edge, area.center().y() - y_size.width() / 2),
                           QSizeF(y_size.height(), y_size.width()));
    placed.x_marked = marked_ticks(view.x(), area.width(), true);
    placed.y_marked = marked_ticks(view.y(), area.height(), false);
}

void AxesLayout::paint_frame(QPainter &painter, const AxesView &view, const PlotLayout &placed,
                             const ChartColours &colours, const std::optional<GridStyle> &grid,
                             QImage *raster) const
{
    const QRectF &area = placed.area;

    // Grid, axis lines and tick marks, on whole pixels and without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const std::vector<qreal> xs
        = marked_pixels(view.x(), placed.x_marked, area.left(), area.width());
    const std::vector<qreal> ys
        = marked_pixels(view.y(), placed.y_marked, area.bottom(), -area.height());
    if (grid) {
        // Opaque, blended beforehand: the raster engine hands every translucent
        // dashed line to its thread pool, some fifty tasks a paint.
        if (grid_colour_for != std::pair(colours, grid->opacity)) {
            grid_colour = blended_over(colours.grid, grid->opacity, colours.background);
            grid_colour_for = std::pair(colours, grid->opacity);
        }
        if (!raster || !dashed_into(*raster, painter, grid->style, grid_colour, xs, ys, area)) {
            painter.setPen(QPen(grid_colour, 1, grid->style));
            for (const qreal x : xs)
                painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
            for (const qreal y : ys)
                painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
    }
    painter.setPen(QPen(colours.axis, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    for (const qreal x : xs)
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + tick_length));
    for (const qreal y : ys)
        painter.drawLine(QPointF(area.left() - tick_length, y), QPointF(area.left(), y));
}

void AxesLayout::paint(QPainter &painter, const AxesView &view, const PlotLayout &placed,
                       const ChartColours &colours, const std::optional<GridStyle> &grid,
                       QImage *raster) const
{
    const QRectF &area = placed.area;
    const QFontMetricsF metrics(text_font);
    paint_frame(painter, view, placed, colours, grid, raster);
    const std::vector<qreal> xs
        = marked_pixels(view.x(), placed.x_marked, area.left(), area.width());
    const std::vector<qreal> ys
        = marked_pixels(view.y(), placed.y_marked, area.bottom(), -area.height());

    // Tick labels: centred under their tick, and right-aligned beside it.
    painter.setPen(colours.text);
    for (std::size_t n = 0; n < xs.size(); ++n) {
        const QStaticText &text = tick_text(view.x().ticks.labels[placed.x_marked[n]]);
        painter.drawStaticText(
            QPointF(xs[n] - text.size().width() / 2, area.bottom() + tick_length + gap), text);
    }
    for (std::size_t n = 0; n < ys.size(); ++n) {
        const QStaticText &text = tick_text(view.y().ticks.labels[placed.y_marked[n]]);
        painter.drawStaticText(QPointF(area.left() - tick_length - gap - text.size().width(),
                                       ys[n] - metrics.height() / 2),
                               text);
    }

    // The texts.
    if (!title_text.isEmpty())
        painter.drawStaticText(placed.title.topLeft(), title_static);
    painter.setFont(label_font);
    if (!x_text.isEmpty())
        painter.drawStaticText(placed.xlabel.topLeft(), xlabel_static);
    if (!y_text.isEmpty()) {
        painter.save();
        painter.translate(placed.ylabel.left(), placed.ylabel.bottom());
        painter.rotate(-90);
        painter.drawStaticText(QPointF(0, 0), ylabel_static);
        painter.restore();
    }
    painter.setFont(text_font);
}
