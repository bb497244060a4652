// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/legend.h"

#include "chart/axeslayout.h"
#include "chart/chartcolours.h"
#include "chart/curve.h"
#include "chart/framedbox.h"
#include "chart/legendplacement.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace {

// Space between the legend and the edges of the plot area, and inside it.
constexpr qreal legend_pad = 8;
constexpr qreal closest_pad = 1;
constexpr qreal inner = 5;
constexpr qreal sample_length = 20;
constexpr qreal gap = 4;
// Labels laid out for other runs, kept up to this many.
constexpr qsizetype most_prepared = 64;

const QString ellipsis = QStringLiteral("\u2026");

QStaticText plain_static_text(const QString &text, const QFont &font)
{
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare(QTransform(), font);
    return prepared;
}

} // namespace

void Legend::set_font(const QFont &with)
{
    if (with == font)
        return;
    font = with;
    prepared.clear();
    for (std::size_t n = 0; n < labels.size(); ++n)
        laid_out[n] = rich_static_text(labels[n]);
    stale = true;
}

void Legend::set_entries(const std::vector<Curve> &curves)
{
    lines.clear();
    labels.clear();
    plain.reset();
    laid_out.clear();
    for (std::size_t k = 0; k < curves.size(); ++k)
        if (!curves[k].label.isEmpty()) {
            lines.push_back(k);
            labels.push_back(curves[k].label);
            laid_out.push_back(rich_static_text(curves[k].label));
        }
    stale = true;
}

void Legend::prepare()
{
    if (!stale)
        return;
    // Laid out once per text and font: runs that differ in what they show
    // beside each other bring their labels back.
    if (prepared.size() > most_prepared)
        prepared.clear();
    const qreal line_height = QFontMetricsF(font).height();
    for (std::size_t n = 0; n < labels.size(); ++n) {
        if (const auto found = prepared.constFind(labels[n]); found != prepared.cend()) {
            laid_out[n] = *found;
            continue;
        }
        laid_out[n].prepare(QTransform(), font);
        // Rich static text wraps a long label on its own: such a label is
        // given its natural width, so that every entry keeps to one line.
        if (laid_out[n].size().height() > 1.5 * line_height) {
            QTextDocument measure;
            measure.setDocumentMargin(0);
            measure.setDefaultFont(font);
            measure.setHtml(labels[n]);
            laid_out[n].setTextWidth(std::ceil(measure.idealWidth()));
            laid_out[n].prepare(QTransform(), font);
        }
        prepared.insert(labels[n], laid_out[n]);
    }
    stale = false;
}

QSizeF Legend::size_of(const std::vector<Row> &shown) const
{
    qreal width = 0;
    qreal height = 0;
    for (const Row &row : shown) {
        width = std::max(width, row.text.size().width());
        height += row.text.size().height();
    }
    return {std::ceil(2 * inner + sample_length + gap + width), std::ceil(2 * inner + height)};
}

QSizeF Legend::size() const
{
    std::vector<Row> whole;
    for (std::size_t n = 0; n < laid_out.size(); ++n)
        whole.push_back(Row{n, laid_out[n]});
    return size_of(whole);
}

std::vector<Legend::Row> Legend::cut_rows(const QSizeF &room) const
{
    const QFontMetricsF metrics(font);
    // The labels cut to the width left beside the samples, an ellipsis at the least.
    const qreal label_room = std::max(std::floor(room.width() - 2 * inner - sample_length - gap),
                                      std::ceil(metrics.horizontalAdvance(ellipsis)));
    std::vector<Row> cut;
    qreal height = 2 * inner;
    for (std::size_t n = 0; n < laid_out.size(); ++n) {
        Row row{n, laid_out[n]};
        if (row.text.size().width() > label_room) {
            const QString plain = QTextDocumentFragment::fromHtml(labels[n]).toPlainText();
            row.text
                = plain_static_text(metrics.elidedText(plain, Qt::ElideRight, label_room), font);
        }
        // The entries that the height leaves no room for give way to a last "…";
        // the first one stays whatever the height.
        const bool last = n + 1 == laid_out.size();
        const qreal needed = row.text.size().height() + (last ? 0 : metrics.height());
        if (!cut.empty() && height + needed > room.height()) {
            cut.push_back(Row{std::nullopt, plain_static_text(ellipsis, font)});
            break;
        }
        height += row.text.size().height();
        cut.push_back(std::move(row));
    }
    return cut;
}

void Legend::place(const QRectF &area, const QList<QList<QPointF>> &drawn)
{
    placed.reset();
    shown_whole = true;
    clipped = false;
    rows.clear();
    if (lines.empty())
        return;
    for (std::size_t n = 0; n < laid_out.size(); ++n)
        rows.push_back(Row{n, laid_out[n]});
    QSizeF box_size = size_of(rows);
    // Closer to the edges where the padded place does not fit, then cut to the plot.
    for (const qreal pad : {legend_pad, closest_pad}) {
        if (const std::optional<QRectF> place
            = best_legend_rect_among(area, box_size, drawn, pad)) {
            // On whole pixels: the frame and the line sample come out sharp.
            placed = QRectF(place->topLeft().toPoint(), place->size());
            return;
        }
    }
    shown_whole = false;
    rows = cut_rows(area.size() - QSizeF(2 * closest_pad, 2 * closest_pad));
    box_size = size_of(rows);
    if (const std::optional<QRectF> place
        = best_legend_rect_among(area, box_size, drawn, closest_pad)) {
        placed = QRectF(place->topLeft().toPoint(), place->size());
        return;
    }
    // Not even that fits: its upper left part, from the plot's first whole pixel.
    const QPointF corner(std::ceil(area.left()), std::ceil(area.top()));
    const QSizeF room(std::floor(area.right() - corner.x()),
                      std::floor(area.bottom() - corner.y()));
    placed = QRectF(corner, box_size.boundedTo(room.expandedTo(QSizeF(0, 0))));
    clipped = true;
}

QStringList Legend::plain_labels() const
{
    // Once for each set of entries: the description asks at every step of
    // the readout, and parsing the rich text costs more than the step.
    if (!plain) {
        plain.emplace();
        for (const QString &label : labels)
            plain->append(QTextDocumentFragment::fromHtml(label).toPlainText());
    }
    return *plain;
}

std::optional<std::size_t> Legend::line_at(const QPointF &position) const
{
    if (!placed || !placed->contains(position))
        return std::nullopt;
    qreal y = placed->top() + inner;
    for (const Row &row : rows) {
        const qreal next = y + row.text.size().height();
        if (position.y() >= y && position.y() < next)
            return row.entry ? std::optional(lines[*row.entry]) : std::nullopt;
        y = next;
    }
    return std::nullopt;
}

void Legend::paint(QPainter &painter, const std::vector<QPen> &pens,
                   const ChartColours &colours) const
{
    if (!placed)
        return;
    const QRectF box = *placed;
    painter.save();
    // Only a legend larger than its box needs the clip; a vector device keeps
    // no clip on its texts in every program it is pasted into.
    if (clipped)
        painter.setClipRect(box);
    draw_framed_box(painter, box, colours);
    qreal y = box.top() + inner;
    for (const Row &row : rows) {
        const QStaticText &label = row.text;
        if (row.entry && lines[*row.entry] < pens.size()) {
            const qreal middle = std::round(y + label.size().height() / 2) + 0.5;
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(pens[lines[*row.entry]]);
            painter.drawLine(QPointF(box.left() + inner, middle),
                             QPointF(box.left() + inner + sample_length, middle));
        }
        painter.setPen(colours.text);
        painter.drawStaticText(QPointF(box.left() + inner + sample_length + gap, y), label);
        y += label.size().height();
    }
    painter.restore();
}

void Legend::paint_cached(QPainter &painter, const std::vector<QPen> &pens,
                          const ChartColours &colours) const
{
    if (!placed)
        return;
    const qreal ratio = painter.device()->devicePixelRatioF();
    Look look{{}, {}, colours, font, placed->size(), clipped, ratio};
    for (const Row &row : rows) {
        look.rows.append(row.text.text());
        if (row.entry && lines[*row.entry] < pens.size())
            look.pens.push_back(pens[lines[*row.entry]]);
    }
    if (look != cached_look) {
        // On whole pixels, as the legend is placed: the same pixels as painted in place.
        cached = QImage((placed->size() * ratio).toSize(), QImage::Format_RGB32);
        cached.setDevicePixelRatio(ratio);
        cached.fill(colours.legend_background);
        QPainter into(&cached);
        into.setFont(painter.font());
        into.translate(-placed->topLeft());
        paint(into, pens, colours);
        cached_look = std::move(look);
    }
    painter.drawImage(placed->topLeft(), cached);
}
