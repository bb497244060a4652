// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/splashscreen.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <memory>

// Records when the main window and the splash are shown, and whether the
// splash still existed at any moment the main window was shown.
class ShowWatcher : public QObject
{
public:
    // The window must outlive the watcher's use of it, as only a plain pointer is kept.
    explicit ShowWatcher(QWidget *root)
        : root(root)
    {
        root->installEventFilter(this);
    }
    // To be called right after the SplashScreen is built and before the event loop runs, or the
    // splash's first show would be missed.
    void watch_splash(QWidget *window)
    {
        splash = window;
        window->installEventFilter(this);
    }
    // Becomes null by itself when the splash window is destroyed, which is how the tests see that
    // it is gone. It is also null before watch_splash().
    QPointer<QWidget> splash;
    bool shown = false;
    bool shown_with_splash = false;
    bool splash_shown = false;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Show && object == root) {
            shown = true;
            // Once true it stays true, so a later show without the splash cannot hide an earlier
            // one beside it.
            shown_with_splash = shown_with_splash || !splash.isNull();
        } else if (event->type() == QEvent::Show) {
            // Only two objects are ever watched, so a show that is not the main window's is the
            // splash's.
            splash_shown = true;
        }
        return false;
    }

private:
    QWidget *root;
};

// Each test builds a SplashScreen on a hidden main window, then decides itself when the event loop
// turns, while the watcher records the shows in between. Tests that need the exact first turn call
// processEvents() once; the others wait.
class TestSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offsets_round_toward_minus_infinity_data();
    void offsets_round_toward_minus_infinity();
    void splash_is_an_undecorated_centred_window();
    void labels_hang_from_the_top_with_their_margins();
    void splash_comes_onto_the_screen_at_the_first_turn();
    void main_window_follows_three_seconds_after_creation();
    void slow_build_shows_the_main_window_at_the_first_turn();
    void splash_gone_early_takes_its_window_and_timers_along();

private:
    QWidget *splash_window() const;

    std::unique_ptr<QMainWindow> root;
    // Declared after root, so it is also destroyed first if cleanup() has not run.
    std::unique_ptr<ShowWatcher> watcher;
};

void TestSplashScreen::init()
{
    root = std::make_unique<QMainWindow>();
    root->hide();
    watcher = std::make_unique<ShowWatcher>(root.get());
}

void TestSplashScreen::cleanup()
{
    watcher.reset();
    root.reset();
}

QWidget *TestSplashScreen::splash_window() const
{
    // The splash is a window of its own but still a child of the main window, so it is found by
    // object name; the result is null once it is destroyed.
    return root->findChild<QWidget *>(QStringLiteral("splash"));
}

void TestSplashScreen::offsets_round_toward_minus_infinity_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("offset");

    QTest::newRow("full HD width") << 1920 << 400 << 760;
    QTest::newRow("full HD height") << 1080 << 200 << 440;
    QTest::newRow("odd difference rounds down") << 1365 << 400 << 482;
    QTest::newRow("exact fit") << 400 << 400 << 0;
    // Half of -1 is -0.5, which must become -1; plain integer division in C++ would give 0.
    QTest::newRow("one pixel too small") << 399 << 400 << -1;
    QTest::newRow("two pixels too small") << 398 << 400 << -1;
    // Half of -3 is -1.5 and goes down to -2, where truncation would give -1.
    QTest::newRow("three pixels too small") << 397 << 400 << -2;
    QTest::newRow("no screen") << 0 << 200 << -100;
}

void TestSplashScreen::offsets_round_toward_minus_infinity()
{
    QFETCH(int, screen);
    QFETCH(int, window);
    QFETCH(int, offset);
    QCOMPARE(centred_offset(screen, window), offset);
}

void TestSplashScreen::splash_is_an_undecorated_centred_window()
{
    SplashScreen splash(root.get());
    QWidget *window = splash_window();
    QVERIFY(window);
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), root.get());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint));

    // The full size of the screen counts, not the area left free by panels. On 1920 by 1080 the
    // splash of 400 by 200 lies at 760, 440.
    const QSize screen = root->screen()->size();
    QCOMPARE(
        window->geometry(),
        QRect(centred_offset(screen.width(), 400), centred_offset(screen.height(), 200), 400, 200));
    QVERIFY(!root->isVisible());
}

void TestSplashScreen::labels_hang_from_the_top_with_their_margins()
{
    SplashScreen splash(root.get());
    QWidget *window = splash_window();
    // The label positions are read only once the window is shown, because the layout is not sure
    // to have placed them before.
    QTRY_VERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const auto labels = window->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 3);
    auto *title = window->findChild<QLabel *>(QStringLiteral("label_title"));
    auto *author = window->findChild<QLabel *>(QStringLiteral("label_author"));
    QLabel *loading = nullptr;
    // The third label is found by elimination, which works only because there are exactly three.
    for (QLabel *label : labels)
        if (label != title && label != author)
            loading = label;
    QVERIFY(title && author && loading);

    QCOMPARE(title->text(), QStringLiteral("Tervalon"));
    QCOMPARE(author->text(), QStringLiteral("Sviluppato da: Quillomer"));
    QCOMPARE(loading->text(), QStringLiteral("Caricamento..."));
    QCOMPARE(title->font().family(), QStringLiteral("Helvetica"));
    QCOMPARE(title->font().pointSize(), 16);
    QVERIFY(title->font().bold());
    for (QLabel *label : {author, loading}) {
        QCOMPARE(label->font().family(), QStringLiteral("Helvetica"));
        QCOMPARE(label->font().pointSize(), 10);
        QVERIFY(!label->font().bold());
    }

    // 20 above the title; 20 + 5 and 5 + 10 between neighbours; natural widths, centred.
    QCOMPARE(title->y(), 20);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A title 30 high ends at
    // row 49, so the author starts at 75.
    QCOMPARE(author->y(), title->geometry().bottom() + 1 + 25);
    QCOMPARE(loading->y(), author->geometry().bottom() + 1 + 15);
    for (QLabel *label : labels) {
        QCOMPARE(label->size(), label->sizeHint());
        // A width of the other parity cannot be centred exactly, so one pixel either way is
        // allowed around the middle of 400.
        QVERIFY(qAbs(label->geometry().center().x() - 200) <= 1);
    }
}

void TestSplashScreen::splash_comes_onto_the_screen_at_the_first_turn()
{
    SplashScreen splash(root.get());
    QWidget *window = splash_window();
    watcher->watch_splash(window);
    // Built, but not shown: it has no platform window yet that could be mapped.
    QVERIFY(!window->isVisible());
    // The native window is created on the first show, so a null handle proves that nothing has
    // been shown yet, not even briefly.
    QVERIFY(!window->windowHandle());
    // A single pass must be enough; a retrying check here would also accept a splash that comes
    // later.
    QCoreApplication::processEvents();
    QVERIFY(window->isVisible());
    QVERIFY(watcher->splash_shown);
    QVERIFY(!root->isVisible());
}

void TestSplashScreen::main_window_follows_three_seconds_after_creation()
{
    QElapsedTimer clock;
    // The clock starts before the splash is created, so the time it measures is never shorter than
    // the splash's own.
    clock.start();
    SplashScreen splash(root.get());
    watcher->watch_splash(splash_window());
    QTRY_VERIFY(splash_window()->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(splash_window()));
    QVERIFY(!root->isVisible());

    // The 10 seconds are only the limit for giving up; the lower limit is checked on the next
    // line.
    QTRY_VERIFY_WITH_TIMEOUT(root->isVisible(), 10000);
    QVERIFY(clock.elapsed() >= 3000);
    QVERIFY(watcher->splash.isNull());
    // The splash must be destroyed, not merely hidden, by the time the main window is shown.
    QVERIFY(!watcher->shown_with_splash);
}

void TestSplashScreen::slow_build_shows_the_main_window_at_the_first_turn()
{
    SplashScreen splash(root.get());
    QVERIFY(!splash_window()->isVisible());
    watcher->watch_splash(splash_window());
    // A main window whose construction outlasts the splash's time.
    QTest::qSleep(3100);
    // qSleep() blocks without running the event loop, so the timers are overdue but have not
    // fired.
    QVERIFY(!root->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(root->isVisible());
    QVERIFY(watcher->splash.isNull());
    QVERIFY(!watcher->shown_with_splash);
    // The splash had no moment on the screen at all.
    QVERIFY(!watcher->splash_shown);
}

void TestSplashScreen::splash_gone_early_takes_its_window_and_timers_along()
{
    auto splash = std::make_unique<SplashScreen>(root.get());
    watcher->watch_splash(splash_window());
    // Destroyed before any turn of the event loop, so the show of the splash is still pending as
    // well.
    splash.reset();
    QVERIFY(!splash_window());
    // Past both timers: neither the splash nor the main window comes.
    QTest::qWait(3100);
    QVERIFY(!watcher->splash_shown);
    // This catches a main window shown for a moment and hidden again, which isVisible() at the end
    // would miss.
    QVERIFY(!watcher->shown);
    QVERIFY(!root->isVisible());
}

// Supplies main() with a QApplication; the moc output is included below because the class with
// Q_OBJECT is defined in this source file.
QTEST_MAIN(TestSplashScreen)
#include "tst_splashscreen.moc"
