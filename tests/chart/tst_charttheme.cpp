// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/chartcolours.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "chartfixture.h"
#include "samplecurves.h"
#include "themes.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTest>

// The figure's colours after the palette: light on white, dark under a dark
// palette, and every line standing out from the plot's background.
class TestChartTheme : public QObject, public ChartFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void light_palette_changes_no_pixel();
    void contrast_is_wcags_relative_luminance_ratio_data();
    void contrast_is_wcags_relative_luminance_ratio();
    void every_line_stands_out_from_the_background_data();
    void every_line_stands_out_from_the_background();

private:
    QPalette light;
};

void TestChartTheme::initTestCase()
{
    light = QApplication::palette();
    QVERIFY2(light.color(QPalette::Window).lightness() > 128,
             "the tests start from the platform's light palette");
}

void TestChartTheme::init()
{
    QVERIFY(open());
}

void TestChartTheme::cleanup()
{
    close();
    QApplication::setPalette(light);
}

void TestChartTheme::light_palette_changes_no_pixel()
{
    Axes &axes = *chart();
    axes.plot(sine(2000, 92.2), QColor(0xFF, 0x00, 0x00), QStringLiteral("Corrente $i(t)$"));
    axes.set_title(QStringLiteral("Corrente $I_{cc}(t)$"));
    axes.grid(Qt::DashLine, 0.7);
    axes.legend();
    show_axes();
    Figure *figure = canvas()->figure();
    QCOMPARE(figure->colours(), light_chart_colours());
    const QImage before = canvas()->grab().toImage();

    // There and back again, pixel for pixel.
    set_application_palette(dark_palette());
    QCOMPARE(figure->colours(), dark_chart_colours());
    QVERIFY(canvas()->grab().toImage() != before);
    set_application_palette(light);
    QCOMPARE(figure->colours(), light_chart_colours());
    QCOMPARE(canvas()->grab().toImage(), before);
}

void TestChartTheme::contrast_is_wcags_relative_luminance_ratio_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // Worked out by hand from WCAG 2's formulas.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("the same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    QTest::newRow("red on white") << QColor(0xFF, 0x00, 0x00) << QColor(Qt::white) << 3.998;
    QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.478;
    QTest::newRow("either order") << QColor(Qt::white) << QColor(0x77, 0x77, 0x77) << 4.478;
}

void TestChartTheme::contrast_is_wcags_relative_luminance_ratio()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(std::fabs(contrast_ratio(first, second) - ratio) < 0.001,
             qPrintable(QString::number(contrast_ratio(first, second))));
}

void TestChartTheme::every_line_stands_out_from_the_background_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

// Pens that a window may give its lines, the faint ones among them: each line's
// sample in the legend, as painted, is at least 3:1 against the background,
// and a pen that already is stays as it was.
void TestChartTheme::every_line_stands_out_from_the_background()
{
    QFETCH(bool, dark);
    if (dark)
        set_application_palette(dark_palette());
    QPen thin(QColor(0x94, 0x67, 0xBD), 0.7);
    thin.setCosmetic(true);
    QColor translucent(0x2F, 0x7F, 0xD0);
    translucent.setAlphaF(0.5f);
    const QList<QPen> pens{QPen(QColor(0xFF, 0x00, 0x00), 1),
                           thin,
                           QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashDotLine),
                           QPen(QColor(0xD0, 0x4A, 0x94), 1, Qt::DashLine),
                           QPen(translucent, 1),
                           QPen(dark ? QColor(0x30, 0x30, 0x40) : QColor(0xF0, 0xF0, 0xE0), 1)};
    Axes &axes = *chart();
    for (const QPen &pen : pens)
        axes.plot(QList<QPointF>{{0, 0}, {100, 0}, {100, 1}}, pen, QStringLiteral("linea"));
    axes.legend();
    show_axes();
    const ChartColours &colours = canvas()->figure()->colours();
    QCOMPARE(colours, dark ? dark_chart_colours() : light_chart_colours());
    const QList<LegendSample> samples = legend_samples(
        canvas()->figure()->image(1), *axes.layout().legend, colours.legend_background);
    QCOMPARE(samples.size(), pens.size());
    const QString faint = faint_sample(samples, colours.background);
    QVERIFY2(faint.isEmpty(), qPrintable(faint));
    // The red line keeps its red on either background.
    QCOMPARE(samples.front().colour, QColor(0xFF, 0x00, 0x00));
}

QTEST_MAIN(TestChartTheme)
#include "tst_charttheme.moc"
