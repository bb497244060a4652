// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chartfixture.h"

#include "renderedreadout.h"

#include "chart/chartinteraction.h"
#include "chart/chartsamples.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

// Shows a chart in a window of its own, plays mouse, wheel and keyboard input on it, and reads
// back what was painted or copied. The free functions work on any axes or widget handed to them,
// and the fixture's methods pass them its own canvas. open() has to come first, since the other
// methods follow the canvas or the interaction without a check. Both show methods end in the same
// drawing steps, after which positions, readout and image can be asked for.
QPoint pixel_at(const Axes *axes, double x, double height_share)
{
    const QRectF area = axes->plot_area();
    const double low = axes->axis_view().left;
    const double high = axes->axis_view().right;
    // With a plot from pixel 60, 500 wide, and an axis from 0 to 10, x = 2.5 lands at 60 + 0.25 ×
    // 500 = 185. The axis must have two different ends, as their distance is the divisor.
    const QPointF in_chart(area.left() + (x - low) / (high - low) * area.width(),
                           area.top() + height_share * area.height());
    return in_chart.toPoint();
}

void wheel_over(QWidget *widget, const QPoint &position, int eighths_of_a_degree)
{
    // The turn goes in as the vertical angle, with no pixel distance. A usual notch is 15 degrees,
    // hence 120; a positive value turns the wheel away from the user.
    QWheelEvent event(position, widget->mapToGlobal(position), QPoint(),
                      QPoint(0, eighths_of_a_degree), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Delivered at once rather than queued, so the widget has handled the turn when this returns.
    QCoreApplication::sendEvent(widget, &event);
}

void drag_over(QWidget *widget, const QPoint &from, const QPoint &to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    // From (100, 50) to (200, 90) this passes (150, 70), so the widget sees a move before the one
    // that reaches the end.
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

void press_keys_on(QWidget *canvas, const Keys &keys)
{
    canvas->setFocus(Qt::TabFocusReason);
    // One int holds key and modifiers together; the mask separates them for keyClick. An empty
    // list only moves the focus.
    for (const int key : keys)
        QTest::keyClick(canvas, static_cast<Qt::Key>(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
}

void copy_data_from(QWidget *canvas, const QString &how, QStringList &lines)
{
    // A failed check below returns from this function alone and the caller goes on, so it must
    // find no lines left from an earlier copy.
    lines.clear();
    if (how == QStringLiteral("menu entry")) {
        const QPoint middle = canvas->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, canvas->mapToGlobal(middle));
        QCoreApplication::sendEvent(canvas, &event);
        // The menu has to be open already when sendEvent() returns.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        menu->actions().front()->trigger();
        // Triggering an action does not close its menu, and one left open would be taken for the
        // next popup.
        menu->close();
    } else if (how == QStringLiteral("Ctrl+C on the chart")) {
        // No keys, just the focus, so that the shortcut goes to the canvas.
        press_keys_on(canvas, {});
        QTest::keySequence(canvas, QKeySequence::Copy);
    } else {
        QFAIL(qPrintable("unknown way of copying: " + how));
    }
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString text = data->text();
    QCOMPARE(data->data(QStringLiteral("text/tab-separated-values")), text.toUtf8());
    // A newline at the end of the text would show as one last empty line.
    lines = text.split(u'\n');
}

ChartReading ChartFixture::reading()
{
    ChartReading reading;
    reading.x = {QStringLiteral("$t$"), QStringLiteral("s")};
    reading.y = {QStringLiteral("$u$"), QStringLiteral("V")};
    reading.page_step = 1;
    reading.summary = [](const ChartSamples &samples, const AxisPowers &powers) {
        // The peak is a sample's index, not its value; without one the summary still returns a
        // sentence.
        const std::optional<qsizetype> peak = samples.peak();
        if (!peak)
            return QStringLiteral("no drawn sample");
        return QStringLiteral("largest |u|: ")
            + sample_number(samples, *peak, Qt::Vertical, powers.y, false);
    };
    return reading;
}

ChartFixture::ChartFixture() = default;

ChartFixture::~ChartFixture()
{
    close();
}

bool ChartFixture::open(QSize size, Wait wait)
{
    // Only the first call, or the first after close(), builds anything. A later one resizes and
    // shows the same canvas with its plot kept.
    if (!view) {
        view = std::make_unique<FigureCanvas>(new Figure);
        reader = std::make_unique<ChartInteraction>(view.get(), chart());
        reader->set_reading(reading());
    }
    view->resize(size);
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return false;
    return wait == Wait::Exposed || QTest::qWaitForWindowActive(view.get());
}

void ChartFixture::close()
{
    // A menu still open goes before the objects it works on.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // The interaction was given plain pointers to the canvas and its axes, so it must not outlive
    // them. Resetting empty pointers does nothing, which lets the destructor call this again.
    reader.reset();
    view.reset();
}

Axes *ChartFixture::chart() const
{
    return view->figure()->axes();
}

void ChartFixture::show_plot(const QList<QPointF> &points, const QString &note)
{
    Axes *axes = chart();
    // Without this a second call would add its line to the first one's.
    axes->clear();
    axes->plot(points, QColor(0xFF, 0x00, 0x00), QStringLiteral("Tensione $u(t)$"));
    axes->set_title(QStringLiteral("Una tensione $u(t)$"));
    axes->set_xlabel(QStringLiteral("Tempo $t$ (s)"));
    axes->set_ylabel(QStringLiteral("Tensione $u$ (V)"));
    axes->grid(Qt::DashLine, 0.7);
    axes->legend();
    axes->set_note(note);
    show_axes();
}

void ChartFixture::show_axes()
{
    chart()->draw();
    reader->plotted();
    view->draw_now();
    // Lets events queued by the drawing run before the test looks at the canvas.
    QCoreApplication::processEvents();
}

QPoint ChartFixture::at(double x, double height_share) const
{
    return pixel_at(chart(), x, height_share);
}

void ChartFixture::move_to(const QPoint &position)
{
    QTest::mouseMove(view.get(), position);
}

void ChartFixture::drag(const QPoint &from, const QPoint &to)
{
    drag_over(view.get(), from, to);
}

void ChartFixture::press_keys(const Keys &keys)
{
    press_keys_on(view.get(), keys);
}

void ChartFixture::wheel(const QPoint &position, int eighths_of_a_degree)
{
    wheel_over(view.get(), position, eighths_of_a_degree);
}

QString ChartFixture::readout_text() const
{
    return RenderedReadout::text_of(view.get());
}

std::optional<QRectF> ChartFixture::readout_box() const
{
    return RenderedReadout::box_of(view.get());
}

QImage ChartFixture::grab_canvas() const
{
    QCoreApplication::processEvents();
    // One fixed pixel format, whatever the platform grabs in, so that tests can compare colours.
    return view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QMenu *ChartFixture::open_menu() const
{
    const QPoint middle = chart()->plot_area().center().toPoint();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, view->mapToGlobal(middle));
    QCoreApplication::sendEvent(view.get(), &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *ChartFixture::context_menu_entry(const QString &text) const
{
    // Searches the menu without opening it. The text must match exactly; otherwise the result is
    // null.
    for (QAction *action : reader->context_menu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}
