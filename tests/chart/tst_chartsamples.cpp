// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartreading.h"
#include "chart/chartreadout.h"
#include "chart/chartsamples.h"
#include "chart/chartstops.h"

#include "samplecurves.h"
#include <QRectF>
#include <QSizeF>

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

// The samples behind the readout, its stops, the texts that the readout and the
// copy make of a reading, and the place of the readout's box: without a window.
class TestChartSamples : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test, except that a slot whose name ends in _data fills
    // the table for the slot of the same name without the suffix. That slot then runs once for
    // each row, so the two names of a pair must change together.
    void nearest_drawn_sample_data();
    void nearest_drawn_sample();
    void moves_stop_at_the_ends_and_skip_what_is_not_drawn_data();
    void moves_stop_at_the_ends_and_skip_what_is_not_drawn();
    void peak_keeps_its_sign_and_its_first_time();
    void nothing_to_find_without_a_drawn_sample();
    void stops_are_the_drawn_ones_in_order_data();
    void stops_are_the_drawn_ones_in_order();
    void readout_texts_speak_of_the_readings_quantities_data();
    void readout_texts_speak_of_the_readings_quantities();
    void further_values_never_read_as_zeros_times_a_power_of_ten_data();
    void further_values_never_read_as_zeros_times_a_power_of_ten();
    void tab_separated_text_is_headed_and_written_as_the_reading_says();
    void readout_box_stays_inside_the_plot_data();
    void readout_box_stays_inside_the_plot();
};

namespace {

// Used only as a sample's value, not as an expected result: a NaN compares unequal even to itself.
const double no_number = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Six samples: 0 .. 0.25 ms; the third and the fifth are not drawn.
const QList<QPointF> gappy = samples_of({0, 2, no_number, -5, inf, 1});

} // namespace

// Lets the test table store a Quantity in a column and QFETCH take it out again. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace and ahead of the
// first use.
Q_DECLARE_METATYPE(Quantity)

void TestChartSamples::nearest_drawn_sample_data()
{
    QTest::addColumn<double>("t");
    // A row's values must have exactly the types of its columns, which Qt Test checks at run time;
    // hence the qsizetype(...) around each index, where a bare 0 would be an int.
    QTest::addColumn<qsizetype>("index");

    QTest::newRow("before the first") << -3.0 << qsizetype(0);
    QTest::newRow("on the first") << 0.0 << qsizetype(0);
    QTest::newRow("nearer the second") << 0.03 << qsizetype(1);
    QTest::newRow("half way: the earlier") << 0.025 << qsizetype(0);
    // The drawn neighbours at 0.05 and 0.15 are both 0.05 away, and the tie goes to the earlier
    // one. These decimals have no exact binary form, so distances that are equal on paper need not
    // be equal bit for bit.
    QTest::newRow("on a sample not drawn: the earlier neighbour") << 0.1 << qsizetype(1);
    // The closest sample of all is the third, at 0.1, but it is not drawn. Of the drawn ones, 0.15
    // is 0.03 away and 0.05 is 0.07 away, so index 3 wins.
    QTest::newRow("past a sample not drawn") << 0.12 << qsizetype(3);
    QTest::newRow("on the fifth, not drawn, half way between drawn ones: the earlier")
        << 0.2 << qsizetype(3);
    QTest::newRow("nearer the last") << 0.23 << qsizetype(5);
    QTest::newRow("after the last") << 80.0 << qsizetype(5);
}

void TestChartSamples::nearest_drawn_sample()
{
    QFETCH(double, t);
    QFETCH(qsizetype, index);
    // The expected index is wrapped in an optional, so that a result without a value fails the
    // comparison instead of being dereferenced.
    QCOMPARE(ChartSamples(gappy).nearest(t), std::optional<qsizetype>(index));
}

void TestChartSamples::moves_stop_at_the_ends_and_skip_what_is_not_drawn_data()
{
    QTest::addColumn<qsizetype>("from");
    // Both kinds of move are signed: negative goes back towards the first sample.
    QTest::addColumn<int>("samples");
    QTest::addColumn<double>("time");
    QTest::addColumn<qsizetype>("to");

    // By a number of drawn samples (time 0), or by time (samples 0).
    QTest::newRow("one on") << qsizetype(0) << 1 << 0.0 << qsizetype(1);
    QTest::newRow("one on, over a sample not drawn") << qsizetype(1) << 1 << 0.0 << qsizetype(3);
    QTest::newRow("one back, over a sample not drawn") << qsizetype(3) << -1 << 0.0 << qsizetype(1);
    // Only drawn samples count as steps: from 1 the first step lands on 3 and the second on 5.
    QTest::newRow("two on, over two not drawn") << qsizetype(1) << 2 << 0.0 << qsizetype(5);
    QTest::newRow("back from the first") << qsizetype(0) << -1 << 0.0 << qsizetype(0);
    QTest::newRow("on from the last") << qsizetype(5) << 1 << 0.0 << qsizetype(5);
    QTest::newRow("far on") << qsizetype(0) << 100 << 0.0 << qsizetype(5);
    // The target time 0.1 falls on the sample not drawn at index 2. Its drawn neighbours 1 and 3
    // are equally far, so the earlier one is taken, as nearest() does.
    QTest::newRow("0.1 ms on") << qsizetype(0) << 0 << 0.1 << qsizetype(1);
    QTest::newRow("0.15 ms on") << qsizetype(0) << 0 << 0.15 << qsizetype(3);
    // From 0.25 back to 0.1, again the tie between 1 and 3. The earlier sample wins here too,
    // although the move runs backwards.
    QTest::newRow("0.15 ms back") << qsizetype(5) << 0 << -0.15 << qsizetype(1);
    // The sample nearest to 0.01 is the starting one, so rounding alone would leave the move stuck
    // at index 0.
    QTest::newRow("less than a sample on: at least the next")
        << qsizetype(0) << 0 << 0.01 << qsizetype(1);
    QTest::newRow("1 ms past the last") << qsizetype(3) << 0 << 1.0 << qsizetype(5);
    QTest::newRow("1 ms before the first") << qsizetype(1) << 0 << -1.0 << qsizetype(0);
}

void TestChartSamples::moves_stop_at_the_ends_and_skip_what_is_not_drawn()
{
    QFETCH(qsizetype, from);
    QFETCH(int, samples);
    QFETCH(double, time);
    QFETCH(qsizetype, to);
    const ChartSamples chart(gappy);
    // The exact comparison with 0 works because the rows that move by samples hold a literal 0.0.
    // A row with both a time and a number of samples would have its samples ignored.
    QCOMPARE(time == 0 ? chart.step(from, samples) : chart.shifted(from, time), to);
    QCOMPARE(chart.first(), std::optional<qsizetype>(0));
    QCOMPARE(chart.last(), std::optional<qsizetype>(5));
    QCOMPARE(chart.first_not_drawn(), std::optional<qsizetype>(2));
}

void TestChartSamples::peak_keeps_its_sign_and_its_first_time()
{
    // The infinite sample is not drawn; of the two equal magnitudes, the first.
    const ChartSamples chart(samples_of({0, 3, -7, inf, 7, no_number}));
    // The peak is the largest magnitude among drawn samples: -7 at index 2 ties with 7 at index 4,
    // and the earlier one is returned.
    QCOMPARE(chart.peak(), std::optional<qsizetype>(2));
    // A failing QCOMPARE leaves the test function, so the optional is dereferenced only once the
    // line above has shown that it holds a value.
    QCOMPARE(chart.points()[*chart.peak()].y(), -7.0);
    QCOMPARE(ChartSamples(samples_of({0, 1, 2, 3})).first_not_drawn(), std::nullopt);
}

void TestChartSamples::nothing_to_find_without_a_drawn_sample()
{
    // Two ways to have nothing drawn: no points at all, and three points whose values are all NaN
    // or infinite.
    for (const QList<QPointF> &points : {QList<QPointF>{}, samples_of({no_number, inf, -inf})}) {
        const ChartSamples chart(points);
        QCOMPARE(chart.nearest(1.0), std::nullopt);
        QCOMPARE(chart.first(), std::nullopt);
        QCOMPARE(chart.last(), std::nullopt);
        QCOMPARE(chart.peak(), std::nullopt);
    }
}

void TestChartSamples::stops_are_the_drawn_ones_in_order_data()
{
    QTest::addColumn<qsizetype>("from");
    // The columns are optionals so that a row can expect no stop at all. The first two look
    // strictly past the given index, the last two accept a stop on the index itself.
    QTest::addColumn<std::optional<qsizetype>>("after");
    QTest::addColumn<std::optional<qsizetype>>("before");
    QTest::addColumn<std::optional<qsizetype>>("at_or_after");
    QTest::addColumn<std::optional<qsizetype>>("at_or_before");

    // Stops given at 5, 1, 2 (not drawn), 3 and 9 (beyond the points): 1, 3 and 5 stay.
    const std::optional<qsizetype> none;
    QTest::newRow("before the first") << qsizetype(0) << std::optional<qsizetype>(1) << none
                                      << std::optional<qsizetype>(1) << none;
    QTest::newRow("on the first") << qsizetype(1) << std::optional<qsizetype>(3) << none
                                  << std::optional<qsizetype>(1) << std::optional<qsizetype>(1);
    // Index 2 was given as a stop, but its sample is not drawn. Even the two inclusive searches
    // pass over it, to 3 and to 1.
    QTest::newRow("on the stop not drawn")
        << qsizetype(2) << std::optional<qsizetype>(3) << std::optional<qsizetype>(1)
        << std::optional<qsizetype>(3) << std::optional<qsizetype>(1);
    QTest::newRow("on the last") << qsizetype(5) << none << std::optional<qsizetype>(3)
                                 << std::optional<qsizetype>(5) << std::optional<qsizetype>(5);
}

void TestChartSamples::stops_are_the_drawn_ones_in_order()
{
    QFETCH(qsizetype, from);
    QFETCH(std::optional<qsizetype>, after);
    QFETCH(std::optional<qsizetype>, before);
    QFETCH(std::optional<qsizetype>, at_or_after);
    QFETCH(std::optional<qsizetype>, at_or_before);
    // The stops are given out of order on purpose, and the names must stay with their indices: 3
    // is still "C" below.
    const ChartStops stops({{5, "E"}, {1, "A"}, {2, "B"}, {3, "C"}, {9, "beyond"}}, gappy);
    QVERIFY(!stops.empty());
    QCOMPARE(stops.after(from), after);
    QCOMPARE(stops.before(from), before);
    QCOMPARE(stops.from(from), at_or_after);
    QCOMPARE(stops.up_to(from), at_or_before);
    QCOMPARE(stops.name_at(3), std::optional<QString>(QStringLiteral("C")));
    // A stop that was dropped loses its name as well; index 4 was not given as a stop.
    QCOMPARE(stops.name_at(2), std::nullopt);
    QCOMPARE(stops.name_at(4), std::nullopt);
    QVERIFY(ChartStops({}, gappy).empty());
}

void TestChartSamples::readout_texts_speak_of_the_readings_quantities_data()
{
    QTest::addColumn<Quantity>("x");
    QTest::addColumn<Quantity>("y");
    // The power of ten of the y axis; the x axis has power 0 in every row.
    QTest::addColumn<int>("y_power");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("x_line");
    QTest::addColumn<QString>("y_line");
    QTest::addColumn<QString>("plain");

    const Quantity length{QStringLiteral("$x$"), QStringLiteral("mm")};
    const Quantity force{QStringLiteral("$F_{z}$"), QStringLiteral("N")};
    const Quantity count{QStringLiteral("n"), QString()};
    QTest::newRow("with units") << length << force << 0 << QString() << "$x$ = 0.05 mm"
                                << "$F_{z}$ = 2.00 N"
                                << "x = 0.05 mm, Fz = 2.00 N";
    QTest::newRow("without a unit") << length << count << 0 << QString() << "$x$ = 0.05 mm"
                                    << "n = 2.00"
                                    << "x = 0.05 mm, n = 2.00";
    QTest::newRow("the axis's power of ten")
        << length << force << -3 << QString() << "$x$ = 0.05 mm"
        << "$F_{z}$ = 2000.00\u00D710$^{-3}$ N"
        << "x = 0.05 mm, Fz = 2000.00\u00D710^-3 N";
    // The stop's name is added to the plain text only; the lines of the single quantities stay as
    // they are.
    QTest::newRow("a stop") << length << force << 0 << QStringLiteral("punto B") << "$x$ = 0.05 mm"
                            << "$F_{z}$ = 2.00 N"
                            << "x = 0.05 mm, Fz = 2.00 N, punto B";
}

void TestChartSamples::readout_texts_speak_of_the_readings_quantities()
{
    QFETCH(Quantity, x);
    QFETCH(Quantity, y);
    QFETCH(int, y_power);
    QFETCH(QString, stop);
    QFETCH(QString, x_line);
    QFETCH(QString, y_line);
    QFETCH(QString, plain);
    ChartReading reading;
    reading.x = x;
    reading.y = y;
    const ChartSamples samples(gappy);
    // Sample 1 of the gappy curve is the point (0.05, 2), which gives the numbers in all the rows.
    QCOMPARE(readout_line(x, samples, 1, Qt::Horizontal, 0), x_line);
    QCOMPARE(readout_line(y, samples, 1, Qt::Vertical, y_power), y_line);
    QCOMPARE(readout_plain_text(plain_quantities(reading), samples, 1, {0, y_power}, stop), plain);
    // The box's lines: the two readings in rich text, the stop after them.
    const QString rich = readout_rich_text(reading, samples, 1, {0, y_power}, stop);
    // One break parts the two readings, and a stop adds a second. No dollar sign may be left,
    // since the quantities' markup has to be turned into rich text.
    QCOMPARE(rich.count(QStringLiteral("<br>")), stop.isEmpty() ? 1 : 2);
    QVERIFY(!rich.contains(u'$'));
}

void TestChartSamples::further_values_never_read_as_zeros_times_a_power_of_ten_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("axis_power");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("plain");
    QTest::newRow("two decimals in the axis's units") << -92.3149 << 0 << "-92.31"
                                                      << "-92.31";
    QTest::newRow("in the axis's power of ten") << 1.2345e300 << 300 << "1.23\u00D710$^{300}$"
                                                << "1.23\u00D710^300";
    QTest::newRow("zero on an axis of 10^300") << 0.0 << 300 << "0.00"
                                               << "0.00";
    // Written in the axis's power, this value would round to -0.00 times 10^300, so the power is
    // dropped and the number stands by itself.
    QTest::newRow("far below the axis's power: as it is") << -4.47e-2 << 300 << "-0.04"
                                                          << "-0.04";
    // Two decimals would show 0.00, so a third is added.
    QTest::newRow("a thousandth: the decimals that tell it from zero") << 1e-3 << 0 << "0.001"
                                                                       << "0.001";
    QTest::newRow("below 10^-4: a power of its own") << 2.346e-7 << 0 << "2.35\u00D710$^{-7}$"
                                                     << "2.35\u00D710^-7";
    QTest::newRow("a line far off the axis: a power of its own, not 300 digits")
        << -6.5e299 << 0 << "-6.50\u00D710$^{299}$"
        << "-6.50\u00D710^299";
}

void TestChartSamples::further_values_never_read_as_zeros_times_a_power_of_ten()
{
    QFETCH(double, value);
    QFETCH(int, axis_power);
    QFETCH(QString, markup);
    QFETCH(QString, plain);
    // The choice of decimals and power is made once here; number_text() then writes the same
    // number with markup or plain.
    const ReadoutNumber number = further_value(value, axis_power);
    QCOMPARE(number_text(number, true), markup);
    QCOMPARE(number_text(number, false), plain);
}

// The shortest text is the one that still reads back as the same double: 0.1 + 0.2 therefore shows
// as 0.30000000000000004, not as 0.3.
void TestChartSamples::tab_separated_text_is_headed_and_written_as_the_reading_says()
{
    // Without a reading of the owner's: x and y, each number in its shortest text.
    QCOMPARE(tab_separated(ChartReading{}, {{0, 0}, {0.1 + 0.2, -1e300}, {1, qInf()}}),
             QStringLiteral("x\ty\n0\t0\n0.30000000000000004\t-1e+300\n1\tinf\n"));
    ChartReading reading;
    reading.x = {QStringLiteral("$s$"), QStringLiteral("m")};
    reading.y = {QStringLiteral("$v_{x}$"), QStringLiteral("m/s")};
    // A formatter for x alone: the x column becomes x0 and x2, while y keeps its shortest text.
    reading.x_text = [](double x) { return QStringLiteral("x%1").arg(x).toStdString(); };
    // The further curve has one point against the two rows written, so the second row ends in a
    // tab and an empty cell. It is passed by address and must outlive the call.
    const QList<QPointF> other{{0, 7}};
    QCOMPARE(tab_separated(reading, {{0, 0.5}, {2, 1}}, {{QStringLiteral("altra"), &other}}),
             QStringLiteral("s (m)\tvx (m/s)\taltra\nx0\t0.5\t7\nx2\t1\t\n"));
}

void TestChartSamples::readout_box_stays_inside_the_plot_data()
{
    QTest::addColumn<QPointF>("anchor");
    // The preferred place is up and to the right: for the anchor (200, 200), left is 200 + 8 = 208
    // and top is 200 - 8 - 40 = 152.
    QTest::addColumn<QRectF>("expected");

    // A plot area of 400 x 300 at (50, 20), a box of 100 x 40, 8 px from the point.
    QTest::newRow("middle: upper right") << QPointF(200, 200) << QRectF(208, 152, 100, 40);
    // On the right the box would end at 400 + 8 + 100 = 508, past the plot's edge at 450, so it
    // goes left: 400 - 8 - 100 = 292.
    QTest::newRow("near the right edge: upper left")
        << QPointF(400, 200) << QRectF(292, 152, 100, 40);
    // Above the point the top would be 40 - 8 - 40 = -8, over the plot's top at 20, so the box
    // goes below: 40 + 8 = 48.
    QTest::newRow("near the top: lower right") << QPointF(200, 40) << QRectF(208, 48, 100, 40);
    QTest::newRow("top right corner: lower left") << QPointF(450, 20) << QRectF(342, 28, 100, 40);
    QTest::newRow("bottom left corner") << QPointF(50, 320) << QRectF(58, 272, 100, 40);
    // Left is 445 - 8 - 100 = 337 and top is 318 - 8 - 40 = 270, so the box ends at 310, above the
    // plot's bottom at 320.
    QTest::newRow("low and right: both flipped, kept inside")
        << QPointF(445, 318) << QRectF(337, 270, 100, 40);
}

void TestChartSamples::readout_box_stays_inside_the_plot()
{
    QFETCH(QPointF, anchor);
    QFETCH(QRectF, expected);
    const QRectF area(50, 20, 400, 300);
    const QRectF box = readout_box(anchor, QSizeF(100, 40), area, 8);
    QCOMPARE(box, expected);
    // Checks the rule itself, apart from the row's numbers, so a wrong expected rectangle cannot
    // hide a box that leaves the plot.
    QVERIFY(area.contains(box));
    // Too small an area: from its top left corner.
    QCOMPARE(readout_box(anchor, QSizeF(100, 40), QRectF(60, 30, 80, 30), 8).topLeft(),
             QPointF(60, 30));
}

// This main creates a QCoreApplication without a GUI, so the functions under test must not come to
// need fonts, pixmaps or a window.
QTEST_GUILESS_MAIN(TestChartSamples)
#include "tst_chartsamples.moc"
