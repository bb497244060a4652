// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "mainwindowfixture.h"

#include <QImage>
#include <QMainWindow>
#include <QTest>

#include <algorithm>
#include <cmath>

// Runs with QT_SCALE_FACTOR=4 (set by the test definition), the largest device
// pixel ratio the start-up accepts: the chart's texts stay in their boxes, the
// title's subscript in the title, and nothing is painted where no part of the
// figure lies.
class TestLargeScale : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void every_ink_lies_in_a_part_of_the_figure();
};

void TestLargeScale::init()
{
    QVERIFY(open({}, Wait::Exposed));
}

void TestLargeScale::cleanup()
{
    close();
}

void TestLargeScale::every_ink_lies_in_a_part_of_the_figure()
{
    QCOMPARE(canvas()->devicePixelRatioF(), 4.0);
    canvas()->clearFocus();
    QCoreApplication::processEvents();
    const QImage image = canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.devicePixelRatio(), 4.0);
    const PlotLayout &placed = chart()->layout();
    const QRectF area = placed.area;
    // The parts of the figure, in its pixels, a pixel wider on every side: the
    // three texts, and the plot with its tick marks and labels below and to
    // its left, between the y text and the x text.
    const QList<QRectF> parts{
        placed.title.adjusted(-1, -1, 1, 1),
        placed.xlabel.adjusted(-1, -1, 1, 1),
        placed.ylabel.adjusted(-1, -1, 1, 1),
        QRectF(QPointF(placed.ylabel.right(), area.top() - 12),
               QPointF(chart()->size().width(), placed.xlabel.top())),
    };
    const QRgb background = canvas()->figure()->colours().background.rgb();
    int title_ink = 0;
    qreal lowest_title_ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == background)
                continue;
            const QPointF at((x + 0.5) / 4, (y + 0.5) / 4);
            const bool inside = std::any_of(parts.begin(), parts.end(),
                                            [&](const QRectF &part) { return part.contains(at); });
            QVERIFY2(inside,
                     qPrintable(QStringLiteral("ink at %1, %2 outside every part of the figure")
                                    .arg(at.x())
                                    .arg(at.y())));
            // Above the plot and its tick labels, across the title: the title's.
            if (at.y() < area.top() - 12 && at.x() >= placed.title.left()
                && at.x() <= placed.title.right()) {
                ++title_ink;
                lowest_title_ink = std::max(lowest_title_ink, at.y());
            }
        }
    QVERIFY(title_ink > 100);
    // The subscript of I_cc, the lowest of the title, inside the title's box.
    QVERIFY2(
        lowest_title_ink <= placed.title.bottom() + 0.25,
        qPrintable(QStringLiteral("%1 below %2").arg(lowest_title_ink).arg(placed.title.bottom())));
}

QTEST_MAIN(TestLargeScale)
#include "tst_largescale.moc"
