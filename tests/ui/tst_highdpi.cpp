// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/figurecanvas.h"

#include "mainwindowfixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <map>

// Runs with QT_SCALE_FACTOR=2 (set by the test definition). Each widget is
// drawn twice in this one process: as the screen gets it, at two device pixels
// a unit, and into a plain image at one, which is what a factor-1 run draws.
class TestHighDpi : public QObject, public MainWindowFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window_keeps_its_size_in_twice_the_pixels();
    void drawn_sharp_at_twice_the_size_data();
    void drawn_sharp_at_twice_the_size();
    void copied_image_has_the_screens_pixels();
};

namespace {

enum class Ink { Text, Curve };

// How much of a pixel the ink covers, from 0 (background) to 1.
class Coverage
{
public:
    Coverage(Ink ink, const QImage &image)
        : ink(ink)
    {
        if (ink == Ink::Curve)
            return;
        // Dark text on a plain background: the commonest grey is the background.
        std::map<int, int> count;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++count[qGray(image.pixel(x, y))];
        background = std::max_element(count.cbegin(), count.cend(), [](auto a, auto b) {
                         return a.second < b.second;
                     })->first;
        darkest = count.cbegin()->first;
    }

    double operator()(QRgb pixel) const
    {
        if (ink == Ink::Curve) // pure red over the white plot
            return (qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel))) / 255.0;
        return double(background - qGray(pixel)) / std::max(1, background - darkest);
    }

private:
    Ink ink;
    int background = 255;
    int darkest = 0;
};

struct InkProfile {
    int touched = 0; // pixels the ink covers at least a tenth of
    int partial = 0; // of those, the ones it does not cover nine tenths of: the edge
    double mass = 0; // covered area, in pixels
    int height = 0; // of the rows the ink touches

    // An edge is about one pixel wide when drawn at the device's resolution, and
    // as wide as the scale factor when a smaller drawing is stretched, so the
    // edge's share halves with sharp drawing and stays put with stretching.
    double edge_share() const { return touched ? double(partial) / touched : 1.0; }
};

InkProfile profile(Ink ink, const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const Coverage coverage(ink, image);
    InkProfile result;
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double covered = coverage(image.pixel(x, y));
            if (covered <= 0.1)
                continue;
            ++result.touched;
            result.partial += covered < 0.9;
            result.mass += covered;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    result.height = bottom - top + 1;
    return result;
}

QImage drawn_at_one_pixel_a_unit(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    widget->render(&image);
    return image;
}

QString describe(const char *what, const InkProfile &ink)
{
    return QStringLiteral("%1: edge share %2, mass %3, height %4")
        .arg(QLatin1String(what))
        .arg(ink.edge_share(), 0, 'f', 3)
        .arg(ink.mass, 0, 'f', 0)
        .arg(ink.height);
}

} // namespace

void TestHighDpi::init()
{
    QVERIFY(open());
}

void TestHighDpi::cleanup()
{
    close();
}

void TestHighDpi::window_keeps_its_size_in_twice_the_pixels()
{
    QCOMPARE(root->devicePixelRatio(), 2.0);
    // Laid out in units as at factor 1; only the pixels are finer.
    QCOMPARE(root->centralWidget()->size(), QSize(900, 650));
    const QPixmap window = root->grab();
    QCOMPARE(window.devicePixelRatio(), 2.0);
    QCOMPARE(window.size(), root->size() * 2);
}

void TestHighDpi::drawn_sharp_at_twice_the_size_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<Ink>("ink");

    QTest::newRow("result text") << QStringLiteral("peak_label") << Ink::Text;
    QTest::newRow("chart curve") << QStringLiteral("canvas") << Ink::Curve;
}

void TestHighDpi::drawn_sharp_at_twice_the_size()
{
    QFETCH(QString, object);
    QFETCH(Ink, ink);
    auto *widget = root->findChild<QWidget *>(object);
    QVERIFY(widget);

    const QImage single = drawn_at_one_pixel_a_unit(widget);
    const QPixmap grabbed = widget->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    QCOMPARE(grabbed.size(), single.size() * 2);

    const InkProfile one = profile(ink, single);
    const InkProfile two = profile(ink, grabbed.toImage());
    const QString measured
        = describe("factor 1", one) + QStringLiteral("; ") + describe("factor 2", two);
    qInfo("%s", qPrintable(measured));
    QVERIFY2(one.touched > 100, qPrintable(measured));

    // Twice as tall and twice as thick: four times the ink.
    QVERIFY2(std::abs(two.height - 2 * one.height) <= 3, qPrintable(measured));
    QVERIFY2(two.mass > 3.3 * one.mass && two.mass < 4.7 * one.mass, qPrintable(measured));
    QVERIFY2(two.edge_share() < 0.8 * one.edge_share(), qPrintable(measured));

    // The measure itself tells the factor-1 drawing stretched to the same size,
    // whichever way it is stretched, from a sharp one.
    for (const auto mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
        const InkProfile stretched
            = profile(ink, single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, mode));
        QVERIFY2(stretched.edge_share() >= 0.95 * one.edge_share(),
                 qPrintable(describe("stretched", stretched)));
    }
}

void TestHighDpi::copied_image_has_the_screens_pixels()
{
    auto *canvas = MainWindowFixture::canvas();
    QApplication::clipboard()->clear();
    // The chart's context menu.
    auto *menu = canvas->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *copy_image = menu->actions()[1];
    QCOMPARE(copy_image->text(), QStringLiteral("Copia immagine"));
    copy_image->trigger();
    const QImage copied = QApplication::clipboard()->image();
    QCOMPARE(copied.size(), canvas->size() * 2);
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             canvas->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestHighDpi)
#include "tst_highdpi.moc"
