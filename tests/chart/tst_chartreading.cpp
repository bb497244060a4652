// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/sccalculatorapp.h"

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "mainwindowfixture.h"
#include "modalcatcher.h"
#include "model/axisticks.h"
#include "model/faultcurrent.h"
#include "model/numbertext.h"
#include "paintcounter.h"
#include "renderedaxes.h"
#include "renderedreadout.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRubberBand>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

using Keys = QList<int>;
using Edits = QList<std::pair<QString, QString>>;

// Reading the chart in the main window: the readout under the pointer and
// from the keyboard, zoom, the context menu, the clipboard, and what assistive
// technology is told. The chart at rest must stay exactly as it was drawn.
class TestChartReading : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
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
    void drag_zooms_to_the_rectangle_with_round_ticks();
    void a_short_drag_is_no_zoom();
    void an_interrupted_drag_is_no_zoom_data();
    void an_interrupted_drag_is_no_zoom();
    void double_click_returns_to_the_fitted_view();
    void wheel_zooms_the_time_axis_around_the_pointer();
    void zoom_goes_no_closer_than_a_thousandth();
    void zoom_into_other_magnitudes_takes_their_power_of_ten();
    void resize_keeps_the_view_and_an_update_fits_it_again();
    void context_menu_opens_from_mouse_and_keyboard_data();
    void context_menu_opens_from_mouse_and_keyboard();
    void reset_view_in_the_menu();
    void copy_data_puts_the_samples_on_the_clipboard_data();
    void copy_data_puts_the_samples_on_the_clipboard();
    void copy_data_of_a_diverged_run_writes_nan();
    void copy_data_keeps_the_last_successful_run();
    void copy_image_is_the_chart_as_shown_without_the_readout();
    void accessible_name_and_description_data();
    void accessible_name_and_description();
    void chart_at_rest_is_unchanged_after_every_interaction_data();
    void chart_at_rest_is_unchanged_after_every_interaction();

private:
    QWidget *viewport() const;
    // The ends of an axis, in its labels' units.
    double axis_min(Qt::Orientation orientation) const;
    double axis_max(Qt::Orientation orientation) const;
    QPoint middle() const;
    QPointF data_at(const QPoint &viewport_position) const;
    void move_to(const QPoint &position);
    void drag(const QPoint &from, const QPoint &to);
    void press_keys(const Keys &keys);
    QString readout_text() const;
    std::optional<QRectF> readout_box() const;
    // The readout's dot as painted: where, and whether it is.
    struct Dot {
        QPointF centre;
        bool shown;
        QPointF pos() const { return centre; }
        bool isVisible() const { return shown; }
    };
    std::optional<Dot> readout_dot() const;
    QList<double> ranges() const;
    QImage grab_canvas() const;
    QMenu *open_menu() const;

    CurrentTrace defaults;
};

namespace {

const QString summary_of_defaults = QStringLiteral("Picco: -92.25 kA a 13.95 ms");

QString two_decimals(double value)
{
    return QString::fromStdString(formatta_due_decimali(value));
}

// The readout of sample k of a trace, as its two lines read on the screen.
QString readout_of(const CurrentTrace &trace, std::size_t k)
{
    return QStringLiteral("t = ") + two_decimals(trace.t[k] * 1000) + QStringLiteral(" ms\ni = ")
        + two_decimals(trace.i[k] / 1000) + QStringLiteral(" kA");
}

// The sample whose time, in ms, is nearest to `t_ms` (the earlier one on a tie).
std::size_t nearest_sample(const CurrentTrace &trace, double t_ms)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < trace.t.size(); ++k)
        if (std::fabs(trace.t[k] * 1000 - t_ms) < std::fabs(trace.t[best] * 1000 - t_ms))
            best = k;
    return best;
}

// The menu's entry of that text; the window adds entries after the chart's own.
QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

double read_number(const QString &text)
{
    const std::string digits = text.toStdString();
    double value = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return read.ptr == digits.data() + digits.size() ? value : std::nan("");
}

} // namespace

void TestChartReading::init()
{
    QVERIFY(open({}, Wait::Active));
    QCoreApplication::processEvents();
    defaults = calcola_corrente_eulero(20000, 50, 0.1, 0.001, 90);
    QApplication::clipboard()->clear();
}

void TestChartReading::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    close();
}

QWidget *TestChartReading::viewport() const
{
    return canvas();
}

double TestChartReading::axis_min(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? chart()->x_ticks() : chart()->y_ticks()).valori.front();
}

double TestChartReading::axis_max(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? chart()->x_ticks() : chart()->y_ticks()).valori.back();
}

// The middle of the plot, whatever it shows.
QPoint TestChartReading::middle() const
{
    return chart()->plot_area().center().toPoint();
}

// The time and current, in the axes' label units, at a pixel of the canvas,
// from the ends of the axes (the current axis may leave out a power of ten).
QPointF TestChartReading::data_at(const QPoint &viewport_position) const
{
    const QRectF area = chart()->plot_area();
    const double x = axis_min(Qt::Horizontal)
        + (viewport_position.x() - area.left()) / area.width()
            * (axis_max(Qt::Horizontal) - axis_min(Qt::Horizontal));
    const double y = axis_min(Qt::Vertical)
        + (area.bottom() - viewport_position.y()) / area.height()
            * (axis_max(Qt::Vertical) - axis_min(Qt::Vertical));
    return {x, y};
}

void TestChartReading::move_to(const QPoint &position)
{
    QTest::mouseMove(viewport(), position);
}

void TestChartReading::drag(const QPoint &from, const QPoint &to)
{
    QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport(), (from + to) / 2);
    QTest::mouseMove(viewport(), to);
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
}

void TestChartReading::press_keys(const Keys &keys)
{
    canvas()->setFocus(Qt::TabFocusReason);
    for (const int key : keys)
        QTest::keyClick(canvas(), static_cast<Qt::Key>(key));
}

std::optional<QRectF> TestChartReading::readout_box() const
{
    return RenderedReadout::box_of(canvas());
}

QString TestChartReading::readout_text() const
{
    return RenderedReadout::text_of(canvas());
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

QImage TestChartReading::grab_canvas() const
{
    QCoreApplication::processEvents();
    return canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QMenu *TestChartReading::open_menu() const
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, at(50), viewport()->mapToGlobal(at(50)));
    QCoreApplication::sendEvent(viewport(), &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void TestChartReading::readout_shows_the_sample_nearest_to_the_pointer_data()
{
    QTest::addColumn<double>("t_ms");
    QTest::addColumn<double>("height_share");

    QTest::newRow("first sample") << 0.1 << 0.5;
    QTest::newRow("near the peak, low") << 13.95 << 0.95;
    QTest::newRow("a third of the way, at the top") << 33.3 << 0.02;
    QTest::newRow("just before the end") << 99.9 << 0.5;
}

void TestChartReading::readout_shows_the_sample_nearest_to_the_pointer()
{
    QFETCH(double, t_ms);
    QFETCH(double, height_share);
    const QPoint pixel = at(t_ms, height_share);
    move_to(pixel);

    // Whatever the height, the sample nearest to the pixel's time.
    const std::size_t k = nearest_sample(defaults, data_at(pixel).x());
    QCOMPARE(readout_text(), readout_of(defaults, k));
    QCOMPARE(canvas()->accessibleDescription(),
             QString(readout_of(defaults, k)).replace(u'\n', QStringLiteral(", ")));

    // The dot sits on the line at that sample, in the line's colour.
    const std::optional<Dot> dot = readout_dot();
    QVERIFY(dot && dot->isVisible());
    const QPointF on_line
        = chart()->to_position(QPointF(defaults.t[k] * 1000, defaults.i[k] / 1000));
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
    for (double t = 0.2; t <= 99.9; t += 1.7) {
        for (const double share : {0.01, 0.5, 0.99}) {
            move_to(at(t, share));
            const QString where = QStringLiteral("%1 ms, %2 of the height").arg(t).arg(share);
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
        QCoreApplication::sendEvent(viewport(), &leave);
    } else if (how == "another window becomes active") {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    } else {
        QFAIL(qPrintable("unknown way of leaving: " + how));
    }
    QTRY_VERIFY(readout_text().isEmpty());
    QVERIFY(!readout_dot()->isVisible());
    QCOMPARE(canvas()->accessibleDescription(), summary_of_defaults);
}

void TestChartReading::readout_changes_nothing_else()
{
    const QList<double> ranges_before = ranges();
    const RenderedAxes axes_before = RenderedAxes::of(chart());
    const QRectF legend_before = chart()->layout().legend.value_or(QRectF());
    const QList<QPointF> points_before = chart()->data();
    const int renders_before = canvas()->renders();
    const QRectF plot_before = chart()->plot_area();
    const QString peak_before = label(QStringLiteral("peak_label"))->text();

    for (double t = 0; t <= 100; t += 3.3)
        move_to(at(t));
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
    QCOMPARE(label(QStringLiteral("peak_label"))->text(), peak_before);
    QVERIFY(catcher->boxes.isEmpty());
}

void TestChartReading::readout_repaints_only_what_it_covers()
{
    move_to(at(20));
    QCoreApplication::processEvents();
    const QRectF before = QRectF(canvas()->readout().covered());

    PaintCounter counter(canvas());
    move_to(at(60));
    QCoreApplication::processEvents();
    const QRectF after = QRectF(canvas()->readout().covered());

    QCOMPARE(counter.paints, 1);
    QCOMPARE(counter.partial, 1);
    // The old and the new place of the readout, and the margin of a few pixels
    // that the view adds for antialiasing.
    QRegion changed;
    for (const QRectF &rect : {before, after})
        changed += rect.toAlignedRect().adjusted(-3, -3, 3, 3);
    QVERIFY2(counter.painted.subtracted(changed).isEmpty(),
             qPrintable(QStringLiteral("painted beyond the readout: %1 px")
                            .arg(counter.painted.subtracted(changed).boundingRect().width())));
}

void TestChartReading::readout_skips_samples_not_drawn()
{
    // Samples 0 to 497 are finite; 498 is infinite and the rest are NaN.
    set_fields_and_press({{"R", "1"}, {"L", "10e-6"}});
    const CurrentTrace diverged = calcola_corrente_eulero(20000, 50, 1, 10e-6, 90);
    QVERIFY(std::isfinite(diverged.i[497]));
    QVERIFY(!std::isfinite(diverged.i[498]));
    for (const double t : {25.0, 50.0, 99.0}) {
        move_to(at(t));
        QCOMPARE(readout_text(), readout_of(diverged, 497));
        // A current of some 300 digits, wrapped to stay inside the plot.
        const std::optional<QRectF> box = readout_box();
        QVERIFY(box && chart()->plot_area().adjusted(-1, -1, 1, 1).contains(*box));
    }
    move_to(at(10));
    const std::size_t k = nearest_sample(diverged, data_at(at(10)).x());
    QCOMPARE(readout_text(), readout_of(diverged, k));
}

void TestChartReading::keys_move_the_readout_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<int>("sample"); // -1: no readout

    const Edits none;
    QTest::newRow("P: the peak") << none << Keys{Qt::Key_P} << 279;
    QTest::newRow("P, Right") << none << Keys{Qt::Key_P, Qt::Key_Right} << 280;
    QTest::newRow("P, Left, Left") << none << Keys{Qt::Key_P, Qt::Key_Left, Qt::Key_Left} << 277;
    QTest::newRow("P, Page Down: 1 ms later") << none << Keys{Qt::Key_P, Qt::Key_PageDown} << 299;
    QTest::newRow("P, Page Up: 1 ms earlier") << none << Keys{Qt::Key_P, Qt::Key_PageUp} << 259;
    QTest::newRow("Home") << none << Keys{Qt::Key_P, Qt::Key_Home} << 0;
    QTest::newRow("End") << none << Keys{Qt::Key_End} << 1999;
    QTest::newRow("End, Right: stays") << none << Keys{Qt::Key_End, Qt::Key_Right} << 1999;
    QTest::newRow("Home, Page Up: stays") << none << Keys{Qt::Key_Home, Qt::Key_PageUp} << 0;
    QTest::newRow("Right without a readout: the first sample") << none << Keys{Qt::Key_Right} << 0;
    QTest::newRow("Escape hides it") << none << Keys{Qt::Key_P, Qt::Key_Escape} << -1;
    QTest::newRow("other keys do nothing") << none << Keys{Qt::Key_A, Qt::Key_Up, Qt::Key_0} << -1;
    // The finite part of a diverged run ends at sample 497.
    const Edits diverged{{"R", "1"}, {"L", "10e-6"}};
    QTest::newRow("diverged: End, the last drawn sample") << diverged << Keys{Qt::Key_End} << 497;
    QTest::newRow("diverged: Page Down stops there")
        << diverged << Keys{Qt::Key_End, Qt::Key_Left, Qt::Key_PageDown} << 497;
}

void TestChartReading::keys_move_the_readout()
{
    QFETCH(Edits, edits);
    QFETCH(Keys, keys);
    QFETCH(int, sample);
    if (!edits.isEmpty())
        set_fields_and_press(edits);
    QStringList texts;
    for (const QString name : {"V_eff", "f", "R", "L", "phi_guasto_deg"})
        texts.append(field(name)->text());
    const CurrentTrace trace
        = calcola_corrente_eulero(texts[0].toDouble(), texts[1].toDouble(), texts[2].toDouble(),
                                  texts[3].toDouble(), texts[4].toDouble());
    press_keys(keys);
    if (sample < 0) {
        QCOMPARE(readout_text(), QString());
        QVERIFY(canvas()->accessibleDescription().startsWith(QStringLiteral("Picco: ")));
        return;
    }
    const QString shown = readout_of(trace, static_cast<std::size_t>(sample));
    QCOMPARE(readout_text(), shown);
    // A run past the stability limit carries the plot's note at the end.
    const QString note = edits.isEmpty()
        ? QString()
        : QStringLiteral(". R·dt/L = 5.00 ≥ 2: passo instabile, risultati non attendibili");
    QCOMPARE(canvas()->accessibleDescription(),
             QString(shown).replace(u'\n', QStringLiteral(", ")) + note);
    QVERIFY(readout_dot()->isVisible());
}

void TestChartReading::keys_bring_a_sample_into_a_zoomed_view()
{
    drag(at(40, 0.1), at(60, 0.9));
    const QList<double> zoomed = ranges();
    QVERIFY(zoomed[0] >= 30 && zoomed[1] <= 70);
    // The peak at 13.95 ms is outside: the view moves to it, at the same width.
    press_keys({Qt::Key_P});
    QCOMPARE(readout_text(), readout_of(defaults, 279));
    QVERIFY(readout_dot()->isVisible());
    QVERIFY(axis_min(Qt::Horizontal) <= 13.95 && 13.95 <= axis_max(Qt::Horizontal));
    QVERIFY(chart()->plot_area().contains(readout_dot()->pos()));
    QCOMPARE(axis_max(Qt::Horizontal) - axis_min(Qt::Horizontal), zoomed[1] - zoomed[0]);
}

void TestChartReading::drag_zooms_to_the_rectangle_with_round_ticks()
{
    const QList<double> fitted = ranges();
    const QPoint from = at(5, 0.2);
    const QPoint to = at(45, 0.9);
    const QPointF low(data_at(QPoint(from.x(), to.y())));
    const QPointF high(data_at(QPoint(to.x(), from.y())));
    const QList<QPointF> points_before = chart()->data();
    drag(from, to);

    // The axes show the dragged stretch, widened to its round ticks.
    const TaccheAsse x_ticks = tacche_asse(low.x(), high.x());
    const TaccheAsse y_ticks = tacche_asse(low.y(), high.y());
    QCOMPARE(ranges(),
             (QList<double>{x_ticks.valori.front(), x_ticks.valori.back(), y_ticks.valori.front(),
                            y_ticks.valori.back()}));
    QVERIFY(ranges() != fitted);
    QCoreApplication::processEvents();
    const RenderedAxes shown = RenderedAxes::of(chart());
    QStringList x_labels;
    for (const std::string &label : x_ticks.etichette)
        x_labels.append(QString::fromStdString(label));
    QCOMPARE(shown.x_labels, x_labels);
    // The same line with the same points; the legend still inside the plot.
    QCOMPARE(chart()->data(), points_before);
    QCOMPARE(chart()->data().size(), 2000);
    QVERIFY(!chart()->layout().legend.has_value()
            || chart()->plot_area().contains(chart()->layout().legend.value_or(QRectF())));
    QVERIFY(catcher->boxes.isEmpty());
}

void TestChartReading::a_short_drag_is_no_zoom()
{
    const QList<double> fitted = ranges();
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
    QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(viewport(), to);
    auto *band = canvas()->findChild<QRubberBand *>();
    QVERIFY(band && band->isVisible());
    if (by == "button") {
        QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, to);
        QTest::mouseRelease(viewport(), Qt::RightButton, Qt::NoModifier, to);
    } else if (by == "menu") {
        QContextMenuEvent event(QContextMenuEvent::Mouse, to, viewport()->mapToGlobal(to));
        QCoreApplication::sendEvent(viewport(), &event);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    } else if (by == "focus") {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(canvas(), &out);
    } else {
        QFAIL(qPrintable("unknown interruption: " + by));
    }
    QVERIFY(!band->isVisible());
    QTest::mouseMove(viewport(), to + QPoint(5, 5));
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to + QPoint(5, 5));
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
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, middle());
    QCOMPARE(ranges(), fitted);
    QCoreApplication::processEvents();
    QCOMPARE(RenderedAxes::of(chart()).y_labels, fitted_axes.y_labels);
    QCOMPARE(RenderedAxes::of(chart()).x_labels, fitted_axes.x_labels);
}

void TestChartReading::wheel_zooms_the_time_axis_around_the_pointer()
{
    const QList<double> fitted = ranges();
    const QPoint pixel = at(30);
    const double t = data_at(pixel).x();
    wheel(pixel, 120);

    // 80 % of the time span that the samples cover, around the pointer's time;
    // the current axis as it was.
    const double first = 0;
    const double last = 99.95;
    const TaccheAsse x_ticks = tacche_asse(t - (t - first) * 0.8, t + (last - t) * 0.8);
    QCOMPARE(axis_min(Qt::Horizontal), x_ticks.valori.front());
    QCOMPARE(axis_max(Qt::Horizontal), x_ticks.valori.back());
    QCOMPARE(axis_min(Qt::Vertical), fitted[2]);
    QCOMPARE(axis_max(Qt::Vertical), fitted[3]);

    // Four notches further in, then as many out: the fitted view again.
    for (int k = 0; k < 4; ++k)
        wheel(at(30), 120);
    QVERIFY(axis_max(Qt::Horizontal) - axis_min(Qt::Horizontal) < 50);
    for (int k = 0; k < 5; ++k)
        wheel(at(30), -120);
    QCOMPARE(ranges(), fitted);
    // No further out than the fitted view.
    wheel(at(30), -120);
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
    const double current_span = axis_max(Qt::Vertical) - axis_min(Qt::Vertical);
    QVERIFY(current_span >= 0.999 * 2 * 92.25 / 1000);
    // Still a readout and a line in the view.
    move_to(at((axis_min(Qt::Horizontal) + axis_max(Qt::Horizontal)) / 2));
    QVERIFY(!readout_text().isEmpty());
}

void TestChartReading::zoom_into_other_magnitudes_takes_their_power_of_ten()
{
    // A peak of about 9.2e6 kA: the current axis leaves out 10^6.
    set_fields_and_press({{"V_eff", "2e9"}});
    const CurrentTrace huge = calcola_corrente_eulero(2e9, 50, 0.1, 0.001, 90);
    QCoreApplication::processEvents();
    const QString fitted_title = RenderedAxes::of(chart()).y_title;
    QVERIFY2(fitted_title.endsWith(QStringLiteral("\u00D7106")), qPrintable(fitted_title));
    // The first 2 ms of the rise, between -3e5 and 3e5 kA, in the pixels of
    // an axis that counts in 10^6 kA.
    const auto share_of = [this](double kA) {
        const double top = axis_max(Qt::Vertical);
        return (top - kA / 1e6) / (top - axis_min(Qt::Vertical));
    };
    drag(at(0.1, share_of(3e5)), at(2, share_of(-3e5)));
    QCoreApplication::processEvents();
    const QString zoomed_title = RenderedAxes::of(chart()).y_title;
    QCOMPARE(zoomed_title, QStringLiteral("Corrente i (kA)"));
    // The axis now counts kA as they are.
    QCOMPARE(chart()->y_ticks().esponente, 0);
    // The readout tells kA whatever the axis leaves out, on its sample.
    const QPoint pixel = at(0.05, 0.5);
    move_to(pixel);
    const std::size_t k = nearest_sample(huge, data_at(pixel).x());
    QCOMPARE(readout_text(), readout_of(huge, k));
    QVERIFY(
        (readout_dot()->pos() - chart()->to_position(chart()->data()[static_cast<qsizetype>(k)]))
            .manhattanLength()
        < 0.5);
    // Back in the fitted view, back in 10^6 kA.
    QTest::mouseDClick(viewport(), Qt::LeftButton, {}, middle());
    QCoreApplication::processEvents();
    QCOMPARE(RenderedAxes::of(chart()).y_title, fitted_title);
    QCOMPARE(chart()->y_ticks().esponente, 6);
}

void TestChartReading::resize_keeps_the_view_and_an_update_fits_it_again()
{
    const QList<double> fitted = ranges();
    drag(at(5, 0.2), at(45, 0.9));
    const QList<double> zoomed = ranges();
    const QSize before = canvas()->size();
    root->resize(root->size() + QSize(200, 100));
    QTRY_VERIFY(canvas()->size() != before);
    QCoreApplication::processEvents();
    QCOMPARE(ranges(), zoomed);
    set_fields_and_press({});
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
    // The chart's own entries first, then the window's.
    QCOMPARE(entries.mid(0, 3), (QStringList{"Copia dati", "Copia immagine", "Ripristina vista"}));
    QVERIFY(entries.contains(QStringLiteral("Confronto con la IEC 60909...")));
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
    menu->setActiveAction(reset);
    QTest::keyClick(menu, Qt::Key_Return);
    QCOMPARE(ranges(), fitted);
    QVERIFY(!QApplication::activePopupWidget());
}

void TestChartReading::copy_data_puts_the_samples_on_the_clipboard_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("menu entry") << "menu entry";
    QTest::newRow("Ctrl+C on the chart") << "Ctrl+C on the chart";
}

void TestChartReading::copy_data_puts_the_samples_on_the_clipboard()
{
    QFETCH(QString, how);
    // Zoomed and with a readout: the whole run all the same.
    drag(at(5, 0.2), at(45, 0.9));
    move_to(at(20));
    if (how == "menu entry") {
        QMenu *menu = open_menu();
        QVERIFY(menu);
        menu->actions().front()->trigger();
        menu->close();
    } else if (how == "Ctrl+C on the chart") {
        press_keys({});
        QTest::keySequence(canvas(), QKeySequence::Copy);
    } else {
        QFAIL(qPrintable("unknown way of copying: " + how));
    }

    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString text = data->text();
    QCOMPARE(data->data(QStringLiteral("text/tab-separated-values")), text.toUtf8());
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(lines.back(), QString());
    QCOMPARE(lines[0], QStringLiteral("t (ms)\ti (kA)"));
    QCOMPARE(lines[1], QStringLiteral("0\t0"));
    // The peak of the defaults, 279 steps of 50 us: 13.95 ms as a decimal, which
    // the binary time is a bit above.
    QVERIFY2(lines[280].startsWith(QStringLiteral("13.95\t-92.24")), qPrintable(lines[280]));
    for (std::size_t k = 0; k < 2000; ++k) {
        const QStringList fields = lines[static_cast<qsizetype>(k) + 1].split(u'\t');
        QCOMPARE(fields.size(), 2);
        // The time is the decimal nearest to the model's, within a few units
        // in its last place; the current reads back as the model's double, in kA.
        const double time = defaults.t[k] * 1000;
        QVERIFY2(std::fabs(read_number(fields[0]) - time) <= 4e-16 * std::max(1.0, time),
                 qPrintable(fields[0]));
        QCOMPARE(read_number(fields[1]), defaults.i[k] / 1000);
    }
}

void TestChartReading::copy_data_of_a_diverged_run_writes_nan()
{
    set_fields_and_press({{"R", "1"}, {"L", "10e-6"}});
    const CurrentTrace diverged = calcola_corrente_eulero(20000, 50, 1, 10e-6, 90);
    QMenu *menu = open_menu();
    menu->actions().front()->trigger();
    menu->close();
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(read_number(lines[498].section(u'\t', 1)), diverged.i[497] / 1000);
    QCOMPARE(lines[499].section(u'\t', 1),
             diverged.i[498] > 0 ? QStringLiteral("inf") : QStringLiteral("-inf"));
    for (qsizetype line = 500; line <= 2000; ++line)
        QVERIFY2(lines[line].endsWith(QStringLiteral("\tnan")), qPrintable(lines[line]));
    QCOMPARE(lines[2000].section(u'\t', 0, 0), QStringLiteral("99.95"));
}

void TestChartReading::copy_data_keeps_the_last_successful_run()
{
    set_fields_and_press({{"R", "0"}});
    QCOMPARE(catcher->boxes.size(), 1);
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
    press_keys({});
    QTest::keySequence(canvas(), QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    QCOMPARE(lines.size(), 2002);
    QCOMPARE(read_number(lines[280].section(u'\t', 1)), defaults.i[279] / 1000);
}

void TestChartReading::copy_image_is_the_chart_as_shown_without_the_readout()
{
    drag(at(5, 0.2), at(45, 0.9));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport(), &leave);
    const QImage shown = grab_canvas();
    // A readout from the keys, which stays while the menu is open.
    press_keys({Qt::Key_P});
    const QString readout = readout_text();
    QVERIFY(!readout.isEmpty());
    QTest::keyClick(canvas(), Qt::Key_F10, Qt::ShiftModifier);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    menu->actions()[1]->trigger();
    menu->close();

    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(copied.size(), canvas()->size() * canvas()->devicePixelRatio());
    QVERIFY(copied == shown);
    // The readout is back on the screen.
    QCOMPARE(readout_text(), readout);
}

void TestChartReading::accessible_name_and_description_data()
{
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QString>("description");

    QTest::newRow("defaults") << Edits{} << Keys{} << summary_of_defaults;
    QTest::newRow("with the readout at the peak")
        << Edits{} << Keys{Qt::Key_P} << "t = 13.95 ms, i = -92.25 kA";
    QTest::newRow("readout hidden again")
        << Edits{} << Keys{Qt::Key_P, Qt::Key_Escape} << summary_of_defaults;
    QTest::newRow("fault at zero crossing: a positive peak")
        << Edits{{"phi_guasto_deg", "0"}} << Keys{} << "Picco: 119.84 kA a 8.65 ms";
    QTest::newRow("diverged run") << Edits{{"R", "1"}, {"L", "10e-6"}} << Keys{}
                                  << "Picco: "
            + two_decimals(calcola_corrente_eulero(20000, 50, 1, 10e-6, 90).i[497] / 1000)
            + " kA a 24.85 ms; da 24.90 ms la corrente non è più un numero finito. R·dt/L = 5.00 "
              "≥ 2: passo instabile, risultati non attendibili";
}

void TestChartReading::accessible_name_and_description()
{
    QFETCH(Edits, edits);
    QFETCH(Keys, keys);
    QFETCH(QString, description);
    if (!edits.isEmpty())
        set_fields_and_press(edits);
    press_keys(keys);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(canvas());
    QCOMPARE(accessible->text(QAccessible::Name),
             QStringLiteral("Corrente di Corto Circuito Icc(t) (Metodo di Eulero)"));
    QCOMPARE(accessible->text(QAccessible::Description), description);
    QVERIFY(accessible->state().focusable);
    QCOMPARE(accessible->role(), QAccessible::Chart);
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
    const QImage at_rest = grab_canvas();
    if (interaction == "pointer over the plot and away") {
        for (double t = 0; t < 100; t += 7)
            move_to(at(t));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport(), &leave);
    } else if (interaction == "drag zoom and double click") {
        drag(at(5, 0.2), at(45, 0.9));
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, middle());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport(), &leave);
    } else if (interaction == "wheel in and out") {
        for (int k = 0; k < 5; ++k)
            wheel(at(30), 120);
        for (int k = 0; k < 5; ++k)
            wheel(at(30), -120);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(viewport(), &leave);
    } else if (interaction == "keys and Escape") {
        press_keys({Qt::Key_P, Qt::Key_Right, Qt::Key_PageDown, Qt::Key_Escape});
        field(QStringLiteral("V_eff"))->setFocus();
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
        const QSize size = root->size();
        root->resize(size + QSize(50, 50));
        QTRY_VERIFY(canvas()->size() != at_rest.size());
        root->resize(size);
        QTRY_COMPARE(canvas()->size(), at_rest.size());
        set_fields_and_press({});
    } else if (interaction == "copies") {
        QMenu *menu = open_menu();
        menu->actions()[0]->trigger();
        menu->actions()[1]->trigger();
        menu->close();
    } else {
        QFAIL(qPrintable("unknown interaction: " + interaction));
    }
    QCoreApplication::processEvents();
    const QImage after = grab_canvas();
    QCOMPARE(after.size(), at_rest.size());
    QVERIFY2(after == at_rest, qPrintable(interaction));
}

QTEST_MAIN(TestChartReading)
#include "tst_chartreading.moc"
