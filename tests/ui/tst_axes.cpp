// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/axes.h"

#include "samplecurves.h"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <memory>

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
    void huge_values_get_exponent_labels();
    void texts_become_rich_text();
    void grid_is_dashed_and_translucent();
    void legend_avoids_the_curve_and_follows_resizing();
    void plotting_again_keeps_one_line_and_one_legend_entry();
    void plotting_again_sets_only_the_ranges_that_change_data();
    void plotting_again_sets_only_the_ranges_that_change();
    void clipping_to_the_chart_changes_no_pixel();
    void a_new_plot_gives_the_one_line_new_points_in_place_data();
    void a_new_plot_gives_the_one_line_new_points_in_place();

private:
    void show_plot(const QList<QPointF> &points);

    std::unique_ptr<QChartView> view;
    QChart *chart = nullptr;
    std::unique_ptr<Axes> axes;
};

namespace {

bool is_round(double step)
{
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    for (const double round : {1.0, 2.0, 5.0, 10.0})
        if (std::fabs(mantissa - round) < 1e-9)
            return true;
    return false;
}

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
    view->resize(600, 400);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
}

void TestAxes::cleanup()
{
    axes.reset();
    view.reset();
}

void TestAxes::show_plot(const QList<QPointF> &points)
{
    axes->clear();
    axes->plot(points, Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
    axes->set_title(QStringLiteral("Titolo"));
    axes->grid(Qt::DashLine, 0.7);
    axes->legend();
    axes->draw();
    QCoreApplication::processEvents();
}

void TestAxes::clear_removes_every_setting_of_the_last_plot()
{
    show_plot(sine(200, 50));
    axes->set_xlabel(QStringLiteral("x"));
    axes->set_ylabel(QStringLiteral("y"));
    axes->draw();
    QVERIFY(!chart->series().isEmpty());
    axes->clear();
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
    QTest::newRow("offset") << QList<QPointF>{{0, 282.0}, {50, 282.5}, {99.95, 282.83}};
    QTest::newRow("negative only") << QList<QPointF>{{0, -3}, {10, -170}, {20, -20}};
}

void TestAxes::ranges_cover_the_data_with_round_ticks()
{
    QFETCH(QList<QPointF>, points);
    show_plot(points);
    for (QValueAxis *axis : {axes->x_axis(), axes->y_axis()}) {
        const bool is_x = axis == axes->x_axis();
        for (const QPointF &p : points) {
            const qreal value = is_x ? p.x() : p.y();
            QVERIFY2(axis->min() <= value && value <= axis->max(),
                     qPrintable(QString::number(value)));
        }
        QVERIFY(axis->tickCount() >= 2);
        const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
        QVERIFY2(is_round(step), qPrintable(QString::number(step)));
        QVERIFY(std::fabs(std::remainder(axis->min(), step)) < 1e-9 * step);
    }
    QCOMPARE(axes->line()->count(), points.size());
}

void TestAxes::same_data_get_the_same_axes_whatever_came_before_data()
{
    QTest::addColumn<QList<QPointF>>("before");

    QTest::newRow("small currents") << sine(2000, 0.0123);
    QTest::newRow("negative only") << QList<QPointF>{{0, -3}, {10, -170}, {20, -20}};
    QTest::newRow("no points") << QList<QPointF>{};
    QTest::newRow("finite part of a diverged run")
        << QList<QPointF>{{0, 0}, {24.8, 4.7e300}, {24.85, -1.9e301}};
    QTest::newRow("shorter time span") << sine(498, 7);
    QTest::newRow("wide current span") << QList<QPointF>{{0, 13}, {99.95, 1234567}};
}

void TestAxes::same_data_get_the_same_axes_whatever_came_before()
{
    QFETCH(QList<QPointF>, before);
    const auto ranges = [this] {
        QList<double> values;
        for (QValueAxis *axis : {axes->x_axis(), axes->y_axis()})
            values << axis->min() << axis->max() << axis->tickCount();
        return values;
    };
    show_plot(sine(2000, 92.2));
    const QList<double> first = ranges();
    // Several times, so that a drift from one plot to the next adds up.
    for (int k = 0; k < 3; ++k) {
        show_plot(before);
        show_plot(sine(2000, 92.2));
        QCOMPARE(ranges(), first);
    }
}

void TestAxes::flat_line_still_gets_a_span()
{
    show_plot(QList<QPointF>{{0, 0}, {50, 0}, {99.95, 0}});
    QVERIFY(axes->y_axis()->min() < 0);
    QVERIFY(axes->y_axis()->max() > 0);
}

void TestAxes::huge_values_get_exponent_labels()
{
    // The finite part of a diverged integration reaches about 1e300 kA.
    show_plot(QList<QPointF>{{0, 0}, {24.8, 4.7e300}, {24.85, -1.9e301}});
    QVERIFY(std::isfinite(axes->y_axis()->min()));
    QVERIFY(std::isfinite(axes->y_axis()->max()));
    QVERIFY(axes->y_axis()->min() <= -1.9e301);
    QVERIFY(axes->y_axis()->labelFormat().contains(u'g'));
    // Normal currents go back to the toolkit's own labels.
    show_plot(sine(100, 92.2));
    QVERIFY(axes->y_axis()->labelFormat().isEmpty());
}

void TestAxes::texts_become_rich_text()
{
    axes->set_title(QStringLiteral("Corrente $I_{cc}(t)$"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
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
    for (QValueAxis *axis : {axes->x_axis(), axes->y_axis()}) {
        QVERIFY(axis->isGridLineVisible());
        QCOMPARE(axis->gridLinePen().style(), Qt::DashLine);
        QVERIFY(qAbs(axis->gridLinePen().color().alphaF() - 0.7) < 0.01);
    }
}

void TestAxes::legend_avoids_the_curve_and_follows_resizing()
{
    // A curve that rises from the lower left to the upper right and stays there.
    QList<QPointF> points;
    for (int k = 0; k <= 1000; ++k) {
        const qreal x = k * 0.1;
        points.append(QPointF(x, x < 30 ? x * 3 : 90 + std::sin(x)));
    }
    show_plot(points);
    QLegend *legend = chart->legend();
    QVERIFY(legend->isVisible());
    QVERIFY(chart->plotArea().contains(legend->geometry()));
    QCOMPARE(covered(legend->geometry(), points, chart, axes->line()), 0);
    // Below the flat upper part, not at the default upper right.
    QVERIFY(legend->geometry().center().y() > chart->plotArea().center().y());

    view->resize(300, 700);
    QTRY_VERIFY(chart->plotArea().height() > 400);
    QCoreApplication::processEvents();
    QVERIFY(chart->plotArea().contains(legend->geometry()));
    QCOMPARE(covered(legend->geometry(), points, chart, axes->line()), 0);
}

void TestAxes::plotting_again_keeps_one_line_and_one_legend_entry()
{
    show_plot(sine(100, 1));
    show_plot(sine(100, 1));
    QCOMPARE(chart->series().size(), 1);
    QCOMPARE(chart->legend()->markers().size(), 1);
}

void TestAxes::plotting_again_sets_only_the_ranges_that_change_data()
{
    QTest::addColumn<qreal>("amplitude");
    QTest::addColumn<int>("x_changes");
    QTest::addColumn<int>("y_changes");

    QTest::newRow("same curve") << 92.2 << 0 << 0;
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
    QSignalSpy y_spy(axes->y_axis(), &QValueAxis::rangeChanged);
    show_plot(sine(2000, amplitude));
    QCOMPARE(x_spy.size(), x_changes);
    QCOMPARE(y_spy.size(), y_changes);
    QCOMPARE(axes->x_axis()->min(), x_min);
    QCOMPARE(axes->x_axis()->max(), x_max);
    QVERIFY(axes->y_axis()->max() >= amplitude);
}

void TestAxes::clipping_to_the_chart_changes_no_pixel()
{
    show_plot(sine(2000, 92.2));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    axes->set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
    axes->draw();
    QCoreApplication::processEvents();
    QVERIFY(chart->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    const QImage clipped = view->grab().toImage();
    chart->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    const QImage unclipped = view->grab().toImage();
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
    QLineSeries *before = axes->line();

    // A curve that rises from the lower left to the upper right and stays there,
    // so that only a legend below the flat part covers none of it.
    QList<QPointF> points;
    for (int k = 0; k <= 1000; ++k) {
        const qreal x = k * 0.1;
        points.append(QPointF(x, x < 30 ? x * 3 : 90 + std::sin(x)));
    }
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
    QVERIFY(axes->y_axis()->min() <= 0 && axes->y_axis()->max() >= 91);
    QVERIFY(axes->x_axis()->max() >= 100);
    QLegend *legend = chart->legend();
    QVERIFY(chart->plotArea().contains(legend->geometry()));
    QCOMPARE(covered(legend->geometry(), points, chart, axes->line()), 0);
}

QTEST_MAIN(TestAxes)
#include "tst_axes.moc"
