// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axeslayout.h"

#include "chart/axesview.h"
#include "chart/chartcolours.h"
#include "chart/core/numberformat.h"

#include <QFontMetricsF>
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

const QStaticText &AxesLayout::tick_text(const std::string &label) const
{
    const QString text = QString::fromStdString(label);
    auto found = tick_static.find(text);
    if (found == tick_static.end()) {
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
                ? (metrics.horizontalAdvance(QString::fromStdString(ticks.labels[marked[k]]))
                   + metrics.horizontalAdvance(QString::fromStdString(ticks.labels[marked[k - 1]])))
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
        y_labels = std::max(y_labels, metrics.horizontalAdvance(QString::fromStdString(label)));
    const qreal last_x_label
        = metrics.horizontalAdvance(QString::fromStdString(view.x().ticks.labels.back()));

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

void AxesLayout::paint(QPainter &painter, const AxesView &view, const PlotLayout &placed,
                       const ChartColours &colours, const std::optional<GridStyle> &grid) const
{
    const QRectF &area = placed.area;
    const QFontMetricsF metrics(text_font);

    // Grid, axis lines and tick marks, on whole pixels and without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const std::vector<qreal> xs
        = marked_pixels(view.x(), placed.x_marked, area.left(), area.width());
    const std::vector<qreal> ys
        = marked_pixels(view.y(), placed.y_marked, area.bottom(), -area.height());
    if (grid) {
        QColor colour = colours.grid;
        colour.setAlphaF(static_cast<float>(grid->opacity));
        painter.setPen(QPen(colour, 1, grid->style));
        for (const qreal x : xs)
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        for (const qreal y : ys)
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    painter.setPen(QPen(colours.axis, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    for (const qreal x : xs)
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + tick_length));
    for (const qreal y : ys)
        painter.drawLine(QPointF(area.left() - tick_length, y), QPointF(area.left(), y));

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
