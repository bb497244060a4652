// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/chartcolours.h"
#include "chart/core/axisticks.h"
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

Q_DECLARE_METATYPE(ChartColours)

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
    void blending_beforehand_gives_the_painters_colour_data();
    void blending_beforehand_gives_the_painters_colour();
    void opaque_grid_looks_as_the_translucent_one_data();
    void opaque_grid_looks_as_the_translucent_one();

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

void TestChartTheme::blending_beforehand_gives_the_painters_colour_data()
{
    QTest::addColumn<ChartColours>("colours");
    QTest::addColumn<qreal>("opacity");
    for (const auto &[name, colours] :
         {std::pair{"light", light_chart_colours()}, std::pair{"dark", dark_chart_colours()}})
        for (const qreal opacity : {0.0, 0.25, 0.5, 0.7, 0.9, 1.0})
            QTest::addRow("%s, opacity %g", name, opacity) << colours << opacity;
}

void TestChartTheme::blending_beforehand_gives_the_painters_colour()
{
    QFETCH(ChartColours, colours);
    QFETCH(qreal, opacity);
    // A dashed line of the grid's colour at that opacity, as the grid was
    // painted, over the background.
    QImage painted(8, 3, QImage::Format_RGB32);
    painted.fill(colours.background);
    {
        QPainter painter(&painted);
        QColor translucent = colours.grid;
        translucent.setAlphaF(static_cast<float>(opacity));
        painter.setPen(QPen(translucent, 1, Qt::DashLine));
        painter.drawLine(QPointF(0, 1), QPointF(7, 1));
    }
    QCOMPARE(blended_over(colours.grid, opacity, colours.background), painted.pixelColor(1, 1));
}

void TestChartTheme::opaque_grid_looks_as_the_translucent_one_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << light;
    QTest::newRow("dark") << dark_palette();
}

void TestChartTheme::opaque_grid_looks_as_the_translucent_one()
{
    QFETCH(QPalette, palette);
    set_application_palette(palette);
    Axes &axes = *chart();
    const auto plot = [&](bool with_grid) {
        axes.clear();
        axes.plot(sine(2000, 92.2), QColor(0xFF, 0x00, 0x00), QStringLiteral("Corrente $i(t)$"));
        axes.set_title(QStringLiteral("Corrente $I_{cc}(t)$"));
        if (with_grid)
            axes.grid(Qt::DashLine, 0.7);
        axes.legend();
        show_axes();
        return canvas()->figure()->image(1);
    };
    const QImage opaque = plot(true);
    // The same figure without its grid, and the grid painted over it as a
    // translucent dashed pen paints it, where the marked ticks are.
    QImage translucent = plot(false);
    const ChartColours &colours = canvas()->figure()->colours();
    const QRectF area = axes.plot_area();
    QList<int> xs;
    QList<int> ys;
    const AxisTicks &x_ticks = axes.x_ticks();
    const AxisTicks &y_ticks = axes.y_ticks();
    for (const std::size_t k : axes.layout().x_marked)
        xs.append(qRound(
            axes.to_position({from_label_units(x_ticks.values[k], x_ticks.exponent), 0}).x()));
    for (const std::size_t k : axes.layout().y_marked)
        ys.append(qRound(
            axes.to_position({0, from_label_units(y_ticks.values[k], y_ticks.exponent)}).y()));
    const QRect legend = axes.layout().legend.value_or(QRectF()).toAlignedRect();
    // The grid lies under everything else: the lines are painted again over it.
    QImage under = translucent;
    {
        QPainter painter(&under);
        QColor grid = colours.grid;
        grid.setAlphaF(0.7F);
        painter.setPen(QPen(grid, 1, Qt::DashLine));
        for (const int x : xs)
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        for (const int y : ys)
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    int grid_pixels = 0;
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x) {
            const bool on_grid = xs.contains(x) || ys.contains(y);
            // At the crossings the translucent lines were blended twice; where
            // a line, a tick or the legend lies over the grid, it was painted
            // over the same grid colour either way.
            const bool covered
                = translucent.pixel(x, y) != colours.background.rgb() || legend.contains(x, y);
            if (on_grid && (covered || (xs.contains(x) && ys.contains(y))))
                continue;
            // Off the grid nothing differs; on it, the opaque grid's pixels
            // are the translucent ones.
            const QRgb expected = on_grid ? under.pixel(x, y) : translucent.pixel(x, y);
            grid_pixels += on_grid && expected != colours.background.rgb();
            QVERIFY2(
                opaque.pixel(x, y) == expected,
                qPrintable(QStringLiteral("at %1, %2: %3 instead of %4")
                               .arg(x)
                               .arg(y)
                               .arg(QColor(opaque.pixel(x, y)).name(), QColor(expected).name())));
        }
    QVERIFY(grid_pixels > 500);
}

QTEST_MAIN(TestChartTheme)
#include "tst_charttheme.moc"
