// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

// Logarithmic axes on a figure of its own: what is drawn where, which labels
// the axes carry, and reading and zooming such a figure as any other.

#include "chart/axes.h"

#include "chartfixture.h"
#include "renderedaxes.h"

#include "chart/chartinteraction.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// y = scale · x^power at `count` points from x = 10^from to 10^to, evenly in decades.
QList<QPointF> power_law(double scale, double power, double from = -3, double to = 0,
                         int count = 31)
{
    QList<QPointF> points;
    for (int k = 0; k < count; ++k) {
        const double x = std::pow(10.0, from + (to - from) * k / (count - 1));
        points.append(QPointF(x, scale * std::pow(x, power)));
    }
    return points;
}

} // namespace

class TestLogAxes : public QObject, public ChartFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void power_laws_are_straight_lines_of_their_slope_data();
    void power_laws_are_straight_lines_of_their_slope();
    void ticks_are_labelled_as_powers_of_ten_data();
    void ticks_are_labelled_as_powers_of_ten();
    void values_not_above_zero_are_neither_fitted_drawn_nor_read();
    void reference_lines_not_above_zero_have_no_place_on_a_log_axis_data();
    void reference_lines_not_above_zero_have_no_place_on_a_log_axis();
    void wheel_zooms_the_decades_around_the_pointer();
    void zoom_within_a_decade_keeps_two_labels_apart_data();
    void zoom_within_a_decade_keeps_two_labels_apart();
    void keys_zoom_and_move_the_view_by_decades();
    void drag_shows_the_dragged_decades();
    void readout_writes_each_number_with_its_own_power_of_ten();
    void labels_of_a_small_plot_stand_apart();
    void clear_returns_to_linear_axes();

private:
    // Both axes logarithmic, one line.
    void show_log_plot(const QList<QPointF> &points, Scale x = Scale::log, Scale y = Scale::log);
    // The decades of the x axis shown, from edge to edge.
    double x_decades() const;
};

void TestLogAxes::init()
{
    QVERIFY(open(QSize(600, 400)));
}

void TestLogAxes::cleanup()
{
    close();
}

void TestLogAxes::show_log_plot(const QList<QPointF> &points, Scale x, Scale y)
{
    Axes *axes = chart();
    axes->clear();
    axes->plot(points, QColor(0xFF, 0x00, 0x00), QStringLiteral("Tensione $u$"));
    axes->set_title(QStringLiteral("Una legge di potenza"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (s)"));
    axes->set_ylabel(QStringLiteral("Tensione $u$ (V)"));
    axes->set_xscale(x);
    axes->set_yscale(y);
    axes->grid(Qt::DashLine, 0.7);
    axes->legend();
    show_axes();
}

double TestLogAxes::x_decades() const
{
    const Axes::View view = chart()->axis_view();
    return std::log10(view.right) - std::log10(view.left);
}

void TestLogAxes::power_laws_are_straight_lines_of_their_slope_data()
{
    QTest::addColumn<double>("power");
    QTest::addColumn<int>("x_scale");
    QTest::addColumn<int>("y_scale");
    QTest::newRow("first order, log-log") << 1.0 << int(Scale::log) << int(Scale::log);
    QTest::newRow("second order, log-log") << 2.0 << int(Scale::log) << int(Scale::log);
    QTest::newRow("falling, log-log") << -0.5 << int(Scale::log) << int(Scale::log);
    // An exponential decay is straight with y alone logarithmic.
    QTest::newRow("decay, semi-log") << 0.0 << int(Scale::linear) << int(Scale::log);
}

void TestLogAxes::power_laws_are_straight_lines_of_their_slope()
{
    QFETCH(double, power);
    QFETCH(int, x_scale);
    QFETCH(int, y_scale);
    const bool semi_log = x_scale == int(Scale::linear);
    QList<QPointF> points;
    if (semi_log)
        for (int k = 0; k <= 40; ++k)
            points.append(QPointF(k * 0.1, 3 * std::exp(-k * 0.1 / 0.7)));
    else
        points = power_law(5, power);
    show_log_plot(points, Scale(x_scale), Scale(y_scale));

    // Every point where its coordinates put it, and back.
    const QList<QPointF> &drawn = chart()->drawn_line(0);
    QCOMPARE(drawn.size(), points.size());
    for (qsizetype k = 0; k < points.size(); ++k) {
        QCOMPARE(drawn[k], chart()->to_position(points[k]));
        const QPointF back = chart()->to_data(drawn[k]);
        QVERIFY2(std::fabs(back.x() / points[k].x() - 1) < 1e-9 || semi_log,
                 qPrintable(QString::number(back.x())));
        QVERIFY(std::fabs(back.y() / points[k].y() - 1) < 1e-9);
    }
    // Straight: the same slope in pixels between any two neighbours, which on
    // log-log axes is the power times the pixels a decade on y over those on x.
    const QRectF area = chart()->plot_area();
    const Axes::View view = chart()->axis_view();
    const double x_per_unit = semi_log
        ? area.width() / (view.right - view.left)
        : area.width() / (std::log10(view.right) - std::log10(view.left));
    const double y_per_decade = area.height() / (std::log10(view.top) - std::log10(view.bottom));
    const double expected = semi_log ? -y_per_decade * (-1 / (0.7 * std::log(10.0))) / x_per_unit
                                     : -power * y_per_decade / x_per_unit;
    for (qsizetype k = 1; k < drawn.size(); ++k) {
        const double slope = (drawn[k].y() - drawn[k - 1].y()) / (drawn[k].x() - drawn[k - 1].x());
        QVERIFY2(std::fabs(slope - expected) < 1e-6 * std::max(1.0, std::fabs(expected)),
                 qPrintable(QString::number(slope) + " against " + QString::number(expected)));
    }
}

void TestLogAxes::ticks_are_labelled_as_powers_of_ten_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("power");
    QTest::addColumn<QStringList>("x_labels");
    QTest::addColumn<QStringList>("y_labels");
    QTest::newRow("three decades of a first-order error")
        << 0.02 << 1.0 << QStringList{"10⁻³", "10⁻²", "10⁻¹", "10⁰"}
        << QStringList{"10⁻⁵", "10⁻⁴", "10⁻³", "10⁻²", "10⁻¹"};
    QTest::newRow("six decades of a second-order error, every other one")
        << 7.0 << 2.0 << QStringList{"10⁻³", "10⁻²", "10⁻¹", "10⁰"}
        << QStringList{"10⁻⁶", "10⁻⁴", "10⁻²", "10⁰", "10²"};
    QTest::newRow("huge values, no power of ten left out")
        << 1e250 << -1.0 << QStringList{"10⁻³", "10⁻²", "10⁻¹", "10⁰"}
        << QStringList{"10²⁵⁰", "10²⁵¹", "10²⁵²", "10²⁵³"};
}

void TestLogAxes::ticks_are_labelled_as_powers_of_ten()
{
    QFETCH(double, scale);
    QFETCH(double, power);
    QFETCH(QStringList, x_labels);
    QFETCH(QStringList, y_labels);
    show_log_plot(power_law(scale, power));
    const RenderedAxes shown = RenderedAxes::of(chart());
    QCOMPARE(shown.x_labels, x_labels);
    QCOMPARE(chart()->x_ticks().exponent, 0);
    QCOMPARE(chart()->y_ticks().exponent, 0);
    // The axis texts end in no power of ten: the labels carry their own.
    QCOMPARE(shown.x_title, QStringLiteral("Tempo t (s)"));
    QCOMPARE(shown.y_title, QStringLiteral("Tensione u (V)"));
    // Every tick of y is a whole decade; the marked ones are those that fit.
    QStringList all_y;
    for (const std::string &label : chart()->y_ticks().labels)
        all_y.append(QString::fromStdString(label));
    QCOMPARE(all_y, y_labels);
    QVERIFY(shown.y_labels.size() >= 2);
    for (const QString &label : shown.y_labels)
        QVERIFY(y_labels.contains(label));
}

void TestLogAxes::values_not_above_zero_are_neither_fitted_drawn_nor_read()
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<QPointF> points{{1e-3, 0},      {2e-3, -5},     {4e-3, 1e-4}, {8e-3, nan},
                                {1.6e-2, 1e-2}, {3.2e-2, 1e-1}, {6.4e-2, 0}};
    show_log_plot(points);
    QCOMPARE(chart()->fitted_view().bottom, 1e-4);
    QCOMPARE(chart()->fitted_view().top, 1e-1);
    // x counts for every point whose x has a place, whatever its y.
    QCOMPARE(chart()->fitted_view().left, 1e-3);
    QCOMPARE(chart()->fitted_view().right, 6.4e-2);
    QCOMPARE(chart()->drawn_line(0).size(), 3);
    // The readout steps over them: Home to the first drawn, End to the last.
    press_keys({Qt::Key_Home});
    QCOMPARE(interaction()->readout_sample(), std::optional<qsizetype>(2));
    press_keys({Qt::Key_End});
    QCOMPARE(interaction()->readout_sample(), std::optional<qsizetype>(5));
    press_keys({Qt::Key_Left});
    QCOMPARE(interaction()->readout_sample(), std::optional<qsizetype>(4));
    // The copy holds every sample as plotted.
    QStringList lines;
    copy_data_from(canvas(), QStringLiteral("menu entry"), lines);
    QCOMPARE(lines.size(), points.size() + 2);
    QCOMPARE(lines[1], QStringLiteral("0.001\t0"));
    QCOMPARE(lines[2], QStringLiteral("0.002\t-5"));
}

void TestLogAxes::reference_lines_not_above_zero_have_no_place_on_a_log_axis_data()
{
    QTest::addColumn<bool>("log_y");
    QTest::newRow("logarithmic y") << true;
    QTest::newRow("linear y beside a logarithmic x") << false;
}

// A reference line or a marked point at y <= 0 has no decade: on a logarithmic
// y axis the fitted view leaves it out and nothing of it is drawn or labelled,
// while the line above the data still widens the view. On a linear y axis the
// same marks are all fitted and shown.
void TestLogAxes::reference_lines_not_above_zero_have_no_place_on_a_log_axis()
{
    QFETCH(bool, log_y);
    const QColor above(0x00, 0x00, 0xFF);
    const QColor not_above(0x00, 0xA0, 0x00);
    Axes *axes = chart();
    axes->clear();
    axes->plot(power_law(1, 1), QColor(0xFF, 0x00, 0x00), QStringLiteral("Tensione $u$"));
    axes->set_xscale(Scale::log);
    axes->set_yscale(log_y ? Scale::log : Scale::linear);
    axes->axhline(10, QPen(above, 2), QStringLiteral("alto"));
    axes->axhline(0, QPen(not_above, 2), QStringLiteral("zero"));
    axes->axhline(-2, QPen(not_above, 2), QStringLiteral("sotto"));
    axes->mark_point(QPointF(1e-2, -1), QPen(not_above, 2), QStringLiteral("negativo"));
    show_axes();

    QCOMPARE(chart()->fitted_view().top, 10.0);
    QCOMPARE(chart()->fitted_view().bottom, log_y ? 1e-3 : -2.0);
    QVERIFY(std::isfinite(chart()->axis_view().bottom));
    const Axes::Layout &layout = chart()->layout();
    QCOMPARE(layout.line_labels.size(), std::size_t(3));
    QVERIFY(!layout.line_labels[0].isEmpty());
    QCOMPARE(layout.line_labels[1].isEmpty(), log_y);
    QCOMPARE(layout.line_labels[2].isEmpty(), log_y);
    QCOMPARE(layout.point_labels.front().isEmpty(), log_y);

    // On a logarithmic y axis no pixel of the plot has the marks' green.
    const QImage image = grab_canvas();
    const QRect area = chart()->plot_area().toAlignedRect();
    int green = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == not_above)
                ++green;
    QCOMPARE(green == 0, log_y);
}

void TestLogAxes::wheel_zooms_the_decades_around_the_pointer()
{
    show_log_plot(power_law(1, 1));
    const double before = x_decades();
    QCOMPARE(before, 3.0);
    const QPoint at = chart()->to_position(QPointF(1e-2, 1e-2)).toPoint();
    const double x = chart()->to_data(at).x();
    wheel(at, 120);
    // One notch: 80 % of the decades, the x under the pointer at its pixel.
    QVERIFY2(std::fabs(x_decades() - 0.8 * before) < 1e-9,
             qPrintable(QString::number(x_decades())));
    QVERIFY(std::fabs(chart()->to_position(QPointF(x, 1)).x() - at.x()) < 0.25);
    wheel(at, -120);
    QVERIFY(!chart()->zoomed());
    // No closer than a thousandth of the fitted decades.
    for (int k = 0; k < 60; ++k)
        wheel(at, 120);
    QVERIFY2(std::fabs(x_decades() - 3e-3) < 1e-9, qPrintable(QString::number(x_decades())));
    QVERIFY(chart()->x_ticks().values.size() >= 2);
}

void TestLogAxes::zoom_within_a_decade_keeps_two_labels_apart_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("more than a decade") << 0.008 << 0.2 << QStringList{"10⁻²", "10⁻¹"};
    QTest::newRow("within a decade") << 0.015 << 0.09 << QStringList{"2×10⁻²", "5×10⁻²"};
    QTest::newRow("a few percent") << 0.0201 << 0.0219 << QStringList{"0.0205", "0.0210", "0.0215"};
}

void TestLogAxes::zoom_within_a_decade_keeps_two_labels_apart()
{
    QFETCH(double, left);
    QFETCH(double, right);
    QFETCH(QStringList, labels);
    show_log_plot(power_law(1, 1));
    chart()->set_view({left, right, 1e-3, 1});
    const Axes::View shown = chart()->axis_view();
    QVERIFY(std::fabs(shown.left / left - 1) < 1e-12);
    QVERIFY(std::fabs(shown.right / right - 1) < 1e-12);
    QCOMPARE(RenderedAxes::of(chart()).x_labels, labels);
    // Each marked tick inside the view, where its label says.
    for (const std::size_t k : chart()->layout().x_marked) {
        const double value = std::pow(10.0, chart()->x_ticks().values[k]);
        QVERIFY(value >= left * (1 - 1e-9) && value <= right * (1 + 1e-9));
    }
}

void TestLogAxes::keys_zoom_and_move_the_view_by_decades()
{
    show_log_plot(power_law(1, 1));
    // + without a readout: around the middle decade, 10^-1.5.
    press_keys({Qt::Key_Plus});
    const Axes::View zoomed = chart()->axis_view();
    QVERIFY(std::fabs(x_decades() - 2.4) < 1e-9);
    QVERIFY(std::fabs((std::log10(zoomed.left) + std::log10(zoomed.right)) / 2 + 1.5) < 1e-9);
    // Shift+Right: a tenth of the width further, in decades.
    const int shift = Qt::ShiftModifier;
    press_keys({Qt::Key_Right | shift});
    QVERIFY(std::fabs(std::log10(chart()->axis_view().left) - std::log10(zoomed.left) - 0.24)
            < 1e-9);
    QVERIFY(std::fabs(x_decades() - 2.4) < 1e-9);
    // Home brings the first sample back into view by whole tick steps.
    press_keys({Qt::Key_Home});
    QVERIFY(chart()->axis_view().left <= 1e-3 * (1 + 1e-9));
    press_keys({Qt::Key_0});
    QVERIFY(!chart()->zoomed());
}

void TestLogAxes::drag_shows_the_dragged_decades()
{
    show_log_plot(power_law(1, 1));
    const QPoint from = chart()->to_position(QPointF(2e-3, 0.5)).toPoint();
    const QPoint to = chart()->to_position(QPointF(5e-2, 4e-3)).toPoint();
    drag(from, to);
    QVERIFY(chart()->zoomed());
    const Axes::View view = chart()->axis_view();
    // Within a pixel of the dragged corners, in decades.
    const double x_pixel = 3.0 / chart()->plot_area().width();
    const double y_pixel = 3.0 / chart()->plot_area().height();
    QVERIFY(std::fabs(std::log10(view.left / 2e-3)) < x_pixel);
    QVERIFY(std::fabs(std::log10(view.right / 5e-2)) < x_pixel);
    QVERIFY(std::fabs(std::log10(view.top / 0.5)) < y_pixel * 3);
    QVERIFY(std::fabs(std::log10(view.bottom / 4e-3)) < y_pixel * 3);
}

void TestLogAxes::readout_writes_each_number_with_its_own_power_of_ten()
{
    show_log_plot(power_law(2e-4, 2));
    // The first sample, at 10^-3 s: 2×10^-10 V.
    press_keys({Qt::Key_Home});
    QCOMPARE(readout_text(), QStringLiteral("t = 0.00100 s\nu = 2.00×10-10 V"));
    QVERIFY2(canvas()->accessibleDescription().startsWith(
                 QStringLiteral("t = 0.00100 s, u = 2.00×10^-10 V")),
             qPrintable(canvas()->accessibleDescription()));
    press_keys({Qt::Key_End});
    QVERIFY2(
        canvas()->accessibleDescription().startsWith(QStringLiteral("t = 1.00 s, u = 0.000200 V")),
        qPrintable(canvas()->accessibleDescription()));
    // The pointer reads the sample nearest in decades, as the eye sees it: the
    // first of two points a factor of four apart up to their geometric mean.
    show_log_plot({{1e-3, 1}, {4e-3, 2}, {1.6e-2, 3}});
    const double middle = 2e-3;
    move_to(chart()->to_position(QPointF(middle * 0.97, 1.5)).toPoint());
    QCOMPARE(interaction()->readout_sample(), std::optional<qsizetype>(0));
    move_to(chart()->to_position(QPointF(middle * 1.03, 1.5)).toPoint());
    QCOMPARE(interaction()->readout_sample(), std::optional<qsizetype>(1));
}

void TestLogAxes::labels_of_a_small_plot_stand_apart()
{
    canvas()->resize(160, 130);
    QCoreApplication::processEvents();
    show_log_plot(power_law(1, 1, -6, 0));
    for (const bool horizontal : {true, false}) {
        const AxisScale &axis = horizontal ? chart()->x_axis() : chart()->y_axis();
        const std::vector<std::size_t> &marked
            = horizontal ? chart()->layout().x_marked : chart()->layout().y_marked;
        QVERIFY(marked.size() >= 2);
        const QFontMetricsF metrics(canvas()->figure()->font());
        const QRectF area = chart()->plot_area();
        const double length = horizontal ? area.width() : area.height();
        for (std::size_t k = 1; k < marked.size(); ++k) {
            const double distance
                = (axis.ticks.values[marked[k]] - axis.ticks.values[marked[k - 1]])
                / (axis.high - axis.low) * length;
            const double needed = horizontal
                ? (metrics.horizontalAdvance(QString::fromStdString(axis.ticks.labels[marked[k]]))
                   + metrics.horizontalAdvance(
                       QString::fromStdString(axis.ticks.labels[marked[k - 1]])))
                    / 2
                : metrics.height();
            QVERIFY2(distance >= needed, qPrintable(QString::number(distance)));
        }
    }
}

void TestLogAxes::clear_returns_to_linear_axes()
{
    show_log_plot(power_law(1, 1));
    QVERIFY(chart()->x_axis().logarithmic());
    QVERIFY(chart()->y_axis().logarithmic());
    show_plot({{0, -1}, {1, 1}});
    QVERIFY(!chart()->x_axis().logarithmic());
    QVERIFY(!chart()->y_axis().logarithmic());
    QCOMPARE(RenderedAxes::of(chart()).y_labels.front(), QStringLiteral("-1.0"));
}

QTEST_MAIN(TestLogAxes)
#include "tst_logaxes.moc"
