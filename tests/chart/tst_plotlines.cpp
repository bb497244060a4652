// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/curve.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "chartfixture.h"
#include "samplecurves.h"
#include "themes.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

// The lines of a plot beyond a list of points: a function sampled for every
// view, a line the view leaves out, a line's value at any x; and the figure
// painted into its canvas's image as the painter alone paints it.
class TestPlotLines : public QObject, public ChartFixture
{
    Q_OBJECT

private slots:
    // QtTest runs init() before every row of every test and cleanup() after it, so each row starts
    // with a newly opened chart and no plot carries over.
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the slot of the same name without it, and runs the
    // latter once for each row; the column names must match those given to QFETCH.
    void value_of_a_line_at_any_x_data();
    void value_of_a_line_at_any_x();
    void function_is_sampled_finer_than_the_pixels_at_any_zoom_data();
    void function_is_sampled_finer_than_the_pixels_at_any_zoom();
    void function_widens_the_fitted_view_to_its_samples();
    void line_left_out_of_the_view_flattens_nothing();
    void image_is_the_painters_own_paint_data();
    void image_is_the_painters_own_paint();
    void plot_painted_over_the_kept_part_is_the_whole_paint_data();
    void plot_painted_over_the_kept_part_is_the_whole_paint();

private:
    void plot_one_line(const QList<QPointF> &points, const QString &note = {});
};

namespace {

// A sine that dies away, with a period of about 20. At x = 5 the angle is 1.57, the sine about 1
// and the decay exp(-5/60) = 0.92, so the first crest is about 92.
double wave(double x)
{
    return 100 * std::sin(x * 0.314) * std::exp(-x / 60);
}

// The span is 0 to 100: outside it the tests expect no value and no samples.
const CurveFunction wave_function{wave, 0, 100};

} // namespace

void TestPlotLines::init()
{
    // A failed check here makes QtTest skip the row's test, so no test touches a chart that didn't
    // open.
    QVERIFY(open(QSize(600, 400)));
}

void TestPlotLines::cleanup()
{
    close();
    // The dark row changes the palette of the whole application; without this reset the rows after
    // it would be painted dark too.
    QApplication::setPalette(QPalette());
}

void TestPlotLines::plot_one_line(const QList<QPointF> &points, const QString &note)
{
    show_plot(points, note);
}

void TestPlotLines::value_of_a_line_at_any_x_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("function");
    const double none = NAN;
    // The points 0, 10, 20, 30 at x 0, 1, 2, 3.
    QTest::newRow("at a point") << 2.0 << 20.0 << wave(2);
    // A quarter of the way from 20 to 30: 20 + 0.25 * 10 = 22.5.
    QTest::newRow("between two points") << 2.25 << 22.5 << wave(2.25);
    QTest::newRow("at the first point") << 0.0 << 0.0 << wave(0);
    QTest::newRow("before the first point") << -0.5 << none << none;
    // Past the last point at x = 3 but well within the function's span, so only the function has a
    // value here.
    QTest::newRow("after the last point") << 3.5 << none << wave(3.5);
    QTest::newRow("past the function's span") << 100.5 << none << none;
}

void TestPlotLines::value_of_a_line_at_any_x()
{
    QFETCH(double, x);
    QFETCH(double, points);
    QFETCH(double, function);
    const Curve line{{{0, 0}, {1, 10}, {2, 20}, {3, 30}}, {}, {}, {}, std::nullopt};
    const Curve curve{{}, {}, {}, {}, wave_function};
    // NaN never equals itself, so a missing value is matched with isnan. The rest is compared
    // exactly: the function must return just what wave() does.
    const auto same = [](double a, double b) { return std::isnan(a) ? std::isnan(b) : a == b; };
    QVERIFY2(same(line.value_at(x), points), qPrintable(QString::number(line.value_at(x))));
    QVERIFY2(same(curve.value_at(x), function), qPrintable(QString::number(curve.value_at(x))));
}

void TestPlotLines::function_is_sampled_finer_than_the_pixels_at_any_zoom_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // A negative start is no view of its own: the test then leaves the fitted view in place.
    QTest::newRow("the fitted view") << -1.0 << -1.0;
    QTest::newRow("a tenth of it") << 20.0 << 30.0;
    // Closer than the 0.05 between the points of the line beside it.
    QTest::newRow("a thousandth of it") << 40.0 << 40.1;
    QTest::newRow("past the function's end") << 95.0 << 100.0;
}

void TestPlotLines::function_is_sampled_finer_than_the_pixels_at_any_zoom()
{
    QFETCH(double, from);
    QFETCH(double, to);
    Axes &axes = *chart();
    axes.clear();
    axes.plot(sine(2000, 92.2), Qt::red, QStringLiteral("a"));
    axes.plot_function(wave_function, QPen(Qt::blue, 1, Qt::DashLine), QStringLiteral("b"));
    axes.legend();
    show_axes();
    if (from >= 0)
        axes.set_view({from, to, -100, 100});
    // Lines are numbered in the order they were plotted, so 1 is the function. It is read after
    // set_view, as the samples depend on the view.
    const QList<QPointF> &drawn = axes.drawn_line(1);
    const QRectF area = axes.plot_area();
    const Axes::View shown = axes.axis_view();
    // Over the part of its span in view, from end to end.
    const double left = std::max(0.0, shown.left);
    const double right = std::min(100.0, shown.right);
    QVERIFY(std::fabs(axes.to_data(drawn.front()).x() - left) < 1e-9 * (right - left) + 1e-9);
    QVERIFY(std::fabs(axes.to_data(drawn.back()).x() - right) < 1e-6 * (right - left) + 1e-9);
    // The pixel columns the function covers, which is the plot's width times the share of the view
    // its span takes. With 500 columns covered, at least 1000 samples are asked for.
    const double columns = area.width() * (right - left) / (shown.right - shown.left);
    QVERIFY2(drawn.size() >= 2 * columns, qPrintable(QString::number(drawn.size())));
    // The count alone would pass samples crowded at one end, so each step is held to half a pixel
    // as well.
    for (qsizetype k = 1; k < drawn.size(); ++k)
        QVERIFY(drawn[k].x() - drawn[k - 1].x() <= 0.5 + 1e-9);
    // Every sample on the function.
    for (qsizetype k = 0; k < drawn.size(); k += 7) {
        const QPointF at = axes.to_data(drawn[k]);
        // Goes from pixel to data, takes wave() there and comes back to a pixel, so the tolerance
        // is a millionth of a pixel at any zoom.
        QVERIFY2(std::fabs(axes.to_position({at.x(), wave(at.x())}).y() - drawn[k].y()) < 1e-6,
                 qPrintable(QString::number(at.x())));
    }
}

void TestPlotLines::function_widens_the_fitted_view_to_its_samples()
{
    Axes &axes = *chart();
    axes.clear();
    axes.plot(sine(2000, 10), Qt::red, QStringLiteral("a"));
    axes.plot_function(wave_function, QPen(Qt::blue), QStringLiteral("b"));
    show_axes();
    const Axes::View fitted = axes.fitted_view();
    // The function reaches about 95 at x = 5, far past the sine's 10.
    QVERIFY2(fitted.top > 90 && fitted.top <= 100, qPrintable(QString::number(fitted.top)));
    // The last tick must reach the top of the fitted view, or the crest would stand above the
    // scale.
    QVERIFY(axes.y_ticks().values.back() >= fitted.top);
    QCOMPARE(fitted.left, 0.0);
    QCOMPARE(fitted.right, 100.0);
}

void TestPlotLines::line_left_out_of_the_view_flattens_nothing()
{
    Axes &axes = *chart();
    // Swings between signs at every sample and grows to about 1e150 at k = 1499, still finite as a
    // double, then is NaN from k = 1500 on.
    QList<QPointF> diverged;
    for (int k = 0; k < 2000; ++k)
        diverged.append(
            QPointF(k * 0.05, k < 1500 ? std::pow(4.0, k / 6.0) * (k % 2 ? 1 : -1) : NAN));
    axes.clear();
    axes.plot(diverged, QPen(Qt::blue, 0.7), QStringLiteral("diverged"),
              {.symbol = {}, .scales_view = false});
    axes.plot(sine(2000, 92.2), Qt::red, QStringLiteral("a"));
    axes.follow(1);
    axes.legend();
    show_axes();
    // The view fits the sine alone, and the ticks carry no power of ten.
    double top = -INFINITY;
    // The top is taken from the samples, not from the amplitude 92.2, since no sample need fall on
    // the very crest.
    for (const QPointF &point : sine(2000, 92.2))
        top = std::max(top, point.y());
    QCOMPARE(axes.fitted_view().top, top);
    QCOMPARE(axes.y_ticks().exponent, 0);
    // The diverged line reaches the painter as finite points not far off the plot.
    const QRectF area = axes.plot_area();
    for (const QPointF &point : axes.drawn_line(0))
        QVERIFY(std::isfinite(point.x()) && std::isfinite(point.y())
                && std::fabs(point.y() - area.center().y()) <= 1e4 * area.height() + area.height());
    const QImage image = canvas()->figure()->image(1);
    QVERIFY(!image.isNull());
    // Where every line is left out, the view takes them all in.
    axes.clear();
    axes.plot(sine(2000, 5), QPen(Qt::red), QStringLiteral("a"),
              {.symbol = {}, .scales_view = false});
    show_axes();
    QVERIFY(axes.fitted_view().top > 4.9);
}

void TestPlotLines::image_is_the_painters_own_paint_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("dark");
    QTest::newRow("one line, its legend and a note") << "fitted" << QSize(600, 400) << 1.0 << false;
    QTest::newRow("zoomed") << "zoomed" << QSize(600, 400) << 1.0 << false;
    QTest::newRow("a legend cut short") << "fitted" << QSize(170, 130) << 1.0 << false;
    QTest::newRow("dark colours") << "fitted" << QSize(600, 400) << 1.0 << true;
    QTest::newRow("two device pixels a pixel") << "fitted" << QSize(600, 400) << 2.0 << false;
}

void TestPlotLines::image_is_the_painters_own_paint()
{
    QFETCH(QString, view);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(bool, dark);
    if (dark)
        set_application_palette(dark_palette());
    canvas()->resize(size);
    QCoreApplication::processEvents();
    plot_one_line(sine(2000, 92.2), QStringLiteral("Una nota"));
    if (view == QStringLiteral("zoomed"))
        chart()->set_view({20, 40, -50, 80});
    Figure &figure = *canvas()->figure();
    const QImage image = figure.image(ratio);
    // QImage leaves its pixels uninitialised, so the comparison also needs render() to cover the
    // whole image. The size is in device pixels, and the ratio must be set before the painter
    // opens for it to work in the figure's own units.
    QImage painted(image.size(), QImage::Format_RGB32);
    painted.setDevicePixelRatio(ratio);
    {
        QPainter painter(&painted);
        figure.render(painter);
    }
    // QCOMPARE also tells images apart by format and pixel ratio, hence the RGB32 and the ratio
    // given above.
    QCOMPARE(image, painted);
}

void TestPlotLines::plot_painted_over_the_kept_part_is_the_whole_paint_data()
{
    QTest::addColumn<bool>("same_view");
    QTest::addColumn<bool>("same_under");
    // The line under the followed one kept as it was, as a pinned run is.
    QTest::newRow("a new followed line over the same line, in the same view") << true << true;
    // The line beneath drops from 80 to 60 while the followed one, at 85, stays the larger: the
    // revision must hold although the kept line has changed.
    QTest::newRow("new lines in the same view") << true << false;
    QTest::newRow("new lines in another view") << false << false;
}

void TestPlotLines::plot_painted_over_the_kept_part_is_the_whole_paint()
{
    QFETCH(bool, same_view);
    QFETCH(bool, same_under);
    Axes &axes = *chart();
    const QList<QPointF> under = sine(2000, 80);
    // Plots the line beneath as 0 and the followed one as 1. Everything but the two lines is the
    // same in both calls, so only they can change the revision.
    const auto plot = [&](double amplitude, const QList<QPointF> &pinned) {
        axes.clear();
        axes.plot(pinned, QPen(QColor(0x2F, 0x7F, 0xD0), 0.7), QStringLiteral("p"));
        axes.plot(sine(2000, amplitude), Qt::red, QStringLiteral("a"));
        axes.follow(1);
        axes.grid(Qt::DashLine, 0.7);
        axes.legend();
        axes.set_title(QStringLiteral("Titolo $u(t)$"));
        show_axes();
    };
    plot(92.2, under);
    const quint64 before = axes.static_revision();
    // Going from 92.2 to 85 must leave the static revision alone, while 300 must change it.
    plot(same_view ? 85 : 300, same_under ? under : sine(2000, 60));
    QCOMPARE(axes.static_revision() == before, same_view);
    // What the canvas shows, painted over what it kept, is the figure painted
    // whole (without the frame of the focus, which is the canvas's own).
    canvas()->clearFocus();
    // The grab is converted because QCOMPARE rejects differing formats, and the figure is painted
    // at the canvas's own ratio so that the sizes agree.
    QCOMPARE(grab_canvas().convertToFormat(QImage::Format_RGB32),
             canvas()->figure()->image(canvas()->devicePixelRatioF()));
}

// Creates the QApplication that widgets and palettes need, then runs the slots. The moc file is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPlotLines)
#include "tst_plotlines.moc"
