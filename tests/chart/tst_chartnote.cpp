// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/axes.h"
#include "chart/figure.h"

#include "samplecurves.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QTest>

#include <cmath>

// The note of a plot (Axes::set_note): a framed text inside the plot, beside
// the legend and never over it, drawn only while it is asked for.
class TestChartNote : public QObject
{
    Q_OBJECT

private slots:
    void note_sits_beside_the_legend_data();
    void note_sits_beside_the_legend();
    void without_a_legend_it_takes_the_upper_left_corner();
    void it_follows_the_plot_it_was_asked_with();
    void note_and_legend_never_overlap_at_any_size_data();
    void note_and_legend_never_overlap_at_any_size();

private:
    // A figure of `size` plotting `points`, with a legend when `legend` is set.
    static void draw(Figure &figure, const QList<QPointF> &points, bool legend, const QString &note,
                     const QSize &size);
};

namespace {

const QString long_note = QStringLiteral("R·dt/L = 2.08 ≥ 2: passo instabile, risultati non "
                                         "attendibili");
const QString short_note = QStringLiteral("R·dt/L = 1.20: oscillazione");

// Falls from the upper left and stays low: the legend goes to the upper right.
QList<QPointF> fall_then_floor()
{
    QList<QPointF> points;
    for (int k = 0; k <= 1000; ++k) {
        const qreal x = k * 0.1;
        points.append(QPointF(x, x < 30 ? 90 - x * 3 : std::sin(x)));
    }
    return points;
}

// High on the right only: the legend goes to the upper left.
QList<QPointF> high_on_the_right()
{
    QList<QPointF> points;
    for (int k = 0; k <= 1000; ++k) {
        const qreal x = k * 0.1;
        points.append(QPointF(x, x < 60 ? 0 : 90 + std::sin(x)));
    }
    return points;
}

} // namespace

void TestChartNote::draw(Figure &figure, const QList<QPointF> &points, bool legend,
                         const QString &note, const QSize &size)
{
    Axes &ax = *figure.axes();
    ax.clear();
    ax.plot(points, QColor(Qt::red), QStringLiteral("Corrente Totale $i(t)$"));
    if (legend)
        ax.legend();
    ax.set_note(note);
    ax.draw();
    figure.lay_out(size, QApplication::font());
}

void TestChartNote::note_sits_beside_the_legend_data()
{
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("side_by_side");
    QTest::newRow("legend upper right, short note to its left")
        << fall_then_floor() << short_note << QSize(800, 500) << true;
    QTest::newRow("legend upper left, short note to its right")
        << high_on_the_right() << short_note << QSize(800, 500) << true;
    QTest::newRow("long note in a narrow plot: below the legend")
        << fall_then_floor() << long_note << QSize(420, 500) << false;
    QTest::newRow("a plateau on top: the legend below it")
        << rise_then_plateau() << short_note << QSize(600, 400) << true;
}

// Inside the plot area, off the legend, and next to it: level with its top
// beside it, or aligned with its side above or below it.
void TestChartNote::note_sits_beside_the_legend()
{
    QFETCH(QList<QPointF>, points);
    QFETCH(QString, note);
    QFETCH(QSize, size);
    QFETCH(bool, side_by_side);
    Figure figure;
    draw(figure, points, true, note, size);
    const Axes::Layout &layout = figure.axes()->layout();
    QVERIFY(layout.legend);
    QVERIFY(layout.note);
    const QRectF legend = *layout.legend;
    const QRectF box = *layout.note;
    QVERIFY(layout.area.contains(box));
    QVERIFY(!box.intersects(legend));
    if (side_by_side) {
        QCOMPARE(box.top(), legend.top());
        const qreal apart = box.left() > legend.left() ? box.left() - legend.right()
                                                       : legend.left() - box.right();
        QVERIFY2(apart >= 0 && apart <= 8, qPrintable(QString::number(apart)));
    } else {
        QVERIFY(box.left() == legend.left() || box.right() == legend.right());
        const qreal apart
            = box.top() > legend.top() ? box.top() - legend.bottom() : legend.top() - box.bottom();
        QVERIFY2(apart >= 0 && apart <= 8, qPrintable(QString::number(apart)));
    }
}

void TestChartNote::without_a_legend_it_takes_the_upper_left_corner()
{
    Figure figure;
    draw(figure, sine(2000, 50), false, short_note, QSize(640, 480));
    const Axes::Layout &layout = figure.axes()->layout();
    QVERIFY(!layout.legend);
    QVERIFY(layout.note);
    QVERIFY(layout.area.contains(*layout.note));
    QVERIFY(std::abs(layout.note->left() - layout.area.left()) <= 9);
    QVERIFY(std::abs(layout.note->top() - layout.area.top()) <= 9);
}

// Asked for before draw() like the other texts: it stays through a zoom and a
// resize, and a plot drawn again without it shows none, pixel for pixel.
void TestChartNote::it_follows_the_plot_it_was_asked_with()
{
    Figure figure;
    const QSize size(640, 480);
    draw(figure, sine(2000, 50), true, QString(), size);
    const QImage without = figure.image(1);
    QVERIFY(!figure.axes()->layout().note);

    draw(figure, sine(2000, 50), true, short_note, size);
    QCOMPARE(figure.axes()->note(), short_note);
    QVERIFY(figure.axes()->layout().note);
    QVERIFY(figure.image(1) != without);
    figure.axes()->set_view({10, 40, -20, 20});
    QVERIFY(figure.axes()->layout().note);
    figure.lay_out(QSize(500, 400), QApplication::font());
    QVERIFY(figure.axes()->layout().note);
    QVERIFY(figure.axes()->layout().area.contains(*figure.axes()->layout().note));

    draw(figure, sine(2000, 50), true, QString(), size);
    QVERIFY(figure.axes()->note().isEmpty());
    QVERIFY(!figure.axes()->layout().note);
    QVERIFY(figure.image(1) == without);
}

void TestChartNote::note_and_legend_never_overlap_at_any_size_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("entries");
    for (int width = 900; width >= 150; width -= 75)
        for (const int height : {650, 500, 400, 260, 160})
            for (const int entries : {1, 4})
                QTest::addRow("%dx%d, %d entries", width, height, entries)
                    << QSize(width, height) << entries;
}

// Whatever the size, the legend is shown inside the plot and the note, where
// there is room for it, is too, off the legend; the note is left out only where
// no place beside the legend holds it.
void TestChartNote::note_and_legend_never_overlap_at_any_size()
{
    QFETCH(QSize, size);
    QFETCH(int, entries);
    Figure figure;
    Axes &ax = *figure.axes();
    const QStringList labels{
        QStringLiteral("Corrente Totale $i(t)$"), QStringLiteral("Soluzione esatta $i(t)$"),
        QStringLiteral("Componente alternata"), QStringLiteral("Componente unidirezionale")};
    for (int n = 0; n < entries; ++n)
        ax.plot(sine(2000, 90 - 20 * n), QColor(Qt::red), labels[n]);
    ax.legend();
    ax.set_note(long_note);
    ax.set_title(QStringLiteral("Titolo"));
    ax.draw();
    figure.lay_out(size, QApplication::font());
    const Axes::Layout &layout = ax.layout();
    QVERIFY(layout.legend);
    QVERIFY(layout.area.contains(*layout.legend));
    if (layout.note) {
        QVERIFY(layout.area.contains(*layout.note));
        QVERIFY2(!layout.note->intersects(*layout.legend),
                 qPrintable(QStringLiteral("note %1,%2 %3x%4")
                                .arg(layout.note->x())
                                .arg(layout.note->y())
                                .arg(layout.note->width())
                                .arg(layout.note->height())));
    }
    // At the window's usual sizes there is room for both.
    if (size.width() >= 600 && size.height() >= 400)
        QVERIFY(layout.note);
}

QTEST_MAIN(TestChartNote)
#include "tst_chartnote.moc"
