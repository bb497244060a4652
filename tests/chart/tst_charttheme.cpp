// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "mainwindowfixture.h"
#include "samplecurves.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTest>

class TestChartTheme : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void light_palette_changes_no_pixel();
    void dark_palette_at_start_gives_a_dark_chart_with_the_plot_pens();
    void palette_change_while_running_rethemes_in_place();

private:
    QPalette light;
};

namespace {

// A dark palette the way a dark desktop style gives one: light text on dark ground.
QPalette dark_palette()
{
    QPalette palette;
    const QColor ground(0x2d, 0x2d, 0x30);
    const QColor field(0x1e, 0x1e, 0x1e);
    for (const auto role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, ground);
    palette.setColor(QPalette::Base, field);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(0xf0, 0xf0, 0xf0));
    return palette;
}

// A new application palette reaches the widgets as posted events.
void set_application_palette(const QPalette &palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

// The plot's own pens, as the update action sets them.
void verify_plot_pens(const Axes *axes)
{
    QCOMPARE(axes->curves().size(), std::size_t(1));
    const QPen &pen = axes->curves().front().pen;
    QCOMPARE(pen.color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(pen.widthF(), 1.0);
    QCOMPARE(pen.style(), Qt::SolidLine);
    QVERIFY(axes->grid_shown());
    QCOMPARE(axes->grid_style(), Qt::DashLine);
    QVERIFY(qAbs(axes->grid_opacity() - 0.7) < 1e-9);
}

// The figure's ground, well inside it and clear of every text, line and legend:
// the strip between the title and the plot area, at its left end.
QColor ground_colour(FigureCanvas *view)
{
    const QImage image = view->grab().toImage();
    const QRectF plot = view->figure()->axes()->plot_area();
    return image.pixelColor(QPoint(4, qRound(plot.top()) - 2));
}

} // namespace

void TestChartTheme::initTestCase()
{
    light = QApplication::palette();
    QVERIFY2(light.color(QPalette::Window).lightness() > 128,
             "the tests start from the platform's light palette");
}

void TestChartTheme::cleanup()
{
    close();
    QApplication::setPalette(light);
}

void TestChartTheme::light_palette_changes_no_pixel()
{
    // The figure of the main window, drawn on a canvas of its own.
    auto *figure = new Figure;
    FigureCanvas view(figure);
    Axes &axes = *figure->axes();
    view.resize(600, 400);
    axes.plot(sine(2000, 92.2), QColor(0xFF, 0x00, 0x00), QStringLiteral("Corrente $i(t)$"));
    axes.set_title(QStringLiteral("Corrente $I_{cc}(t)$"));
    axes.grid(Qt::DashLine, 0.7);
    axes.legend();
    axes.draw();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(figure->colours(), light_chart_colours());
    const QImage before = view.grab().toImage();

    // There and back again, pixel for pixel.
    set_application_palette(dark_palette());
    QCOMPARE(figure->colours(), dark_chart_colours());
    QVERIFY(view.grab().toImage() != before);
    set_application_palette(light);
    QCOMPARE(figure->colours(), light_chart_colours());
    QCOMPARE(view.grab().toImage(), before);
}

void TestChartTheme::dark_palette_at_start_gives_a_dark_chart_with_the_plot_pens()
{
    QVERIFY(open());
    const QColor light_ground = ground_colour(canvas());
    const QPen light_line = chart()->curves().front().pen;
    close();

    QApplication::setPalette(dark_palette());
    QVERIFY(open());
    QCOMPARE(canvas()->figure()->colours(), dark_chart_colours());
    verify_plot_pens(chart());
    QCOMPARE(chart()->curves().front().pen, light_line);
    const QColor dark_ground = ground_colour(canvas());
    QVERIFY2(dark_ground.lightness() < 100, qPrintable(dark_ground.name()));
    QVERIFY2(light_ground.lightness() > 200, qPrintable(light_ground.name()));
}

void TestChartTheme::palette_change_while_running_rethemes_in_place()
{
    QVERIFY(open());
    auto *peak = label(QStringLiteral("peak_label"));
    const QString peak_text = peak->text();
    const QList<QPointF> drawn = chart()->data();
    // Typed but not computed: a rerun of the update action would show it.
    field(QStringLiteral("R"))->setText(QStringLiteral("0.5"));

    set_application_palette(dark_palette());
    QCOMPARE(canvas()->figure()->colours(), dark_chart_colours());
    verify_plot_pens(chart());
    QCOMPARE(chart()->data(), drawn);
    QCOMPARE(peak->text(), peak_text);
    QVERIFY(ground_colour(canvas()).lightness() < 100);

    set_application_palette(light);
    QCOMPARE(canvas()->figure()->colours(), light_chart_colours());
    verify_plot_pens(chart());
    QCOMPARE(peak->text(), peak_text);
}

QTEST_MAIN(TestChartTheme)
#include "tst_charttheme.moc"
