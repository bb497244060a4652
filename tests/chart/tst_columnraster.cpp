// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/columnraster.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTest>
#include <QTransform>

#include <algorithm>
#include <cmath>

// A line painted from its extent in each pixel column, against the same line
// as the painter strokes it: the same rows in every column, within a pixel.
class TestColumnRaster : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each slot ending in _data first, then the slot without that ending once for
    // each row the data slot added.
    void columns_ink_the_rows_the_painter_inks_data();
    void columns_ink_the_rows_the_painter_inks();
    void dashes_leave_gaps_as_the_painters_do_data();
    void dashes_leave_gaps_as_the_painters_do();
    void lines_painted_together_are_the_lines_painted_in_turn_data();
    void lines_painted_together_are_the_lines_painted_in_turn();
    void nothing_is_painted_outside_the_clip();
    void what_it_cannot_paint_it_leaves_to_the_painter_data();
    void what_it_cannot_paint_it_leaves_to_the_painter();
};

namespace {

// In logical units, inside the 340 x 230 image of blank(), so that a margin is left on every side
// where stray ink would show.
const QRectF clip(20, 10, 300, 200);

// A fault current's shape over the clip, `samples` points, in the figure's pixels.
QList<QPointF> wave(int samples, double amplitude)
{
    // samples has to be at least 2, since t divides by samples - 1. x rises strictly from the
    // clip's left edge to its right: 31 samples lie 10 units apart, 2000 about 0.15. The first
    // crest reaches about 1.44 times the amplitude above the centre, so 80 gives 115, past the 100
    // units up to the clip's top, while 60 stays inside.
    QList<QPointF> points;
    for (int k = 0; k < samples; ++k) {
        const double t = static_cast<double>(k) / (samples - 1);
        points.append(QPointF(
            clip.left() + t * clip.width(),
            clip.center().y() - amplitude * (std::sin(31.4 * t - 1.2) + 0.9 * std::exp(-8 * t))));
    }
    return points;
}

QImage blank(qreal ratio)
{
    // The size is in device pixels, 680 x 460 at a ratio of 2. A QPainter on the image scales by
    // the ratio set here by itself; by_columns passes the same scale as a transform, so both take
    // the same points and clip.
    QImage image((QSizeF(340, 230) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// The first and last row of each column that holds some of the line's
// colour, and how much of it: a pixel of the colour itself counts one, a
// pixel half way to white a half.
struct Ink {
    // Stays -1 in a column without ink. Rows counts inked pixels only, so with gaps in the column
    // it is less than the span from top to bottom.
    int top = -1;
    int bottom = -1;
    int rows = 0;
    double mass = 0;
};

Ink ink_of(const QImage &image, int x, const QColor &colour)
{
    Ink ink;
    // White sums to 765. For 2F7FD0 the sum is 47 + 127 + 208 = 382, so a pixel summing to 573.5
    // counts (765 - 573.5) / (765 - 382) = 0.5. The colour must not be white, or the division
    // below is by zero.
    const int line = colour.red() + colour.green() + colour.blue();
    for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y);
        if (pixel == qRgb(255, 255, 255))
            continue;
        if (ink.top < 0)
            ink.top = y;
        ink.bottom = y;
        ++ink.rows;
        ink.mass += (765.0 - qRed(pixel) - qGreen(pixel) - qBlue(pixel)) / (765.0 - line);
    }
    return ink;
}

QImage by_painter(const QList<QPointF> &points, const QPen &pen, qreal ratio)
{
    QImage image = blank(ratio);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(clip);
    painter.setPen(pen);
    painter.drawPolyline(points.constData(), static_cast<int>(points.size()));
    return image;
}

// A refused line comes back as a null image, which callers can tell from a line that was accepted
// but left no ink.
QImage by_columns(const QList<QPointF> &points, const QPen &pen, qreal ratio)
{
    QImage image = blank(ratio);
    const bool painted
        = paint_column_line(image, QTransform::fromScale(ratio, ratio), points, pen, clip);
    return painted ? image : QImage();
}

QPen cosmetic(const QColor &colour, qreal width)
{
    // A cosmetic pen keeps its width in device pixels whatever the transform.
    QPen pen(colour, width);
    pen.setCosmetic(true);
    return pen;
}

} // namespace

void TestColumnRaster::columns_ink_the_rows_the_painter_inks_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<qreal>("ratio");
    // The rows differ in how samples meet columns: 2000 samples put six or seven in each column,
    // which have to be merged into one extent, while 31 samples leave nine columns between
    // neighbours to be filled from the segment alone.
    const QPen one(QColor(0x2F, 0x7F, 0xD0), 1);
    QTest::newRow("2000 samples over 300 columns") << wave(2000, 80) << one << 1.0;
    QTest::newRow("a sample every 10 columns") << wave(31, 80) << one << 1.0;
    QTest::newRow("a nearly flat line") << wave(600, 2) << one << 1.0;
    QTest::newRow("a pinned run's thin pen")
        << wave(2000, 80) << cosmetic(QColor(0xC7, 0x6A, 0x00), 0.7) << 1.0;
    QTest::newRow("at a pixel ratio of 2") << wave(2000, 80) << one << 2.0;
}

void TestColumnRaster::columns_ink_the_rows_the_painter_inks()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QPen, pen);
    QFETCH(qreal, ratio);
    const QImage painter = by_painter(points, pen, ratio);
    const QImage columns = by_columns(points, pen, ratio);
    QVERIFY(!columns.isNull());
    const QColor colour = pen.color();
    int inked = 0;
    double painter_mass = 0;
    double column_mass = 0;
    // Leaves out the outermost column on either side of the clip, where the two ways may cut the
    // line differently. At a ratio of 1 the clip holds columns 20 to 319 and the loop takes 21 to
    // 318; at 2 it takes 41 to 638 of 40 to 639.
    const int first = static_cast<int>(std::ceil(clip.left() * ratio)) + 1;
    const int last = static_cast<int>(std::floor(clip.right() * ratio)) - 2;
    for (int x = first; x <= last; ++x) {
        const Ink expected = ink_of(painter, x, colour);
        const Ink got = ink_of(columns, x, colour);
        // Summed before the checks below can skip the column, so ink at the clip's edge counts in
        // the totals too.
        painter_mass += expected.mass;
        column_mass += got.mass;
        // Within the rows the painter smooths the stroke over, give or take
        // a pixel: it spreads a steep stroke over the next column too.
        const int slack = static_cast<int>(std::ceil(ratio));
        // One way inks the column and the other does not. With an amplitude of 80 the crest leaves
        // through the clip's top, and there a trace of smoothing may decide. At a ratio of 1 all
        // of the ink must then lie in row 11 or above, or in row 208 or below.
        if ((expected.rows > 0) != (got.rows > 0)) {
            // Only where the line comes in at the clip's edge.
            const Ink &one = expected.rows > 0 ? expected : got;
            const int top = static_cast<int>(clip.top() * ratio);
            const int bottom = static_cast<int>(clip.bottom() * ratio) - 1;
            QVERIFY2(one.bottom <= top + slack || one.top >= bottom - slack,
                     qPrintable(QStringLiteral("column %1: rows %2 to %3")
                                    .arg(x)
                                    .arg(one.top)
                                    .arg(one.bottom)));
            continue;
        }
        // Neither way has ink here, because the line is outside the clip in this column.
        if (expected.rows == 0)
            continue;
        ++inked;
        // Checks only that the columns' ink does not reach beyond the painter's. Ink that falls
        // short passes here and is caught by the comparison of the totals after the loop.
        QVERIFY2(got.top >= expected.top - slack && got.bottom <= expected.bottom + slack,
                 qPrintable(QStringLiteral("column %1: rows %2 to %3, the painter's %4 to %5")
                                .arg(x)
                                .arg(got.top)
                                .arg(got.bottom)
                                .arg(expected.top)
                                .arg(expected.bottom)));
    }
    // Keeps the test from passing on nearly empty images: of the 298 columns looked at for a ratio
    // of 1, more than 250 must have been compared row by row.
    QVERIFY(inked > 250 * ratio);
    // As much of the colour in all, so that the line looks as heavy.
    QVERIFY2(std::fabs(column_mass - painter_mass) < 0.15 * painter_mass,
             qPrintable(QStringLiteral("%1 against %2").arg(column_mass).arg(painter_mass)));
}

void TestColumnRaster::dashes_leave_gaps_as_the_painters_do_data()
{
    QTest::addColumn<Qt::PenStyle>("style");
    QTest::newRow("dashes") << Qt::DashLine;
    QTest::newRow("dash and dot") << Qt::DashDotLine;
    QTest::newRow("dash and two dots") << Qt::DashDotDotLine;
}

void TestColumnRaster::dashes_leave_gaps_as_the_painters_do()
{
    QFETCH(Qt::PenStyle, style);
    const QList<QPointF> points = wave(900, 60);
    const QPen pen(QColor(0xD0, 0x4A, 0x94), 1, style);
    const QImage painter = by_painter(points, pen, 1);
    const QImage columns = by_columns(points, pen, 1);
    // The same line without dashes, as the measure of how much ink the gaps take away.
    const QImage solid = by_columns(points, QPen(pen.color(), 1), 1);
    double painter_mass = 0;
    double column_mass = 0;
    double solid_mass = 0;
    for (int x = static_cast<int>(clip.left()); x < static_cast<int>(clip.right()); ++x) {
        painter_mass += ink_of(painter, x, pen.color()).mass;
        column_mass += ink_of(columns, x, pen.color()).mass;
        solid_mass += ink_of(solid, x, pen.color()).mass;
    }
    // Gaps where the painter leaves them: about as much of the colour as its
    // own, well short of the solid line's.
    QVERIFY2(column_mass < 0.85 * solid_mass, qPrintable(QString::number(column_mass)));
    // Needed beside the check against the solid line, which a line with far too little ink would
    // pass as well. Both compare sums over the whole clip, so they do not tell where along the
    // line a dash begins.
    QVERIFY2(std::fabs(column_mass - painter_mass) < 0.15 * painter_mass,
             qPrintable(QStringLiteral("%1 against %2").arg(column_mass).arg(painter_mass)));
}

void TestColumnRaster::lines_painted_together_are_the_lines_painted_in_turn_data()
{
    QTest::addColumn<QList<QPointF>>("under");
    QTest::addColumn<QPen>("under_pen");
    QTest::addColumn<QList<QPointF>>("over");
    QTest::addColumn<QPen>("over_pen");
    QTest::addColumn<qreal>("ratio");
    const QPen blue(QColor(0x2F, 0x7F, 0xD0), 1);
    const QPen orange(QColor(0xC7, 0x6A, 0x00), 1);
    QTest::newRow("two crossing lines")
        << wave(2000, 80) << blue << wave(2000, 50) << orange << 1.0;
    QTest::newRow("the same line twice")
        << wave(2000, 80) << blue << wave(2000, 80) << orange << 1.0;
    QTest::newRow("dashes over a thin pen")
        << wave(2000, 80) << cosmetic(QColor(0xC7, 0x6A, 0x00), 0.7) << wave(900, 60)
        << QPen(QColor(0xD0, 0x4A, 0x94), 1, Qt::DashDotLine) << 1.0;
    QTest::newRow("a wide pen under a line of few samples")
        << wave(2000, 70) << QPen(blue.color(), 3) << wave(31, 80) << orange << 1.0;
    QTest::newRow("at a pixel ratio of 2")
        << wave(2000, 80) << blue << wave(2000, 50) << orange << 2.0;
}

// Painting several lines in one call must give exactly the pixels of one call per line, blended
// edges included, so the images are compared without any tolerance.
void TestColumnRaster::lines_painted_together_are_the_lines_painted_in_turn()
{
    QFETCH(QList<QPointF>, under);
    QFETCH(QPen, under_pen);
    QFETCH(QList<QPointF>, over);
    QFETCH(QPen, over_pen);
    QFETCH(qreal, ratio);
    const QTransform scale = QTransform::fromScale(ratio, ratio);
    QImage in_turn = blank(ratio);
    QVERIFY(paint_column_line(in_turn, scale, under, under_pen, clip));
    QVERIFY(paint_column_line(in_turn, scale, over, over_pen, clip));
    QImage together = blank(ratio);
    // The list's order is the painting order: the first line lies under the second.
    QVERIFY(paint_column_lines(together, scale, {{under, under_pen}, {over, over_pen}}, clip));
    QCOMPARE(together, in_turn);
    // A line it cannot paint leaves every line of the call to the painter.
    const QList<QPointF> back{{30, 30}, {60, 60}, {40, 90}};
    // The line that can be painted comes first in the list, so painting each line before looking
    // at the next would leave its ink behind and fail the comparison with a blank image.
    QImage refused = blank(ratio);
    QVERIFY(!paint_column_lines(refused, scale, {{under, under_pen}, {back, over_pen}}, clip));
    QCOMPARE(refused, blank(ratio));
}

void TestColumnRaster::nothing_is_painted_outside_the_clip()
{
    // A line that runs far past the clip on every side.
    QList<QPointF> points;
    // x runs from -100000 to 100000 in steps of 500, so the clip lies wholly between the samples
    // at x = 0 and x = 500. That one segment climbs 40000 rows per column and crosses the clip's
    // 200 rows close to x = 250, which makes the ink inside a sliver.
    for (int k = 0; k <= 400; ++k)
        points.append(QPointF(-1e5 + k * 500.0, (k % 2 == 0 ? -1 : 1) * 1e7));
    const QImage columns = by_columns(points, QPen(Qt::black, 1), 1);
    QVERIFY(!columns.isNull());
    int inside = 0;
    for (int y = 0; y < columns.height(); ++y)
        for (int x = 0; x < columns.width(); ++x) {
            const bool inked = columns.pixel(x, y) != qRgb(255, 255, 255);
            // Tests the pixel's centre against the clip widened by one, which allows ink in
            // columns 19 to 320 and rows 9 to 210.
            if (!clip.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5)))
                QVERIFY2(!inked, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
            inside += inked;
        }
    // A function that accepted the line and painted nothing would pass the loop above.
    QVERIFY(inside > 0);
}

void TestColumnRaster::what_it_cannot_paint_it_leaves_to_the_painter_data()
{
    // Each row breaks one condition and keeps the others paintable: an opaque format, no rotation,
    // x not mirrored, and points whose x does not go back.
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QList<QPointF>>("points");
    QTest::newRow("a translucent image")
        << QImage::Format_ARGB32_Premultiplied << QTransform() << wave(100, 50);
    QTest::newRow("a turned view")
        << QImage::Format_RGB32 << QTransform().rotate(30) << wave(100, 50);
    QTest::newRow("a mirrored view")
        << QImage::Format_RGB32 << QTransform::fromScale(-1, 1) << wave(100, 50);
    QTest::newRow("x going back") << QImage::Format_RGB32 << QTransform()
                                  << QList<QPointF>{{30, 30}, {60, 60}, {40, 90}};
}

void TestColumnRaster::what_it_cannot_paint_it_leaves_to_the_painter()
{
    QFETCH(QImage::Format, format);
    QFETCH(QTransform, transform);
    QFETCH(QList<QPointF>, points);
    QImage image(340, 230, format);
    image.fill(Qt::white);
    // The copy shares its pixels with image until one of them is written to; image then detaches
    // and this one keeps the state from before the call.
    const QImage before = image;
    QVERIFY(!paint_column_line(image, transform, points, QPen(Qt::black, 1), clip));
    // A refusal must leave no trace, since the caller then strokes the line on the same image with
    // the painter.
    QCOMPARE(image, before);
}

QTEST_MAIN(TestColumnRaster)
#include "tst_columnraster.moc"
