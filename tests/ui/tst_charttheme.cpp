// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/charttheme.h"

#include "ui/axes.h"
#include "ui/sccalculatorapp.h"

#include "samplecurves.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QMainWindow>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTest>

#include <memory>

class TestChartTheme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void light_palette_changes_no_pixel();
    void dark_palette_at_start_gives_a_dark_chart_with_the_plot_pens();
    void palette_change_while_running_rethemes_in_place();

private:
    void build_window();
    QChart *chart() const;
    QLineSeries *line() const;

    QPalette light;
    std::unique_ptr<QMainWindow> root;
    std::unique_ptr<SCCalculatorApp> app;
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
void verify_plot_pens(QChart *chart, QLineSeries *line)
{
    QVERIFY(line);
    QCOMPARE(line->pen().color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(line->pen().widthF(), 1.0);
    QCOMPARE(line->pen().style(), Qt::SolidLine);
    for (QAbstractAxis *axis : chart->axes()) {
        QVERIFY(axis->isGridLineVisible());
        QCOMPARE(axis->gridLinePen().style(), Qt::DashLine);
        QCOMPARE(axis->gridLinePen().color().alpha(), qRound(0.7 * 255));
    }
}

// `image` with `rect` blanked out.
QImage without(QImage image, const QRect &rect)
{
    QPainter(&image).fillRect(rect, Qt::magenta);
    return image;
}

// The chart's ground, well inside it and clear of every text, line and legend:
// the strip between the title and the plot area, at its left end.
QColor ground_colour(QChartView *view)
{
    const QImage image = view->grab().toImage();
    const QRectF plot = view->chart()->plotArea();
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
    app.reset();
    root.reset();
    QApplication::setPalette(light);
}

void TestChartTheme::build_window()
{
    root = std::make_unique<QMainWindow>();
    app = std::make_unique<SCCalculatorApp>(root.get());
    root->show();
    QVERIFY(QTest::qWaitForWindowExposed(root.get()));
}

QChart *TestChartTheme::chart() const
{
    return root->findChild<QChartView *>(QStringLiteral("canvas"))->chart();
}

QLineSeries *TestChartTheme::line() const
{
    const auto series = chart()->series();
    return series.size() == 1 ? qobject_cast<QLineSeries *>(series.front()) : nullptr;
}

void TestChartTheme::light_palette_changes_no_pixel()
{
    // The chart of the main window, built and drawn without a theme follower.
    auto *figure = new QChart;
    Axes axes(figure);
    QChartView view(figure);
    view.resize(600, 400);
    axes.plot(sine(2000, 92.2), QColor(0xFF, 0x00, 0x00), QStringLiteral("Corrente $i(t)$"));
    axes.set_title(QStringLiteral("Corrente $I_{cc}(t)$"));
    axes.grid(Qt::DashLine, 0.7);
    axes.legend();
    axes.draw();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QImage before = view.grab().toImage();

    new ChartTheme(&view);
    QCOMPARE(figure->theme(), QChart::ChartThemeLight);
    QCOMPARE(view.grab().toImage(), before);

    // There and back again. A chart is built with the light theme's colours
    // except for its legend marker's border, which only a change of theme
    // gives the theme's text colour; everything else comes back pixel for pixel.
    set_application_palette(dark_palette());
    QCOMPARE(figure->theme(), QChart::ChartThemeDark);
    QVERIFY(view.grab().toImage() != before);
    set_application_palette(light);
    QCOMPARE(figure->theme(), QChart::ChartThemeLight);
    const QRect legend = figure->legend()->geometry().toAlignedRect();
    QCOMPARE(without(view.grab().toImage(), legend), without(before, legend));
}

void TestChartTheme::dark_palette_at_start_gives_a_dark_chart_with_the_plot_pens()
{
    build_window();
    const QColor light_ground = ground_colour(root->findChild<QChartView *>());
    const QPen light_line = line()->pen();
    app.reset();
    root.reset();

    QApplication::setPalette(dark_palette());
    build_window();
    QCOMPARE(chart()->theme(), QChart::ChartThemeDark);
    verify_plot_pens(chart(), line());
    QCOMPARE(line()->pen(), light_line);
    const QColor dark_ground = ground_colour(root->findChild<QChartView *>());
    QVERIFY2(dark_ground.lightness() < 100, qPrintable(dark_ground.name()));
    QVERIFY2(light_ground.lightness() > 200, qPrintable(light_ground.name()));
}

void TestChartTheme::palette_change_while_running_rethemes_in_place()
{
    build_window();
    auto *peak = root->findChild<QLabel *>(QStringLiteral("peak_label"));
    const QString peak_text = peak->text();
    const QLineSeries *drawn = line();
    // Typed but not computed: a rerun of the update action would show it.
    root->findChild<QLineEdit *>(QStringLiteral("R"))->setText(QStringLiteral("0.5"));

    set_application_palette(dark_palette());
    QCOMPARE(chart()->theme(), QChart::ChartThemeDark);
    verify_plot_pens(chart(), line());
    QCOMPARE(line(), drawn);
    QCOMPARE(peak->text(), peak_text);

    set_application_palette(light);
    QCOMPARE(chart()->theme(), QChart::ChartThemeLight);
    verify_plot_pens(chart(), line());
    QCOMPARE(peak->text(), peak_text);
}

QTEST_MAIN(TestChartTheme)
#include "tst_charttheme.moc"
