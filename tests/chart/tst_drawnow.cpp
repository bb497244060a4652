// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "mainwindowfixture.h"
#include "paintcounter.h"
#include "samplecurves.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>

// Counts the paint events of a chart canvas to show that one redraw paints once, covers the whole
// view and leaves no repaint pending. One test calls draw_now on a canvas of its own, the other
// clicks the plot button of the main window. Both let the shown window settle, attach a counter,
// act, check the count at once, then run the event loop and check that it has not grown.
class TestDrawNow : public QObject
{
    Q_OBJECT

private slots:
    void paints_the_whole_view_once_and_leaves_nothing_data();
    void paints_the_whole_view_once_and_leaves_nothing();
    void update_action_paints_the_chart_once_data();
    void update_action_paints_the_chart_once();
};

namespace {

// What the event loop would still do once the caller has returned.
void run_event_loop_once()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

void TestDrawNow::paints_the_whole_view_once_and_leaves_nothing_data()
{
    QTest::addColumn<bool>("new_plot");
    QTest::newRow("after a new plot") << true;
    QTest::newRow("with nothing changed") << false;
}

void TestDrawNow::paints_the_whole_view_once_and_leaves_nothing()
{
    QFETCH(bool, new_plot);
    auto *figure = new Figure;
    FigureCanvas view(figure);
    Axes &axes = *figure->axes();
    view.resize(600, 400);
    axes.plot(sine(2000, 90), Qt::red, QStringLiteral("Corrente $i(t)$"));
    axes.legend();
    axes.draw();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Drains the paints left over from showing the window, so that the counter starts from a
    // settled view.
    run_event_loop_once();

    PaintCounter counter(&view);
    if (new_plot) {
        axes.clear();
        axes.plot(sine(2000, 150), Qt::red, QStringLiteral("Corrente $i(t)$"));
        axes.set_title(QStringLiteral("Titolo"));
        axes.grid(Qt::DashLine, 0.7);
        axes.legend();
        axes.draw();
    }
    view.draw_now();
    // No event loop has run since the counter was attached, so this paint must have happened
    // inside draw_now itself.
    QCOMPARE(counter.paints, 1);
    QCOMPARE(counter.partial, 0);

    // An update still queued by the plotting calls would be delivered here and raise the count to
    // 2.
    run_event_loop_once();
    QCOMPARE(counter.paints, 1);
}

void TestDrawNow::update_action_paints_the_chart_once_data()
{
    QTest::addColumn<QString>("voltage");
    // A new range on the current axis and new labels, or the very same picture.
    QTest::newRow("new values") << QStringLiteral("30000");
    QTest::newRow("same values") << QStringLiteral("20000");
}

void TestDrawNow::update_action_paints_the_chart_once()
{
    QFETCH(QString, voltage);
    MainWindowFixture window;
    QVERIFY(window.open());
    window.set_fields({{QStringLiteral("V_eff"), voltage}});
    run_event_loop_once();

    PaintCounter counter(window.canvas());
    window.plot_button()->click();
    QCOMPARE(counter.paints, 1);
    QCOMPARE(counter.partial, 0);
    run_event_loop_once();
    QCOMPARE(counter.paints, 1);
    // A modal box would mean that the click did more than redraw the chart.
    QVERIFY(window.catcher->boxes.isEmpty());
}

QTEST_MAIN(TestDrawNow)
#include "tst_drawnow.moc"
