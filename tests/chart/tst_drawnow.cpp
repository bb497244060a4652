// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"

#include "chartfixture.h"
#include "paintcounter.h"
#include "samplecurves.h"

#include <QTest>

#include <cmath>

// FigureCanvas::draw_now: one whole paint before it returns, and nothing left
// for the event loop.
class TestDrawNow : public QObject, public ChartFixture
{
    Q_OBJECT

private slots:
    void paints_the_whole_view_once_and_leaves_nothing_data();
    void paints_the_whole_view_once_and_leaves_nothing();
};

namespace {

// What the event loop would still do once the caller has returned.
void run_event_loop_once()
{
    // Delivers what is already posted to the widgets first, then lets the loop handle whatever
    // else is pending, so a repaint put off until later happens here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

void TestDrawNow::paints_the_whole_view_once_and_leaves_nothing_data()
{
    QTest::addColumn<bool>("new_plot");
    QTest::newRow("after a new plot") << true;
    // Even with nothing new to show, draw_now has to paint once rather than skip the call.
    QTest::newRow("with nothing changed") << false;
}

void TestDrawNow::paints_the_whole_view_once_and_leaves_nothing()
{
    QFETCH(bool, new_plot);
    QVERIFY(open());
    FigureCanvas &view = *canvas();
    Axes &axes = *chart();
    axes.plot(sine(2000, 90), Qt::red, QStringLiteral("Corrente $i(t)$"));
    axes.legend();
    axes.draw();
    // Lets the first plot's pending paints happen before the counter exists, so that they are not
    // counted as draw_now's.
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
    // Compared before the event loop runs again, so the paint must have happened inside draw_now
    // itself.
    QCOMPARE(counter.paints, 1);
    QCOMPARE(counter.partial, 0);

    run_event_loop_once();
    // Still one: a repaint that axes.draw() or draw_now left queued would have raised the count to
    // two.
    QCOMPARE(counter.paints, 1);
    close();
}

QTEST_MAIN(TestDrawNow)
#include "tst_drawnow.moc"
