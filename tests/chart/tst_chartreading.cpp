// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartinteraction.h"

#include "chart/axes.h"
#include "chart/chartmenu.h"
#include "chart/chartreadout.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "chartfixture.h"
#include "paintcounter.h"
#include "readoutnumbers.h"
#include "renderedaxes.h"
#include "samplecurves.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QRubberBand>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

// Reading a figure on a canvas of its own: the readout under the pointer and
// from the keyboard, zoom, the context menu, the clipboard, and what assistive
// technology is told, in the words of the fixture's reading (u in V over t in
// s). The chart at rest must stay exactly as it was drawn.
class TestChartReading : public QObject, public ChartFixture
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for a data-driven
    // one around each row, so no row sees the zoom, readout or menu that another one left.
    void init();
    void cleanup();

    void readout_shows_the_sample_nearest_to_the_pointer_data();
    void readout_shows_the_sample_nearest_to_the_pointer();
    void readout_stays_inside_the_plot_and_flips_near_its_edges();
    void readout_goes_when_the_pointer_leaves_data();
    void readout_goes_when_the_pointer_leaves();
    void readout_changes_nothing_else();
    void readout_repaints_only_what_it_covers();
    void readout_skips_samples_not_drawn();
    void keys_move_the_readout_data();
    void keys_move_the_readout();
    void keys_bring_a_sample_into_a_zoomed_view();
    void stop_keys_step_between_the_readings_stops_data();
    void stop_keys_step_between_the_readings_stops();
    void view_keys_zoom_and_move_the_time_axis_data();
    void view_keys_zoom_and_move_the_time_axis();
    void focus_frame_shows_only_while_the_chart_has_the_focus();
    void drag_shows_exactly_the_dragged_rectangle_data();
    void drag_shows_exactly_the_dragged_rectangle();
    void a_short_drag_is_no_zoom();
    void an_interrupted_drag_is_no_zoom_data();
    void an_interrupted_drag_is_no_zoom();
    void double_click_returns_to_the_fitted_view();
    void wheel_zooms_the_time_axis_around_the_pointer_data();
    void wheel_zooms_the_time_axis_around_the_pointer();
    void zoom_goes_no_closer_than_a_thousandth();
    void zoom_into_other_magnitudes_takes_their_power_of_ten();
    void resize_keeps_the_view_and_an_update_fits_it_again();
    void context_menu_opens_from_mouse_and_keyboard_data();
    void context_menu_opens_from_mouse_and_keyboard();
    void reset_view_in_the_menu();
    void copy_data_puts_the_samples_on_the_clipboard_data();
    void copy_data_puts_the_samples_on_the_clipboard();
    void copy_data_of_a_diverged_line_writes_nan();
    void copy_data_has_a_column_for_each_labelled_line_on_the_same_x();
    void copy_image_is_the_chart_as_shown_without_the_readout();
    void copy_image_of_a_huge_window_is_bounded_data();
    void copy_image_of_a_huge_window_is_bounded();
    void copied_image_ratio_fits_the_screen_data();
    void copied_image_ratio_fits_the_screen();
    void copied_image_bound_is_the_screen_or_a_4k_square_data();
    void copied_image_bound_is_the_screen_or_a_4k_square();
    void readout_sample_is_a_focused_child_of_the_chart_data();
    void readout_sample_is_a_focused_child_of_the_chart();
    void open_context_menu_is_a_child_of_the_chart();
    void accessible_name_and_description_data();
    void accessible_name_and_description();
    void readout_gives_every_line_at_its_x_data();
    void readout_gives_every_line_at_its_x();
    void description_follows_the_zoom_data();
    void description_follows_the_zoom();
    void chart_at_rest_is_unchanged_after_every_interaction_data();
    void chart_at_rest_is_unchanged_after_every_interaction();

private:
    // The ends of an axis, in its labels' units.
    double axis_min(Qt::Orientation orientation) const;
    double axis_max(Qt::Orientation orientation) const;
    QPoint middle() const;
    QPointF data_at(const QPoint &position) const;
    // The readout's dot as painted: where, and whether it is.
    struct Dot {
        QPointF centre;
        bool shown;
        QPointF pos() const { return centre; }
        bool isVisible() const { return shown; }
    };
    std::optional<Dot> readout_dot() const;
    QList<double> ranges() const;
};

namespace {

// The line every test starts from: a sine of 2000 samples 0.05 s apart that
// dies away, whose largest |u| is its first crest, near 5 s.
QList<QPointF> dying_sine()
{
    QList<QPointF> points;
    for (int k = 0; k < 2000; ++k) {
        const double x = k * 0.05;
        points.append(QPointF(x, 92.2 * std::exp(-x / 200) * std::sin(x * 0.314)));
    }
    return points;
}

std::size_t peak_of(const QList<QPointF> &points)
{
    std::size_t peak = 0;
    for (qsizetype k = 0; k < points.size(); ++k)
        if (std::fabs(points[k].y()) > std::fabs(points[static_cast<qsizetype>(peak)].y()))
            peak = static_cast<std::size_t>(k);
    return peak;
}

const QList<QPointF> wave = dying_sine();
const std::size_t wave_peak = peak_of(wave);
const double peak_x = wave[static_cast<qsizetype>(wave_peak)].x();
// The stops of Ctrl+Right and Ctrl+Left, at the wave's maxima.
constexpr std::array<qsizetype, 5> maxima{100, 500, 900, 1300, 1700};
const QString title_text = QStringLiteral("Una tensione u(t)");

std::vector<double> xs_of(const QList<QPointF> &points)
{
    std::vector<double> xs;
    for (const QPointF &point : points)
        xs.push_back(point.x());
    return xs;
}

std::vector<double> ys_of(const QList<QPointF> &points)
{
    std::vector<double> ys;
    for (const QPointF &point : points)
        ys.push_back(point.y());
    return ys;
}

// The readout of sample k of a line, as its two lines read on the screen,
// with the y axis leaving out 10^y_power.
QString readout_of(const QList<QPointF> &points, std::size_t k, int y_power = 0)
{
    return QStringLiteral("t = ") + readout_number_of(xs_of(points), k, 0, Power::superscript)
        + QStringLiteral(" s\nu = ")
        + readout_number_of(ys_of(points), k, y_power, Power::superscript) + QStringLiteral(" V");
}

// The same as the accessible description says it, on one line.
QString description_of(const QList<QPointF> &points, std::size_t k, int y_power = 0)
{
    return QStringLiteral("t = ") + readout_number_of(xs_of(points), k, 0, Power::caret)
        + QStringLiteral(" s, u = ") + readout_number_of(ys_of(points), k, y_power, Power::caret)
        + QStringLiteral(" V");
}

// The fixture's summary of a line whose largest |u| is sample k.
QString summary_of(const QList<QPointF> &points, std::size_t k, int y_power = 0)
{
    return QStringLiteral("largest |u|: ")
        + readout_number_of(ys_of(points), k, y_power, Power::caret);
}

std::size_t nearest_sample(const QList<QPointF> &points, double x)
{
    return nearest_sample_of(xs_of(points), x);
}

// Grows by a factor of four a sample, sign alternating, to 4.7e300 at sample
// 497, then overflows: sample 498 is infinite and the rest are not numbers, as
// a line that diverges leaves them.
QList<QPointF> diverging()
{
    QList<QPointF> points;
    for (int k = 0; k < 2000; ++k) {
        const double magnitude = 4.7 * std::pow(10.0, 300 - (497 - k) * 0.6);
        const double y = k < 498 ? (k % 2 == 0 ? magnitude : -magnitude)
            : k == 498           ? qInf()
                                 : qQNaN();
        points.append(QPointF(k * 0.05, k == 0 ? 0.0 : y));
    }
    return points;
}

// The menu's entry of that text.
QAction *entry(QMenu *menu, const QString &text)
{
    // Gives null when the menu has no such entry, so a caller that is not sure of it has to check
    // before using the result.
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

double read_number(const QString &text)
{
    // std::from_chars reads a decimal point whatever the locale and gives the double nearest to
    // the text, so a number written with enough digits comes back exactly. Text with characters
    // left over after the number gives NaN, which matches none of the finite values expected
    // below.
    const std::string digits = text.toStdString();
    double value = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return read.ptr == digits.data() + digits.size() ? value : std::nan("");
}

} // namespace

void TestChartReading::init()
{
    QVERIFY(open(QSize(600, 450), Wait::Active));
    show_plot(wave);
    QApplication::clipboard()->clear();
}

void TestChartReading::cleanup()
{
    close();
}

double TestChartReading::axis_min(Qt::Orientation orientation) const
{
    const Axes::View shown = chart()->axis_view();
    return orientation == Qt::Horizontal
        ? in_label_units(shown.left, chart()->x_ticks().exponent)
        : in_label_units(shown.bottom, chart()->y_ticks().exponent);
}

double TestChartReading::axis_max(Qt::Orientation orientation) const
{
    const Axes::View shown = chart()->axis_view();
    return orientation == Qt::Horizontal ? in_label_units(shown.right, chart()->x_ticks().exponent)
                                         : in_label_units(shown.top, chart()->y_ticks().exponent);
}

// The middle of the plot, whatever it shows.
QPoint TestChartReading::middle() const
{
    return chart()->plot_area().center().toPoint();
}

// The x and y, in the axes' label units, at a pixel of the canvas, from the
// ends of the axes (the y axis may leave out a power of ten).
QPointF TestChartReading::data_at(const QPoint &position) const
{
    const QRectF area = chart()->plot_area();
    const double x = axis_min(Qt::Horizontal)
        + (position.x() - area.left()) / area.width()
            * (axis_max(Qt::Horizontal) - axis_min(Qt::Horizontal));
    const double y = axis_min(Qt::Vertical)
        + (area.bottom() - position.y()) / area.height()
            * (axis_max(Qt::Vertical) - axis_min(Qt::Vertical));
    return {x, y};
}

std::optional<TestChartReading::Dot> TestChartReading::readout_dot() const
{
    return Dot{canvas()->readout().dot_centre(), canvas()->readout().dot_shown()};
}

QList<double> TestChartReading::ranges() const
{
    return {axis_min(Qt::Horizontal), axis_max(Qt::Horizontal), axis_min(Qt::Vertical),
            axis_max(Qt::Vertical)};
}

void TestChartReading::readout_shows_the_sample_nearest_to_the_pointer_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("height_share");

    QTest::newRow("first sample") << 0.1 << 0.5;
    QTest::newRow("near the peak, low") << 5.05 << 0.95;
    QTest::newRow("a third of the way, at the top") << 33.3 << 0.02;
    QTest::newRow("just before the end") << 99.9 << 0.5;
}

void TestChartReading::readout_shows_the_sample_nearest_to_the_pointer()
{
    QFETCH(double, x);
    QFETCH(double, height_share);
    const QPoint pixel = at(x, height_share);
    move_to(pixel);

    // Whatever the height, the sample nearest to the pixel's x.
    const std::size_t k = nearest_sample(wave, data_at(pixel).x());
    QCOMPARE(readout_text(), readout_of(wave, k));
    QCOMPARE(canvas()->accessibleDescription(), description_of(wave, k));

    // The dot sits on the line at that sample, in the line's colour.
    const std::optional<Dot> dot = readout_dot();
    QVERIFY(dot && dot->isVisible());
    const QPointF on_line = chart()->to_position(wave[static_cast<qsizetype>(k)]);
    QVERIFY2((dot->pos() - on_line).manhattanLength() < 0.5,
             qPrintable(QStringLiteral("dot at %1, %2; sample at %3, %4")
                            .arg(dot->pos().x())
                            .arg(dot->pos().y())
                            .arg(on_line.x())
                            .arg(on_line.y())));
    // On the screen: the dot's middle in the line's colour.
    const QImage image = grab_canvas();
    QCOMPARE(image.pixelColor(dot->pos().toPoint()), chart()->curves().front().pen.color());
    QVERIFY(readout_box());
}

void TestChartReading::readout_stays_inside_the_plot_and_flips_near_its_edges()
{
    const QRectF area = chart()->plot_area();
    for (double x = 0.2; x <= 99.9; x += 1.7) {
        for (const double share : {0.01, 0.5, 0.99}) {
            move_to(at(x, share));
            const QString where = QStringLiteral("%1 s, %2 of the height").arg(x).arg(share);
            const std::optional<QRectF> box = readout_box();
            QVERIFY2(box, qPrintable(where));
            const QRectF shown = *box;
            QVERIFY2(area.adjusted(-1, -1, 1, 1).contains(shown), qPrintable(where));
            const QPointF dot = readout_dot()->pos();
            // Beside the dot, on the side where there is room.
            if (dot.x() + 8 + shown.width() <= area.right())
                QVERIFY2(shown.left() > dot.x(), qPrintable(where));
            else
                QVERIFY2(shown.right() < dot.x(), qPrintable(where));
            QVERIFY2(!shown.contains(dot), qPrintable(where));
        }
    }
}

void TestChartReading::readout_goes_when_the_pointer_leaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("onto the axis labels") << "onto the axis labels";
    QTest::newRow("out of the chart") << "out of the chart";
    QTest::newRow("another window becomes active") << "another window becomes active";
}

void TestChartReading::readout_goes_when_the_pointer_leaves()
{
    QFETCH(QString, how);
    // Twice: Qt drops a move to where the last one of the process went.
    move_to(at(38));
    move_to(at(40));
    QVERIFY(!readout_text().isEmpty());
    QWidget other;
    if (how == "onto the axis labels") {
        const QRectF area = chart()->plot_area();
        move_to(QPointF(area.center().x(), area.bottom() + 10).toPoint());
    } else if (how == "out of the chart") {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(canvas(), &leave);
    } else if (how == "another window becomes active") {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        QFAIL(qPrintable("unknown way of leaving: " + how));
    }
    QTRY_VERIFY(readout_text().isEmpty());
    QVERIFY(!readout_dot()->isVisible());
    QCOMPARE(canvas()->accessibleDescription(), summary_of(wave, wave_peak));
}

void TestChartReading::readout_changes_nothing_else()
{
    const QList<double> ranges_before = ranges();
    const RenderedAxes axes_before = RenderedAxes::of(chart());
    const QRectF legend_before = chart()->layout().legend.value_or(QRectF());
    const QList<QPointF> points_before = chart()->data();
    const int renders_before = canvas()->renders();
    const QRectF plot_before = chart()->plot_area();

    for (double x = 0; x <= 100; x += 3.3)
        move_to(at(x));
    press_keys({Qt::Key_P, Qt::Key_Right, Qt::Key_End});
    QCoreApplication::processEvents();

    QCOMPARE(ranges(), ranges_before);
    const RenderedAxes axes_after = RenderedAxes::of(chart());
    QCOMPARE(axes_after.x_labels, axes_before.x_labels);
    QCOMPARE(axes_after.y_labels, axes_before.y_labels);
    QCOMPARE(axes_after.x_title, axes_before.x_title);
    QCOMPARE(axes_after.y_title, axes_before.y_title);
    QCOMPARE(chart()->layout().legend.value_or(QRectF()), legend_before);
    QVERIFY(chart()->layout().legend.has_value());
    QCOMPARE(chart()->plot_area(), plot_before);
    QCOMPARE(chart()->data(), points_before);
    // The figure itself is not painted again: the readout goes over its image.
    QCOMPARE(canvas()->renders(), renders_before);
}

void TestChartReading::readout_repaints_only_what_it_covers()
{
    move_to(at(20));
    // The first readout has to be painted before the counter starts, or its own paint would be
    // counted with the move under test.
    QCoreApplication::processEvents();
    const QRectF before = QRectF(canvas()->readout().covered());

    PaintCounter counter(canvas());
    move_to(at(60));
    QCoreApplication::processEvents();
    const QRectF after = QRectF(canvas()->readout().covered());

    // One paint event covers both the old and the new place, and it is a partial one: two events,
    // or a repaint of the whole canvas, would fail here.
    QCOMPARE(counter.paints, 1);
    QCOMPARE(counter.partial, 1);
    // The old and the new place of the readout, and the margin of a few pixels
    // that the view adds for antialiasing.
    QRegion changed;
    for (const QRectF &rect : {before, after})
        changed += rect.toAlignedRect().adjusted(-3, -3, 3, 3);
    // What was painted, less the two allowed rectangles, has to be empty. The readouts at 20 and
    // 60 ms lie apart, so painting the rectangle that spans both of them would leave the strip
    // between and fail.
    QVERIFY2(counter.painted.subtracted(changed).isEmpty(),
             qPrintable(QStringLiteral("painted beyond the readout: %1 px")
                            .arg(counter.painted.subtracted(changed).boundingRect().width())));
}

void TestChartReading::readout_skips_samples_not_drawn()
{
    // Samples 0 to 497 are finite; 498 is infinite and the rest are NaN.
    const QList<QPointF> diverged = diverging();
    show_plot(diverged);
    QVERIFY(std::isfinite(diverged[497].y()));
    QVERIFY(!std::isfinite(diverged[498].y()));
    for (const double x : {25.0, 50.0, 99.0}) {
        move_to(at(x));
        QCOMPARE(readout_text(), readout_of(diverged, 497, chart()->y_ticks().exponent));
        // Inside the plot.
        const std::optional<QRectF> box = readout_box();
        QVERIFY(box && chart()->plot_area().adjusted(-1, -1, 1, 1).contains(*box));
    }
    move_to(at(10));
    const std::size_t k = nearest_sample(diverged, data_at(at(10)).x());
    // In the axis's 10^300, as the line reads there.
    QCOMPARE(chart()->y_ticks().exponent, 300);
    QCOMPARE(readout_text(), readout_of(diverged, k, 300));
}

void TestChartReading::keys_move_the_readout_data()
{
    QTest::addColumn<bool>("diverged");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("sample"); // -1: no readout

    const int peak = static_cast<int>(wave_peak);
    QTest::newRow("P: the peak") << false << Keys{Qt::Key_P} << peak;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Shift+P as well") << false << Keys{Qt::Key_P | shift} << peak;
    QTest::newRow("P, Right") << false << Keys{Qt::Key_P, Qt::Key_Right} << peak + 1;
    QTest::newRow("P, Left, Left")
        << false << Keys{Qt::Key_P, Qt::Key_Left, Qt::Key_Left} << peak - 2;
    // A page step of 1 s is 20 samples.
    QTest::newRow("P, Page Down: a page step later")
        << false << Keys{Qt::Key_P, Qt::Key_PageDown} << peak + 20;
    QTest::newRow("P, Page Up: a page step earlier")
        << false << Keys{Qt::Key_P, Qt::Key_PageUp} << peak - 20;
    QTest::newRow("Home") << false << Keys{Qt::Key_P, Qt::Key_Home} << 0;
    QTest::newRow("End") << false << Keys{Qt::Key_End} << 1999;
    QTest::newRow("End, Right: stays") << false << Keys{Qt::Key_End, Qt::Key_Right} << 1999;
    QTest::newRow("Home, Page Up: stays") << false << Keys{Qt::Key_Home, Qt::Key_PageUp} << 0;
    QTest::newRow("Right without a readout: the first sample") << false << Keys{Qt::Key_Right} << 0;
    QTest::newRow("Escape hides it") << false << Keys{Qt::Key_P, Qt::Key_Escape} << -1;
    QTest::newRow("other keys do nothing") << false << Keys{Qt::Key_A, Qt::Key_Up, Qt::Key_0} << -1;
    // The finite part of the diverging line ends at sample 497.
    QTest::newRow("diverged: End, the last drawn sample") << true << Keys{Qt::Key_End} << 497;
    QTest::newRow("diverged: Page Down stops there")
        << true << Keys{Qt::Key_End, Qt::Key_Left, Qt::Key_PageDown} << 497;
}

void TestChartReading::keys_move_the_readout()
{
    QFETCH(bool, diverged);
    QFETCH(Keys, keys);
    QFETCH(int, sample);
    // A plot with a note carries it at the end of the description.
    const QString note = diverged ? QStringLiteral("una nota") : QString();
    const QList<QPointF> points = diverged ? diverging() : wave;
    if (diverged)
        show_plot(points, note);
    press_keys(keys);
    const int power = chart()->y_ticks().exponent;
    const QString after_note = note.isEmpty() ? QString() : QStringLiteral(". ") + note;
    if (sample < 0) {
        QCOMPARE(readout_text(), QString());
        QCOMPARE(canvas()->accessibleDescription(),
                 summary_of(points, wave_peak, power) + after_note);
        return;
    }
    const auto k = static_cast<std::size_t>(sample);
    QCOMPARE(readout_text(), readout_of(points, k, power));
    QCOMPARE(canvas()->accessibleDescription(), description_of(points, k, power) + after_note);
    QVERIFY(readout_dot()->isVisible());
}

void TestChartReading::keys_bring_a_sample_into_a_zoomed_view()
{
    drag(at(40, 0.1), at(60, 0.9));
    const QList<double> zoomed = ranges();
    QVERIFY(zoomed[0] >= 30 && zoomed[1] <= 70);
    // The peak near 5 s is outside: the view moves to it, at the same width.
    press_keys({Qt::Key_P});
    QCOMPARE(readout_text(), readout_of(wave, wave_peak));
    QVERIFY(readout_dot()->isVisible());
    QVERIFY(axis_min(Qt::Horizontal) <= peak_x && peak_x <= axis_max(Qt::Horizontal));
    QVERIFY(chart()->plot_area().contains(readout_dot()->pos()));
    QCOMPARE(axis_max(Qt::Horizontal) - axis_min(Qt::Horizontal), zoomed[1] - zoomed[0]);
}

void TestChartReading::stop_keys_step_between_the_readings_stops_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("sample"); // -1: no readout
    QTest::addColumn<QString>("stop"); // the readout's third line, if any

    const int control = Qt::ControlModifier;
    const int next = Qt::Key_Right | control;
    const int previous = Qt::Key_Left | control;
    // The stops are given at samples 100, 500, 900, 1300 and 1700, named "A"
    // to "E", the one at 900 first; those at a sample that is not drawn and
    // beyond the line are left out.
    QTest::newRow("Home, Ctrl+Right: the first stop")
        << Keys{Qt::Key_Home, next} << 100 << QStringLiteral("A");
    QTest::newRow("Ctrl+Right twice") << Keys{Qt::Key_Home, next, next} << 500 << "B";
    QTest::newRow("and Ctrl+Left: back") << Keys{Qt::Key_Home, next, next, previous} << 100 << "A";
    QTest::newRow("Ctrl+Right without a readout: the first in view") << Keys{next} << 100 << "A";
    QTest::newRow("Ctrl+Left without a readout: the last in view") << Keys{previous} << 1700 << "E";
    QTest::newRow("P, Ctrl+Right: the stop after the peak")
        << Keys{Qt::Key_P, next} << (wave_peak < 100 ? 100 : 500) << (wave_peak < 100 ? "A" : "B");
    QTest::newRow("End, Ctrl+Right: no stop after, it stays")
        << Keys{Qt::Key_End, next} << 1998 << QString();
    QTest::newRow("a stop, then Right: a sample on, no stop named")
        << Keys{Qt::Key_Home, next, Qt::Key_Right} << 101 << QString();
    QTest::newRow("Ctrl+Up is no stop key") << Keys{Qt::Key_Up | control} << -1 << QString();
}

void TestChartReading::stop_keys_step_between_the_readings_stops()
{
    QFETCH(Keys, keys);
    QFETCH(int, sample);
    QFETCH(QString, stop);
    ChartReading reading = ChartFixture::reading();
    QList<QPointF> points = wave;
    points[1999].setY(qQNaN());
    reading.stops = [](const QList<QPointF> &) {
        return std::vector<ReadoutStop>{{maxima[2], "C"}, {maxima[0], "A"}, {maxima[1], "B"},
                                        {maxima[3], "D"}, {maxima[4], "E"}, {1999, "not drawn"},
                                        {5000, "beyond"}};
    };
    interaction()->set_reading(reading);
    show_plot(points);
    press_keys(keys);
    if (sample < 0) {
        QCOMPARE(readout_text(), QString());
        return;
    }
    QCOMPARE(interaction()->readout_sample(), std::optional<qsizetype>(sample));
    const QString two_lines = readout_of(points, static_cast<std::size_t>(sample));
    QCOMPARE(readout_text(), stop.isEmpty() ? two_lines : two_lines + u'\n' + stop);
    const QString spoken = description_of(points, static_cast<std::size_t>(sample));
    QCOMPARE(canvas()->accessibleDescription(),
             stop.isEmpty() ? spoken : spoken + QStringLiteral(", ") + stop);
}

void TestChartReading::view_keys_zoom_and_move_the_time_axis_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("right");

    // The fitted x axis runs from 0 to 100 s; + narrows it to 80 % around
    // the middle (50 s) or the readout's sample, - widens it as much.
    const int keypad = Qt::KeypadModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("+ around the middle") << Keys{Qt::Key_Plus} << 10.0 << 90.0;
    QTest::newRow("+ on the keypad") << Keys{Qt::Key_Plus | keypad} << 10.0 << 90.0;
    QTest::newRow("Shift and +, as some keyboards type it")
        << Keys{Qt::Key_Plus | shift} << 10.0 << 90.0;
    QTest::newRow("+ twice") << Keys{Qt::Key_Plus, Qt::Key_Plus} << 18.0 << 82.0;
    QTest::newRow("+ around the peak's readout")
        << Keys{Qt::Key_P, Qt::Key_Plus} << peak_x * 0.2 << peak_x + (100 - peak_x) * 0.8;
    QTest::newRow("+ then -: the fitted view") << Keys{Qt::Key_Plus, Qt::Key_Minus} << 0.0 << 100.0;
    QTest::newRow("- on the keypad") << Keys{Qt::Key_Plus, Qt::Key_Minus | keypad} << 0.0 << 100.0;
    QTest::newRow("- in the fitted view: no further out") << Keys{Qt::Key_Minus} << 0.0 << 100.0;
    QTest::newRow("+, + and 0: the fitted view")
        << Keys{Qt::Key_Plus, Qt::Key_Plus, Qt::Key_0} << 0.0 << 100.0;
    QTest::newRow("0 on the keypad") << Keys{Qt::Key_Plus, Qt::Key_0 | keypad} << 0.0 << 100.0;
    QTest::newRow("Shift+Right: a tenth of the width later")
        << Keys{Qt::Key_Plus, Qt::Key_Right | shift} << 18.0 << 98.0;
    QTest::newRow("Shift+Left: a tenth earlier")
        << Keys{Qt::Key_Plus, Qt::Key_Left | shift} << 2.0 << 82.0;
    QTest::newRow("Shift+Right stops at the end")
        << Keys{Qt::Key_Plus, Qt::Key_Right | shift, Qt::Key_Right | shift, Qt::Key_Right | shift}
        << 20.0 << 100.0;
    QTest::newRow("Shift+Left stops at the start")
        << Keys{Qt::Key_Plus, Qt::Key_Left | shift, Qt::Key_Left | shift} << 0.0 << 80.0;
    QTest::newRow("Shift+Right in the fitted view: nothing")
        << Keys{Qt::Key_Right | shift} << 0.0 << 100.0;
}

void TestChartReading::view_keys_zoom_and_move_the_time_axis()
{
    QFETCH(Keys, keys);
    QFETCH(double, left);
    QFETCH(double, right);
    const QList<double> fitted = ranges();
    QCOMPARE(fitted.mid(0, 2), (QList<double>{0, 100}));
    // Where the keys leave the readout, if they show one.
    press_keys(keys.mid(0, keys.size() - 1));
    // Shown, the readout is at the peak.
    const bool at_peak = canvas()->readout().is_shown();
    const QPointF dot_before = canvas()->readout().dot_centre();
    QTest::keyClick(canvas(), static_cast<Qt::Key>(keys.back() & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(keys.back() & Qt::KeyboardModifierMask));

    // Within the x of a pixel, by which a zoom may move to keep its x in place.
    const double pixel_width = (right - left) / chart()->plot_area().width();
    QVERIFY2(std::fabs(axis_min(Qt::Horizontal) - left) <= pixel_width
                 && std::fabs(axis_max(Qt::Horizontal) - right) <= pixel_width,
             qPrintable(QStringLiteral("%1 .. %2 s shown, %3 .. %4 s expected")
                            .arg(axis_min(Qt::Horizontal))
                            .arg(axis_max(Qt::Horizontal))
                            .arg(left)
                            .arg(right)));
    QCOMPARE(chart()->zoomed(), left != 0 || right != 100);
    // The y axis as it was; the menu's reset offered exactly when zoomed.
    QCOMPARE(ranges().mid(2), fitted.mid(2));
    QCOMPARE(context_menu_entry("Ripristina vista")->isEnabled(), chart()->zoomed());
    // A zoom around the readout keeps its dot where it was.
    if (at_peak && keys.back() == Qt::Key_Plus) {
        QCOMPARE(readout_text(), readout_of(wave, wave_peak));
        QVERIFY(std::fabs(canvas()->readout().dot_centre().x() - dot_before.x()) <= 1);
    }
}

void TestChartReading::focus_frame_shows_only_while_the_chart_has_the_focus()
{
    canvas()->clearFocus();
    const QImage at_rest = grab_canvas();
    canvas()->setFocus(Qt::TabFocusReason);
    const QImage focused = grab_canvas();
    QVERIFY(focused != at_rest);
    // A frame in the highlight colour along the edges, in the figure's margin,
    // and nothing else.
    const QColor highlight = canvas()->palette().color(QPalette::Highlight);
    const QRect inside = focused.rect().adjusted(2, 2, -2, -2);
    for (const QPoint corner : {focused.rect().topLeft(), focused.rect().bottomRight(),
                                QPoint(focused.width() / 2, 1), QPoint(1, focused.height() / 2)})
        QCOMPARE(focused.pixelColor(corner), highlight);
    QCOMPARE(focused.copy(inside), at_rest.copy(inside));
    // The focus gone, the chart as at rest, pixel for pixel.
    canvas()->clearFocus();
    QCOMPARE(grab_canvas(), at_rest);
}

void TestChartReading::drag_shows_exactly_the_dragged_rectangle_data()
{
    QTest::addColumn<double>("x_from");
    QTest::addColumn<double>("share_from");
    QTest::addColumn<double>("x_to");
    QTest::addColumn<double>("share_to");

    // Rounded out to its ticks, this one used to show 8 to 16.
    QTest::newRow("9.4 to 15.3") << 9.4 << 0.1 << 15.3 << 0.6;
    QTest::newRow("5 to 45, most of the height") << 5.0 << 0.2 << 45.0 << 0.9;
    QTest::newRow("from the lower right to the upper left") << 80.0 << 0.8 << 61.7 << 0.35;
    QTest::newRow("a narrow stretch late in the line") << 96.2 << 0.45 << 98.9 << 0.55;
}

void TestChartReading::drag_shows_exactly_the_dragged_rectangle()
{
    QFETCH(double, x_from);
    QFETCH(double, share_from);
    QFETCH(double, x_to);
    QFETCH(double, share_to);
    const QList<double> fitted = ranges();
    const QPoint from = at(x_from, share_from);
    const QPoint to = at(x_to, share_to);
    const QRect dragged = QRect(from, to).normalized();
    const QPointF low(data_at(dragged.bottomLeft()));
    const QPointF high(data_at(dragged.topRight()));
    const QList<QPointF> points_before = chart()->data();
    drag(from, to);

    // The axes end where the drag did, not at the round ticks beyond it.
    const QList<double> expected{low.x(), high.x(), low.y(), high.y()};
    const QList<double> shown = ranges();
    for (qsizetype k = 0; k < 4; ++k) {
        const double span = k < 2 ? high.x() - low.x() : high.y() - low.y();
        QVERIFY2(std::fabs(shown[k] - expected[k]) <= 1e-9 * span,
                 qPrintable(QStringLiteral("end %1: %2, dragged %3")
                                .arg(k)
                                .arg(shown[k], 0, 'g', 17)
                                .arg(expected[k], 0, 'g', 17)));
    }
    QVERIFY(shown != fitted);
    // Round ticks, two at least on each axis, all inside the view.
    for (const AxisTicks *ticks : {&chart()->x_ticks(), &chart()->y_ticks()}) {
        const bool x = ticks == &chart()->x_ticks();
        const double from_end = x ? shown[0] : shown[2];
        const double to_end = x ? shown[1] : shown[3];
        QVERIFY(ticks->values.size() >= 2);
        for (const double value : ticks->values)
            QVERIFY2(value >= from_end - 1e-9 * (to_end - from_end)
                         && value <= to_end + 1e-9 * (to_end - from_end),
                     qPrintable(QStringLiteral("tick %1 outside %2 .. %3")
                                    .arg(value)
                                    .arg(from_end)
                                    .arg(to_end)));
    }
    const AxisTicks round = axis_ticks(low.x(), high.x());
    for (const std::string &label : chart()->x_ticks().labels)
        QVERIFY(std::find(round.labels.begin(), round.labels.end(), label) != round.labels.end());
    // The same line with the same points; the legend still inside the plot.
    QCOMPARE(chart()->data(), points_before);
    QCOMPARE(chart()->data().size(), 2000);
    QVERIFY(chart()->layout().legend.has_value());
    QVERIFY(chart()->plot_area().contains(chart()->layout().legend.value_or(QRectF())));
}

void TestChartReading::a_short_drag_is_no_zoom()
{
    const QList<double> fitted = ranges();
    // Three pixels each way is what a hand may slip during a click, and a zoom from it would show
    // a tiny piece of the chart.
    drag(at(30, 0.5), at(30, 0.5) + QPoint(3, 3));
    QCOMPARE(ranges(), fitted);
    // A click leaves the readout where the pointer is.
    QVERIFY(!readout_text().isEmpty());
}

void TestChartReading::an_interrupted_drag_is_no_zoom_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("a second button") << QStringLiteral("button");
    QTest::newRow("the context menu") << QStringLiteral("menu");
    QTest::newRow("a focus loss") << QStringLiteral("focus");
}

void TestChartReading::an_interrupted_drag_is_no_zoom()
{
    QFETCH(QString, by);
    const QList<double> fitted = ranges();
    const QPoint from = at(10, 0.2);
    const QPoint to = at(50, 0.8);
    canvas()->setFocus(Qt::MouseFocusReason);
    QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas(), to);
    auto *band = canvas()->findChild<QRubberBand *>();
    QVERIFY(band && band->isVisible());
    if (by == "button") {
        QTest::mousePress(canvas(), Qt::RightButton, Qt::NoModifier, to);
        QTest::mouseRelease(canvas(), Qt::RightButton, Qt::NoModifier, to);
    } else if (by == "menu") {
        QContextMenuEvent event(QContextMenuEvent::Mouse, to, canvas()->mapToGlobal(to));
        QCoreApplication::sendEvent(canvas(), &event);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    } else if (by == "focus") {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(canvas(), &out);
    } else {
        QFAIL(qPrintable("unknown interruption: " + by));
    }
    QVERIFY(!band->isVisible());
    QTest::mouseMove(canvas(), to + QPoint(5, 5));
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to + QPoint(5, 5));
    QCOMPARE(ranges(), fitted);
    QVERIFY(!band->isVisible());
}

void TestChartReading::double_click_returns_to_the_fitted_view()
{
    const QList<double> fitted = ranges();
    const RenderedAxes fitted_axes = RenderedAxes::of(chart());
    drag(at(5, 0.2), at(45, 0.9));
    drag(at(20, 0.3), at(30, 0.6));
    QVERIFY(ranges() != fitted);
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, middle());
    QCOMPARE(ranges(), fitted);
    QCoreApplication::processEvents();
    QCOMPARE(RenderedAxes::of(chart()).y_labels, fitted_axes.y_labels);
    QCOMPARE(RenderedAxes::of(chart()).x_labels, fitted_axes.x_labels);
}

void TestChartReading::wheel_zooms_the_time_axis_around_the_pointer_data()
{
    QTest::addColumn<double>("x");
    QTest::newRow("at 39.55, where the x used to wander") << 39.55;
    QTest::newRow("near the start") << 3.0;
    QTest::newRow("in the middle") << 50.0;
    QTest::newRow("near the end") << 96.0;
}

void TestChartReading::wheel_zooms_the_time_axis_around_the_pointer()
{
    QFETCH(double, x);
    const QList<double> fitted = ranges();
    const QPoint pixel = at(x);
    const double under = data_at(pixel).x();
    // One pixel's width in the fitted view: the x under the still pointer may
    // move by less than one pixel of the view that shows it.
    double span = fitted[1] - fitted[0];
    for (int notch = 1; notch <= 10; ++notch) {
        wheel(pixel, 120);
        const double now = axis_max(Qt::Horizontal) - axis_min(Qt::Horizontal);
        // Every notch zooms: 80 % of the span before it.
        QVERIFY2(std::fabs(now - span * 0.8) <= 1e-9 * span,
                 qPrintable(QStringLiteral("notch %1: %2 after %3").arg(notch).arg(now).arg(span)));
        span = now;
        const double pixel_width = span / chart()->plot_area().width();
        QVERIFY2(std::fabs(data_at(pixel).x() - under) <= pixel_width,
                 qPrintable(QStringLiteral("notch %1: %2 under the pointer, was %3")
                                .arg(notch)
                                .arg(data_at(pixel).x(), 0, 'f', 4)
                                .arg(under, 0, 'f', 4)));
        QVERIFY(std::fabs(chart()->to_position(QPointF(under, 0)).x() - pixel.x()) <= 1);
        // The y axis as it was.
        QCOMPARE(axis_min(Qt::Vertical), fitted[2]);
        QCOMPARE(axis_max(Qt::Vertical), fitted[3]);
    }
    // As many notches out: the fitted view again, and no further.
    for (int notch = 0; notch < 10; ++notch)
        wheel(pixel, -120);
    QCOMPARE(ranges(), fitted);
    QVERIFY(!chart()->zoomed());
    wheel(pixel, -120);
    QCOMPARE(ranges(), fitted);
}

void TestChartReading::zoom_goes_no_closer_than_a_thousandth()
{
    for (int k = 0; k < 100; ++k)
        wheel(at(30), 120);
    for (int k = 0; k < 5; ++k)
        drag(at(30, 0.4) - QPoint(5, 0), at(30, 0.6) + QPoint(5, 0));
    drag(at(30, 0.49) - QPoint(5, 5), at(30, 0.49) + QPoint(5, 5));
    const double span = axis_max(Qt::Horizontal) - axis_min(Qt::Horizontal);
    QVERIFY2(span >= 99.95 / 1000, qPrintable(QString::number(span)));
    QVERIFY2(span < 1, qPrintable(QString::number(span)));
    const double y_span = axis_max(Qt::Vertical) - axis_min(Qt::Vertical);
    QVERIFY(y_span >= 0.999 * 2 * 92.2 / 1000);
    // Still a readout and a line in the view.
    move_to(at((axis_min(Qt::Horizontal) + axis_max(Qt::Horizontal)) / 2));
    QVERIFY(!readout_text().isEmpty());
}

void TestChartReading::zoom_into_other_magnitudes_takes_their_power_of_ten()
{
    // A largest |u| of 9.2e6 V: the y axis leaves out 10^6.
    const QList<QPointF> huge = sine(2000, 9.2e6);
    show_plot(huge);
    const QString fitted_title = RenderedAxes::of(chart()).y_title;
    QVERIFY2(fitted_title.endsWith(QStringLiteral("\u00D7106")), qPrintable(fitted_title));
    // The first 2 s of the rise, between -3e5 and 3e5 V, in the pixels of an
    // axis that counts in 10^6 V.
    const auto share_of = [this](double volts) {
        const double top = axis_max(Qt::Vertical);
        return (top - volts / 1e6) / (top - axis_min(Qt::Vertical));
    };
    drag(at(0.1, share_of(3e5)), at(2, share_of(-3e5)));
    QCoreApplication::processEvents();
    const QString zoomed_title = RenderedAxes::of(chart()).y_title;
    QCOMPARE(zoomed_title, QStringLiteral("Tensione u (V)"));
    // The axis now counts V as they are.
    QCOMPARE(chart()->y_ticks().exponent, 0);
    // The readout tells V whatever the axis leaves out, on its sample.
    const QPoint pixel = at(0.5, 0.5);
    move_to(pixel);
    const std::size_t k = nearest_sample(huge, data_at(pixel).x());
    QCOMPARE(readout_text(), readout_of(huge, k));
    QVERIFY(
        (readout_dot()->pos() - chart()->to_position(chart()->data()[static_cast<qsizetype>(k)]))
            .manhattanLength()
        < 0.5);
    // Back in the fitted view, back in 10^6 V.
    QTest::mouseDClick(canvas(), Qt::LeftButton, {}, middle());
    QCoreApplication::processEvents();
    QCOMPARE(RenderedAxes::of(chart()).y_title, fitted_title);
    QCOMPARE(chart()->y_ticks().exponent, 6);
}

void TestChartReading::resize_keeps_the_view_and_an_update_fits_it_again()
{
    const QList<double> fitted = ranges();
    drag(at(5, 0.2), at(45, 0.9));
    const QList<double> zoomed = ranges();
    const QSize before = canvas()->size();
    canvas()->resize(before + QSize(200, 100));
    QTRY_VERIFY(canvas()->size() != before);
    QCoreApplication::processEvents();
    QCOMPARE(ranges(), zoomed);
    show_plot(wave);
    QCOMPARE(ranges(), fitted);
    QVERIFY(readout_text().isEmpty());
}

void TestChartReading::context_menu_opens_from_mouse_and_keyboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("right click") << "right click";
    QTest::newRow("menu key") << "menu key";
    QTest::newRow("Shift+F10") << "Shift+F10";
}

void TestChartReading::context_menu_opens_from_mouse_and_keyboard()
{
    QFETCH(QString, how);
    if (how == "right click") {
        open_menu();
    } else if (how == "menu key") {
        // What the platform sends the focused widget for the menu key.
        canvas()->setFocus(Qt::TabFocusReason);
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QCoreApplication::sendEvent(canvas(), &event);
    } else if (how == "Shift+F10") {
        press_keys({});
        QTest::keyClick(canvas(), Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QFAIL(qPrintable("unknown way of opening the menu: " + how));
    }
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QStringList entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries.append(action->text());
    // The chart's own entries, and no other without an owner that adds them.
    QCOMPARE(entries, (QStringList{"Copia dati", "Copia immagine", "Ripristina vista"}));
    QCOMPARE(menu->actions().front()->shortcut(), QKeySequence(QKeySequence::Copy));
    // Nothing to reset in the fitted view.
    QVERIFY(menu->actions().front()->isEnabled());
    QVERIFY(!entry(menu, QStringLiteral("Ripristina vista"))->isEnabled());
    menu->close();
}

void TestChartReading::reset_view_in_the_menu()
{
    const QList<double> fitted = ranges();
    drag(at(5, 0.2), at(45, 0.9));
    QMenu *menu = open_menu();
    QVERIFY(menu);
    QAction *reset = entry(menu, QStringLiteral("Ripristina vista"));
    QVERIFY(reset);
    QVERIFY(reset->isEnabled());
    // Chosen with the keyboard, as a user would. The menu then closes by itself, which the last
    // line checks; trigger() would leave it open.
    menu->setActiveAction(reset);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(ranges(), fitted);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestChartReading::copy_data_puts_the_samples_on_the_clipboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("x_text");
    QTest::newRow("menu entry") << "menu entry" << false;
    QTest::newRow("Ctrl+C on the chart") << "Ctrl+C on the chart" << false;
    QTest::newRow("the x as the reading writes it") << "menu entry" << true;
}

void TestChartReading::copy_data_puts_the_samples_on_the_clipboard()
{
    QFETCH(QString, how);
    QFETCH(bool, x_text);
    if (x_text) {
        ChartReading reading = ChartFixture::reading();
        reading.x_text = [](double x) {
            return QStringLiteral("<%1>").arg(std::lround(x * 20)).toStdString();
        };
        interaction()->set_reading(reading);
        show_plot(wave);
    }
    // Zoomed and with a readout: the whole line all the same.
    drag(at(5, 0.2), at(45, 0.9));
    move_to(at(20));
    QSignalSpy data_copied(interaction(), &ChartInteraction::data_copied);
    QSignalSpy image_copied(interaction(), &ChartInteraction::image_copied);
    QStringList lines;
    copy_data_from(canvas(), how, lines);
    if (QTest::currentTestFailed())
        return;
    // Told once, and as what it is, for the owner to say.
    QCOMPARE(data_copied.size(), 1);
    QCOMPARE(image_copied.size(), 0);
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(lines.back(), QString());
    // Headed by the reading's quantities.
    QCOMPARE(lines[0], QStringLiteral("t (s)\tu (V)"));
    for (qsizetype k = 0; k < 2000; ++k) {
        const QStringList fields = lines[k + 1].split(u'\t');
        QCOMPARE(fields.size(), 2);
        // Each number reads back as the line's double.
        if (x_text)
            QCOMPARE(fields[0], QStringLiteral("<%1>").arg(k));
        else
            QCOMPARE(read_number(fields[0]), wave[k].x());
        QCOMPARE(read_number(fields[1]), wave[k].y());
    }
}

void TestChartReading::copy_data_of_a_diverged_line_writes_nan()
{
    const QList<QPointF> diverged = diverging();
    show_plot(diverged);
    QMenu *menu = open_menu();
    menu->actions().front()->trigger();
    menu->close();
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(read_number(lines[498].section(u'\t', 1)), diverged[497].y());
    QCOMPARE(lines[499].section(u'\t', 1), QStringLiteral("inf"));
    for (qsizetype line = 500; line <= 2000; ++line)
        QVERIFY2(lines[line].endsWith(QStringLiteral("\tnan")), qPrintable(lines[line]));
}

void TestChartReading::copy_data_has_a_column_for_each_labelled_line_on_the_same_x()
{
    // Beside the followed line: one on its x, one drawn finer over the same
    // stretch, one on its x without a label.
    QList<QPointF> halved;
    QList<QPointF> finer;
    for (const QPointF &point : wave) {
        halved.append(QPointF(point.x(), point.y() / 2));
        finer.append(QPointF(point.x(), 0));
        finer.append(QPointF(point.x() + 0.025, 0));
    }
    Axes *axes = chart();
    axes->clear();
    axes->plot(finer, QColor(Qt::gray), QStringLiteral("finer"));
    axes->plot(halved, QColor(Qt::blue), QStringLiteral("halved"));
    axes->plot(halved, QColor(Qt::green), QString());
    axes->plot(wave, QColor(Qt::red), QStringLiteral("wave"));
    axes->follow(3);
    show_axes();
    QStringList lines;
    copy_data_from(canvas(), QStringLiteral("menu entry"), lines);
    QCOMPARE(lines.size(), wave.size() + 2);
    QCOMPARE(lines[0], QStringLiteral("t (s)\tu (V)\thalved"));
    for (const qsizetype k : {qsizetype(0), qsizetype(777), wave.size() - 1}) {
        const QStringList fields = lines[k + 1].split(u'\t');
        QCOMPARE(fields.size(), 3);
        QCOMPARE(read_number(fields[1]), wave[k].y());
        QCOMPARE(read_number(fields[2]), halved[k].y());
    }
}

void TestChartReading::copy_image_is_the_chart_as_shown_without_the_readout()
{
    // Down to the bottom of the plot: the peak, which P shows, stays in view.
    drag(at(2, 0.01), at(45, 0.99));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas(), &leave);
    // Without the focus frame, which the click of the drag brought.
    canvas()->clearFocus();
    const QImage shown = grab_canvas();
    // A readout from the keys, which stays while the menu is open.
    press_keys({Qt::Key_P});
    const QString readout = readout_text();
    QVERIFY(!readout.isEmpty());
    QTest::keyClick(canvas(), Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QSignalSpy data_copied(interaction(), &ChartInteraction::data_copied);
    QSignalSpy image_copied(interaction(), &ChartInteraction::image_copied);
    menu->actions()[1]->trigger();
    menu->close();
    QCOMPARE(image_copied.size(), 1);
    QCOMPARE(data_copied.size(), 0);

    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copied.size(), canvas()->size() * canvas()->devicePixelRatio());
    QVERIFY(copied == shown);
    // The readout is back on the screen.
    QCOMPARE(readout_text(), readout);
}

void TestChartReading::copy_image_of_a_huge_window_is_bounded_data()
{
    QTest::addColumn<QSize>("window");
    // Beyond the screen and beyond 4096 px, which a 4K screen shows.
    QTest::newRow("wider") << QSize(5000, 500);
    QTest::newRow("taller") << QSize(700, 5000);
    QTest::newRow("far larger both ways") << QSize(4600, 4500);
}

void TestChartReading::copy_image_of_a_huge_window_is_bounded()
{
    QFETCH(QSize, window);
    canvas()->resize(window);
    QTRY_COMPARE(canvas()->size(), window);
    QCoreApplication::processEvents();
    const QSize canvas_size = canvas()->size();
    const QScreen *screen = canvas()->screen();
    const QSize screen_pixels
        = copied_image_bound((QSizeF(screen->size()) * screen->devicePixelRatio()).toSize());
    // The case is one: the canvas alone is beyond the bound.
    QVERIFY(canvas_size.width() * canvas()->devicePixelRatio() > screen_pixels.width()
            || canvas_size.height() * canvas()->devicePixelRatio() > screen_pixels.height());
    QMenu *menu = open_menu();
    QVERIFY(menu);
    context_menu_entry("Copia immagine")->trigger();
    menu->close();

    const QImage copied = QApplication::clipboard()->image();
    QVERIFY(!copied.isNull());
    QVERIFY2(copied.width() <= screen_pixels.width() && copied.height() <= screen_pixels.height(),
             qPrintable(QStringLiteral("%1 x %2 copied, at most %3 x %4")
                            .arg(copied.width())
                            .arg(copied.height())
                            .arg(screen_pixels.width())
                            .arg(screen_pixels.height())));
    // The whole chart, scaled down as a whole: the same shape, filling one side.
    const double shape = double(canvas_size.width()) / canvas_size.height();
    QVERIFY(std::fabs(double(copied.width()) / copied.height() - shape) < 0.01 * shape);
    QVERIFY(copied.width() >= screen_pixels.width() - 1
            || copied.height() >= screen_pixels.height() - 1);
    // With its line on it, thinner than a pixel and so a paler red.
    const QImage pixels = copied.convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
            const QColor colour = pixels.pixelColor(x, y);
            red += colour.red() > colour.green() + 40 && colour.red() > colour.blue() + 40;
        }
    QVERIFY2(red > pixels.width() / 2, qPrintable(QString::number(red)));
}

void TestChartReading::copied_image_ratio_fits_the_screen_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("copied");

    QTest::newRow("fits: the screen's ratio")
        << QSizeF(800, 600) << 1.0 << QSize(1920, 1080) << 1.0;
    QTest::newRow("fits at two pixels a unit")
        << QSizeF(900, 500) << 2.0 << QSize(3840, 2160) << 2.0;
    QTest::newRow("exactly the screen") << QSizeF(1920, 1080) << 1.0 << QSize(1920, 1080) << 1.0;
    // 3840 units have to fit into 1920 pixels, so the ratio is 0.5; the height, 250 pixels by
    // then, sets no limit.
    QTest::newRow("twice as wide") << QSizeF(3840, 500) << 1.0 << QSize(1920, 1080) << 0.5;
    // The tighter side decides: 1080 / 16000 is less than 1920 / 16000.
    QTest::newRow("a 16000 px square")
        << QSizeF(16000, 16000) << 1.0 << QSize(1920, 1080) << 1080.0 / 16000;
    // At the screen's ratio of 2 the height would be 4320 pixels, twice what there is, so the
    // ratio drops to 1.
    QTest::newRow("too tall at two pixels a unit")
        << QSizeF(1000, 2160) << 2.0 << QSize(3840, 2160) << 1.0;
}

void TestChartReading::copied_image_ratio_fits_the_screen()
{
    QFETCH(QSizeF, size);
    QFETCH(qreal, ratio);
    QFETCH(QSize, screen);
    QFETCH(qreal, copied);
    const qreal got = copied_image_ratio(size, ratio, screen);
    QVERIFY2(std::fabs(got - copied) <= 1e-6 * copied,
             qPrintable(QStringLiteral("%1, not %2").arg(got).arg(copied)));
    // A picture's size is rounded up to whole pixels, so a ratio only slightly too large would
    // turn 1920 into 1921. That is why the rounded size is checked as well as the ratio.
    QVERIFY(std::ceil(size.width() * got) <= screen.width());
    QVERIFY(std::ceil(size.height() * got) <= screen.height());
}

void TestChartReading::copied_image_bound_is_the_screen_or_a_4k_square_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("bound");
    QTest::newRow("a small screen") << QSize(800, 600) << QSize(4096, 4096);
    QTest::newRow("a 4K screen") << QSize(3840, 2160) << QSize(4096, 4096);
    QTest::newRow("an 8K screen") << QSize(7680, 4320) << QSize(7680, 4320);
    // Each side is taken by itself: 2160 is raised to 4096, while 5120 is already larger and
    // stays.
    QTest::newRow("a tall one") << QSize(2160, 5120) << QSize(4096, 5120);
}

void TestChartReading::copied_image_bound_is_the_screen_or_a_4k_square()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, bound);
    QCOMPARE(copied_image_bound(screen), bound);
}

void TestChartReading::readout_sample_is_a_focused_child_of_the_chart_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("sample"); // -1: no readout, no child

    const int peak = static_cast<int>(wave_peak);
    QTest::newRow("P: the peak") << Keys{Qt::Key_P} << peak;
    QTest::newRow("P, Right") << Keys{Qt::Key_P, Qt::Key_Right} << peak + 1;
    QTest::newRow("Right, Right, End") << Keys{Qt::Key_Right, Qt::Key_Right, Qt::Key_End} << 1999;
    QTest::newRow("P, Escape: gone") << Keys{Qt::Key_P, Qt::Key_Escape} << -1;
    QTest::newRow("no key") << Keys{} << -1;
}

void TestChartReading::readout_sample_is_a_focused_child_of_the_chart()
{
    QFETCH(Keys, keys);
    QFETCH(int, sample);
    QAccessibleInterface *chart_interface = QAccessible::queryAccessibleInterface(canvas());
    // The samples shown on the way, each its own object: their ids, since an
    // interface gone may leave its address to the next.
    QList<QAccessible::Id> seen;
    canvas()->setFocus(Qt::TabFocusReason);
    for (const int key : keys) {
        QTest::keyClick(canvas(), static_cast<Qt::Key>(key));
        for (int k = 0; k < chart_interface->childCount(); ++k)
            if (QAccessibleInterface *child = chart_interface->child(k); child
                && child->role() == QAccessible::StaticText
                && !seen.contains(QAccessible::uniqueId(child)))
                seen.append(QAccessible::uniqueId(child));
    }
    QList<QAccessibleInterface *> shown;
    for (int k = 0; k < chart_interface->childCount(); ++k)
        if (QAccessibleInterface *child = chart_interface->child(k);
            child && child->role() == QAccessible::StaticText)
            shown.append(child);
    if (sample < 0) {
        QVERIFY(shown.isEmpty());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QAccessibleInterface *child = shown.front();
    QCOMPARE(child->text(QAccessible::Name), description_of(wave, std::size_t(sample)));
    QCOMPARE(child->parent(), chart_interface);
    QCOMPARE(chart_interface->indexOfChild(child), chart_interface->childCount() - 1);
    QVERIFY(child->state().focused);
    // At the readout's box, on the screen.
    const QRect box = canvas()->readout().box().toAlignedRect();
    QCOMPARE(child->rect(), QRect(canvas()->mapToGlobal(box.topLeft()), box.size()));
    // A new object for every key that moved the readout.
    QCOMPARE(seen.size(), keys.size());
    // The focus elsewhere: the sample no longer has it.
    canvas()->clearFocus();
    if (canvas()->readout().is_shown())
        QVERIFY(!chart_interface->child(chart_interface->childCount() - 1)->state().focused);
}

void TestChartReading::open_context_menu_is_a_child_of_the_chart()
{
    QAccessibleInterface *chart_interface = QAccessible::queryAccessibleInterface(canvas());
    const int closed = chart_interface->childCount();
    const auto menus = [chart_interface] {
        QList<QAccessibleInterface *> found;
        for (int k = 0; k < chart_interface->childCount(); ++k)
            if (QAccessibleInterface *child = chart_interface->child(k);
                child && child->role() == QAccessible::PopupMenu)
                found.append(child);
        return found;
    };
    QVERIFY(menus().isEmpty());
    QMenu *menu = open_menu();
    QVERIFY(menu);
    const QList<QAccessibleInterface *> open = menus();
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.front()->object(), menu);
    QCOMPARE(chart_interface->indexOfChild(open.front()), chart_interface->childCount() - 1);
    // Its own parent is the chart, where it has its place (AT-SPI's index in
    // parent asks the parent for the child's index).
    QCOMPARE(open.front()->parent(), chart_interface);
    QCOMPARE(open.front()->parent()->indexOfChild(open.front()), chart_interface->childCount() - 1);
    QStringList entries;
    for (int k = 0; k < open.front()->childCount(); ++k) {
        QAccessibleInterface *item = open.front()->child(k);
        QCOMPARE(item->parent(), open.front());
        QCOMPARE(open.front()->indexOfChild(item), k);
        if (const QString name = item->text(QAccessible::Name); !name.isEmpty())
            entries.append(name);
    }
    // The entries keep their keys and are pressed as by a click.
    QAccessibleInterface *copy = open.front()->child(0);
    QCOMPARE(copy->text(QAccessible::Accelerator),
             QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    QVERIFY(copy->actionInterface());
    QCOMPARE(copy->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    for (const QString entry : {"Copia dati", "Copia immagine", "Ripristina vista"})
        QVERIFY2(entries.contains(entry), qPrintable(entries.join(u'|')));
    menu->close();
    QVERIFY(menus().isEmpty());
    QCOMPARE(chart_interface->childCount(), closed);
}

void TestChartReading::accessible_name_and_description_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("note");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("description");

    const QSize roomy(600, 450);
    const QString summary = summary_of(wave, wave_peak);
    QTest::newRow("the summary") << roomy << QString() << Keys{} << summary;
    QTest::newRow("with the readout at the peak")
        << roomy << QString() << Keys{Qt::Key_P} << description_of(wave, wave_peak);
    QTest::newRow("readout hidden again")
        << roomy << QString() << Keys{Qt::Key_P, Qt::Key_Escape} << summary;
    QTest::newRow("the note at the end")
        << roomy << QStringLiteral("Una nota.") << Keys{} << summary + ". Una nota.";
    // Too narrow for the legend's label, which it cuts short: its whole text
    // is told at the end.
    QTest::newRow("the legend cut short")
        << QSize(140, 260) << QString() << Keys{} << summary + ". Legenda: Tensione u(t)";
}

void TestChartReading::accessible_name_and_description()
{
    QFETCH(QSize, size);
    QFETCH(QString, note);
    QFETCH(Keys, keys);
    QFETCH(QString, description);
    canvas()->resize(size);
    QTRY_COMPARE(chart()->size(), QSizeF(size));
    show_plot(wave, note);
    press_keys(keys);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(canvas());
    QCOMPARE(accessible->text(QAccessible::Name), title_text);
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY(accessible->state().focusable);
    QCOMPARE(accessible->role(), QAccessible::Chart);
}

void TestChartReading::readout_gives_every_line_at_its_x_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<Keys>("keys");
    QTest::newRow("under the pointer") << 33.3 << Keys{};
    QTest::newRow("at the peak, by the keys") << -1.0 << Keys{Qt::Key_P};
    // Past the end of the function's span: its line has no value there.
    QTest::newRow("past a function's span") << 95.0 << Keys{};
}

void TestChartReading::readout_gives_every_line_at_its_x()
{
    QFETCH(double, x);
    QFETCH(Keys, keys);
    Axes *axes = chart();
    // Under the followed line: a line of points beside it, then the followed
    // line, a function over 0 to 90 s and a line without a symbol.
    QList<QPointF> other;
    for (const QPointF &point : wave)
        other.append(QPointF(point.x(), point.y() / 3 - 1e-3));
    const auto smooth = [](double t) { return 50 * std::cos(t * 0.314); };
    axes->clear();
    axes->plot(other, QPen(Qt::blue, 0.7), QStringLiteral("w(t)"),
               {.symbol = QStringLiteral("$w$"), .scales_view = true});
    axes->plot(wave, Qt::red, QStringLiteral("Tensione $u(t)$"));
    axes->follow(1);
    axes->plot_function({smooth, 0, 90}, QPen(Qt::darkGreen, 1, Qt::DashLine),
                        QStringLiteral("esatta"),
                        {.symbol = QStringLiteral("$u$ esatta"), .scales_view = true});
    axes->plot(sine(2000, 10), QPen(Qt::gray), QStringLiteral("senza simbolo"));
    axes->legend();
    show_axes();
    if (keys.isEmpty())
        move_to(at(x));
    else
        press_keys(keys);
    const qsizetype k = *interaction()->readout_sample();
    const double t = wave[k].x();
    // The followed line as ever, then the others at its x, in the axis's
    // units with two decimals, in the order plotted.
    QStringList lines = readout_of(wave, static_cast<std::size_t>(k)).split(u'\n');
    QStringList heard
        = description_of(wave, static_cast<std::size_t>(k)).split(QStringLiteral(", "));
    const QString w = QString::number(other[k].y(), 'f', 2) + QStringLiteral(" V");
    lines.append(QStringLiteral("w = ") + w);
    heard.append(QStringLiteral("w = ") + w);
    if (t <= 90) {
        const QString exact = QString::number(smooth(t), 'f', 2) + QStringLiteral(" V");
        lines.append(QStringLiteral("u esatta = ") + exact);
        heard.append(QStringLiteral("u esatta = ") + exact);
    }
    QCOMPARE(readout_text(), lines.join(u'\n'));
    // The reading, before the legend's labels that tell the lines apart.
    const QString described
        = QAccessible::queryAccessibleInterface(canvas())->text(QAccessible::Description);
    QCOMPARE(described.left(described.indexOf(QStringLiteral(". Legenda: "))),
             heard.join(QStringLiteral(", ")));
}

void TestChartReading::description_follows_the_zoom_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("a drag") << "drag" << 20.0 << 40.0;
    QTest::newRow("keys +") << "keys" << 0.0 << 0.0;
    QTest::newRow("the wheel") << "wheel" << 0.0 << 0.0;
}

void TestChartReading::description_follows_the_zoom()
{
    QFETCH(QString, how);
    QFETCH(double, from);
    QFETCH(double, to);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(canvas());
    QCOMPARE(accessible->text(QAccessible::Description), summary_of(wave, wave_peak));
    if (how == QStringLiteral("drag"))
        drag(at(from, 0.05), at(to, 0.95));
    else if (how == QStringLiteral("keys"))
        press_keys({Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Plus});
    else
        wheel(at(70), 360);
    // Without the readout that the pointer left there.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(canvas(), &leave);
    QVERIFY(chart()->zoomed());
    const Axes::View view = chart()->axis_view();
    // The range shown, then the summary of the samples in it alone.
    QList<QPointF> in_view;
    for (const QPointF &point : wave)
        if (point.x() >= view.left && point.x() <= view.right)
            in_view.append(point);
    const QString expected = QStringLiteral("Vista: t da ") + QString::number(view.left, 'f', 2)
        + QStringLiteral(" a ") + QString::number(view.right, 'f', 2) + QStringLiteral(" s: ")
        + summary_of(in_view, peak_of(in_view));
    QCOMPARE(accessible->text(QAccessible::Description), expected);
    // Back to the fitted view, back to the whole line.
    press_keys({Qt::Key_0});
    QCOMPARE(accessible->text(QAccessible::Description), summary_of(wave, wave_peak));
}

void TestChartReading::chart_at_rest_is_unchanged_after_every_interaction_data()
{
    QTest::addColumn<QString>("interaction");
    for (const char *interaction :
         {"pointer over the plot and away", "drag zoom and double click", "wheel in and out",
          "keys and Escape", "menu opened and closed", "zoom and Ripristina vista",
          "zoom, resize and back, update", "copies"})
        QTest::newRow(interaction) << QString(interaction);
}

void TestChartReading::chart_at_rest_is_unchanged_after_every_interaction()
{
    QFETCH(QString, interaction);
    // At rest: the window's one widget, the canvas, without the focus it took.
    canvas()->clearFocus();
    const QImage at_rest = grab_canvas();
    if (interaction == "pointer over the plot and away") {
        for (double x = 0; x < 100; x += 7)
            move_to(at(x));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(canvas(), &leave);
    } else if (interaction == "drag zoom and double click") {
        drag(at(5, 0.2), at(45, 0.9));
        QTest::mouseDClick(canvas(), Qt::LeftButton, {}, middle());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(canvas(), &leave);
    } else if (interaction == "wheel in and out") {
        for (int k = 0; k < 5; ++k)
            wheel(at(30), 120);
        for (int k = 0; k < 5; ++k)
            wheel(at(30), -120);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(canvas(), &leave);
    } else if (interaction == "keys and Escape") {
        press_keys({Qt::Key_P, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Escape});
    } else if (interaction == "menu opened and closed") {
        QMenu *menu = open_menu();
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
    } else if (interaction == "zoom and Ripristina vista") {
        drag(at(60, 0.1), at(90, 0.3));
        QMenu *menu = open_menu();
        entry(menu, QStringLiteral("Ripristina vista"))->trigger();
        menu->close();
    } else if (interaction == "zoom, resize and back, update") {
        drag(at(60, 0.1), at(90, 0.3));
        const QSize size = canvas()->size();
        canvas()->resize(size + QSize(50, 50));
        QTRY_VERIFY(canvas()->size() != at_rest.size());
        canvas()->resize(size);
        QTRY_COMPARE(canvas()->size(), at_rest.size());
        show_plot(wave);
    } else if (interaction == "copies") {
        QMenu *menu = open_menu();
        menu->actions()[0]->trigger();
        menu->actions()[1]->trigger();
        menu->close();
    } else {
        QFAIL(qPrintable("unknown interaction: " + interaction));
    }
    // At rest: without the focus, which a click or a key had put on the chart.
    canvas()->clearFocus();
    QCoreApplication::processEvents();
    const QImage after = grab_canvas();
    QCOMPARE(after.size(), at_rest.size());
    QVERIFY2(after == at_rest, qPrintable(interaction));
}

// Provides main() with a QApplication and runs the slots of the class. The .moc file is included
// below because a class with Q_OBJECT that is declared in a .cpp needs its generated code in the
// same unit.
QTEST_MAIN(TestChartReading)
#include "tst_chartreading.moc"
