// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/focuscue.h"
#include "ui/sccalculatorapp.h"

#include "modalcatcher.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <memory>

// The result labels show where the keyboard focus is, and nothing while it is
// elsewhere: at rest they look exactly as before.
class TestFocusCue : public QObject
{
    Q_OBJECT

private slots:
    // Run anew for each data row, so each row starts with a window of its own.
    void init();
    void cleanup();
    void focused_result_label_is_framed_data();
    void focused_result_label_is_framed();
    void without_focus_the_cue_changes_no_pixel_data();
    void without_focus_the_cue_changes_no_pixel();

private:
    // Built in this order and taken down in reverse by cleanup(): `app` is constructed on `root`
    // and goes before it, and `catcher` outlasts both.
    std::unique_ptr<ModalCatcher> catcher;
    std::unique_ptr<QMainWindow> root;
    std::unique_ptr<SCCalculatorApp> app;
};

namespace {

QImage grab(QWidget *widget)
{
    // Focus changes and repaints may still be queued; they are delivered first, so that the
    // picture shows the present state.
    QCoreApplication::processEvents();
    // One common format, because images of different formats do not compare equal even when they
    // look the same.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether every pixel of the widget's outermost ring has `colour`.
bool framed(const QImage &image, const QColor &colour)
{
    // Top and bottom rows first, then the left and right columns; the corners are looked at twice.
    // The match is exact, so a blended edge pixel does not count.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, 0) != colour || image.pixelColor(x, image.height() - 1) != colour)
            return false;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(0, y) != colour || image.pixelColor(image.width() - 1, y) != colour)
            return false;
    return true;
}

} // namespace

void TestFocusCue::init()
{
    catcher = std::make_unique<ModalCatcher>();
    root = std::make_unique<QMainWindow>();
    app = std::make_unique<SCCalculatorApp>(root.get());
    root->show();
    // A widget has the keyboard focus only in the active window, so the tests wait for that.
    QVERIFY(QTest::qWaitForWindowActive(root.get()));
}

void TestFocusCue::cleanup()
{
    app.reset();
    root.reset();
    catcher.reset();
}

void TestFocusCue::focused_result_label_is_framed_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::newRow("peak, by Tab") << "peak_label" << Qt::TabFocusReason;
    QTest::newRow("ratio, by Shift+Tab") << "ratio_label" << Qt::BacktabFocusReason;
    QTest::newRow("peak, by a click") << "peak_label" << Qt::MouseFocusReason;
}

void TestFocusCue::focused_result_label_is_framed()
{
    QFETCH(QString, label);
    QFETCH(Qt::FocusReason, reason);
    auto *result = root->findChild<QLabel *>(label);
    auto *field = root->findChild<QLineEdit *>(QStringLiteral("V_eff"));
    // Puts the focus elsewhere first, for a picture of the label at rest.
    field->setFocus();
    const QImage at_rest = grab(result);
    const QColor highlight = result->palette().color(QPalette::Highlight);
    // Were the label framed already, the check after setFocus() would prove nothing.
    QVERIFY(!framed(at_rest, highlight));

    result->setFocus(reason);
    // Tells a label that does not accept the focus from one that has it but draws no frame.
    QVERIFY(result->hasFocus());
    QVERIFY(framed(grab(result), highlight));

    // The focus gone, the label as at rest, pixel for pixel.
    field->setFocus();
    QCOMPARE(grab(result), at_rest);
}

void TestFocusCue::without_focus_the_cue_changes_no_pixel_data()
{
    QTest::addColumn<int>("points");
    for (const int points : {8, 9, 10, 11, 12})
        QTest::addRow("%d pt", points) << points;
}

void TestFocusCue::without_focus_the_cue_changes_no_pixel()
{
    QFETCH(int, points);
    // The same selectable label with and without the cue, neither focused.
    QWidget window;
    QFont font = window.font();
    font.setPointSize(points);
    window.setFont(font);
    const QString text = QStringLiteral("Corrente di Picco Ip (kA): 92.25");
    // Declared after `window`, their parent, so both labels are destroyed first and the window
    // does not try to delete them.
    QLabel plain(text, &window);
    QLabel cued(text, &window);
    cued.move(0, 40);
    for (QLabel *label : {&plain, &cued}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // After the interaction flags, since selecting by keyboard makes QLabel set a focus policy
        // of its own.
        label->setFocusPolicy(Qt::StrongFocus);
    }
    new FocusCue(&cued);
    auto *elsewhere = new QPushButton(QStringLiteral("OK"), &window);
    elsewhere->move(0, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    elsewhere->setFocus();
    QCOMPARE(grab(&cued), grab(&plain));
    cued.setFocus(Qt::TabFocusReason);
    // The counter-check: with the focus the two differ, so the equal pictures before and after are
    // not due to a cue that does nothing.
    QVERIFY(grab(&cued) != grab(&plain));
    elsewhere->setFocus();
    QCOMPARE(grab(&cued), grab(&plain));
}

QTEST_MAIN(TestFocusCue)
#include "tst_focuscue.moc"
