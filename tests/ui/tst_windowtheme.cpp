// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/chartcolours.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "mainwindowfixture.h"
#include "themes.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QPen>
#include <QTest>

// The main window's chart under the desktop's palette: dark at start or
// switched while running, with the window's own pens, and every line of a
// comparison standing out from the dark background.
class TestWindowTheme : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void dark_palette_at_start_gives_a_dark_chart_with_the_plot_pens();
    void palette_change_while_running_rethemes_in_place();
    void every_line_of_a_comparison_stands_out_under_a_dark_palette();

private:
    QPalette light;
};

namespace {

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

void TestWindowTheme::initTestCase()
{
    light = QApplication::palette();
    QVERIFY2(light.color(QPalette::Window).lightness() > 128,
             "the tests start from the platform's light palette");
}

void TestWindowTheme::cleanup()
{
    close();
    QApplication::setPalette(light);
}

void TestWindowTheme::dark_palette_at_start_gives_a_dark_chart_with_the_plot_pens()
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

void TestWindowTheme::palette_change_while_running_rethemes_in_place()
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

// Six pinned runs, thinner than the current one, the exact current and its two
// components: under a dark palette each line's sample in the legend, as
// painted, is at least 3:1 against the plot's background.
void TestWindowTheme::every_line_of_a_comparison_stands_out_under_a_dark_palette()
{
    QApplication::setPalette(dark_palette());
    QVERIFY(open(QSize(1400, 900)));
    QMenu *menu = canvas()->findChild<QMenu *>();
    const auto trigger = [menu](const QString &text) {
        for (QAction *action : menu->actions())
            if (action->text() == text)
                action->trigger();
    };
    for (const QString phi : {"0", "15", "30", "45", "60", "75"}) {
        set_fields_and_press({{"phi_guasto_deg", phi}});
        trigger(QStringLiteral("Fissa per il confronto"));
    }
    set_fields_and_press({{"phi_guasto_deg", "90"}});
    trigger(QStringLiteral("Soluzione esatta"));
    trigger(QStringLiteral("Componenti"));
    QCOMPARE(chart()->curves().size(), std::size_t(10));
    const ChartColours &colours = canvas()->figure()->colours();
    QCOMPARE(colours, dark_chart_colours());
    QVERIFY(chart()->layout().legend_whole);
    const QList<LegendSample> samples = legend_samples(
        canvas()->figure()->image(1), *chart()->layout().legend, colours.legend_background);
    QCOMPARE(samples.size(), 10);
    const QString faint = faint_sample(samples, colours.background);
    QVERIFY2(faint.isEmpty(), qPrintable(faint));
}

QTEST_MAIN(TestWindowTheme)
#include "tst_windowtheme.moc"
