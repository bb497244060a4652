// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/legendplacement.h"

#include <QTest>

#include <optional>

// A 100 x 100 area with a 20 x 10 legend and no padding: the candidates are
// (80, 0) upper right, (0, 0) upper left, (0, 90) lower left, (80, 90) lower
// right, (80, 45) right, (0, 45) left, (40, 90) bottom, (40, 0) top and
// (40, 45) centre. A line may leave the area: there it covers nothing.
class TestLegendPlacement : public QObject
{
    Q_OBJECT

private slots:
    void picks_the_least_covered_place_data();
    void picks_the_least_covered_place();
    void keeps_the_padding();
    void nothing_when_the_legend_does_not_fit_data();
    void nothing_when_the_legend_does_not_fit();
};

namespace {

const QRectF area(0, 0, 100, 100);
const QSizeF legend(20, 10);

QList<QPointF> row_of_points(qreal y, qreal from_x, qreal to_x)
{
    QList<QPointF> points;
    for (qreal x = from_x; x <= to_x; x += 1)
        points.append(QPointF(x, y));
    return points;
}

// Along the top and the bottom edge, joined outside the area.
const QList<QPointF> top_and_bottom{{-10, 5}, {110, 5}, {110, 95}, {-10, 95}};

} // namespace

void TestLegendPlacement::picks_the_least_covered_place_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QPointF>("top_left");

    QTest::newRow("no points: upper right wins the tie") << QList<QPointF>{} << QPointF(80, 0);
    QTest::newRow("a single point draws no line") << QList<QPointF>{{90, 5}} << QPointF(80, 0);
    QTest::newRow("line along the top edge") << row_of_points(5, 0, 100) << QPointF(0, 90);
    QTest::newRow("line along the top right only") << row_of_points(5, 50, 100) << QPointF(0, 0);
    // No sample lies in the upper right box, but the segment between two crosses it.
    QTest::newRow("steep segment across the upper right")
        << QList<QPointF>{{75, -5}, {95, 15}} << QPointF(0, 0);
    QTest::newRow("steep zigzag with every sample above or below the box")
        << QList<QPointF>{{84, -20}, {87, 30}, {90, -20}, {93, 30}, {96, -20}} << QPointF(0, 0);
    QTest::newRow("top and bottom edges covered") << top_and_bottom << QPointF(80, 45);
    QTest::newRow("everything but the centre covered") << top_and_bottom
            + QList<QPointF>{{-10, 50}, {30, 50}, {30, 70}, {70, 70}, {70, 50}, {110, 50}}
                                                       << QPointF(40, 45);
    QTest::newRow("no free place: the least covered wins")
        << top_and_bottom + QList<QPointF>{{-10, 50}, {84, 50}} << QPointF(80, 45);
    // Five samples on 2 px of line in the upper left box, none on the 14 px of
    // a steep segment across the upper right one; every other place is covered
    // by 20 px.
    QTest::newRow("a steep stretch counts by its length, not its samples")
        << QList<QPointF>{{2, 5},    {2.5, 5},  {3, 5},    {3.5, 5},  {4, 5},   {4, -10},
                          {35, -10}, {35, 5},   {65, 5},   {65, -10}, {75, -5}, {95, 15},
                          {110, 15}, {110, 50}, {-10, 50}, {-10, 95}, {110, 95}}
        << QPointF(0, 0);
}

void TestLegendPlacement::picks_the_least_covered_place()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QPointF, top_left);
    QCOMPARE(best_legend_rect(area, legend, points, 0), std::optional(QRectF(top_left, legend)));
}

void TestLegendPlacement::keeps_the_padding()
{
    const std::optional<QRectF> rect = best_legend_rect(QRectF(10, 20, 200, 100), legend, {}, 8);
    QCOMPARE(rect, std::optional(QRectF(QPointF(10 + 200 - 8 - 20, 20 + 8), legend)));
}

void TestLegendPlacement::nothing_when_the_legend_does_not_fit_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("pad");
    QTest::addColumn<bool>("fits");

    QTest::newRow("exactly as wide as the area with its padding") << QSizeF(80, 10) << 10.0 << true;
    QTest::newRow("wider than the area with its padding") << QSizeF(81, 10) << 10.0 << false;
    QTest::newRow("exactly as tall") << QSizeF(20, 80) << 10.0 << true;
    QTest::newRow("taller") << QSizeF(20, 80.5) << 10.0 << false;
    QTest::newRow("wider than the area itself") << QSizeF(150, 10) << 0.0 << false;
}

void TestLegendPlacement::nothing_when_the_legend_does_not_fit()
{
    QFETCH(QSizeF, size);
    QFETCH(qreal, pad);
    QFETCH(bool, fits);
    const std::optional<QRectF> rect = best_legend_rect(area, size, row_of_points(50, 0, 100), pad);
    QCOMPARE(rect.has_value(), fits);
    if (rect)
        QVERIFY(area.adjusted(pad, pad, -pad, -pad).contains(*rect));
}

QTEST_GUILESS_MAIN(TestLegendPlacement)
#include "tst_legendplacement.moc"
