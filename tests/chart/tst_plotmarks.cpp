// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/chartinteraction.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "chart/figuresvg.h"

#include "chartfixture.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

#include <cmath>
#include <optional>

// Reference lines and marked points (Axes::axhline, Axes::mark_point): drawn
// where their data say, their labels inside the plot and clear of the legend,
// the note and each other, in the fitted view and the copies, and forgotten
// with the plot they were asked with. And the double click on a legend entry,
// which names its line instead of resetting the view.
class TestPlotMarks : public QObject
{
    Q_OBJECT

private slots:
    void line_is_drawn_at_its_height_data();
    void line_is_drawn_at_its_height();
    void labels_stay_inside_and_clear_of_the_rest_data();
    void labels_stay_inside_and_clear_of_the_rest();
    void point_is_ringed_with_its_label_beside_it_data();
    void point_is_ringed_with_its_label_beside_it();
    void marks_outside_a_zoomed_view_show_nothing();
    void a_new_plot_forgets_the_marks();
    void marks_are_in_the_svg_and_the_description();
    void double_click_on_a_legend_entry_names_its_line();
    void a_legend_of_several_lines_is_told_whole();
};

namespace {

const QColor line_colour(0x00, 0x00, 0xFF);
const QColor ring_colour(0x00, 0x80, 0x00);

// One period of a sine of amplitude 80 over 0 .. 100, sampled every 0.1.
QList<QPointF> sine()
{
    QList<QPointF> points;
    for (int k = 0; k <= 1000; ++k)
        points.append(QPointF(k * 0.1, 80 * std::sin(k * 0.1 * 2 * M_PI / 100)));
    return points;
}

QPen dashed(const QColor &colour)
{
    return QPen(colour, 1, Qt::DashLine);
}

// A figure of `size` with the sine, a legend and what `mark` adds.
void draw(Figure &figure, const QSize &size, const std::function<void(Axes &)> &mark,
          const QString &note = {})
{
    Axes &ax = *figure.axes();
    ax.clear();
    ax.plot(sine(), QColor(Qt::red), QStringLiteral("Tensione $u(t)$"));
    ax.legend();
    ax.set_note(note);
    mark(ax);
    ax.draw();
    figure.lay_out(size, QApplication::font());
}

// How many pixels of row `y` of `image` are of `colour`, within a little.
int pixels_of(const QImage &image, int y, const QColor &colour, int from = 0, int to = -1)
{
    if (to < 0)
        to = image.width();
    int count = 0;
    for (int x = from; x < to; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                + std::abs(c.blue() - colour.blue())
            < 90)
            ++count;
    }
    return count;
}

// The row of `image` with the most pixels of `colour`, within `around` ± 3.
int richest_row(const QImage &image, int around, const QColor &colour)
{
    int best = around;
    int most = -1;
    for (int y = around - 3; y <= around + 3; ++y)
        if (y >= 0 && y < image.height() && pixels_of(image, y, colour) > most) {
            most = pixels_of(image, y, colour);
            best = y;
        }
    return best;
}

} // namespace

void TestPlotMarks::line_is_drawn_at_its_height_data()
{
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("widens_the_view");
    QTest::newRow("inside the data") << 50.0 << false;
    QTest::newRow("below the data") << -130.0 << true;
    QTest::newRow("above the data") << 170.0 << true;
}

// Across the whole plot at its y, dashed, with the fitted view taking it in:
// a line beyond the data widens the view to show it.
void TestPlotMarks::line_is_drawn_at_its_height()
{
    QFETCH(double, y);
    QFETCH(bool, widens_the_view);
    Figure figure;
    draw(figure, QSize(600, 400),
         [&](Axes &ax) { ax.axhline(y, dashed(line_colour), QStringLiteral("+u_ref")); });
    const Axes &ax = *figure.axes();
    QVERIFY(ax.axis_view().bottom <= y && y <= ax.axis_view().top);
    QCOMPARE(ax.fitted_view().top >= 170 || ax.fitted_view().bottom <= -130, widens_the_view);

    const QImage image = figure.image(1);
    const QRectF area = ax.plot_area();
    const int expected = static_cast<int>(std::floor(ax.to_position(QPointF(0, y)).y()));
    const int row = richest_row(image, expected, line_colour);
    QVERIFY2(std::abs(row - expected) <= 1, qPrintable(QString::number(row - expected)));
    // Dashed: about half of the plot's width, from its left edge to its right.
    const int left = static_cast<int>(area.left()) + 1;
    const int right = static_cast<int>(area.right()) - 1;
    const int drawn = pixels_of(image, row, line_colour, left, right);
    QVERIFY2(drawn > (right - left) / 4 && drawn < (right - left) * 9 / 10,
             qPrintable(QString::number(drawn)));
    QVERIFY(pixels_of(image, row, line_colour, left, left + 40) > 0);
    QVERIFY(pixels_of(image, row, line_colour, 0, left - 2) == 0);
    // The label at the right end, next to the line.
    const Axes::Layout &layout = ax.layout();
    QCOMPARE(layout.line_labels.size(), std::size_t(1));
    const QRectF label = layout.line_labels.front();
    QVERIFY(area.contains(label));
    QVERIFY(label.right() > area.center().x());
    QVERIFY(std::min(std::abs(label.bottom() - row), std::abs(label.top() - row)) <= 4);
}

void TestPlotMarks::labels_stay_inside_and_clear_of_the_rest_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("note");
    QTest::newRow("the canvas's size") << QSize(600, 400) << QString();
    QTest::newRow("with a note") << QSize(600, 400) << QStringLiteral("Nota di prova");
    QTest::newRow("small") << QSize(320, 220) << QStringLiteral("Nota");
    QTest::newRow("wide and low") << QSize(1200, 260) << QString();
}

// Each label inside the plot, off the legend, the note and the other labels,
// wherever the legend goes: lines at the data's crests, where the legend
// prefers to sit, and a point at the crest itself.
void TestPlotMarks::labels_stay_inside_and_clear_of_the_rest()
{
    QFETCH(QSize, size);
    QFETCH(QString, note);
    Figure figure;
    draw(
        figure, size,
        [](Axes &ax) {
            ax.axhline(82, dashed(line_colour), QStringLiteral("+i_p 82.00"));
            ax.axhline(-82, dashed(line_colour), QStringLiteral("-i_p -82.00"));
            ax.mark_point(QPointF(25, 80), QPen(ring_colour, 1), QStringLiteral("picco 80.00"));
        },
        note);
    const Axes::Layout &layout = figure.axes()->layout();
    std::vector<QRectF> boxes = layout.line_labels;
    boxes.insert(boxes.end(), layout.point_labels.begin(), layout.point_labels.end());
    QCOMPARE(boxes.size(), std::size_t(3));
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        QVERIFY2(!boxes[k].isEmpty(), qPrintable(QString::number(k)));
        QVERIFY(layout.area.contains(boxes[k]));
        if (layout.legend)
            QVERIFY2(!boxes[k].intersects(*layout.legend), qPrintable(QString::number(k)));
        if (layout.note)
            QVERIFY2(!boxes[k].intersects(*layout.note), qPrintable(QString::number(k)));
        for (std::size_t j = 0; j < k; ++j)
            QVERIFY2(!boxes[k].intersects(boxes[j]),
                     qPrintable(QString::number(j) + u' ' + QString::number(k)));
    }
}

void TestPlotMarks::point_is_ringed_with_its_label_beside_it_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("label_on_the_right");
    QTest::newRow("crest in the middle") << QPointF(25, 80) << true;
    QTest::newRow("trough near the right edge") << QPointF(99.5, -2.5) << false;
}

// A ring of its pen around the point's pixel, and its label next to it, on
// the side the plot has room for.
void TestPlotMarks::point_is_ringed_with_its_label_beside_it()
{
    QFETCH(QPointF, point);
    QFETCH(bool, label_on_the_right);
    Figure figure;
    draw(figure, QSize(600, 400),
         [&](Axes &ax) { ax.mark_point(point, QPen(ring_colour, 1), QStringLiteral("picco")); });
    const Axes &ax = *figure.axes();
    const QPointF centre = ax.to_position(point);
    const QImage image = figure.image(1);
    // Green pixels, blended or not, above and below the centre on the ring,
    // none in its middle.
    const auto green = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.green() > c.red() + 30 && c.green() > c.blue() + 30;
    };
    const int x = static_cast<int>(centre.x());
    const int y = static_cast<int>(centre.y());
    const auto green_within = [&](int from, int to) {
        int count = 0;
        for (int row = from; row <= to; ++row)
            for (int column = x - 1; column <= x + 1; ++column)
                count += green(column, row) ? 1 : 0;
        return count;
    };
    QVERIFY(green_within(y - 6, y - 3) > 0);
    QVERIFY(green_within(y + 3, y + 6) > 0);
    QCOMPARE(green_within(y - 1, y + 1), 0);
    QCOMPARE(ax.layout().point_labels.size(), std::size_t(1));
    const QRectF label = ax.layout().point_labels.front();
    QVERIFY(ax.plot_area().contains(label));
    QCOMPARE(label.left() > centre.x(), label_on_the_right);
    QVERIFY(QLineF(label.center(), centre).length() < label.width() / 2 + label.height() + 10);
}

// A zoomed view that leaves the line and the point out draws neither and
// places no label; back in the fitted view both return.
void TestPlotMarks::marks_outside_a_zoomed_view_show_nothing()
{
    Figure figure;
    draw(figure, QSize(600, 400), [](Axes &ax) {
        ax.axhline(150, dashed(line_colour), QStringLiteral("alto"));
        ax.mark_point(QPointF(25, 80), QPen(ring_colour, 1), QStringLiteral("picco"));
    });
    Axes &ax = *figure.axes();
    ax.set_view({60, 90, -90, 0});
    QVERIFY(ax.layout().line_labels.front().isEmpty());
    QVERIFY(ax.layout().point_labels.front().isEmpty());
    const QImage zoomed = figure.image(1);
    for (int y = 0; y < zoomed.height(); ++y)
        QCOMPARE(pixels_of(zoomed, y, line_colour), 0);
    ax.reset_view();
    QVERIFY(!ax.layout().line_labels.front().isEmpty());
    QVERIFY(!ax.layout().point_labels.front().isEmpty());
}

// The marks belong to the plot they were asked with: after clear() and a new
// draw() without them, nothing of them is left, nor in the fitted view.
void TestPlotMarks::a_new_plot_forgets_the_marks()
{
    Figure figure;
    draw(figure, QSize(600, 400), [](Axes &ax) {
        ax.axhline(170, dashed(line_colour), QStringLiteral("alto"));
        ax.mark_point(QPointF(25, 80), QPen(ring_colour, 1), QStringLiteral("picco"));
    });
    QCOMPARE(figure.axes()->mark_labels(), QStringList({"alto", "picco"}));
    draw(figure, QSize(600, 400), [](Axes &) {});
    const Axes &ax = *figure.axes();
    QVERIFY(ax.mark_labels().isEmpty());
    QVERIFY(ax.layout().line_labels.empty());
    QVERIFY(ax.layout().point_labels.empty());
    QVERIFY(ax.fitted_view().top < 100);
    const QImage image = figure.image(1);
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(pixels_of(image, y, line_colour), 0);
}

// The copied SVG draws the marks with the rest of the figure, and the chart's
// accessible description names them.
void TestPlotMarks::marks_are_in_the_svg_and_the_description()
{
    ChartFixture fixture;
    QVERIFY(fixture.open());
    Axes &ax = *fixture.chart();
    ax.clear();
    ax.plot(sine(), QColor(Qt::red), QStringLiteral("Tensione $u(t)$"));
    ax.legend();
    ax.axhline(82, dashed(line_colour), QStringLiteral("+u_max 82 V"));
    ax.mark_point(QPointF(25, 80), QPen(ring_colour, 1), QStringLiteral("picco 80 V"));
    fixture.show_axes();
    const QString svg = QString::fromUtf8(figure_svg(*fixture.canvas()->figure()));
    QVERIFY(svg.contains(QStringLiteral("+u_max 82 V")));
    QVERIFY(svg.contains(QStringLiteral("picco 80 V")));
    QVERIFY(svg.contains(QStringLiteral("#0000ff"), Qt::CaseInsensitive));
    const QString description = fixture.canvas()->accessibleDescription();
    QVERIFY2(description.contains(QStringLiteral("Riferimenti: +u_max 82 V; picco 80 V")),
             qPrintable(description));
}

// A double click on an entry of the legend tells its line's index and keeps a
// zoomed view; on the plot elsewhere, or where nothing listens for the line, it
// returns to the fitted view.
void TestPlotMarks::double_click_on_a_legend_entry_names_its_line()
{
    ChartFixture fixture;
    QVERIFY(fixture.open());
    Axes &ax = *fixture.chart();
    ax.clear();
    ax.plot(sine(), QColor(Qt::blue), QStringLiteral("prima"));
    ax.plot(sine(), QColor(Qt::green), QString());
    ax.plot(sine(), QColor(Qt::red), QStringLiteral("terza"));
    ax.legend();
    fixture.show_axes();
    ax.set_view({10, 40, -50, 90});
    QVERIFY(ax.layout().legend);
    const QRectF legend = *ax.layout().legend;
    const QPoint second_entry(static_cast<int>(legend.center().x()),
                              static_cast<int>(legend.bottom()) - 8);
    // With nobody to name the line to, the legend is part of the plot.
    QTest::mouseDClick(fixture.canvas(), Qt::LeftButton, Qt::NoModifier, second_entry);
    QVERIFY(!ax.zoomed());
    QSignalSpy named(fixture.interaction(), &ChartInteraction::legend_entry_activated);
    ax.set_view({10, 40, -50, 90});
    QCOMPARE(*ax.layout().legend, legend);
    QTest::mouseDClick(fixture.canvas(), Qt::LeftButton, Qt::NoModifier, second_entry);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.front().front().value<std::size_t>(), std::size_t(2));
    QVERIFY(ax.zoomed());
    QPoint elsewhere = ax.plot_area().center().toPoint();
    if (legend.contains(elsewhere))
        elsewhere.ry() = static_cast<int>(legend.bottom()) + 20;
    QTest::mouseDClick(fixture.canvas(), Qt::LeftButton, Qt::NoModifier, elsewhere);
    QCOMPARE(named.size(), 1);
    QVERIFY(!ax.zoomed());
}

// With two labelled lines or more the description tells every label whole,
// the legend shown whole or not; with one, only where it is cut.
void TestPlotMarks::a_legend_of_several_lines_is_told_whole()
{
    ChartFixture fixture;
    QVERIFY(fixture.open());
    Axes &ax = *fixture.chart();
    ax.clear();
    ax.plot(sine(), QColor(Qt::blue), QStringLiteral("Morsetti <b>BT</b>"));
    ax.plot(sine(), QColor(Qt::red), QStringLiteral("Tensione $u(t)$"));
    ax.legend();
    fixture.show_axes();
    QVERIFY(ax.layout().legend_whole);
    QVERIFY2(fixture.canvas()->accessibleDescription().endsWith(
                 QStringLiteral("Legenda: Morsetti <b>BT</b>; Tensione u(t)")),
             qPrintable(fixture.canvas()->accessibleDescription()));
    fixture.show_plot(sine());
    QVERIFY(!fixture.canvas()->accessibleDescription().contains(QStringLiteral("Legenda")));
}

QTEST_MAIN(TestPlotMarks)
#include "tst_plotmarks.moc"
