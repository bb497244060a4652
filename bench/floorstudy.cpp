// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "floorstudy.h"

#include "floorfigure.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>

using modello::MetodoNumerico;

namespace {

// Paints three plots in given rectangles: currents and errors against time, and errors against the
// step on decades. set_study turns the model's results into lines and legend texts, and paint_plot
// scales each plot to its own data at every paint. A line and its legend text are paired only by
// index, so both must be added in the same order. The colours are indexed by the method's enum
// value, which must therefore stay within 0 to 2, and a method has the same colour in each plot.
const std::array<QColor, 3> colours{QColor(0xFF, 0x00, 0x00), QColor(0x2F, 0x7F, 0xD0),
                                    QColor(0x2A, 0x9A, 0x44)};

// Times in ms against currents in kA; on decades for the order plot.
QList<QPointF> points(const std::vector<double> &t, const std::vector<double> &i, bool decades)
{
    QList<QPointF> out;
    out.reserve(static_cast<qsizetype>(t.size()));
    // Stops at the shorter of the two vectors, so a missing value drops its point.
    for (std::size_t k = 0; k < t.size() && k < i.size(); ++k) {
        const double x = t[k] * 1000;
        const double y = i[k] / 1000;
        // On decades, 0.001 s and 10 A become (0, -2), the logarithms of 1 ms and 0.01 kA. Values
        // at or below zero, and NaN, are left out as they have no logarithm; the times are not
        // tested and must be positive.
        if (!decades)
            out.append(QPointF(x, y));
        else if (y > 0)
            out.append(QPointF(std::log10(x), std::log10(y)));
    }
    return out;
}

} // namespace

FloorStudy::FloorStudy(const std::array<QRect, 3> &places, QWidget *parent)
    : QWidget(parent)
{
    // Qt does not erase the background, and each plot fills only its own place, so the places
    // together must cover the widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const std::array<QString, 3> titles{
        QStringLiteral("Corrente <i>i</i>(<i>t</i>): soluzione esatta e metodi numerici"),
        QStringLiteral("Errore <i>e</i>(<i>t</i>) rispetto alla soluzione esatta"),
        QStringLiteral("Errore massimo nei primi 100 ms rispetto al passo")};
    for (std::size_t k = 0; k < plots.size(); ++k) {
        // Places and titles are set only here: set_study leaves them alone, and a resize does not
        // move the plots.
        plots[k].place = places[k];
        plots[k].title = floor_rich_text(titles[k]);
    }
}

void FloorStudy::set_study(const modello::StudioDelPasso &study, const modello::Convergenza &order)
{
    // Emptied first, since everything below appends: a second study would otherwise be drawn over
    // the first.
    for (Plot &plot : plots) {
        plot.lines.clear();
        plot.legend.clear();
    }
    // Added first, so the methods' lines are painted over the exact one.
    plots[0].lines.push_back(
        {points(study.esatta.t, study.esatta.i, false), QColor(0xD0, 0x4A, 0x94), Qt::DashLine});
    plots[0].legend.push_back(floor_rich_text(QStringLiteral("Soluzione esatta")));
    for (const MetodoNumerico method : modello::metodi_numerici) {
        const auto k = static_cast<std::size_t>(method);
        const modello::MetodoStudiato &studied = study.metodo(method);
        const QString name = QString::fromUtf8(modello::nome_del_metodo(method));
        plots[0].lines.push_back(
            {points(studied.campioni.t, studied.campioni.i, false), colours[k]});
        plots[0].legend.push_back(floor_rich_text(name));
        plots[1].lines.push_back({points(studied.campioni.t, studied.errore, false), colours[k]});
        plots[1].legend.push_back(floor_rich_text(name));
        plots[2].lines.push_back({points(order.passi, order.errore(method), true), colours[k]});
        plots[2].legend.push_back(floor_rich_text(name));
    }
    // An error that grows as a power of the step is a straight line on decades, its slope the
    // exponent, so these two lines show by eye which order a method follows.
    plots[2].lines.push_back(
        {points(order.passi, order.pendenza_1, true), QColor(0x70, 0x70, 0x70), Qt::DashLine});
    plots[2].lines.push_back(
        {points(order.passi, order.pendenza_2, true), QColor(0x70, 0x70, 0x70), Qt::DotLine});
    // The step, upright across the errors.
    double low = INFINITY;
    double high = -INFINITY;
    // Has to run before the step's own line is added, as that line takes its ends from this range.
    // With no points the ends stay infinite, and paint_plot skips them.
    for (const Line &line : plots[2].lines)
        for (const QPointF &point : line.points) {
            low = std::min(low, point.y());
            high = std::max(high, point.y());
        }
    // The same conversion as in points, so that the line stands at the right abscissa: a step of
    // 0.0001 s is 0.1 ms, drawn at -1.
    const double step = std::log10(study.passo * 1000);
    plots[2].lines.push_back(
        {{QPointF(step, low), QPointF(step, high)}, Qt::black, Qt::DashDotLine});
    // In the order in which the last three lines were added, after the methods.
    for (const QString text : {"Pendenza 1", "Pendenza 2", "Passo scelto"})
        plots[2].legend.push_back(floor_rich_text(text));
}

void FloorStudy::paint_plot(QPainter &painter, const Plot &plot) const
{
    const QRectF area(plot.place.left() + floor_left_margin, plot.place.top() + floor_top_margin,
                      plot.place.width() - floor_left_margin - floor_right_margin,
                      plot.place.height() - floor_top_margin - floor_bottom_margin);
    painter.fillRect(plot.place, Qt::white);
    // The data's own ranges.
    double left = INFINITY;
    double right = -INFINITY;
    double bottom = INFINITY;
    double top = -INFINITY;
    for (const Line &line : plot.lines)
        for (const QPointF &point : line.points) {
            // One infinite value would stretch the range until no other point could be placed. The
            // same test guards the drawing below.
            if (!std::isfinite(point.y()))
                continue;
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            bottom = std::min(bottom, point.y());
            top = std::max(top, point.y());
        }
    // Written as negations so that an empty plot, still at its infinite starting values, fails as
    // a flat one does. Both ranges then become 0 to 1, which keeps the divisions below from
    // dividing by zero.
    if (!(right > left) || !(top > bottom)) {
        left = bottom = 0;
        right = top = 1;
    }
    const auto x_of
        = [&](double x) { return area.left() + (x - left) / (right - left) * area.width(); };
    // The smallest value lies on the bottom edge and the largest on the top: from -2 to 2, a value
    // of 1 stands three quarters of the way up.
    const auto y_of
        = [&](double y) { return area.bottom() - (y - bottom) / (top - bottom) * area.height(); };

    QColor grid(0xD6, 0xD6, 0xD6);
    grid.setAlphaF(0.7F);
    painter.setPen(QPen(grid, 1, Qt::DashLine));
    for (int k = 0; k <= 5; ++k) {
        const double x = std::round(area.left() + k * area.width() / 5);
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (int k = 0; k <= 4; ++k) {
        const double y = std::round(area.top() + k * area.height() / 4);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    painter.setPen(QColor(0x40, 0x40, 0x44));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());
    // The grid divides the area, not the values, so the labels are whatever falls there: 0 to 250
    // gives 0, 50, 100 and so on. The order plot shows exponents, -1 for 0.1 ms.
    for (int k = 0; k <= 5; ++k) {
        const double x = std::round(area.left() + k * area.width() / 5);
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 5));
        painter.drawText(QRectF(x - 30, area.bottom() + 8, 60, 16), Qt::AlignCenter,
                         QString::number(left + k * (right - left) / 5, 'g', 3));
    }
    // Counted from the top edge down, so the labels start at the largest value: 2, 1, 0, -1, -2
    // for a range of -2 to 2.
    for (int k = 0; k <= 4; ++k) {
        const double y = std::round(area.top() + k * area.height() / 4);
        painter.drawLine(QPointF(area.left() - 5, y), QPointF(area.left(), y));
        painter.drawText(QRectF(area.left() - 55, y - 8, 47, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(top - k * (top - bottom) / 4, 'g', 3));
    }
    painter.drawStaticText(
        QPointF(area.center().x() - plot.title.size().width() / 2, plot.place.top() + 6),
        plot.title);

    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    QList<QPointF> mapped;
    for (const Line &line : plot.lines) {
        painter.setPen(QPen(line.colour, 1, line.style));
        mapped.clear();
        mapped.reserve(line.points.size());
        // A skipped point leaves no gap: its neighbours are joined by a straight segment.
        for (const QPointF &point : line.points)
            if (std::isfinite(point.y()))
                mapped.append(QPointF(x_of(point.x()), y_of(point.y())));
        painter.drawPolyline(mapped.constData(), static_cast<int>(mapped.size()));
    }
    // Ends the clip and the antialiasing before the legend is drawn.
    painter.restore();

    // Grows by 16 pixels an entry: four entries make it 72 high, six make it 104.
    const QRectF box(area.right() - 170, area.top() + 8, 160,
                     8 + 16 * static_cast<double>(plot.legend.size()));
    painter.setPen(QColor(0xD6, 0xD6, 0xD6));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    for (std::size_t k = 0; k < plot.legend.size() && k < plot.lines.size(); ++k) {
        // The middle of the entry's row, where its line sample runs; the text starts 8 pixels
        // higher. The sixth entry lies 92 below the box's top.
        const double y = box.top() + 12 + 16 * static_cast<double>(k);
        painter.setPen(QPen(plot.lines[k].colour, 1, plot.lines[k].style));
        painter.drawLine(QPointF(box.left() + 5, y), QPointF(box.left() + 25, y));
        painter.setPen(QColor(0x40, 0x40, 0x44));
        painter.drawStaticText(QPointF(box.left() + 30, y - 8), plot.legend[k]);
    }
}

// Every paint draws all three plots whole, whatever part was exposed, and keeps no image between
// paints.
void FloorStudy::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const Plot &plot : plots)
        paint_plot(painter, plot);
}
