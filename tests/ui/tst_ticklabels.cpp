// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "mainwindowfixture.h"
#include "renderedaxes.h"

#include <QFontMetricsF>
#include <QTest>

// The main window's tick labels, whole and apart, at the sizes a user gives it:
// run at every scale factor the test is registered with.
class TestTickLabels : public QObject
{
    Q_OBJECT

private slots:
    void labels_read_whole_at_every_window_size_data();
    void labels_read_whole_at_every_window_size();
};

void TestTickLabels::labels_read_whole_at_every_window_size_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("640 x 480") << QSize(640, 480);
    QTest::newRow("480 x 420") << QSize(480, 420);
    QTest::newRow("default size") << QSize(900, 650);
}

void TestTickLabels::labels_read_whole_at_every_window_size()
{
    QFETCH(QSize, size);
    MainWindowFixture window;
    QVERIFY(window.open(size));
    FigureCanvas *canvas = window.canvas();
    QTRY_COMPARE(canvas->figure()->axes()->size(), QSizeF(canvas->size()));
    const Axes *axes = canvas->figure()->axes();
    const RenderedAxes shown = RenderedAxes::of(axes);
    // The last time label is the whole "100", where a cut label would end in "…".
    QCOMPARE(shown.x_labels.last(), QStringLiteral("100"));
    QVERIFY(shown.y_labels.size() >= 2);
    const QFontMetricsF metrics(canvas->font());
    const qreal right = axes->to_position(QPointF(100, 0)).x()
        + metrics.horizontalAdvance(QStringLiteral("100")) / 2;
    QVERIFY2(right <= canvas->width(),
             qPrintable(QStringLiteral("%1 of %2 px").arg(right).arg(canvas->width())));
    // The title fits the canvas's width.
    QVERIFY(axes->layout().title.right() <= canvas->width());
    QVERIFY(axes->layout().title.left() >= 0);
}

QTEST_MAIN(TestTickLabels)
#include "tst_ticklabels.moc"
