// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/platformchoice.h"

#include <QByteArray>
#include <QTest>

#include <array>
#include <optional>

// Runs choose_platform on a table of environments and checks what it leaves in QT_QPA_PLATFORM.
// The rows change the real environment of the process, so the four variables are saved before the
// first row and restored after the last. Throughout, a null QByteArray means an unset variable and
// an empty one a variable set to nothing. The X11-first list is expected when a Wayland session
// shows in its type or its socket name, DISPLAY is not empty and no platform was chosen before.
class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void wayland_sessions_go_to_x11_where_it_is_reachable_data();
    void wayland_sessions_go_to_x11_where_it_is_reachable();

private:
    // Entry k belongs to variables[k], so both arrays must keep the same length and order; nullopt
    // marks a variable that was unset.
    std::array<std::optional<QByteArray>, 4> saved;
};

namespace {

// What the choice reads and, the last of them, writes.
constexpr std::array<const char *, 4> variables{"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "DISPLAY",
                                                "QT_QPA_PLATFORM"};

// An unset variable is written as a null QByteArray, a set but empty one as "".
void set_variable(const char *name, const QByteArray &value)
{
    // isEmpty() would be true for "" as well and would unset a variable that a row wants set but
    // empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

void TestPlatformChoice::initTestCase()
{
    for (std::size_t k = 0; k < variables.size(); ++k)
        if (qEnvironmentVariableIsSet(variables[k]))
            saved[k] = qgetenv(variables[k]);
}

void TestPlatformChoice::cleanupTestCase()
{
    // A variable that was unset at the start falls back to a null value and is unset again, even
    // if a row created it.
    for (std::size_t k = 0; k < variables.size(); ++k)
        set_variable(variables[k], saved[k].value_or(QByteArray()));
}

// Qt Test ties this table to its test by the _data suffix; rename both together.
void TestPlatformChoice::wayland_sessions_go_to_x11_where_it_is_reachable_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("chosen");

    const QByteArray unset;
    // Qt tries the listed platforms in order: xcb first, wayland if that fails.
    const QByteArray x11 = "xcb;wayland";
    // Each row: XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY and QT_QPA_PLATFORM as
    // the program finds them, then QT_QPA_PLATFORM as the choice leaves it.
    QTest::newRow("wayland session with xwayland")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << unset << x11;
    QTest::newRow("compositor socket without a session type")
        << unset << QByteArray("wayland-0") << QByteArray(":1") << unset << x11;
    QTest::newRow("wayland session type without a socket name")
        << QByteArray("wayland") << unset << QByteArray(":0") << unset << x11;
    // Set but empty counts as no choice, so the list replaces it.
    QTest::newRow("an empty platform is not a choice")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("")
        << x11;
    // With no X display to reach, QT_QPA_PLATFORM stays unset; an empty DISPLAY in the next row
    // counts the same.
    QTest::newRow("wayland session without an x display")
        << QByteArray("wayland") << QByteArray("wayland-0") << unset << unset << unset;
    QTest::newRow("wayland session with an empty display")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray("") << unset << unset;
    QTest::newRow("x11 session") << QByteArray("x11") << unset << QByteArray(":0") << unset
                                 << unset;
    QTest::newRow("no session information") << unset << unset << QByteArray(":0") << unset << unset;
    QTest::newRow("user chose wayland")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
        << QByteArray("wayland") << QByteArray("wayland");
    QTest::newRow("user chose offscreen in a wayland session")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0")
        << QByteArray("offscreen") << QByteArray("offscreen");
}

void TestPlatformChoice::wayland_sessions_go_to_x11_where_it_is_reachable()
{
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, chosen);
    // Every row writes or unsets all four, so the value choose_platform left in the row before
    // cannot pass for a user's choice.
    set_variable("XDG_SESSION_TYPE", session);
    set_variable("WAYLAND_DISPLAY", wayland);
    set_variable("DISPLAY", display);
    set_variable("QT_QPA_PLATFORM", platform);

    choose_platform();

    // QByteArray compares a null value equal to an empty one, so the comparison of values alone
    // would not tell unset from set but empty.
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !chosen.isNull());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
}

// Without a GUI application no platform plugin is loaded, so the test needs no display and may
// change these variables freely.
QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
