// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/legendplacement.h"

#include <QTest>

// A 100 x 100 area with a 20 x 10 legend and no padding: the corners are
// (80, 0) upper right, (0, 0) upper left, (0, 90) lower left, (80, 90) lower right.
class TestLegendPlacement : public QObject
{
    Q_OBJECT

private slots:
    void picks_the_least_covered_place_data();
    void picks_the_least_covered_place();
    void keeps_the_padding();
};

namespace {

const QRectF area(0, 0, 100, 100);
const QSizeF legend(20, 10);

// Points one unit apart, both ends included: from 0 to 100 there are 101.
QList<QPointF> row_of_points(qreal y, qreal from_x, qreal to_x)
{
    QList<QPointF> points;
    for (qreal x = from_x; x <= to_x; x += 1)
        points.append(QPointF(x, y));
    return points;
}

} // namespace

void TestLegendPlacement::picks_the_least_covered_place_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QPointF>("top_left");

    QTest::newRow("no points: upper right wins the tie") << QList<QPointF>{} << QPointF(80, 0);
    // y = 5 runs through both upper corners, which reach down to 10. The lower two are free, and
    // the left one wins the tie.
    QTest::newRow("curve along the top edge") << row_of_points(5, 0, 100) << QPointF(0, 90);
    QTest::newRow("curve along the top right only") << row_of_points(5, 50, 100) << QPointF(0, 0);
    // With four corners covered the middle of the right side is next, at (100 - 10) / 2 = 45.
    QTest::newRow("top and bottom edges covered")
        << row_of_points(5, 0, 100) + row_of_points(95, 0, 100) << QPointF(80, 45);
    // At y = 50 the points fill both sides but leave 31 to 69 free, where the centred legend spans
    // 40 to 60.
    QTest::newRow("everything but the centre covered") << row_of_points(5, 0, 100)
            + row_of_points(95, 0, 100) + row_of_points(50, 0, 30)
            + row_of_points(50, 70, 100) << QPointF(40, 45);
    // The right-hand place holds the five points from 80 to 84, the other places about twenty
    // each.
    QTest::newRow("no free place: the least covered wins")
        << row_of_points(5, 0, 100) + row_of_points(95, 0, 100) + row_of_points(50, 0, 84)
        << QPointF(80, 45);
}

void TestLegendPlacement::picks_the_least_covered_place()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QPointF, top_left);
    QCOMPARE(best_legend_rect(area, legend, points, 0), QRectF(top_left, legend));
}

void TestLegendPlacement::keeps_the_padding()
{
    // The padding is kept from the right and top edges: x = 182, y = 28.
    const QRectF rect = best_legend_rect(QRectF(10, 20, 200, 100), legend, {}, 8);
    QCOMPARE(rect, QRectF(QPointF(10 + 200 - 8 - 20, 20 + 8), legend));
}

QTEST_MAIN(TestLegendPlacement)
#include "tst_legendplacement.moc"
