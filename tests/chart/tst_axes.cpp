// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"

#include "chartfixture.h"
#include "renderedaxes.h"
#include "samplecurves.h"

#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "chart/figuresvg.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

// Draws plots on a real canvas and checks them in three ways: by the ticks, views and layout that
// Axes reports, by the texts that RenderedAxes finds, and by the pixels of an image. Most tests go
// through show_plot() or show_labelled_plot(), which clear the axes, set everything anew, draw and
// let pending events run. Layout must be read after that, and after a resize only once a QTRY_
// check has seen the new size. init() and cleanup() run around each test and each data row, so no
// row starts from another's plot.
class TestAxes : public QObject, public ChartFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clear_removes_every_setting_of_the_last_plot();
    void ranges_cover_the_data_with_round_ticks_data();
    void ranges_cover_the_data_with_round_ticks();
    void same_data_get_the_same_axes_whatever_came_before_data();
    void same_data_get_the_same_axes_whatever_came_before();
    void flat_line_still_gets_a_span();
    void drawn_labels_describe_the_plotted_points_data();
    void drawn_labels_describe_the_plotted_points();
    void huge_and_tiny_values_keep_short_labels();
    void drawn_labels_follow_every_new_plot();
    void figure_fills_its_view();
    void texts_become_rich_text();
    void grid_is_dashed_and_translucent();
    void legend_avoids_the_curve_and_follows_resizing();
    void zoom_at_no_size_marks_only_ticks_of_the_view();
    void legend_avoids_steep_stretches_without_samples_in_its_box();
    void legend_shows_a_sample_of_the_line();
    void legend_is_cut_but_kept_while_the_plot_is_too_small();
    void plotting_again_keeps_one_line_and_one_legend_entry();
    void plotting_again_sets_only_the_ranges_that_change_data();
    void plotting_again_sets_only_the_ranges_that_change();
    void clipping_to_the_chart_changes_no_pixel();
    void a_new_plot_gives_the_one_line_new_points_in_place_data();
    void a_new_plot_gives_the_one_line_new_points_in_place();
    void a_view_gets_round_ticks_of_its_own_until_the_next_draw();
    void a_view_of_other_magnitudes_puts_the_line_in_its_units();
    void data_and_chart_positions_map_both_ways_data();
    void data_and_chart_positions_map_both_ways();
    void tick_labels_stand_whole_and_apart_data();
    void tick_labels_stand_whole_and_apart();
    void title_is_wrapped_rather_than_cut();
    void legend_of_a_small_plot_stays_inside_it();
    void lines_beside_the_followed_one_are_reduced_to_their_columns_data();
    void lines_beside_the_followed_one_are_reduced_to_their_columns();
    void legend_labels_laid_out_before_come_back_the_same();
    void fitted_view_fills_most_of_the_axis_data();
    void fitted_view_fills_most_of_the_axis();
    void legend_is_never_dropped_nor_drawn_past_the_plot_data();
    void legend_is_never_dropped_nor_drawn_past_the_plot();
    void svg_legend_frame_fits_its_text_as_rsvg_renders_it();
    void canvas_asks_for_the_figures_nominal_size();
    void long_axis_texts_stay_on_one_line();

private:
    void show_plot(const QList<QPointF> &points);
    void show_labelled_plot(const QList<QPointF> &points);

    // The ticks' ends, x then y: the ranges the axes show, in label units.
    QList<double> ranges() const;
    // Empty without a legend.
    QRectF legend_box() const;
    qsizetype covered(const QRectF &rect, const QList<QPointF> &points) const;

    // Lent by the fixture: set by init() and null again after cleanup().
    Axes *axes = nullptr;
};

namespace {

// Takes a positive step. Unlike axis_ticks() it does not accept 2.5, so data used with it must not
// lead to steps such as 2.5 or 25.
bool is_round(double step)
{
    // Brings the step to between 1 and 10: 50 gives 5. One that falls just short of a power of
    // ten, such as 0.09999999999999998, comes out just under 10, which is why 10 is in the list.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step)));
    for (const double round : {1.0, 2.0, 5.0, 10.0})
        if (std::fabs(mantissa - round) < 1e-9)
            return true;
    return false;
}

// The longest run of pixels of `colour` along one row of `box` in `image`.
int longest_run(const QImage &image, const QRect &box, const QColor &colour)
{
    int longest = 0;
    // QRect's bottom() and right() are its last row and column, so both loops include them.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int run = 0;
        for (int x = box.left(); x <= box.right(); ++x) {
            // Only the exact colour counts: a pixel blended by antialiasing ends the run.
            run = image.pixelColor(x, y) == colour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

} // namespace

void TestAxes::init()
{
    // A failure returns from init() at once, so `axes` is not taken from a canvas that did not
    // open.
    QVERIFY(open(QSize(600, 400)));
    axes = chart();
}

void TestAxes::cleanup()
{
    // Dropped before the canvas goes, so that it never points at axes that are closed.
    axes = nullptr;
    close();
}

// The order matters to the callers: mid(0, 2) is taken as the horizontal range and mid(2) as the
// vertical one.
QList<double> TestAxes::ranges() const
{
    const Axes::View shown = axes->axis_view();
    return {shown.left, shown.right, shown.bottom, shown.top};
}

QRectF TestAxes::legend_box() const
{
    // An empty box contains no point, so covered() gives 0 for a missing legend as well. The plot
    // area's contains() is false for it, which is what tells the two apart.
    return axes->layout().legend.value_or(QRectF());
}

// Counts the samples that lie in `rect` as currently laid out, not the line between them: a steep
// stretch can cross the box and still give 0.
qsizetype TestAxes::covered(const QRectF &rect, const QList<QPointF> &points) const
{
    qsizetype count = 0;
    for (const QPointF &point : points)
        count += rect.contains(axes->to_position(point));
    return count;
}

void TestAxes::show_plot(const QList<QPointF> &points)
{
    // plot() adds a line to those there, so without clear() a second call would draw two.
    axes->clear();
    axes->plot(points, Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
    axes->set_title(QStringLiteral("Titolo"));
    axes->grid(Qt::DashLine, 0.7);
    axes->legend();
    axes->draw();
    // Lets the repaint that draw() asked for happen before the caller looks at the canvas or
    // counts its renders.
    QCoreApplication::processEvents();
}

// As the update action draws it, with both axis texts.
void TestAxes::show_labelled_plot(const QList<QPointF> &points)
{
    axes->clear();
    axes->plot(points, Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
    axes->set_title(QStringLiteral("Titolo"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    axes->set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
    axes->grid(Qt::DashLine, 0.7);
    axes->legend();
    axes->draw();
    QCoreApplication::processEvents();
}

// Every setting is given first, the two axis texts as well, and drawn, so that each has something
// to leave behind. The second draw() then lays out the cleared axes, since the legend is looked up
// in the layout.
void TestAxes::clear_removes_every_setting_of_the_last_plot()
{
    show_plot(sine(200, 50));
    axes->set_xlabel(QStringLiteral("x"));
    axes->set_ylabel(QStringLiteral("y"));
    axes->draw();
    QVERIFY(!axes->curves().empty());
    axes->clear();
    axes->draw();

    QVERIFY(axes->curves().empty());
    QVERIFY(axes->data().isEmpty());
    QVERIFY(axes->title().isEmpty());
    QVERIFY(axes->xlabel_text().isEmpty());
    QVERIFY(axes->ylabel_text().isEmpty());
    QVERIFY(!axes->grid_shown());
    QVERIFY(!axes->layout().legend);
}

// Values between 10^-4 and 10^6 in size throughout, so that the labels leave out no power of ten
// and the ticks can be compared with the data directly.
void TestAxes::ranges_cover_the_data_with_round_ticks_data()
{
    QTest::addColumn<QList<QPointF>>("points");

    QTest::newRow("default current") << sine(2000, 92.2);
    QTest::newRow("small currents") << sine(2000, 0.0123);
    QTest::newRow("offset") << QList<QPointF>{{0, 282.0}, {50, 282.5}, {99.95, 282.83}};
    QTest::newRow("negative only") << QList<QPointF>{{0, -3}, {10, -170}, {20, -20}};
}

// Checks both axes of each plot for the same things: ticks that enclose every point, a round step,
// ticks that are multiples of it, and a label on each.
void TestAxes::ranges_cover_the_data_with_round_ticks()
{
    QFETCH(QList<QPointF>, points);
    show_plot(points);
    for (const bool is_x : {true, false}) {
        const AxisTicks &ticks = is_x ? axes->x_ticks() : axes->y_ticks();
        // With an exponent of 0 the ticks are in the data's own units, which the comparison with
        // p.x() and p.y() relies on.
        QCOMPARE(ticks.exponent, 0);
        QVERIFY(ticks.values.size() >= 2);
        for (const QPointF &p : points) {
            const qreal value = is_x ? p.x() : p.y();
            QVERIFY2(ticks.values.front() <= value && value <= ticks.values.back(),
                     qPrintable(QString::number(value)));
        }
        const double step = ticks.values[1] - ticks.values[0];
        QVERIFY2(is_round(step), qPrintable(QString::number(step)));
        // remainder() gives the distance to the nearest multiple of the step, of either sign: -100
        // by steps of 50 gives 0, and a tick a hair below a multiple gives a tiny value rather
        // than almost a whole step.
        QVERIFY(std::fabs(std::remainder(ticks.values.front(), step)) < 1e-9 * step);
        // At this size every tick has its label.
        const RenderedAxes shown = RenderedAxes::of(axes);
        QCOMPARE((is_x ? shown.x_labels : shown.y_labels).size(), qsizetype(ticks.values.size()));
    }
    // The axes hand back every point given, even where many fall into one pixel column.
    QCOMPARE(axes->data().size(), points.size());
}

// Plots unlike the default in size, sign, number of points and time span, so that whatever they
// left behind would move the axes of the next one.
void TestAxes::same_data_get_the_same_axes_whatever_came_before_data()
{
    QTest::addColumn<QList<QPointF>>("before");

    QTest::newRow("small currents") << sine(2000, 0.0123);
    QTest::newRow("negative only") << QList<QPointF>{{0, -3}, {10, -170}, {20, -20}};
    QTest::newRow("no points") << QList<QPointF>{};
    QTest::newRow("finite part of a diverged run")
        << QList<QPointF>{{0, 0}, {24.8, 4.7e300}, {24.85, -1.9e301}};
    QTest::newRow("shorter time span") << sine(498, 7);
    QTest::newRow("wide current span") << QList<QPointF>{{0, 13}, {99.95, 1234567}};
}

// Draws the default current, then three times another plot and the default again. Ranges, texts
// and plot area must each time equal those of the first drawing.
void TestAxes::same_data_get_the_same_axes_whatever_came_before()
{
    QFETCH(QList<QPointF>, before);
    // The texts of both axes in one list, titles included, since a power of ten left from the
    // other plot would stand in a title.
    const auto labels = [this] {
        const RenderedAxes shown = RenderedAxes::of(axes);
        return shown.x_labels + shown.y_labels + QStringList{shown.x_title, shown.y_title};
    };
    show_plot(sine(2000, 92.2));
    const QList<double> first = ranges();
    const QStringList first_labels = labels();
    const QRectF first_area = axes->plot_area();
    // Several times, so that a drift from one plot to the next adds up.
    for (int k = 0; k < 3; ++k) {
        show_plot(before);
        show_plot(sine(2000, 92.2));
        QCOMPARE(ranges(), first);
        QCOMPARE(labels(), first_labels);
        QCOMPARE(axes->plot_area(), first_area);
    }
}

// Data of no height would leave the vertical axis without a span to divide by. It must open around
// the line, with 0 strictly between its ends.
void TestAxes::flat_line_still_gets_a_span()
{
    show_plot(QList<QPointF>{{0, 0}, {50, 0}, {99.95, 0}});
    QVERIFY(axes->y_ticks().values.front() < 0);
    QVERIFY(axes->y_ticks().values.back() > 0);
}

// The expected labels are those of axis_ticks() for the same ranges. Where it leaves out a power
// of ten, that power must follow the axis text, which is read back without markup: ×10 to the -15
// appears as "×10-15".
void TestAxes::drawn_labels_describe_the_plotted_points_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QStringList>("x_labels");
    QTest::addColumn<QStringList>("y_labels");
    QTest::addColumn<QString>("y_title");

    // Shared by all rows, since each one's last point is at 99.95 ms, even where its value is not
    // finite.
    const QStringList time{"0", "20", "40", "60", "80", "100"};
    const QString plain = QStringLiteral("Corrente i (kA)");
    QTest::newRow("default current: whole values without decimals")
        << sine(2000, 92.2) << time << QStringList{"-100", "-50", "0", "50", "100"} << plain;
    QTest::newRow("one decimal on every tick")
        << sine(2000, 0.35) << time << QStringList{"-0.4", "-0.2", "0.0", "0.2", "0.4"} << plain;
    QTest::newRow("no current at all")
        << sine(2000, 0.0) << time << QStringList{"-1.0", "-0.5", "0.0", "0.5", "1.0"} << plain;
    QTest::newRow("femtoamperes: the power of ten in the axis text")
        << sine(2000, 4.6e-15) << time << QStringList{"-6", "-4", "-2", "0", "2", "4", "6"}
        << plain + QStringLiteral(" \u00D710-15");
    // Only the finite values, from -1.9e301 to 4.7e300, set the vertical range, while the times of
    // the NaN samples still carry the horizontal axis to 100.
    QTest::newRow("finite part of a diverged run")
        << QList<QPointF>{{0, 0},
                          {24.8, 4.7e300},
                          {24.85, -1.9e301},
                          {50, qQNaN()},
                          {99.95, qQNaN()}}
        << time << QStringList{"-2.0", "-1.5", "-1.0", "-0.5", "0.0", "0.5"}
        << plain + QStringLiteral(" \u00D710301");
    QTest::newRow("largest doubles")
        << QList<QPointF>{{0, -1.7976931348623157e308}, {99.95, 1.7976931348623157e308}} << time
        << QStringList{"-2", "-1", "0", "1", "2"} << plain + QStringLiteral(" \u00D710308");
    // One finite value, 0, leaves a flat line, so the vertical axis opens to -1 and 1. The
    // horizontal one still spans every time given.
    QTest::newRow("only the first sample finite: time from 0")
        << QList<QPointF>{{0, 0}, {0.05, qInf()}, {0.1, qQNaN()}, {99.95, qQNaN()}} << time
        << QStringList{"-1.0", "-0.5", "0.0", "0.5", "1.0"} << plain;
}

void TestAxes::drawn_labels_describe_the_plotted_points()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QStringList, x_labels);
    QFETCH(QStringList, y_labels);
    QFETCH(QString, y_title);
    // After an ordinary plot, so that labels left from it show.
    show_labelled_plot(sine(2000, 92.2));
    // The second drawing is the one examined.
    show_labelled_plot(points);

    const RenderedAxes shown = RenderedAxes::of(axes);
    QCOMPARE(shown.x_labels, x_labels);
    QCOMPARE(shown.y_labels, y_labels);
    QCOMPARE(shown.y_title, y_title);
    // A line that is not flat is drawn over a good part of the plot's height:
    // not squeezed into a pixel, nor left undrawn.
    qreal low = INFINITY;
    // Started at the infinities, so that the first finite point sets both extremes.
    qreal high = -INFINITY;
    qsizetype drawn = 0;
    for (const QPointF &point : points) {
        // A point without a finite value has no place on the plot and would spoil the extremes.
        if (!std::isfinite(point.y()))
            continue;
        ++drawn;
        const qreal y = axes->to_position(point).y();
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // Zero is the only constant value among the rows, so a line whose finite values are all 0 is
    // what counts as flat here.
    const bool flat = std::all_of(points.cbegin(), points.cend(), [](const QPointF &p) {
        return !std::isfinite(p.y()) || p.y() == 0;
    });
    QVERIFY(drawn >= 1);
    if (!flat)
        QVERIFY2(high - low > axes->plot_area().height() / 4,
                 qPrintable(QStringLiteral("%1 px").arg(high - low)));
}

// At this size the ordinary labels take four characters at the most, as "-100" does. Powers of ten
// up to 300, and down to the smallest double, must go into the axis text and not lengthen the
// labels.
void TestAxes::huge_and_tiny_values_keep_short_labels()
{
    const auto longest_label = [this] {
        const RenderedAxes shown = RenderedAxes::of(axes);
        qsizetype longest = 0;
        for (const QString &label : shown.x_labels + shown.y_labels)
            longest = std::max(longest, label.size());
        return longest;
    };
    for (const qreal amplitude : {1e300, 1e-300, 1e-12, 4.9e-324, 1e7, 92.2}) {
        show_plot(sine(2000, amplitude));
        QVERIFY2(longest_label() <= 4, qPrintable(QString::number(amplitude)));
        // Nor may a label be short because it was cut.
        QVERIFY(!RenderedAxes::of(axes).y_labels.contains(QStringLiteral("...")));
    }
}

void TestAxes::drawn_labels_follow_every_new_plot()
{
    // Three points, the last one back at 0, so that the two values given are the vertical extent
    // and the time span stays that of the sines.
    const auto from_to = [](qreal low, qreal high) {
        return QList<QPointF>{{0, low}, {50, high}, {99.95, 0}};
    };
    // Each plot after the one before: more and fewer ticks, labels as wide as
    // before, and (-40 .. 11 then -39 .. 11) new ticks over the very same range.
    const QList<QList<QPointF>> plots{
        sine(2000, 92.2), sine(2000, 150),     sine(2000, 92.2),  sine(2000, 0.35),
        sine(2000, 0),    sine(2000, 4.6e-15), sine(2000, 1e300), sine(2000, 1e-300),
        from_to(-40, 11), from_to(-39, 11),    from_to(-40, 11),  sine(2000, 92.2),
    };
    for (qsizetype k = 0; k < plots.size(); ++k) {
        show_labelled_plot(plots[k]);
        // The labels are expected from the ticks that the axes hold now. A text kept from the plot
        // before differs from them, and the message says at which plot of the row it happened.
        QStringList computed;
        for (const std::string &label : axes->y_ticks().labels)
            computed.append(QString::fromStdString(label));
        QVERIFY2(RenderedAxes::of(axes).y_labels == computed,
                 qPrintable(QStringLiteral("plot %1: %2 shown, %3 computed")
                                .arg(k)
                                .arg(RenderedAxes::of(axes).y_labels.join(u' '))
                                .arg(computed.join(u' '))));
    }
}

void TestAxes::figure_fills_its_view()
{
    show_plot(sine(2000, 92.2));
    // What shows where the figure leaves the canvas uncovered.
    const QColor uncovered(0xFF, 0x00, 0xFF);
    QImage image(canvas()->size(), QImage::Format_ARGB32);
    image.fill(uncovered);
    canvas()->render(&image);
    // The outermost rows and columns are enough: a figure smaller than its canvas, or shifted,
    // leaves a gap along an edge.
    for (int x = 0; x < image.width(); ++x)
        for (const int y : {0, image.height() - 1})
            QVERIFY2(image.pixelColor(x, y) != uncovered,
                     qPrintable(QStringLiteral("x %1").arg(x)));
    for (int y = 0; y < image.height(); ++y)
        for (const int x : {0, image.width() - 1})
            QVERIFY2(image.pixelColor(x, y) != uncovered,
                     qPrintable(QStringLiteral("y %1").arg(y)));
}

// Text between dollar signs turns into italics and _{...} into a subscript, while parentheses and
// the words outside stay upright. Title, axis text and legend label must all go through this
// conversion.
void TestAxes::texts_become_rich_text()
{
    axes->set_title(QStringLiteral("Corrente $I_{cc}(t)$"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
    axes->plot(sine(10, 1), Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
    axes->draw();
    QCOMPARE(axes->title(), QStringLiteral("Corrente <i>I</i><sub><i>cc</i></sub>(<i>t</i>)"));
    QCOMPARE(axes->xlabel_text(), QStringLiteral("Tempo <i>t</i> (ms)"));
    QCOMPARE(axes->curves().front().label, QStringLiteral("Corrente Totale <i>i</i>(<i>t</i>)"));
    QCOMPARE(axes->curves().front().pen.color(), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(axes->curves().front().pen.widthF(), 1.0);
}

void TestAxes::grid_is_dashed_and_translucent()
{
    show_plot(sine(100, 1));
    QVERIFY(axes->grid_shown());
    QCOMPARE(axes->grid_style(), Qt::DashLine);
    QVERIFY(qAbs(axes->grid_opacity() - 0.7) < 0.01);
    // On the screen: along a vertical grid line, in the plot's upper left
    // quarter, dashes and gaps, in a colour between the grid's and the ground.
    const QImage image = canvas()->grab().toImage();
    const QRectF area = axes->plot_area();
    // The second tick, because the first lies on the plot's own edge. Its value serves as a time
    // as it stands, since no power of ten is left out here.
    const int x = qRound(axes->to_position(QPointF(axes->x_ticks().values[1], 0)).x());
    int marked = 0;
    int ground = 0;
    const QColor background = canvas()->figure()->colours().background;
    // Starts two pixels below the top edge, to keep clear of it, and stops halfway down the plot.
    for (int y = qRound(area.top()) + 2; y < qRound(area.center().y()); ++y)
        (image.pixelColor(x, y) == background ? ground : marked) += 1;
    // Both counts are needed: a solid line would leave no ground, and a missing one no marks.
    QVERIFY2(marked > 10 && ground > 10,
             qPrintable(QStringLiteral("%1 %2").arg(marked).arg(ground)));
}

// A figure laid out at no size marks no tick of an earlier view: a zoom there
// has fewer ticks than the marks it would otherwise keep, and painting (a copy
// of the image) went past the new ticks.
void TestAxes::zoom_at_no_size_marks_only_ticks_of_the_view()
{
    show_plot(sine(2000, 92.2));
    // More marks than the three ticks of the view set below, so that a list kept from this layout
    // would point past the new ticks.
    QVERIFY(axes->layout().x_marked.size() > 3);
    Figure *figure = canvas()->figure();
    figure->lay_out(QSizeF(0, 0), canvas()->font());
    // Steps of 10 on either axis: three ticks inside, where the fitted view had more.
    axes->set_view({0.05, 30.15, 0.05, 30.15});

    // The marks are indices into the ticks' values and labels, so each must be smaller than their
    // number.
    const auto within = [](const std::vector<std::size_t> &marked, const AxisTicks &ticks) {
        return std::all_of(marked.begin(), marked.end(),
                           [&ticks](std::size_t k) { return k < ticks.values.size(); });
    };
    QVERIFY(within(axes->layout().x_marked, axes->x_ticks()));
    QVERIFY(within(axes->layout().y_marked, axes->y_ticks()));
    // Under the sanitizers, painting then reads the view's own ticks alone.
    figure->image(1);
}

void TestAxes::legend_avoids_the_curve_and_follows_resizing()
{
    const QList<QPointF> points = rise_then_plateau();
    show_plot(points);
    QVERIFY(axes->layout().legend);
    // False as well for an empty box, so this also fails should the legend be missing.
    QVERIFY(axes->plot_area().contains(legend_box()));
    QCOMPARE(covered(legend_box(), points), 0);
    // Away from the flat upper part at the right, not at the default upper right.
    QVERIFY(legend_box().center().y() > axes->plot_area().center().y()
            || legend_box().center().x() < axes->plot_area().center().x());

    canvas()->resize(300, 700);
    // The resize is followed by a layout of its own. A plot area over 400 high cannot belong to
    // the old canvas, which was 400 high in all, so the wait ends on the new layout.
    QTRY_VERIFY(axes->plot_area().height() > 400);
    QVERIFY(axes->plot_area().contains(legend_box()));
    QCOMPARE(covered(legend_box(), points), 0);
}

void TestAxes::legend_avoids_steep_stretches_without_samples_in_its_box()
{
    // Flat along the bottom, then one narrow spike at the right: its two flanks
    // cross the upper right place, but its only sample there is the tip, at the
    // very top of the plot, outside the legend's padding.
    QList<QPointF> points;
    // 91 samples at 0, close together. The spike that follows has only three points of the line to
    // show where it runs.
    for (int x = 0; x <= 90; ++x)
        points.append(QPointF(x, 0));
    points << QPointF(95, 100) << QPointF(100, 0);
    show_plot(points);
    QVERIFY(axes->layout().legend);
    const QRectF box = legend_box();
    QCOMPARE(covered(box, points), 0);
    // Not one step of the drawn line lies in the box.
    for (qsizetype k = 1; k < points.size(); ++k)
        for (int step = 0; step <= 100; ++step) {
            // A point on the straight stretch between two samples, in hundredths of it. A flank of
            // the spike is under 400 pixels high, so the points tried along it are less than about
            // 4 pixels apart, much closer than the box is high.
            const QPointF at = points[k - 1] + (points[k] - points[k - 1]) * (step / 100.0);
            QVERIFY2(!box.contains(axes->to_position(at)),
                     qPrintable(QStringLiteral("segment %1").arg(k)));
        }
}

void TestAxes::legend_shows_a_sample_of_the_line()
{
    // A curve far below the legend, so that only the sample is red in its box.
    axes->clear();
    // The line runs along the bottom and rises only at the right edge. Upright there, it gives
    // runs of one pixel a row and cannot pass for the sample.
    axes->plot(QList<QPointF>{{0, 0}, {100, 0}, {100, 1}}, QColor(0xFF, 0x00, 0x00),
               QStringLiteral("Corrente Totale $i(t)$"));
    axes->legend();
    axes->draw();
    QVERIFY(axes->layout().legend);
    const QImage image = canvas()->grab().toImage();
    // Grown to whole pixels, so that a sample on the box's edge is not missed.
    const QRect box = legend_box().toAlignedRect();
    // A horizontal stretch of the line's solid pen, not a filled square.
    const int run = longest_run(image, box, QColor(0xFF, 0x00, 0x00));
    QVERIFY2(run >= 8, qPrintable(QString::number(run)));
    // Rows that hold a red run of 8 pixels or more. A pen of one pixel gives exactly one such row,
    // a filled square several.
    int red_rows = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        red_rows += longest_run(image, QRect(box.left(), y, box.width(), 1), Qt::red) >= 8;
    QCOMPARE(red_rows, 1);
}

void TestAxes::legend_is_cut_but_kept_while_the_plot_is_too_small()
{
    show_plot(sine(2000, 92.2));
    // The size of the whole legend, kept to tell when the plot is too small for it and to compare
    // after growing again.
    const QSizeF size = legend_box().size();
    QVERIFY(!size.isEmpty());
    QVERIFY(axes->layout().legend_whole);

    canvas()->resize(150, 100);
    // Too small in one direction is enough for the legend not to fit.
    QTRY_VERIFY(axes->plot_area().width() < size.width()
                || axes->plot_area().height() < size.height());
    // Still there, inside the plot, its label cut short.
    QVERIFY(axes->layout().legend);
    QVERIFY(axes->plot_area().contains(legend_box()));
    QVERIFY(!axes->layout().legend_whole);
    QVERIFY(legend_box().width() < size.width());

    canvas()->resize(600, 400);
    // Back at the first size, the legend must be whole again and as large as it was: the cut label
    // must not have replaced the full one.
    QTRY_VERIFY(axes->layout().legend_whole);
    QVERIFY(axes->plot_area().contains(legend_box()));
    QCOMPARE(legend_box().size(), size);
}

// Each show_plot() begins with clear(), so the second line takes the place of the first.
void TestAxes::plotting_again_keeps_one_line_and_one_legend_entry()
{
    show_plot(sine(100, 1));
    show_plot(sine(100, 1));
    QCOMPARE(axes->curves().size(), std::size_t(1));
}

// 92.2 keeps the vertical axis at -100 to 100, while 150 needs a larger one. The times, and with
// them the horizontal range, are the same in both rows.
void TestAxes::plotting_again_sets_only_the_ranges_that_change_data()
{
    QTest::addColumn<qreal>("amplitude");
    QTest::addColumn<bool>("y_changes");

    QTest::newRow("same curve") << 92.2 << false;
    QTest::newRow("taller curve, same times") << 150.0 << true;
}

void TestAxes::plotting_again_sets_only_the_ranges_that_change()
{
    QFETCH(qreal, amplitude);
    QFETCH(bool, y_changes);
    show_plot(sine(2000, 92.2));
    const QList<double> before = ranges();
    // The count so far, since drawing the first plot has already rendered the canvas.
    const int renders = canvas()->renders();

    // A new plot paints the figure whole once, whatever changed.
    show_plot(sine(2000, amplitude));
    QTRY_COMPARE(canvas()->renders(), renders + 1);
    // Checked again after more events: the wait above ends at the first render, and a second one
    // still pending would come only now.
    QCoreApplication::processEvents();
    QCOMPARE(canvas()->renders(), renders + 1);
    QCOMPARE(ranges().mid(0, 2), before.mid(0, 2));
    QCOMPARE(ranges().mid(2) != before.mid(2), y_changes);
    // The ticks are in kA themselves here, with no power left out, so they compare with the
    // amplitude directly.
    QVERIFY(axes->y_ticks().values.back() >= amplitude);
}

void TestAxes::clipping_to_the_chart_changes_no_pixel()
{
    // Zoomed in, most of the line lies outside the plot area: the painter's
    // clip keeps every pixel outside it as it is without the line.
    const Axes::View close{40, 42, -5, 5};
    // The canvas as an image, with the plot area painted over. What remains for the comparison is
    // everything around it: margins, tick labels and axis texts.
    const auto outside = [this, close](const QList<QPointF> &points) {
        axes->clear();
        axes->plot(points, Qt::red, QString());
        axes->set_xlabel(QStringLiteral("Tempo $t$ (ms)"));
        axes->set_ylabel(QStringLiteral("Corrente $i$ (kA)"));
        axes->draw();
        // After draw(), which would go back to the fitted view.
        axes->set_view(close);
        QImage image = canvas()->grab().toImage();
        QPainter(&image).fillRect(axes->plot_area(), Qt::magenta);
        return image;
    };
    const QImage with_line = outside(sine(2000, 92.2));
    // A straight line that passes below the view, at about -18.4 at 40 ms and -14.7 at 42 ms, so
    // the plot shows none of it. Both images have the same view, and so the same ticks and
    // margins.
    const QImage without_line
        = outside(QList<QPointF>{{0, -92.2}, {99.95, 92.2}, {99.95, qQNaN()}});
    QVERIFY(!with_line.isNull());
    QCOMPARE(with_line, without_line);
}

void TestAxes::a_new_plot_gives_the_one_line_new_points_in_place_data()
{
    QTest::addColumn<bool>("plotted_before");
    QTest::newRow("over a plot") << true;
    QTest::newRow("on an empty figure") << false;
}

// Whether or not a plot came before, the axes must end with one line that has the new points, pen
// and label, on axes and with a legend that suit these points.
void TestAxes::a_new_plot_gives_the_one_line_new_points_in_place()
{
    QFETCH(bool, plotted_before);
    if (plotted_before)
        show_plot(sine(2000, 92.2));

    const QList<QPointF> points = rise_then_plateau();
    axes->clear();
    axes->plot(points, Qt::blue, QStringLiteral("Corrente $i(t)$"));
    axes->legend();
    axes->draw();
    QCoreApplication::processEvents();

    QCOMPARE(axes->curves().size(), std::size_t(1));
    // Compares every point, so neither samples of the former sine nor a thinned line would pass.
    QCOMPARE(axes->data(), points);
    QCOMPARE(axes->curves().front().pen.color(), QColor(Qt::blue));
    QCOMPARE(axes->curves().front().pen.widthF(), 1.0);
    QCOMPARE(axes->curves().front().label, QStringLiteral("Corrente <i>i</i>(<i>t</i>)"));
    QVERIFY(axes->y_ticks().values.front() <= 0 && axes->y_ticks().values.back() >= 91);
    QVERIFY(axes->x_ticks().values.back() >= 100);
    QVERIFY(axes->plot_area().contains(legend_box()));
    QCOMPARE(covered(legend_box(), points), 0);
}

// Follows one plot through its states: fitted, given a view, reset, given a view again and
// redrawn. The fitted ranges and labels are kept at the start to compare with after the reset.
void TestAxes::a_view_gets_round_ticks_of_its_own_until_the_next_draw()
{
    const QList<QPointF> points = sine(2000, 92.2);
    show_labelled_plot(points);
    const QList<double> fitted = ranges();
    const RenderedAxes fitted_axes = RenderedAxes::of(axes);
    QVERIFY(!axes->zoomed());
    // The fitted view is the extent of the data, before the ticks round it.
    Axes::View extent{points.front().x(), points.back().x(), points.front().y(),
                      points.front().y()};
    for (const QPointF &point : points) {
        extent.bottom = std::min(extent.bottom, point.y());
        extent.top = std::max(extent.top, point.y());
    }
    QCOMPARE(axes->fitted_view(), extent);

    // The fitted view is shown out to its round ticks.
    const AxisTicks fitted_x = axis_ticks(extent.left, extent.right);
    QCOMPARE(fitted.front(), fitted_x.values.front());
    QCOMPARE(fitted[1], fitted_x.values.back());

    // A view is shown as asked, with the round ticks that lie inside it.
    const Axes::View asked{12.3, 31.7, -47, 18};
    axes->set_view(asked);
    QVERIFY(axes->zoomed());
    QCOMPARE(axes->view(), asked);
    // Exactly the ends asked for, not rounded out to 10 and 35 as a fitted axis would be.
    QCOMPARE(ranges(), (QList<double>{12.3, 31.7, -47, 18}));
    // Steps of 5 between 12.3 and 31.7 start at 15 and end at 30. Going up from -47 to 18, steps
    // of 20 give -40, -20 and 0.
    QCOMPARE(axes->x_ticks().labels, (std::vector<std::string>{"15", "20", "25", "30"}));
    QCOMPARE(axes->y_ticks().labels, (std::vector<std::string>{"-40", "-20", "0"}));
    QCOMPARE(RenderedAxes::of(axes).y_labels.size(), qsizetype(3));
    // Ticks inside, at their places between the view's ends.
    QCOMPARE(axes->to_position(QPointF(12.3, -47)), axes->plot_area().bottomLeft());
    // Data coordinates grow upwards and the canvas's downwards, so the view's highest values
    // belong at the top right corner.
    QCOMPARE(axes->to_position(QPointF(31.7, 18)), axes->plot_area().topRight());
    // The data and the texts stay, the legend is inside.
    QCOMPARE(axes->data(), points);
    // The view needs no power of ten either, so the axis text has nothing to add.
    QCOMPARE(RenderedAxes::of(axes).x_title, fitted_axes.x_title);
    QVERIFY(axes->plot_area().contains(legend_box()));

    axes->reset_view();
    QVERIFY(!axes->zoomed());
    QCOMPARE(ranges(), fitted);
    QCOMPARE(RenderedAxes::of(axes).y_labels, fitted_axes.y_labels);

    // A new draw fits the new data, whatever view was shown.
    axes->set_view(asked);
    // No reset_view() before it: draw() alone must leave the view.
    show_labelled_plot(sine(2000, 150));
    QVERIFY(!axes->zoomed());
    QVERIFY(axes->y_ticks().values.back() >= 150 && axes->x_ticks().values.front() == 0);
}

void TestAxes::a_view_of_other_magnitudes_puts_the_line_in_its_units()
{
    // Megaamperes of kA: the fitted labels leave out 10^6.
    const QList<QPointF> points = sine(2000, 9.2e6);
    show_labelled_plot(points);
    QCOMPARE(axes->y_ticks().exponent, 6);
    // Taken while the labels leave out 10^6, and compared at the end with the place after the
    // reset.
    const QPointF fitted_place = axes->to_position(points[100]);
    QVERIFY(axes->plot_area().contains(fitted_place));

    // Ends of 300000 are below a million, so the labels change to plain kA although the data are
    // the same.
    axes->set_view({0, 5, -3e5, 3e5});
    QCOMPARE(axes->y_ticks().exponent, 0);
    // The ×10 to the 6 must leave the axis text together with the exponent, or the labels would
    // read a million times too large.
    QCOMPARE(RenderedAxes::of(axes).y_title, QStringLiteral("Corrente i (kA)"));
    QCOMPARE(axes->data().size(), points.size());
    QCOMPARE(ranges().mid(2), (QList<double>{-3e5, 3e5}));
    QCOMPARE(axes->y_ticks().values.back(), 3e5);
    // In view: sample 100 lies at 5 ms, the right end, at 1.3e5 kA.
    const QPointF zoomed_place = axes->to_position(QPointF(points[100].x(), 1e5));
    // The point lies on the view's right end, where rounding could put it just outside: hence one
    // pixel of margin.
    QVERIFY(axes->plot_area().adjusted(-1, -1, 1, 1).contains(zoomed_place));

    axes->reset_view();
    QCOMPARE(axes->y_ticks().exponent, 6);
    QCOMPARE(RenderedAxes::of(axes).y_title, QStringLiteral("Corrente i (kA) \u00D7106"));
    // The same place as before the view, so positions depend on the view shown and not on how it
    // was reached.
    QCOMPARE(axes->to_position(points[100]), fitted_place);
}

// Amplitudes with an exponent of 0, 6 and -15: with the last two, to_position() and to_data() must
// convert between data and label units.
void TestAxes::data_and_chart_positions_map_both_ways_data()
{
    QTest::addColumn<qreal>("amplitude");
    QTest::newRow("kiloamperes") << qreal(92.2);
    QTest::newRow("10^6 left out of the labels") << qreal(9.2e6);
    QTest::newRow("10^-15 left out of the labels") << qreal(4.6e-15);
}

void TestAxes::data_and_chart_positions_map_both_ways()
{
    QFETCH(qreal, amplitude);
    const QList<QPointF> points = sine(2000, amplitude);
    show_labelled_plot(points);
    const QRectF area = axes->plot_area();
    const AxisTicks &x = axes->x_ticks();
    const AxisTicks &y = axes->y_ticks();
    // The first sample, one inside and the last.
    for (const qsizetype k : {0, 333, 1999}) {
        // Where the axes' ends put the sample, in label units.
        const double vx = in_label_units(points[k].x(), x.exponent);
        const double vy = in_label_units(points[k].y(), y.exponent);
        // The fitted axes run from the first tick to the last, so a value's share of that span is
        // its share of the plot area. A value halfway up is drawn halfway up, counted from the
        // bottom because pixel rows grow downwards.
        const QPointF drawn(
            area.left()
                + (vx - x.values.front()) / (x.values.back() - x.values.front()) * area.width(),
            area.bottom()
                - (vy - y.values.front()) / (y.values.back() - y.values.front()) * area.height());
        const QPointF position = axes->to_position(points[k]);
        QVERIFY((position - drawn).manhattanLength() < 1e-6);
        const QPointF back = axes->to_data(position);
        // A billionth of the 100 ms that the axis spans.
        QVERIFY(std::fabs(back.x() - points[k].x()) < 1e-9 * 100);
        // Relative to the amplitude: a fixed tolerance would accept anything at 4.6e-15.
        QVERIFY(std::fabs(back.y() - points[k].y()) < 1e-9 * amplitude);
    }
}

// Sizes from cramped to roomy. The small ones lack the room for every label in one direction or
// both, the last has plenty.
void TestAxes::tick_labels_stand_whole_and_apart_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("amplitude");

    QTest::newRow("the canvas of a 640 px window") << QSize(290, 400) << qreal(92.2);
    QTest::newRow("narrow") << QSize(160, 300) << qreal(92.2);
    QTest::newRow("very narrow, long labels") << QSize(120, 200) << qreal(1234.5);
    QTest::newRow("low") << QSize(600, 90) << qreal(92.2);
    QTest::newRow("roomy") << QSize(900, 650) << qreal(0.35);
}

void TestAxes::tick_labels_stand_whole_and_apart()
{
    QFETCH(QSize, size);
    QFETCH(qreal, amplitude);
    canvas()->resize(size);
    show_labelled_plot(sine(2000, amplitude));
    // Until then the layout may still be the one for the former size.
    QTRY_COMPARE(axes->size(), QSizeF(size));
    // The font the labels are taken to be drawn in, so that their widths can be worked out here
    // without reading pixels.
    const QFontMetricsF metrics(canvas()->font());
    const RenderedAxes shown = RenderedAxes::of(axes);
    QVERIFY(shown.x_labels.size() >= 2 && shown.y_labels.size() >= 2);
    // The labels are the ticks' own texts, each inside the figure and clear of
    // its neighbours: fewer ticks where all of them would not fit.
    qreal right_of_last = -INFINITY;
    // The indices of the ticks that are marked, from left to right.
    for (const std::size_t k : axes->layout().x_marked) {
        const QString label = QString::fromStdString(axes->x_ticks().labels[k]);
        // Ticks are in label units and to_position() takes data, so the power of ten is put back
        // first. The 0 for the other coordinate does not affect the result.
        const qreal middle = axes->to_position(QPointF(from_label_units(axes->x_ticks().values[k],
                                                                        axes->x_ticks().exponent),
                                                       0))
                                 .x();
        // A label stands centred under its tick and reaches half its width to either side.
        const qreal half = metrics.horizontalAdvance(label) / 2;
        QVERIFY2(middle - half >= 0 && middle + half <= size.width(), qPrintable(label));
        QVERIFY2(middle - half > right_of_last, qPrintable(label));
        right_of_last = middle + half;
    }
    // The marks go from the lowest value up, so each label must end above the one before, at a
    // smaller y. Infinity lets the first one pass.
    qreal above_last = INFINITY;
    for (const std::size_t k : axes->layout().y_marked) {
        const qreal middle = axes->to_position(QPointF(0,
                                                       from_label_units(axes->y_ticks().values[k],
                                                                        axes->y_ticks().exponent)))
                                 .y();
        QVERIFY(middle + metrics.height() / 2 <= above_last);
        above_last = middle - metrics.height() / 2;
    }
    // The marked ticks step evenly, by a round step.
    for (const bool is_x : {true, false}) {
        const auto &marked = is_x ? axes->layout().x_marked : axes->layout().y_marked;
        const auto &values = (is_x ? axes->x_ticks() : axes->y_ticks()).values;
        // One step alone has nothing to be compared with.
        if (marked.size() < 3)
            continue;
        // The distance between marked ticks, which may skip some: of -100, -50, 0, 50 and 100,
        // every second one leaves a step of 100, round again.
        const double step = values[marked[1]] - values[marked[0]];
        QVERIFY2(is_round(step), qPrintable(QString::number(step)));
        for (std::size_t n = 2; n < marked.size(); ++n)
            QVERIFY(std::fabs(values[marked[n]] - values[marked[n - 1]] - step) < 1e-9 * step);
    }
}

void TestAxes::title_is_wrapped_rather_than_cut()
{
    const QString title
        = QStringLiteral("Corrente di Corto Circuito $I_{cc}(t)$ (Metodo di Eulero)");
    for (const int width : {900, 300, 160}) {
        canvas()->resize(width, 400);
        axes->clear();
        axes->plot(sine(2000, 92.2), Qt::red, QString());
        axes->set_title(title);
        axes->draw();
        // Waits for the layout at this width, as the box read next belongs to it.
        QTRY_COMPARE(axes->size().width(), qreal(width));
        const QRectF box = axes->layout().title;
        QVERIFY2(box.left() >= 0 && box.right() <= width, qPrintable(QString::number(width)));
        // Over more lines, and above the plot.
        const qreal one_line = QFontMetricsF(canvas()->font()).height();
        // Compares two truths: at 900 the title must take a single line, and at 300 and 160 more
        // than one.
        QCOMPARE(box.height() > 1.5 * one_line, width < 500);
        QVERIFY(box.bottom() <= axes->plot_area().top());
    }
}

// `far_fewer` is set only where it must hold. The canvas is 600 wide and keeps four samples a
// column at the most, so at most 2400 in all: fewer than a quarter of 20000, but possibly all of
// 2000.
void TestAxes::lines_beside_the_followed_one_are_reduced_to_their_columns_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<bool>("far_fewer");
    QTest::newRow("a fault current's sine") << sine(2000, 92.2) << false;
    QTest::newRow("ten samples a column") << sine(20000, 92.2) << true;
    QTest::newRow("a rise, then a plateau") << rise_then_plateau() << false;
    // Every sample off its neighbours by far more than a pixel.
    QList<QPointF> jagged;
    // Every other sample is 0, and those between vary from 100 to 106, so the extremes differ from
    // column to column.
    for (int k = 0; k < 2000; ++k)
        jagged.append(QPointF(k * 0.05, k % 2 == 0 ? 0.0 : 100.0 + (k % 7)));
    QTest::newRow("jagged") << jagged << false;
    QList<QPointF> steps;
    // Plateaus of 250 samples, 12.5 ms each, with upright jumps between: long runs of equal
    // heights, where lowest and highest are the same.
    for (int k = 0; k < 2000; ++k)
        steps.append(QPointF(k * 0.05, (k / 250) % 2 == 0 ? -50.0 : 50.0));
    QTest::newRow("square steps") << steps << false;
}

void TestAxes::lines_beside_the_followed_one_are_reduced_to_their_columns()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(bool, far_fewer);
    // The same points are plotted twice, and each of the two lines is followed in turn, so the
    // result cannot depend on which was plotted first.
    for (const std::size_t followed : {std::size_t{0}, std::size_t{1}}) {
        axes->clear();
        axes->plot(points, Qt::red, QStringLiteral("a"));
        axes->plot(points, Qt::blue, QStringLiteral("b"));
        // Chosen after both lines exist and before draw().
        axes->follow(followed);
        axes->legend();
        axes->draw();
        const QList<QPointF> &full = axes->drawn_line(followed);
        const QList<QPointF> &reduced = axes->drawn_line(1 - followed);
        // The followed line keeps every sample where the data put it.
        QCOMPARE(full.size(), points.size());
        // Every 97th sample, to keep the check short.
        for (qsizetype k = 0; k < points.size(); k += 97) {
            const QPointF at = axes->to_position(points[k]);
            QVERIFY(std::fabs(full[k].x() - at.x()) < 1e-9
                    && std::fabs(full[k].y() - at.y()) < 1e-9);
        }
        // The ends are compared on their own: losing one would shorten the line.
        QCOMPARE(reduced.front(), full.front());
        QCOMPARE(reduced.back(), full.back());
        // Samples of the line, in their order: in each pixel column the first,
        // the lowest, the highest and the last of the samples there.
        struct Extent {
            int count = 0;
            qreal low = INFINITY;
            qreal high = -INFINITY;
        };
        // Keyed by the pixel column, the whole part of x. `whole` gathers what all the samples
        // cover, `kept` what is left of them.
        std::map<qreal, Extent> whole;
        std::map<qreal, Extent> kept;
        for (const QPointF &point : full) {
            Extent &column = whole[std::floor(point.x())];
            column.low = std::min(column.low, point.y());
            column.high = std::max(column.high, point.y());
        }
        // Only ever moves forward. A reduced point that is not a sample, or that comes earlier in
        // the line than the one before, runs the search to the end.
        qsizetype at = 0;
        for (const QPointF &point : reduced) {
            while (at < full.size() && full[at] != point)
                ++at;
            QVERIFY2(at < full.size(), "a point that is no sample, or out of order");
            Extent &column = kept[std::floor(point.x())];
            ++column.count;
            column.low = std::min(column.low, point.y());
            column.high = std::max(column.high, point.y());
        }
        // No column may lose all its samples. As the kept points are samples themselves, equal
        // counts mean the same columns, and kept[column] below finds each one.
        QCOMPARE(kept.size(), whole.size());
        for (const auto &[column, extent] : whole) {
            QVERIFY(kept[column].count <= 4);
            // With the same lowest and highest point in each column, the reduced line covers the
            // same height there as the full one.
            QCOMPARE(kept[column].low, extent.low);
            QCOMPARE(kept[column].high, extent.high);
        }
        if (far_fewer)
            QVERIFY2(reduced.size() * 4 < full.size(), qPrintable(QString::number(reduced.size())));
    }
}

void TestAxes::legend_labels_laid_out_before_come_back_the_same()
{
    // Gives the legend's full size and the box it was drawn in, for the second line's label.
    const auto draw_with = [this](const QString &label) {
        axes->clear();
        axes->plot(sine(2000, 92.2), Qt::red, QStringLiteral("Corrente Totale $i(t)$"));
        axes->plot(sine(2000, 50), Qt::blue, label);
        axes->legend();
        axes->draw();
        return std::pair(axes->legend_size(), legend_box());
    };
    const auto first = draw_with(QStringLiteral("$φ$ = 0°, $V_{eff}$ = 20000 V, $L$ = 0.002 H"));
    const auto other = draw_with(QStringLiteral("$R$ = 0.2 Ω"));
    const auto again = draw_with(QStringLiteral("$φ$ = 0°, $V_{eff}$ = 20000 V, $L$ = 0.002 H"));
    // The shorter label must make the legend narrower, so the size is not simply that of the plot
    // before.
    QVERIFY(other.first.width() < first.first.width());
    // Each label on one line, however long.
    QCOMPARE(first.first.height(), other.first.height());
    // Size and place must both return: labels laid out earlier may be used again, but only for the
    // same text.
    QCOMPARE(again, first);
}

void TestAxes::legend_of_a_small_plot_stays_inside_it()
{
    show_plot(sine(2000, 92.2));
    const QSizeF size = legend_box().size();
    // Too small for the legend with its padding, large enough for it alone,
    // and then too small for it: whole where it fits, cut short where not,
    // inside the plot always.
    for (int width = 400; width > 60; width -= 10) {
        canvas()->resize(width, 300);
        QTRY_COMPARE(axes->size().width(), qreal(width));
        const QRectF area = axes->plot_area();
        // The whole legend needs two pixels more than its own size in each direction. legend_whole
        // must follow this rule at every width tried, not only for the large and the small ones.
        const bool fits = area.width() >= size.width() + 2 && area.height() >= size.height() + 2;
        QVERIFY2(axes->layout().legend, qPrintable(QString::number(width)));
        QCOMPARE(axes->layout().legend_whole, fits);
        QVERIFY2(area.contains(legend_box()), qPrintable(QString::number(width)));
    }
}

// Each row's top label tells which step was chosen: steps of 50 reach 150 for a crest of 119.84,
// and steps of 2.5 stop at 15.0 for a value of 14.
void TestAxes::fitted_view_fills_most_of_the_axis_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QString>("top");

    QTest::newRow("a sine") << sine(2000, 92.2) << "100";
    // Shaped like a fault current that closes at the voltage's zero crossing:
    // its highest crest is 119.84, the lowest -85.98.
    QTest::newRow("a crest above 100")
        << QList<QPointF>{{0, 0}, {8.65, 119.84}, {19.5, -85.98}, {99.95, 24}} << "150";
    QTest::newRow("steps of 25") << QList<QPointF>{{0, 3}, {50, 140}, {99.95, 70}} << "150";
    QTest::newRow("steps of 2.5") << QList<QPointF>{{0, 0}, {50, 14}, {99.95, 7}} << "15.0";
    QTest::newRow("small values") << sine(2000, 0.35) << "0.4";
}

void TestAxes::fitted_view_fills_most_of_the_axis()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QString, top);
    show_labelled_plot(points);
    QCOMPARE(RenderedAxes::of(axes).y_labels.back(), top);
    // The data cover most of each axis: little empty band above or below.
    const Axes::View data = axes->fitted_view();
    const Axes::View shown = axes->axis_view();
    const double x_fill = (data.right - data.left) / (shown.right - shown.left);
    const double y_fill = (data.top - data.bottom) / (shown.top - shown.bottom);
    // All rows end at 99.95 ms on an axis to 100.
    QVERIFY2(x_fill > 0.99, qPrintable(QString::number(x_fill)));
    // The tightest row is the crest above 100: from -85.98 to 119.84 is 205.82 out of an axis of
    // 250, or 82 %.
    QVERIFY2(y_fill >= 0.8, qPrintable(QString::number(y_fill)));
}

void TestAxes::legend_is_never_dropped_nor_drawn_past_the_plot_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("labels");

    // Six sizes, from ample to smaller than a legend of ten entries, each with one label and with
    // ten.
    for (const QSize size : {QSize(600, 400), QSize(320, 240), QSize(220, 170), QSize(160, 120),
                             QSize(120, 110), QSize(110, 95)})
        for (const int labels : {1, 10})
            QTest::addRow("%dx%d, %d labels", size.width(), size.height(), labels)
                << size << labels;
}

// At every size the legend is there, inside the plot area, and everything it
// paints lies within its box: the figure with it differs from the figure
// without it only inside that box.
void TestAxes::legend_is_never_dropped_nor_drawn_past_the_plot()
{
    QFETCH(QSize, size);
    QFETCH(int, labels);
    const auto draw = [this, labels](bool with_legend) {
        axes->clear();
        // Each line is 8 lower than the one before and 36 degrees further round the colour circle,
        // so ten labels get ten different colours.
        for (int n = 0; n < labels; ++n)
            axes->plot(sine(2000, 92.2 - 8 * n), QColor::fromHsv(n * 36, 255, 200),
                       n == 0 ? QStringLiteral("Tensione $u(t)$")
                              : QStringLiteral("Curva %1 di una serie lunga, $u_{%1}(t)$").arg(n));
        axes->set_title(QStringLiteral("Titolo"));
        axes->set_xlabel(QStringLiteral("Tempo $t$ (s)"));
        if (with_legend)
            axes->legend();
        axes->draw();
    };
    Figure *figure = canvas()->figure();
    // Laid out directly, without resizing the canvas, so there is no event to wait for.
    figure->lay_out(QSizeF(size), canvas()->font());
    draw(false);
    // At a scale of 1, a pixel of the image is a unit of the layout, which the comparison with the
    // box below needs.
    const QImage without = figure->image(1);
    draw(true);
    const QImage with = figure->image(1);

    const Axes::Layout &layout = axes->layout();
    // Must come first: reading an absent legend is undefined.
    QVERIFY(layout.legend);
    const QRectF box = *layout.legend;
    QVERIFY2(layout.area.contains(box),
             qPrintable(QStringLiteral("legend %1,%2 %3x%4 in the plot %5,%6 %7x%8")
                            .arg(box.x())
                            .arg(box.y())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(layout.area.x())
                            .arg(layout.area.y())
                            .arg(layout.area.width())
                            .arg(layout.area.height())));
    QVERIFY(box.width() >= 1 && box.height() >= 1);
    const QSizeF whole = axes->legend_size();
    // The same rule as on the canvas: two pixels more than the full size, in both directions.
    QCOMPARE(layout.legend_whole,
             layout.area.width() >= whole.width() + 2
                 && layout.area.height() >= whole.height() + 2);
    // Grown to whole pixels, as the blended edge of a box at a fraction of a pixel colours those
    // pixels too.
    const QRect inside = box.toAlignedRect();
    // A difference outside the box would also appear if the legend moved the plot, its labels or
    // the title, so this checks that it takes no room from them.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                QVERIFY2(inside.contains(x, y),
                         qPrintable(QStringLiteral("painted at %1, %2").arg(x).arg(y)));
}

namespace {

// The SVG as rsvg-convert draws it, at its default of 96 pixels an inch.
QImage rendered_by_rsvg(const QByteArray &svg)
{
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("--format=png")});
    // An empty image stands for each kind of failure, a missing program included, and the caller
    // reports it.
    if (!rsvg.waitForStarted())
        return {};
    rsvg.write(svg);
    // Tells the program that its input is complete. Otherwise it would wait for more, and
    // waitForFinished() would run into its time limit.
    rsvg.closeWriteChannel();
    if (!rsvg.waitForFinished() || rsvg.exitCode() != 0)
        return {};
    // One format without transparency for all results, so that pixels can be compared as numbers.
    return QImage::fromData(rsvg.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The copied SVG names its fonts in pixels at the resolution the figure was
// laid out for: drawn by another program, the legend's text fills its frame
// as on the screen, neither running past it nor leaving it half empty.
void TestAxes::svg_legend_frame_fits_its_text_as_rsvg_renders_it()
{
    // At another resolution the two renderings would differ in size, and the comparison with the
    // box would mean nothing.
    QVERIFY2(qRound(canvas()->screen()->logicalDotsPerInchY()) == 96,
             "rsvg-convert draws at 96 pixels an inch, as the screen should be here");
    // Draws the same plot with or without the legend and renders its SVG, so that the difference
    // of the two images is the legend alone.
    const auto draw = [this](bool with_legend) {
        axes->clear();
        axes->plot(QList<QPointF>{{0, 0}, {100, 0}, {100, 1}}, Qt::red,
                   QStringLiteral("Corrente Totale $i(t)$"));
        axes->set_title(QStringLiteral("Titolo"));
        if (with_legend)
            axes->legend();
        axes->draw();
        return rendered_by_rsvg(figure_svg(*canvas()->figure()));
    };
    const QImage without = draw(false);
    const QImage with = draw(true);
    QVERIFY2(!with.isNull() && !without.isNull(),
             "rsvg-convert (Debian's librsvg2-bin, which scripts/install-deps installs) failed");
    // Equal sizes let the box from the canvas's layout be used as it is on the rendered image.
    QCOMPARE(with.size(), canvas()->size());
    const QRect box = legend_box().toAlignedRect();
    // What the legend adds lies within its frame; the text, the one thing in
    // its right half, ends close to the frame's padding.
    int text_right = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            // One pixel of margin for the other program's antialiasing.
            QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(x, y),
                     qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));
            // The frame's own lines are left out, or its right side would be taken for the end of
            // the text.
            const bool frame
                = x <= box.left() || x >= box.right() || y <= box.top() || y >= box.bottom();
            // Pale pixels are only the soft edge of a glyph or the legend's ground. The line's
            // sample is dark enough to count, but lies left of the text and does not change the
            // maximum.
            if (!frame && QColor(with.pixel(x, y)).lightness() < 200)
                text_right = std::max(text_right, x);
        }
    // At least 1 and at most 10 pixels from the right side: a text drawn too large would pass the
    // first limit, one too small the second.
    QVERIFY2(text_right <= box.right() - 1 && text_right >= box.right() - 10,
             qPrintable(QStringLiteral("the text ends at %1, the frame at %2")
                            .arg(text_right)
                            .arg(box.right())));
}

void TestAxes::canvas_asks_for_the_figures_nominal_size()
{
    const qreal dpi_x = canvas()->screen()->logicalDotsPerInchX();
    const qreal dpi_y = canvas()->screen()->logicalDotsPerInchY();
    // A plotting library's figure of 6.4 x 4.8 inches, unless told otherwise.
    QCOMPARE(canvas()->sizeHint(), QSize(qRound(6.4 * dpi_x), qRound(4.8 * dpi_y)));
    canvas()->figure()->set_size_inches(QSizeF(6, 4));
    QCOMPARE(canvas()->sizeHint(), QSize(qRound(6 * dpi_x), qRound(4 * dpi_y)));
    // Asked for, not imposed: the canvas lays itself out at any size.
    QCOMPARE(canvas()->minimumSizeHint(), QSize(0, 0));
}

void TestAxes::long_axis_texts_stay_on_one_line()
{
    // Roomy enough for both long texts to fit on one line, so that a wrapped one is not due to the
    // canvas.
    canvas()->resize(1200, 800);
    Axes *axes = chart();
    axes->clear();
    axes->plot(sine(200, 1), QColor(Qt::red), QStringLiteral("u"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ trascorso dalla chiusura del guasto (s)"));
    axes->set_ylabel(QStringLiteral("Errore massimo $|e|$ rispetto alla soluzione (V)"));
    show_axes();
    QFont bold = canvas()->figure()->font();
    bold.setBold(true);
    // A bold line's height. Under one and a half of it there is room for one line but not for two.
    const qreal line = QFontMetricsF(bold).height();
    // One line each, however much wider than the default width of a static text.
    QVERIFY2(axes->layout().xlabel.height() < 1.5 * line,
             qPrintable(QString::number(axes->layout().xlabel.height())));
    // The vertical axis's text is turned by a quarter, so the width of its box is the height of
    // its lines.
    QVERIFY2(axes->layout().ylabel.width() < 1.5 * line,
             qPrintable(QString::number(axes->layout().ylabel.width())));
    // And the height is the text's length: more than 200 shows that the whole sentence is there in
    // one stretch.
    QVERIFY(axes->layout().ylabel.height() > 200);
}

QTEST_MAIN(TestAxes)
#include "tst_axes.moc"
