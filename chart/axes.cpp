// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"

#include "chart/legendplacement.h"
#include "chart/mathtext.h"
#include "model/testonumeri.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using modello::da_unita_di_etichetta;
using modello::in_unita_di_etichetta;
using modello::tacche_asse;
using modello::TaccheAsse;
using modello::testo_breve;

namespace {

// Space around the figure's edge and between its parts, in pixels.
constexpr qreal edge = 6;
constexpr qreal gap = 4;
constexpr qreal tick_length = 5;
// The least space between two tick labels side by side.
constexpr qreal label_gap = 6;
// Space between the legend and the edges of the plot area, and inside it.
constexpr qreal legend_pad = 8;
constexpr qreal legend_inner = 5;
constexpr qreal sample_length = 20;
// The closest zoom on each axis: a thousandth of the fitted span. The lines'
// points then lie within a thousand plot sizes of the plot, where the painter
// clips them exactly.
constexpr double closest_zoom = 1e-3;

// The axis text, followed by the power of ten that the tick labels leave out.
QString with_power_of_ten(const QString &text, int exponent)
{
    if (exponent == 0)
        return text;
    const QString power = QStringLiteral("\u00D710<sup>")
        + QString::fromStdString(testo_breve(exponent)) + QStringLiteral("</sup>");
    return text.isEmpty() ? power : text + u' ' + power;
}

QStaticText rich(const QString &text)
{
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::RichText);
    prepared.setPerformanceHint(QStaticText::AggressiveCaching);
    return prepared;
}

// The stretch from `low` to `high`, made at least the closest zoom wide
// and moved inside `from` .. `to`; all of that where it would not fit.
std::pair<double, double> within(double low, double high, double from, double to)
{
    if (!(to > from))
        return {from, to};
    const double least = (to - from) * closest_zoom;
    if (high - low < least) {
        const double middle = low / 2 + high / 2;
        low = middle - least / 2;
        high = middle + least / 2;
    }
    if (high - low >= to - from)
        return {from, to};
    if (low < from) {
        high += from - low;
        low = from;
    }
    if (high > to) {
        low -= high - to;
        high = to;
    }
    return {low, high};
}

// The ticks of `ticks` from `low` to `high` (data units), which become the
// axis's ends: a zoomed view shows what was asked, not the stretch out to the
// next round ticks. Two ticks at least always lie inside, since tacche_asse()
// steps at most a quarter of the rounded span; where rounding noise left fewer,
// the ticks stay as they are and their ends are the axis's.
std::pair<double, double> keep_inside(TaccheAsse &ticks, double low, double high)
{
    const double from = in_unita_di_etichetta(low, ticks.esponente);
    const double to = in_unita_di_etichetta(high, ticks.esponente);
    const double noise = (to - from) * 1e-9;
    TaccheAsse inside;
    inside.esponente = ticks.esponente;
    for (std::size_t k = 0; k < ticks.valori.size(); ++k)
        if (ticks.valori[k] >= from - noise && ticks.valori[k] <= to + noise) {
            inside.valori.push_back(ticks.valori[k]);
            inside.etichette.push_back(ticks.etichette[k]);
        }
    if (inside.valori.size() < 2 || !(to > from))
        return {ticks.valori.front(), ticks.valori.back()};
    ticks = std::move(inside);
    return {from, to};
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

// How far a thinned line may pass from a point it leaves out, in pixels.
constexpr qreal thinning_tolerance = 0.1;

// Leaves out of `points` the points that lie within `tolerance`, measured
// upright, of the segment that joins the points kept on either side of them;
// the first and the last are kept, and so is every point that does not lie to
// the right of the one kept before it. One pass, in place: each point left out
// narrows the slopes that a segment from the last point kept may take.
void thin(QList<QPointF> &points, qreal tolerance)
{
    const qsizetype count = points.size();
    if (count < 3)
        return;
    QPointF *p = points.data();
    // The points kept so far are p[0] .. p[kept - 1]; the last of them is the anchor.
    qsizetype kept = 1;
    QPointF anchor = p[0];
    QPointF before = p[0];
    qreal lowest = -INFINITY;
    qreal highest = INFINITY;
    const auto narrow = [&](const QPointF &to) {
        const qreal dx = to.x() - anchor.x();
        const qreal dy = to.y() - anchor.y();
        lowest = std::max(lowest, (dy - tolerance) / dx);
        highest = std::min(highest, (dy + tolerance) / dx);
    };
    const auto keep = [&](const QPointF &point) {
        p[kept++] = point;
        anchor = point;
        lowest = -INFINITY;
        highest = INFINITY;
    };
    for (qsizetype k = 1; k < count; ++k) {
        const QPointF point = p[k];
        const qreal dx = point.x() - anchor.x();
        if (dx > 0) {
            const qreal slope = (point.y() - anchor.y()) / dx;
            if (slope >= lowest && slope <= highest) {
                narrow(point);
                before = point;
                continue;
            }
        }
        // The segment cannot reach this point: the one before it is kept.
        if (before == anchor) {
            keep(point);
        } else {
            keep(before);
            if (point.x() > anchor.x())
                narrow(point);
            else
                keep(point);
        }
        before = point;
    }
    if (!(anchor == p[count - 1]) || kept == 1)
        p[kept++] = p[count - 1];
    points.resize(kept);
}

// A line as one path, cut at the edges of `box` by geometry: for a vector
// device, whose clipping the programs it is pasted into may not keep.
QPainterPath clipped_path(const QList<QPointF> &points, const QRectF &box)
{
    QPainterPath path;
    bool open = false;
    for (qsizetype k = 1; k < points.size(); ++k) {
        const auto part = segment_inside(box, points[k - 1], points[k]);
        if (!part) {
            open = false;
            continue;
        }
        if (!open || path.currentPosition() != part->first)
            path.moveTo(part->first);
        path.lineTo(part->second);
        open = part->second == points[k];
    }
    return path;
}

// The legend's framed box, and the note's like it: the frame drawn on whole
// pixels over the background, and no brush left set.
void draw_frame(QPainter &painter, const QRectF &box, const ChartColours &colours)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colours.legend_frame, 1));
    painter.setBrush(colours.legend_background);
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

Axes::Axes(std::function<void()> changed)
    : changed(std::move(changed))
{
    label_font.setBold(true);
    fit();
    x_shown = tacche_asse(fitted.left, fitted.right);
    y_shown = tacche_asse(fitted.bottom, fitted.top);
    x_ends = {x_shown.valori.front(), x_shown.valori.back()};
    y_ends = {y_shown.valori.front(), y_shown.valori.back()};
}

void Axes::clear()
{
    asked = Plot{};
}

void Axes::plot(const QList<QPointF> &points, const QColor &colour, const QString &label)
{
    // One pixel wide at one pixel a unit, and as thick as the texts at any pixel ratio.
    plot(points, QPen(colour, 1), label);
}

void Axes::plot(const QList<QPointF> &points, const QPen &pen, const QString &label)
{
    asked.curves.push_back(Curve{points, pen, rich_text_from_markup(label)});
}

void Axes::follow(std::size_t line)
{
    asked.followed = line;
}

void Axes::set_title(const QString &markup)
{
    asked.title = rich_text_from_markup(markup);
}

void Axes::set_xlabel(const QString &markup)
{
    asked.xlabel = rich_text_from_markup(markup);
}

void Axes::set_ylabel(const QString &markup)
{
    asked.ylabel = rich_text_from_markup(markup);
}

void Axes::grid(Qt::PenStyle style, qreal opacity)
{
    asked.grid = Grid{style, opacity};
}

void Axes::legend()
{
    asked.legend = true;
}

void Axes::set_note(const QString &text)
{
    asked.note = text;
}

void Axes::draw()
{
    const bool new_texts = asked.title != shown.title || asked.xlabel != shown.xlabel
        || asked.ylabel != shown.ylabel;
    const bool new_note = asked.note != shown.note;
    bool new_labels = asked.curves.size() != shown.curves.size();
    for (std::size_t k = 0; !new_labels && k < asked.curves.size(); ++k)
        new_labels = asked.curves[k].label != shown.curves[k].label;
    shown = asked;
    zoom.reset();
    fit();
    if (new_labels)
        take_legend_labels();
    if (new_note) {
        note_static = QStaticText(shown.note);
        note_static.setTextFormat(Qt::PlainText);
        note_wrapped_to = -1;
    }
    if (new_texts) {
        texts_stale = true;
        title_static = rich(shown.title);
        x_text.clear();
        y_text.clear();
    }
    show_view(fitted);
}

void Axes::take_legend_labels()
{
    legend_static.clear();
    legend_lines.clear();
    for (std::size_t k = 0; k < shown.curves.size(); ++k)
        if (!shown.curves[k].label.isEmpty()) {
            legend_lines.push_back(k);
            legend_static.push_back(rich(shown.curves[k].label));
        }
    legend_stale = true;
}

void Axes::set_view(const View &view)
{
    zoom = view;
    show_view(view);
}

void Axes::reset_view()
{
    if (!zoom)
        return;
    zoom.reset();
    show_view(fitted);
}

Axes::View Axes::limited(const View &asked_view) const
{
    const View &whole = fitted_axes;
    const auto [left, right] = within(asked_view.left, asked_view.right, whole.left, whole.right);
    const auto [bottom, top] = within(asked_view.bottom, asked_view.top, whole.bottom, whole.top);
    return {left, right, bottom, top};
}

Axes::View Axes::axis_view() const
{
    return {da_unita_di_etichetta(x_ends.low, x_shown.esponente),
            da_unita_di_etichetta(x_ends.high, x_shown.esponente),
            da_unita_di_etichetta(y_ends.low, y_shown.esponente),
            da_unita_di_etichetta(y_ends.high, y_shown.esponente)};
}

const QList<QPointF> &Axes::data() const
{
    static const QList<QPointF> none;
    return shown.followed < shown.curves.size() ? shown.curves[shown.followed].points : none;
}

const QList<QPointF> &Axes::drawn_line(std::size_t line) const
{
    static const QList<QPointF> none;
    return line < on_screen.size() ? on_screen[line] : none;
}

QColor Axes::followed_colour() const
{
    return shown.followed < shown.curves.size() ? shown.curves[shown.followed].pen.color()
                                                : QColor(Qt::red);
}

qreal Axes::x_pixel(double value) const
{
    const auto [low, high] = x_ends;
    return placed.area.left() + (value - low) / (high - low) * placed.area.width();
}

qreal Axes::y_pixel(double value) const
{
    const auto [low, high] = y_ends;
    return placed.area.bottom() - (value - low) / (high - low) * placed.area.height();
}

QPointF Axes::to_position(const QPointF &point) const
{
    return {x_pixel(in_unita_di_etichetta(point.x(), x_shown.esponente)),
            y_pixel(in_unita_di_etichetta(point.y(), y_shown.esponente))};
}

QPointF Axes::to_data(const QPointF &position) const
{
    const QRectF &area = placed.area;
    const auto [x_low, x_high] = x_ends;
    const auto [y_low, y_high] = y_ends;
    const double value_x = x_low + (position.x() - area.left()) / area.width() * (x_high - x_low);
    const double value_y
        = y_low + (area.bottom() - position.y()) / area.height() * (y_high - y_low);
    return {da_unita_di_etichetta(value_x, x_shown.esponente),
            da_unita_di_etichetta(value_y, y_shown.esponente)};
}

void Axes::fit()
{
    double left = INFINITY;
    double right = -INFINITY;
    double bottom = INFINITY;
    double top = -INFINITY;
    for (const Curve &curve : shown.curves)
        for (const QPointF &point : curve.points) {
            if (!std::isfinite(point.x()))
                continue;
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            if (!std::isfinite(point.y()))
                continue;
            bottom = std::min(bottom, point.y());
            top = std::max(top, point.y());
        }
    // Nothing to fit to: the unit range, as an empty plot shows it.
    const bool no_x = left > right;
    const bool no_y = bottom > top;
    fitted = View{no_x ? 0.0 : left, no_x ? 1.0 : right, no_y ? 0.0 : bottom, no_y ? 1.0 : top};
    const TaccheAsse x = tacche_asse(fitted.left, fitted.right);
    const TaccheAsse y = tacche_asse(fitted.bottom, fitted.top);
    fitted_axes = {da_unita_di_etichetta(x.valori.front(), x.esponente),
                   da_unita_di_etichetta(x.valori.back(), x.esponente),
                   da_unita_di_etichetta(y.valori.front(), y.esponente),
                   da_unita_di_etichetta(y.valori.back(), y.esponente)};
}

void Axes::show_view(const View &view)
{
    x_shown = tacche_asse(view.left, view.right);
    y_shown = tacche_asse(view.bottom, view.top);
    if (zoom) {
        const auto [left, right] = keep_inside(x_shown, view.left, view.right);
        const auto [bottom, top] = keep_inside(y_shown, view.bottom, view.top);
        x_ends = {left, right};
        y_ends = {bottom, top};
    } else {
        x_ends = {x_shown.valori.front(), x_shown.valori.back()};
        y_ends = {y_shown.valori.front(), y_shown.valori.back()};
    }
    prepare_texts();
    relayout();
    if (changed)
        changed();
}

void Axes::prepare_texts()
{
    const QString x = with_power_of_ten(shown.xlabel, x_shown.esponente);
    const QString y = with_power_of_ten(shown.ylabel, y_shown.esponente);
    if (x != x_text || xlabel_static.text().isEmpty() != x.isEmpty()) {
        x_text = x;
        xlabel_static = rich(x);
        texts_stale = true;
    }
    if (y != y_text || ylabel_static.text().isEmpty() != y.isEmpty()) {
        y_text = y;
        ylabel_static = rich(y);
        texts_stale = true;
    }
}

const QStaticText &Axes::tick_text(const std::string &label) const
{
    const QString text = QString::fromStdString(label);
    auto found = tick_static.find(text);
    if (found == tick_static.end()) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
        found = tick_static.insert(text, prepared);
    }
    return *found;
}

void Axes::lay_out(const QSizeF &size, const QFont &with)
{
    if (font != with) {
        font = with;
        label_font = with;
        label_font.setBold(true);
        tick_static.clear();
        title_static = rich(shown.title);
        xlabel_static = rich(x_text);
        ylabel_static = rich(y_text);
        legend_prepared.clear();
        take_legend_labels();
        note_wrapped_to = -1;
        texts_stale = true;
    }
    figure_size = size;
    relayout();
}

std::vector<std::size_t> Axes::marked_ticks(const TaccheAsse &ticks, const Ends &ends, qreal length,
                                            bool horizontal) const
{
    const QFontMetricsF metrics(font);
    const std::size_t count = ticks.valori.size();
    const double span = ends.high - ends.low;
    const double step = (ticks.valori[1] - ticks.valori[0]);
    // Fewer ticks, each at a multiple of the next round step, until the labels
    // stand apart; the two ends at the least.
    for (double every = step; every <= span * 1.000001; every = next_round_step(every)) {
        std::vector<std::size_t> marked;
        for (std::size_t k = 0; k < count; ++k) {
            const double multiple = ticks.valori[k] / every;
            if (std::fabs(multiple - std::round(multiple)) < 1e-6)
                marked.push_back(k);
        }
        if (marked.size() < 2)
            break;
        bool apart = true;
        for (std::size_t k = 1; apart && k < marked.size(); ++k) {
            const qreal distance
                = (ticks.valori[marked[k]] - ticks.valori[marked[k - 1]]) / span * length;
            const qreal needed = horizontal
                ? (metrics.horizontalAdvance(QString::fromStdString(ticks.etichette[marked[k]]))
                   + metrics.horizontalAdvance(
                       QString::fromStdString(ticks.etichette[marked[k - 1]])))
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

QSizeF Axes::legend_size() const
{
    qreal width = 0;
    qreal height = 0;
    for (const QStaticText &label : legend_static) {
        width = std::max(width, label.size().width());
        height += label.size().height();
    }
    return {std::ceil(2 * legend_inner + sample_length + gap + width),
            std::ceil(2 * legend_inner + height)};
}

void Axes::relayout()
{
    if (figure_size.isEmpty())
        return;
    const QFontMetricsF metrics(font);
    const qreal width = figure_size.width();
    const qreal height = figure_size.height();

    // The title, wrapped where it is wider than the figure.
    if (texts_stale || width != title_laid_out_for) {
        QTextDocument measure;
        measure.setDocumentMargin(0);
        measure.setDefaultFont(font);
        measure.setHtml(shown.title);
        const qreal natural = std::ceil(measure.idealWidth());
        title_static.setTextWidth(std::max(1.0, std::min(natural, width - 2 * edge)));
        title_static.prepare(QTransform(), font);
        title_laid_out_for = width;
    }
    if (texts_stale) {
        xlabel_static.prepare(QTransform(), label_font);
        ylabel_static.prepare(QTransform(), label_font);
        texts_stale = false;
    }
    if (legend_stale) {
        // Laid out once per text and font: runs that differ in what they show
        // beside each other bring their labels back.
        if (legend_prepared.size() > 64)
            legend_prepared.clear();
        for (std::size_t n = 0; n < legend_static.size(); ++n) {
            const QString &label = shown.curves[legend_lines[n]].label;
            if (const auto found = legend_prepared.constFind(label);
                found != legend_prepared.cend()) {
                legend_static[n] = *found;
                continue;
            }
            legend_static[n].prepare(QTransform(), font);
            // Rich static text wraps a long label on its own: such a label is
            // given its natural width, so that every entry keeps to one line.
            if (legend_static[n].size().height() > 1.5 * metrics.height()) {
                QTextDocument measure;
                measure.setDocumentMargin(0);
                measure.setDefaultFont(font);
                measure.setHtml(label);
                legend_static[n].setTextWidth(std::ceil(measure.idealWidth()));
                legend_static[n].prepare(QTransform(), font);
            }
            legend_prepared.insert(label, legend_static[n]);
        }
        legend_stale = false;
    }
    const bool titled = !shown.title.isEmpty();
    const QSizeF title_size = titled ? title_static.size() : QSizeF();
    const QSizeF x_size = x_text.isEmpty() ? QSizeF() : xlabel_static.size();
    const QSizeF y_size = y_text.isEmpty() ? QSizeF() : ylabel_static.size();

    qreal y_labels = 0;
    for (const std::string &label : y_shown.etichette)
        y_labels = std::max(y_labels, metrics.horizontalAdvance(QString::fromStdString(label)));
    const qreal last_x_label
        = metrics.horizontalAdvance(QString::fromStdString(x_shown.etichette.back()));

    const qreal top = edge + (titled ? title_size.height() + gap : metrics.height() / 2);
    const qreal left
        = edge + (y_size.isEmpty() ? 0 : y_size.height() + gap) + y_labels + gap + tick_length;
    const qreal bottom = height - edge - (x_size.isEmpty() ? 0 : x_size.height() + gap)
        - metrics.height() - gap - tick_length;
    const qreal right = width - edge - std::max(last_x_label / 2, metrics.height() / 2);
    placed.area
        = QRectF(QPointF(left, top), QPointF(std::max(left + 1, right), std::max(top + 1, bottom)));
    placed.title = QRectF(QPointF((width - title_size.width()) / 2, edge), title_size);
    placed.xlabel = QRectF(
        QPointF(placed.area.center().x() - x_size.width() / 2, height - edge - x_size.height()),
        x_size);
    placed.ylabel = QRectF(QPointF(edge, placed.area.center().y() - y_size.width() / 2),
                           QSizeF(y_size.height(), y_size.width()));
    placed.x_marked = marked_ticks(x_shown, x_ends, placed.area.width(), true);
    placed.y_marked = marked_ticks(y_shown, y_ends, placed.area.height(), false);
    place_legend();
    place_note();
}

QList<QPointF> Axes::mapped(const Curve &curve) const
{
    // Both axes are linear: one scale and one offset each.
    const auto [x_low, x_high] = x_ends;
    const auto [y_low, y_high] = y_ends;
    const double sx = placed.area.width() / (x_high - x_low);
    const double sy = placed.area.height() / (y_high - y_low);
    const bool plain = x_shown.esponente == 0 && y_shown.esponente == 0;
    const double left = placed.area.left();
    const double bottom = placed.area.bottom();
    // Written through a pointer into room made once: an append per point costs
    // as much as the mapping itself.
    QList<QPointF> on_screen(curve.points.size());
    QPointF *out = on_screen.data();
    qsizetype count = 0;
    for (const QPointF &point : curve.points) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            continue;
        const double x = plain ? point.x() : in_unita_di_etichetta(point.x(), x_shown.esponente);
        const double y = plain ? point.y() : in_unita_di_etichetta(point.y(), y_shown.esponente);
        out[count++] = QPointF(left + (x - x_low) * sx, bottom - (y - y_low) * sy);
    }
    on_screen.resize(count);
    return on_screen;
}

void Axes::place_legend()
{
    placed.legend.reset();
    on_screen.clear();
    QList<QList<QPointF>> lines;
    for (std::size_t k = 0; k < shown.curves.size(); ++k) {
        on_screen.push_back(mapped(shown.curves[k]));
        // The followed line is drawn through every sample; the others through
        // those that a tenth of a pixel tells apart, which draws the same
        // figure and costs the paint and the legend's rule a share of a line each.
        if (k != shown.followed)
            thin(on_screen.back(), thinning_tolerance);
        lines.append(on_screen.back());
    }
    if (!shown.legend || legend_lines.empty())
        return;
    const QSizeF size = legend_size();
    // Closer to the edges where the padded place does not fit.
    for (const qreal pad : {legend_pad, 1.0}) {
        if (const std::optional<QRectF> place
            = best_legend_rect_among(placed.area, size, lines, pad)) {
            // On whole pixels: the frame and the line sample come out sharp.
            placed.legend = QRectF(place->topLeft().toPoint(), place->size());
            return;
        }
    }
}

void Axes::place_note()
{
    placed.note.reset();
    if (shown.note.isEmpty())
        return;
    const QRectF inside = placed.area.adjusted(legend_pad, legend_pad, -legend_pad, -legend_pad);
    // Wrapped only where its one line is wider than the plot.
    const qreal room = std::floor(inside.width() - 2 * legend_inner);
    const qreal natural = std::ceil(QFontMetricsF(font).horizontalAdvance(shown.note));
    const qreal wrap = natural > room ? std::max(room, 1.0) : 0;
    if (wrap != note_wrapped_to) {
        note_static.setTextWidth(wrap > 0 ? wrap : -1);
        note_static.prepare(QTransform(), font);
        note_wrapped_to = wrap;
    }
    const QSizeF size(std::ceil(note_static.size().width() + 2 * legend_inner),
                      std::ceil(note_static.size().height() + 2 * legend_inner));
    std::vector<QPointF> corners;
    if (const std::optional<QRectF> &legend = placed.legend) {
        const bool on_the_right = legend->center().x() > placed.area.center().x();
        const qreal beside_left = legend->left() - gap - size.width();
        const qreal beside_right = legend->right() + gap;
        const qreal aligned = on_the_right ? legend->right() - size.width() : legend->left();
        corners = {{on_the_right ? beside_left : beside_right, legend->top()},
                   {on_the_right ? beside_right : beside_left, legend->top()},
                   {aligned, legend->bottom() + gap},
                   {aligned, legend->top() - gap - size.height()}};
    } else {
        corners = {inside.topLeft()};
    }
    for (const QPointF &corner : corners) {
        const QRectF box(corner.toPoint(), size);
        if (placed.area.contains(box) && !(placed.legend && placed.legend->intersects(box))) {
            placed.note = box;
            return;
        }
    }
}

void Axes::paint(QPainter &painter, const ChartColours &colours) const
{
    painter.save();
    painter.setFont(font);
    const QRectF whole(QPointF(0, 0), figure_size);
    painter.fillRect(whole, colours.background);
    const QRectF &area = placed.area;
    const QFontMetricsF metrics(font);

    // Grid, axis lines and tick marks, on whole pixels and without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    std::vector<qreal> xs;
    std::vector<qreal> ys;
    for (const std::size_t k : placed.x_marked)
        xs.push_back(std::round(x_pixel(x_shown.valori[k])));
    for (const std::size_t k : placed.y_marked)
        ys.push_back(std::round(y_pixel(y_shown.valori[k])));
    if (shown.grid) {
        QColor colour = colours.grid;
        colour.setAlphaF(static_cast<float>(shown.grid->opacity));
        painter.setPen(QPen(colour, 1, shown.grid->style));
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
        const QStaticText &text = tick_text(x_shown.etichette[placed.x_marked[n]]);
        painter.drawStaticText(
            QPointF(xs[n] - text.size().width() / 2, area.bottom() + tick_length + gap), text);
    }
    for (std::size_t n = 0; n < ys.size(); ++n) {
        const QStaticText &text = tick_text(y_shown.etichette[placed.y_marked[n]]);
        painter.drawStaticText(QPointF(area.left() - tick_length - gap - text.size().width(),
                                       ys[n] - metrics.height() / 2),
                               text);
    }

    // The texts.
    if (!shown.title.isEmpty())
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
    painter.setFont(font);

    // The lines, each one polyline, clipped to the plot area.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    painter.setClipRect(area);
    // On a vector device each line is a path cut to the plot area; on a raster one
    // a polyline is far cheaper to draw.
    const bool vector = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::SVG;
    for (std::size_t k = 0; k < shown.curves.size() && k < on_screen.size(); ++k) {
        painter.setPen(shown.curves[k].pen);
        if (vector)
            painter.drawPath(clipped_path(on_screen[k], area));
        else
            painter.drawPolyline(on_screen[k].constData(), static_cast<int>(on_screen[k].size()));
    }
    painter.restore();

    // The legend: a frame, and for each line a stretch of its pen and its label.
    if (placed.legend) {
        const QRectF box = *placed.legend;
        draw_frame(painter, box, colours);
        qreal y = box.top() + legend_inner;
        for (std::size_t n = 0; n < legend_lines.size() && n < legend_static.size(); ++n) {
            const QStaticText &label = legend_static[n];
            const qreal middle = std::round(y + label.size().height() / 2) + 0.5;
            const QPen &sample = shown.curves[legend_lines[n]].pen;
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(sample);
            painter.drawLine(QPointF(box.left() + legend_inner, middle),
                             QPointF(box.left() + legend_inner + sample_length, middle));
            painter.setPen(colours.text);
            painter.drawStaticText(QPointF(box.left() + legend_inner + sample_length + gap, y),
                                   label);
            y += label.size().height();
        }
    }

    // The note, framed like the legend.
    if (placed.note) {
        const QRectF box = *placed.note;
        draw_frame(painter, box, colours);
        painter.setPen(colours.text);
        painter.drawStaticText(box.topLeft() + QPointF(legend_inner, legend_inner), note_static);
    }
    painter.restore();
}
