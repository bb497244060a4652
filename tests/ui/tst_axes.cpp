// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/axes.h"

#include "renderedaxes.h"
#include "samplecurves.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

// Checks Axes on a real QChart in a shown view: the ranges, ticks, texts, line and legend it sets,
// and the labels that are drawn. init() makes a new chart, axes and view before each test function
// and each data row, so no state passes between them. The two helpers go through one plot as
// clear, plot, settings, draw, and then run the pending events so that the layout has settled. The
// tests compare the outcome with fixed values, with the ticks Axes reports, or with those
// tacche_asse() gives for the same ends.
class TestAxes : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clear_removes_every_setting_of_the_last_plot();
    void ranges_cover_the_data_with_round_ticks_data();
    void ranges_cover_the_data_with_round_ticks();
    void same_data_get_the_same_axes_whatever_came_before_data();
    void same_data_get_the_same_axes_whatever_came_before();
    void flat_line_still_gets_a_span();
    void drawn_labels_describe_the_plotted_points_data();
    void drawn_labels_describe_the_plotted_points();
    void huge_and_tiny_values_keep_short_labels();
    void drawn_labels_follow_every_new_plot();
    void figure_fills_its_view();
    void texts_become_rich_text();
    void grid_is_dashed_and_translucent();
    void legend_avoids_the_curve_and_follows_resizing();
    void legend_avoids_steep_stretches_without_samples_in_its_box();
    void legend_shows_a_sample_of_the_line();
    void legend_is_hidden_while_the_plot_is_too_small();
    void plotting_again_keeps_one_line_and_one_legend_entry();
    void plotting_again_sets_only_the_ranges_that_change_data();
    void plotting_again_sets_only_the_ranges_that_change();
    void clipping_to_the_chart_changes_no_pixel();
    void a_new_plot_gives_the_one_line_new_points_in_place_data();
    void a_new_plot_gives_the_one_line_new_points_in_place();
    void a_view_gets_round_ticks_of_its_own_until_the_next_draw();
    void a_view_of_other_magnitudes_puts_the_line_in_its_units();
    void data_and_chart_positions_map_both_ways_data();
    void data_and_chart_positions_map_both_ways();

private:
    void show_plot(const QList<QPointF> &points);
    void show_labelled_plot(const QList<QPointF> &points);

    std::unique_ptr<QChartView> view;
    // Borrowed: the view owns the chart once init() has handed it over, so this pointer is not
    // valid between cleanup() and the next init().
    QChart *chart = nullptr;
    std::unique_ptr<Axes> axes;
};

namespace {

// Tells whether a positive step is 1, 2 or 5 times a power of ten. 20 has the exponent 1 and the
// mantissa 2 and passes; 30 has the mantissa 3 and does not.
bool is_round(double step)
{
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    // 10 is in the list for a step a hair below a power of ten: its exponent comes out one lower
    // and its mantissa as 9.999..., which is round all the same.
    for (const double round : {1.0, 2.0, 5.0, 10.0})
        if (std::fabs(mantissa - round) < 1e-9)
            return true;
    return false;
}

// Counts the samples that fall inside `rect`, in chart positions. It sees the samples alone, not
// the line between them, and the points have to be in the units of the series, which are the
// data's own while the exponent is 0.
qsizetype covered(const QRectF &rect, const QList<QPointF> &points, QChart *chart,
                  QAbstractSeries *series)
{
    qsizetype count = 0;
    for (const QPointF &point : points)
        count += rect.contains(chart->mapToPosition(point, series));
    return count;
}

} // namespace

void TestAxes::init()
{
    chart = new QChart;
    axes = std::make_unique<Axes>(chart);
    view = std::make_unique<QChartView>(chart);
    // A fixed size, so that the room for labels and legend is the same at the start of each test.
    view->resize(600, 400);
    view->show();
    // Plot area and legend positions are read from a chart that has been laid out, hence the wait
    // until the view is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void TestAxes::cleanup()
{
    // Axes works on the chart, so it goes first; destroying the view then destroys the chart with
    // it.
    axes.reset();
    view.reset();
}

void TestAxes::show_plot(const QList<QPointF> &points)
{
    // Without clear() the settings of the last plot would still be there. This helper sets no axis
    // texts; a test that needs them adds them itself or uses show_labelled_plot().
    axes->clear();
    axes->plot(points, Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
    axes->set_title(QStringLiteral("Titolo"));
    axes->grid(Qt::DashLine, 0.7);
    axes->legend();
    axes->draw();
    // The layout of the chart and its legend can follow in posted events, which have to run before
    // a test reads a position.
    QCoreApplication::processEvents();
}

// As the update action draws it, with both axis texts.
void TestAxes::show_labelled_plot(const QList<QPointF> &points)
{
    axes->clear();
    axes->plot(points, Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
    axes->set_title(QStringLiteral("Titolo"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    axes->set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
    axes->grid(Qt::DashLine, 0.7);
    axes->legend();
    axes->draw();
    QCoreApplication::processEvents();
}

void TestAxes::clear_removes_every_setting_of_the_last_plot()
{
    show_plot(sine(200, 50));
    // show_plot() leaves the axis texts empty, so without these the later checks for empty texts
    // would prove nothing.
    axes->set_xlabel(QStringLiteral("x"));
    axes->set_ylabel(QStringLiteral("y"));
    axes->draw();
    QVERIFY(!chart->series().isEmpty());
    axes->clear();
    // This also draws with nothing plotted, which has to work.
    axes->draw();

    QVERIFY(chart->series().isEmpty());
    QVERIFY(!axes->line());
    QVERIFY(chart->title().isEmpty());
    QVERIFY(axes->x_axis()->titleText().isEmpty());
    QVERIFY(axes->y_axis()->titleText().isEmpty());
    QVERIFY(!axes->x_axis()->isGridLineVisible());
    QVERIFY(!axes->y_axis()->isGridLineVisible());
    QVERIFY(!chart->legend()->isVisible());
}

void TestAxes::ranges_cover_the_data_with_round_ticks_data()
{
    QTest::addColumn<QList<QPointF>>("points");

    QTest::newRow("default current") << sine(2000, 92.2);
    QTest::newRow("small currents") << sine(2000, 0.0123);
    // The values lie within 0.83 of each other, near 282: a small step far from zero.
    QTest::newRow("offset") << QList<QPointF>{{0, 282.0}, {50, 282.5}, {99.95, 282.83}};
    // The greatest value is -3, so the top of the axis cannot be taken from a positive sample.
    QTest::newRow("negative only") << QList<QPointF>{{0, -3}, {10, -170}, {20, -20}};
}

void TestAxes::ranges_cover_the_data_with_round_ticks()
{
    QFETCH(QList<QPointF>, points);
    show_plot(points);
    for (QCategoryAxis *axis : {axes->x_axis(), axes->y_axis()}) {
        const bool is_x = axis == axes->x_axis();
        const TaccheAsse &ticks = is_x ? axes->x_ticks() : axes->y_ticks();
        // With exponent 0 the axis is in the data's own units, so the samples below can be held
        // against its ends directly.
        QCOMPARE(ticks.esponente, 0);
        for (const QPointF &p : points) {
            const qreal value = is_x ? p.x() : p.y();
            QVERIFY2(axis->min() <= value && value <= axis->max(),
                     qPrintable(QString::number(value)));
        }
        // The axis ends are its first and last ticks, and a category ends at each tick.
        QVERIFY(ticks.valori.size() >= 2);
        QCOMPARE(axis->min(), ticks.valori.front());
        QCOMPARE(axis->max(), ticks.valori.back());
        QCOMPARE(axis->count(), qsizetype(ticks.valori.size()));
        const double step = ticks.valori[1] - ticks.valori[0];
        QVERIFY2(is_round(step), qPrintable(QString::number(step)));
        // remainder() gives the distance to the nearest multiple of the step. An axis from -100 in
        // steps of 50 gives 0; one from -90 would give 10 and fail. The tolerance allows for steps
        // such as 0.1 that a double cannot hold exactly.
        QVERIFY(std::fabs(std::remainder(axis->min(), step)) < 1e-9 * step);
        // A QCategoryAxis finds a category's end by its label, so this also needs the labels of
        // one axis to differ from each other.
        for (qsizetype k = 0; k < axis->count(); ++k)
            QCOMPARE(axis->endValue(axis->categoriesLabels()[k]),
                     ticks.valori[static_cast<std::size_t>(k)]);
    }
    // All the samples reach the line; none is thinned out.
    QCOMPARE(axes->line()->count(), points.size());
}

void TestAxes::same_data_get_the_same_axes_whatever_came_before_data()
{
    QTest::addColumn<QList<QPointF>>("before");

    QTest::newRow("small currents") << sine(2000, 0.0123);
    QTest::newRow("negative only") << QList<QPointF>{{0, -3}, {10, -170}, {20, -20}};
    // An empty plot in between must leave no trace on the next one either.
    QTest::newRow("no points") << QList<QPointF>{};
    QTest::newRow("finite part of a diverged run")
        << QList<QPointF>{{0, 0}, {24.8, 4.7e300}, {24.85, -1.9e301}};
    // 498 samples end at 497 * 0.05 = 24.85 ms, so this row changes the time axis as well as the
    // current axis.
    QTest::newRow("shorter time span") << sine(498, 7);
    QTest::newRow("wide current span") << QList<QPointF>{{0, 13}, {99.95, 1234567}};
}

void TestAxes::same_data_get_the_same_axes_whatever_came_before()
{
    QFETCH(QList<QPointF>, before);
    // The number of ticks is taken along with the ends, since two different sets of ticks can span
    // the same range.
    const auto ranges = [this] {
        QList<double> values;
        for (QCategoryAxis *axis : {axes->x_axis(), axes->y_axis()})
            values << axis->min() << axis->max() << axis->count();
        return values;
    };
    const auto labels = [this] {
        const RenderedAxes shown = RenderedAxes::of(chart);
        return shown.x_labels + shown.y_labels + QStringList{shown.x_title, shown.y_title};
    };
    // The reference is the first plot on a new chart, where nothing can be left over from another.
    show_plot(sine(2000, 92.2));
    const QList<double> first = ranges();
    const QStringList first_labels = labels();
    // Several times, so that a drift from one plot to the next adds up.
    for (int k = 0; k < 3; ++k) {
        show_plot(before);
        show_plot(sine(2000, 92.2));
        QCOMPARE(ranges(), first);
        QCOMPARE(labels(), first_labels);
    }
}

void TestAxes::flat_line_still_gets_a_span()
{
    // The data's least and greatest value are both 0; taken as they are, they would give an axis
    // without height.
    show_plot(QList<QPointF>{{0, 0}, {50, 0}, {99.95, 0}});
    QVERIFY(axes->y_axis()->min() < 0);
    QVERIFY(axes->y_axis()->max() > 0);
}

void TestAxes::drawn_labels_describe_the_plotted_points_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QStringList>("x_labels");
    QTest::addColumn<QStringList>("y_labels");
    QTest::addColumn<QString>("y_title");

    // 2000 samples end at 1999 * 0.05 = 99.95 ms, which the ticks round up to 100.
    const QStringList time{"0", "20", "40", "60", "80", "100"};
    // The axis text is compared as plain text, where the exponent no longer stands raised: 10^-15
    // reads as 10-15 in the rows that append it.
    const QString plain = QStringLiteral("Corrente i (kA)");
    QTest::newRow("default current: whole values without decimals")
        << sine(2000, 92.2) << time << QStringList{"-100", "-50", "0", "50", "100"} << plain;
    QTest::newRow("one decimal on every tick")
        << sine(2000, 0.35) << time << QStringList{"-0.4", "-0.2", "0.0", "0.2", "0.4"} << plain;
    QTest::newRow("no current at all")
        << sine(2000, 0.0) << time << QStringList{"-1.0", "-0.5", "0.0", "0.5", "1.0"} << plain;
    // Below a span of about 1e-12 Qt Charts draws neither the line nor new labels.
    QTest::newRow("femtoamperes: the power of ten in the axis text")
        << sine(2000, 4.6e-15) << time << QStringList{"-6", "-4", "-2", "0", "2", "4", "6"}
        << plain + QStringLiteral(" \u00D710-15");
    // The samples that are not numbers count for the time axis, which still goes to 100, but not
    // for the current. In units of 10^301 the finite ones run from -1.9 to 0.47, hence the ticks
    // from -2 to 1.
    QTest::newRow("finite part of a diverged run")
        << QList<QPointF>{{0, 0},
                          {24.8, 4.7e300},
                          {24.85, -1.9e301},
                          {50, qQNaN()},
                          {99.95, qQNaN()}}
        << time << QStringList{"-2", "-1", "0", "1"} << plain + QStringLiteral(" \u00D710301");
    // The difference of these two values is beyond a double, and so is the tick at 2e308. In units
    // of 10^308 they are about -1.8 and 1.8, and the ticks from -2 to 2 can be held.
    QTest::newRow("largest doubles")
        << QList<QPointF>{{0, -1.7976931348623157e308}, {99.95, 1.7976931348623157e308}} << time
        << QStringList{"-2", "-1", "0", "1", "2"} << plain + QStringLiteral(" \u00D710308");
    // The one finite current is 0, so the current axis is that of a flat line, while the times
    // still reach 100.
    QTest::newRow("only the first sample finite: time from 0")
        << QList<QPointF>{{0, 0}, {0.05, qInf()}, {0.1, qQNaN()}, {99.95, qQNaN()}} << time
        << QStringList{"-1.0", "-0.5", "0.0", "0.5", "1.0"} << plain;
}

void TestAxes::drawn_labels_describe_the_plotted_points()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QStringList, x_labels);
    QFETCH(QStringList, y_labels);
    QFETCH(QString, y_title);
    // After an ordinary plot, so that labels left from it show.
    show_labelled_plot(sine(2000, 92.2));
    show_labelled_plot(points);

    const RenderedAxes shown = RenderedAxes::of(chart);
    QCOMPARE(shown.x_labels, x_labels);
    QCOMPARE(shown.y_labels, y_labels);
    QCOMPARE(shown.y_title, y_title);
    // A line that is not flat is drawn over a good part of the plot's height,
    // in the axis's units: not squeezed into a pixel, nor left undrawn.
    qreal low = INFINITY;
    // Starting from the opposite infinities, the first point replaces both. The positions are in
    // pixels of the chart, not in data units.
    qreal high = -INFINITY;
    for (const QPointF &point : axes->line()->points()) {
        const qreal y = chart->mapToPosition(point, axes->line()).y();
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Samples that are not finite are passed over; a line is flat here when all the others are
    // exactly 0.
    const bool flat = std::all_of(points.cbegin(), points.cend(), [](const QPointF &p) {
        return !std::isfinite(p.y()) || p.y() == 0;
    });
    // One point is enough, as a row may have a single finite sample. With none, the loop above
    // would leave low and high at their infinities.
    QVERIFY(axes->line()->count() >= 1);
    // The diverged run, for example, covers 2.37 of the 3 units between -2 and 1, well above a
    // quarter of the height.
    if (!flat)
        QVERIFY2(high - low > chart->plotArea().height() / 4,
                 qPrintable(QStringLiteral("%1 px").arg(high - low)));
}

void TestAxes::huge_and_tiny_values_keep_short_labels()
{
    // The longest of all labels on both axes, in characters, as the chart shows them.
    const auto longest_label = [this] {
        const RenderedAxes shown = RenderedAxes::of(chart);
        qsizetype longest = 0;
        for (const QString &label : shown.x_labels + shown.y_labels)
            longest = std::max(longest, label.size());
        return longest;
    };
    // 4.9e-324 is the smallest positive double: times a sine it can give nothing but 0 or itself,
    // with either sign. 1e300 and 1e-300 test the far ends of the exponents, 92.2 an ordinary
    // plot.
    for (const qreal amplitude : {1e300, 1e-300, 1e-12, 4.9e-324, 1e7, 92.2}) {
        show_plot(sine(2000, amplitude));
        // "-100", the lowest label of the ordinary plot, is four characters long, so that is the
        // limit.
        QVERIFY2(longest_label() <= 4, qPrintable(QString::number(amplitude)));
        // Qt Charts puts dots in place of a label that finds no room.
        QVERIFY(!RenderedAxes::of(chart).y_labels.contains(QStringLiteral("...")));
    }
}

void TestAxes::drawn_labels_follow_every_new_plot()
{
    // Three samples that fix the lowest and the highest value and end at 0.
    const auto from_to = [](qreal low, qreal high) {
        return QList<QPointF>{{0, low}, {50, high}, {99.95, 0}};
    };
    // Each plot after the one before: more and fewer ticks, labels as wide as
    // before, and (-40 .. 11 then -39 .. 11) new ticks over the very same range.
    const QList<QList<QPointF>> plots{
        sine(2000, 92.2), sine(2000, 150),     sine(2000, 92.2),  sine(2000, 0.35),
        sine(2000, 0),    sine(2000, 4.6e-15), sine(2000, 1e300), sine(2000, 1e-300),
        from_to(-40, 11), from_to(-39, 11),    from_to(-40, 11),  sine(2000, 92.2),
    };
    // The plots follow one another on the same chart on purpose: a label left from the plot before
    // shows up as a difference between what is shown and what was computed.
    for (qsizetype k = 0; k < plots.size(); ++k) {
        show_labelled_plot(plots[k]);
        QStringList computed;
        for (const std::string &label : axes->y_ticks().etichette)
            computed.append(QString::fromStdString(label));
        QVERIFY2(RenderedAxes::of(chart).y_labels == computed,
                 qPrintable(QStringLiteral("plot %1: %2 shown, %3 computed")
                                .arg(k)
                                .arg(RenderedAxes::of(chart).y_labels.join(u' '))
                                .arg(computed.join(u' '))));
    }
}

void TestAxes::figure_fills_its_view()
{
    show_plot(sine(2000, 92.2));
    // What the view paints where the figure leaves it uncovered.
    const QColor uncovered(0xFF, 0x00, 0xFF);
    // Magenta appears nowhere in the figure's settings, so a pixel of that colour at the border
    // means the chart stops short of the view's edge.
    view->setBackgroundBrush(uncovered);
    const QImage image = view->grab().toImage();
    // The image is measured in device pixels and the view in logical ones, so this holds at a
    // device pixel ratio of 1.
    QCOMPARE(image.size(), view->size());
    // The two loops go round the outermost pixels: the top and bottom rows here, the left and
    // right columns below.
    for (int x = 0; x < image.width(); ++x)
        for (const int y : {0, image.height() - 1})
            QVERIFY2(image.pixelColor(x, y) != uncovered,
                     qPrintable(QStringLiteral("x %1").arg(x)));
    for (int y = 0; y < image.height(); ++y)
        for (const int x : {0, image.width() - 1})
            QVERIFY2(image.pixelColor(x, y) != uncovered,
                     qPrintable(QStringLiteral("y %1").arg(y)));
}

void TestAxes::texts_become_rich_text()
{
    // Between dollar signs letters turn italic and _{...} becomes a subscript, while brackets stay
    // upright: $I_{cc}(t)$ gives an italic I, a lowered italic cc and (t) with only the t in
    // italics.
    axes->set_title(QStringLiteral("Corrente $I_{cc}(t)$"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    // Plotted without legend() and grid(), which the texts do not depend on.
    axes->plot(sine(10, 1), Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
    axes->draw();
    QCOMPARE(chart->title(), QStringLiteral("Corrente <i>I</i><sub><i>cc</i></sub>(<i>t</i>)"));
    QCOMPARE(axes->x_axis()->titleText(), QStringLiteral("Tempo <i>t</i> (ms)"));
    QCOMPARE(axes->line()->name(), QStringLiteral("Corrente Totale <i>i</i>(<i>t</i>)"));
    QCOMPARE(axes->line()->color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(axes->line()->pen().widthF(), 1.0);
}

void TestAxes::grid_is_dashed_and_translucent()
{
    show_plot(sine(100, 1));
    for (QCategoryAxis *axis : {axes->x_axis(), axes->y_axis()}) {
        QVERIFY(axis->isGridLineVisible());
        QCOMPARE(axis->gridLinePen().style(), Qt::DashLine);
        // QColor keeps the alpha as an integer, so 0.7 does not come back exactly.
        QVERIFY(qAbs(axis->gridLinePen().color().alphaF() - 0.7) < 0.01);
    }
}

void TestAxes::legend_avoids_the_curve_and_follows_resizing()
{
    // The curve climbs to 90 in the first 30 ms and then stays between 89 and 91 up to 100 ms,
    // which leaves the lower right free.
    const QList<QPointF> points = rise_then_plateau();
    show_plot(points);
    QLegend *legend = chart->legend();
    QVERIFY(legend->isVisible());
    // Plot area and legend geometry are both in the chart's coordinates and can be compared as
    // they are.
    QVERIFY(chart->plotArea().contains(legend->geometry()));
    QCOMPARE(covered(legend->geometry(), points, chart, axes->line()), 0);
    // Below the flat upper part, not at the default upper right.
    QVERIFY(legend->geometry().center().y() > chart->plotArea().center().y());

    // From wide to tall: the place found for the first shape cannot simply be kept.
    view->resize(300, 700);
    // The plot area cannot be over 400 high in the old view of that height, so once it is, the new
    // layout has taken place. The events run after it let the legend follow.
    QTRY_VERIFY(chart->plotArea().height() > 400);
    QCoreApplication::processEvents();
    QVERIFY(chart->plotArea().contains(legend->geometry()));
    QCOMPARE(covered(legend->geometry(), points, chart, axes->line()), 0);
}

void TestAxes::legend_avoids_steep_stretches_without_samples_in_its_box()
{
    // Flat along the bottom, then one narrow spike at the right: its two flanks
    // cross the upper right place, but its only sample there is the tip, at the
    // very top of the plot, outside the legend's padding.
    QList<QPointF> points;
    for (int x = 0; x <= 90; ++x)
        points.append(QPointF(x, 0));
    points << QPointF(95, 100) << QPointF(100, 0);
    show_plot(points);
    QLegend *legend = chart->legend();
    QVERIFY(legend->isVisible());
    const QRectF box = legend->geometry();
    // True of the samples alone; the loops below look at the line between them.
    QCOMPARE(covered(box, points, chart, axes->line()), 0);
    // Not one step of the drawn line lies in the box.
    for (qsizetype k = 1; k < points.size(); ++k)
        for (int step = 0; step <= 100; ++step) {
            // A point on the straight stretch between two samples, in hundredths of it. Both axes
            // are linear, so it lies on the drawn line as well: from (90, 0) to (95, 100), step 50
            // is (92.5, 50).
            const QPointF at = points[k - 1] + (points[k] - points[k - 1]) * (step / 100.0);
            QVERIFY2(!box.contains(chart->mapToPosition(at, axes->line())),
                     qPrintable(QStringLiteral("segment %1").arg(k)));
        }
}

void TestAxes::legend_shows_a_sample_of_the_line()
{
    show_plot(sine(2000, 92.2));
    QLegend *legend = chart->legend();
    QVERIFY(legend->isVisible());
    QGraphicsLineItem *sample = nullptr;
    // The scene holds the items of the whole chart; those outside the legend, and hidden ones, are
    // passed over. Grid and axis lines would otherwise be taken for the sample.
    for (QGraphicsItem *item : chart->scene()->items()) {
        if (!legend->isAncestorOf(item) || !item->isVisible())
            continue;
        // A filled square in the line's colour is what a sample replaces.
        if (auto *box = qgraphicsitem_cast<QGraphicsRectItem *>(item))
            QVERIFY(box->brush().color() != axes->line()->color());
        if (auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item))
            sample = line;
    }
    QVERIFY(sample);
    // The sample has to be level and at least 8 pixels long, and drawn with the colour and width
    // of the plotted line.
    QCOMPARE(sample->line().dy(), 0.0);
    QVERIFY2(sample->line().length() >= 8, qPrintable(QString::number(sample->line().length())));
    QCOMPARE(sample->pen().color(), axes->line()->color());
    QCOMPARE(sample->pen().widthF(), axes->line()->pen().widthF());
    QCOMPARE(sample->pen().style(), Qt::SolidLine);
}

void TestAxes::legend_is_hidden_while_the_plot_is_too_small()
{
    show_plot(sine(2000, 92.2));
    QLegend *legend = chart->legend();
    // Noted while there is room, to compare the plot area with it and to see that the legend comes
    // back at the same size.
    const QSizeF size = legend->geometry().size();

    view->resize(220, 150);
    // Waits until the plot area is smaller than the legend in at least one direction, so the check
    // below does not look at the old layout.
    QTRY_VERIFY(chart->plotArea().width() < size.width()
                || chart->plotArea().height() < size.height());
    QCoreApplication::processEvents();
    QVERIFY(!legend->isVisible());

    view->resize(600, 400);
    // Making room again is enough to bring the legend back, without another draw().
    QTRY_VERIFY(legend->isVisible());
    QVERIFY(chart->plotArea().contains(legend->geometry()));
    QCOMPARE(legend->geometry().size(), size);
}

void TestAxes::plotting_again_keeps_one_line_and_one_legend_entry()
{
    show_plot(sine(100, 1));
    // The second plot has to take the place of the first, in the chart and in the legend alike.
    show_plot(sine(100, 1));
    QCOMPARE(chart->series().size(), 1);
    QCOMPARE(chart->legend()->markers().size(), 1);
}

void TestAxes::plotting_again_sets_only_the_ranges_that_change_data()
{
    QTest::addColumn<qreal>("amplitude");
    QTest::addColumn<int>("x_changes");
    QTest::addColumn<int>("y_changes");

    // The columns after the amplitude are the expected numbers of range signals on the x and y
    // axis.
    QTest::newRow("same curve") << 92.2 << 0 << 0;
    // The first curve's axis ends at 100, so 150 needs a new y range, while the times and their
    // range stay as they were.
    QTest::newRow("taller curve, same times") << 150.0 << 0 << 1;
}

void TestAxes::plotting_again_sets_only_the_ranges_that_change()
{
    QFETCH(qreal, amplitude);
    QFETCH(int, x_changes);
    QFETCH(int, y_changes);
    show_plot(sine(2000, 92.2));
    const qreal x_min = axes->x_axis()->min();
    const qreal x_max = axes->x_axis()->max();

    // Every change of a charted axis lays the chart out again, so an unchanged
    // range must not be set at all, and a changed one only once.
    QSignalSpy x_spy(axes->x_axis(), &QValueAxis::rangeChanged);
    // The spies are made after the first plot, whose own changes must not count. Setting the two
    // ends one after the other would give two signals where one is allowed.
    QSignalSpy y_spy(axes->y_axis(), &QValueAxis::rangeChanged);
    show_plot(sine(2000, amplitude));
    QCOMPARE(x_spy.size(), x_changes);
    QCOMPARE(y_spy.size(), y_changes);
    QCOMPARE(axes->x_axis()->min(), x_min);
    QCOMPARE(axes->x_axis()->max(), x_max);
    // The range signal tells that something changed, this that the new range holds the new peak.
    QVERIFY(axes->y_axis()->max() >= amplitude);
}

void TestAxes::clipping_to_the_chart_changes_no_pixel()
{
    show_plot(sine(2000, 92.2));
    // The axis texts lie near the edge of the chart, where clipping would cut first.
    axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    axes->set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
    axes->draw();
    QCoreApplication::processEvents();
    // Without the flag set at this point, the two images would be of the same state and their
    // equality would mean nothing.
    QVERIFY(chart->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    const QImage clipped = view->grab().toImage();
    chart->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    const QImage unclipped = view->grab().toImage();
    // Two null images are equal too.
    QVERIFY(!clipped.isNull());
    QCOMPARE(clipped, unclipped);
}

void TestAxes::a_new_plot_gives_the_one_line_new_points_in_place_data()
{
    QTest::addColumn<bool>("plotted_before");
    QTest::newRow("over a plot") << true;
    QTest::newRow("on an empty chart") << false;
}

void TestAxes::a_new_plot_gives_the_one_line_new_points_in_place()
{
    QFETCH(bool, plotted_before);
    if (plotted_before)
        show_plot(sine(2000, 92.2));
    // Taken before clear(), to see later whether the same series object is still in use. On an
    // empty chart there is no line to keep, and the comparison is skipped.
    QLineSeries *before = axes->line();

    const QList<QPointF> points = rise_then_plateau();
    // Colour, text and points all differ from the plot before, so whatever is left of it shows in
    // the checks below.
    axes->clear();
    axes->plot(points, Qt::blue, QStringLiteral("Corrente $i(t)$"));
    axes->legend();
    axes->draw();
    QCoreApplication::processEvents();

    QCOMPARE(chart->series().size(), 1);
    QCOMPARE(chart->legend()->markers().size(), 1);
    QVERIFY(axes->line());
    if (plotted_before)
        QCOMPARE(axes->line(), before);
    QCOMPARE(axes->line()->points(), points);
    QCOMPARE(axes->line()->color(), QColor(Qt::blue));
    QCOMPARE(axes->line()->pen().widthF(), 1.0);
    QCOMPARE(axes->line()->name(), QStringLiteral("Corrente <i>i</i>(<i>t</i>)"));
    // The curve starts at 0 and its plateau is 90 plus a sine, at most 91, over times up to 100.
    QVERIFY(axes->y_axis()->min() <= 0 && axes->y_axis()->max() >= 91);
    QVERIFY(axes->x_axis()->max() >= 100);
    QLegend *legend = chart->legend();
    QVERIFY(chart->plotArea().contains(legend->geometry()));
    // The legend has to be placed for the new points: the free places of a sine are not those of
    // this curve.
    QCOMPARE(covered(legend->geometry(), points, chart, axes->line()), 0);
}

void TestAxes::a_view_gets_round_ticks_of_its_own_until_the_next_draw()
{
    const QList<QPointF> points = sine(2000, 92.2);
    show_labelled_plot(points);
    const auto ranges = [this] {
        return QList<double>{axes->x_axis()->min(), axes->x_axis()->max(), axes->y_axis()->min(),
                             axes->y_axis()->max()};
    };
    // The state to come back to when the view is reset.
    const QList<double> fitted = ranges();
    const RenderedAxes fitted_axes = RenderedAxes::of(chart);
    QVERIFY(!axes->zoomed());
    // The fitted view is the extent of the data, before the ticks round it.
    Axes::View extent{points.front().x(), points.back().x(), points.front().y(),
                      points.front().y()};
    // The times rise, so the first and last sample give the ends in x; in y the whole list has to
    // be searched.
    for (const QPointF &point : points) {
        extent.bottom = std::min(extent.bottom, point.y());
        extent.top = std::max(extent.top, point.y());
    }
    QCOMPARE(axes->fitted_view(), extent);
    // Attached after the first plot, so it reports only points replaced from here on.
    QSignalSpy new_points(axes->line(), &QXYSeries::pointsReplaced);

    // Left, right, bottom and top. None is a round value, so the view as asked for and the ticks
    // around it can be told apart.
    const Axes::View asked{12.3, 31.7, -47, 18};
    axes->set_view(asked);
    QCoreApplication::processEvents();
    QVERIFY(axes->zoomed());
    // view() returns the ends exactly as asked, although the axes below reach out to the ticks
    // around them.
    QCOMPARE(axes->view(), asked);
    const TaccheAsse x_ticks = tacche_asse(12.3, 31.7);
    const TaccheAsse y_ticks = tacche_asse(-47, 18);
    // The parentheses round the list keep its commas from being read as separators of the macro's
    // arguments.
    QCOMPARE(ranges(),
             (QList<double>{x_ticks.valori.front(), x_ticks.valori.back(), y_ticks.valori.front(),
                            y_ticks.valori.back()}));
    QCOMPARE(axes->x_ticks().etichette, x_ticks.etichette);
    QCOMPARE(RenderedAxes::of(chart).y_labels.size(), qsizetype(y_ticks.etichette.size()));
    // Same units: the line keeps its points, the texts stay, the legend is inside.
    QCOMPARE(new_points.size(), 0);
    // data() still holds all the samples, not just those inside the view.
    QCOMPARE(axes->data(), points);
    QCOMPARE(RenderedAxes::of(chart).x_title, fitted_axes.x_title);
    QVERIFY(chart->plotArea().contains(chart->legend()->geometry()));

    // Going back has to restore the ranges and the drawn labels, without a new draw().
    axes->reset_view();
    QCoreApplication::processEvents();
    QVERIFY(!axes->zoomed());
    QCOMPARE(ranges(), fitted);
    QCOMPARE(RenderedAxes::of(chart).y_labels, fitted_axes.y_labels);

    // A new draw fits the new data, whatever view was shown.
    axes->set_view(asked);
    show_labelled_plot(sine(2000, 150));
    QVERIFY(!axes->zoomed());
    // The view asked for began at 12.3 ms and ended at 18 on the current axis; neither may survive
    // the new plot.
    QVERIFY(axes->y_axis()->max() >= 150 && axes->x_axis()->min() == 0);
}

void TestAxes::a_view_of_other_magnitudes_puts_the_line_in_its_units()
{
    // Megaamperes of kA: the fitted labels leave out 10^6.
    const QList<QPointF> points = sine(2000, 9.2e6);
    show_labelled_plot(points);
    QCOMPARE(axes->y_ticks().esponente, 6);
    // The line holds its points in the units of the labels. Sample 100 lies at 5 ms, where the
    // sine is almost 1, so 9.2e6 is stored as about 9.2.
    QCOMPARE(axes->line()->at(100).y(), in_unita_di_etichetta(points[100].y(), 6));

    // A view of 300000 either way needs no power of ten, so the axis changes to plain units and
    // the line has to change with it: left at 9.2, the peak would be drawn next to zero.
    axes->set_view({0, 5, -3e5, 3e5});
    QCoreApplication::processEvents();
    QCOMPARE(axes->y_ticks().esponente, 0);
    QCOMPARE(RenderedAxes::of(chart).y_title, QStringLiteral("Corrente i (kA)"));
    // Samples outside the view stay in the line.
    QCOMPARE(axes->line()->count(), points.size());
    QCOMPARE(axes->line()->at(100).y(), points[100].y());
    QCOMPARE(axes->y_axis()->max(), tacche_asse(-3e5, 3e5).valori.back());

    // The way back has to convert the line again, from the values as they are to multiples of
    // 10^6.
    axes->reset_view();
    QCoreApplication::processEvents();
    QCOMPARE(axes->y_ticks().esponente, 6);
    QCOMPARE(RenderedAxes::of(chart).y_title, QStringLiteral("Corrente i (kA) \u00D7106"));
    QCOMPARE(axes->line()->at(100).y(), in_unita_di_etichetta(points[100].y(), 6));
}

void TestAxes::data_and_chart_positions_map_both_ways_data()
{
    QTest::addColumn<qreal>("amplitude");
    QTest::newRow("kiloamperes") << qreal(92.2);
    // In these two rows the line's points differ from the data by a power of ten, which the
    // mapping has to take into account.
    QTest::newRow("10^6 left out of the labels") << qreal(9.2e6);
    QTest::newRow("10^-15 left out of the labels") << qreal(4.6e-15);
}

void TestAxes::data_and_chart_positions_map_both_ways()
{
    QFETCH(qreal, amplitude);
    const QList<QPointF> points = sine(2000, amplitude);
    show_labelled_plot(points);
    // The first sample, one in between and the last.
    for (const qsizetype k : {0, 333, 1999}) {
        // Where the chart draws the line's point for this sample.
        const QPointF drawn = chart->mapToPosition(axes->line()->at(k), axes->line());
        // to_position() takes the sample in data units, while the series holds it in label units;
        // both have to lead to the same pixel position.
        const QPointF position = axes->to_position(points[k]);
        QVERIFY((position - drawn).manhattanLength() < 1e-6);
        const QPointF back = axes->to_data(position);
        // The tolerances follow the size of the data: 1e-9 of the time span of 100 ms, and below
        // 1e-9 of the amplitude. A fixed one for y would let anything pass at 4.6e-15.
        QVERIFY(std::fabs(back.x() - points[k].x()) < 1e-9 * 100);
        QVERIFY(std::fabs(back.y() - points[k].y()) < 1e-9 * amplitude);
    }
}

QTEST_MAIN(TestAxes)
#include "tst_axes.moc"
