// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/platformchoice.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Runs the platform choice against the process's real environment. Each test sets the variables it
// depends on, calls choose_platform() and looks at QT_QPA_PLATFORM afterwards; what the
// environment held before is put back once all tests are done.
class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void wayland_sessions_go_to_x11_where_it_is_reachable_data();
    void wayland_sessions_go_to_x11_where_it_is_reachable();
    void lists_pass_over_a_silent_compositor_data();
    void lists_pass_over_a_silent_compositor();

private:
    // Holds the value of variables[k] at index k, so both arrays need the same size and order. No
    // value means the variable was unset, which differs from set but empty.
    std::array<std::optional<QByteArray>, 6> saved;
};

namespace {

// What the choice reads and, QT_QPA_PLATFORM, writes.
constexpr std::array<const char *, 6> variables{"XDG_SESSION_TYPE", "WAYLAND_DISPLAY",
                                                "DISPLAY",          "QT_QPA_PLATFORM",
                                                "XDG_RUNTIME_DIR",  "WAYLAND_SOCKET"};

// The state of the socket that WAYLAND_DISPLAY leads to: missing, accepting connections without a
// reply, or replying.
enum class Compositor { none, silent, answering };

// A compositor's socket in `folder`: one that takes connections and never
// answers, or one that answers whatever it is sent, as long as it lives.
class FakeCompositor
{
public:
    // The socket is bound and listening before the constructor returns, so a client may connect
    // straight away. The thread starts last because it uses the listening descriptor.
    FakeCompositor(const QByteArray &path, Compositor kind)
    {
        if (kind == Compositor::none)
            return;
        // Zeroing the address also ends the path with a null byte, as memcpy copies none. The path
        // must be shorter than sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        // The kernel completes connections up to the backlog without an accept(). That is all a
        // silent compositor needs: clients connect, send and wait in vain.
        listen(listening, 8);
        if (kind == Compositor::answering)
            answering = std::thread([this] { answer(); });
    }
    ~FakeCompositor()
    {
        // The flag has to be set before the join, or the thread could wait for a client forever.
        // The descriptor is closed only after the join, since the thread still polls it.
        done = true;
        if (answering.joinable())
            answering.join();
        if (listening >= 0)
            close(listening);
    }
    // The object owns a descriptor and a thread that holds its this pointer, so it can't be
    // copied.
    FakeCompositor(const FakeCompositor &) = delete;
    FakeCompositor &operator=(const FakeCompositor &) = delete;

private:
    // Runs on the object's thread and serves a single client: it waits for a connection, sends the
    // first 12 bytes back and then holds the connection open.
    void answer()
    {
        pollfd waiting{listening, POLLIN, 0};
        // Each poll ends after 20 ms at the latest, so the destructor's flag is noticed even when
        // no client ever connects.
        while (!done && poll(&waiting, 1, 20) <= 0) { }
        if (done)
            return;
        const int client = accept(listening, nullptr, nullptr);
        char request[12];
        // MSG_WAITALL gathers the full 12 bytes even if they arrive in pieces; a client that hangs
        // up earlier gets no reply. MSG_NOSIGNAL keeps a client that has already gone from ending
        // the test with SIGPIPE.
        if (recv(client, request, sizeof request, MSG_WAITALL) == sizeof request)
            send(client, request, sizeof request, MSG_NOSIGNAL);
        pollfd closed{client, POLLIN, 0};
        // Poll returns 0 only on a timeout, so the loop ends when the client hangs up or sends
        // more, or when the object is being destroyed.
        while (!done && poll(&closed, 1, 20) == 0) { }
        close(client);
    }

    int listening = -1;
    // Written by the destructor's thread and read by the answering one, hence atomic.
    std::atomic<bool> done = false;
    std::thread answering;
};

// An unset variable is written as a null QByteArray, a set but empty one as "".
void set_variable(const char *name, const QByteArray &value)
{
    // isNull() rather than isEmpty(), as an empty value must still be set.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

// Lets the enum travel through QVariant, which addColumn and QFETCH use for a row's values.
Q_DECLARE_METATYPE(Compositor)

void TestPlatformChoice::initTestCase()
{
    // Variables that are unset keep an empty optional, so that cleanupTestCase() unsets them again
    // instead of setting them to "".
    for (std::size_t k = 0; k < variables.size(); ++k)
        if (qEnvironmentVariableIsSet(variables[k]))
            saved[k] = qgetenv(variables[k]);
}

void TestPlatformChoice::cleanupTestCase()
{
    for (std::size_t k = 0; k < variables.size(); ++k)
        set_variable(variables[k], saved[k].value_or(QByteArray()));
}

void TestPlatformChoice::wayland_sessions_go_to_x11_where_it_is_reachable_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QByteArray>("chosen");

    // A null QByteArray: as an input it unsets the variable, and in the last column it expects
    // QT_QPA_PLATFORM to stay unset.
    const QByteArray unset;
    // Qt tries the platforms of such a list in order, so wayland remains the fallback when xcb
    // fails to load.
    const QByteArray x11 = "xcb;wayland";
    // Each row: XDG_SESSION_TYPE, WAYLAND_DISPLAY, DISPLAY and QT_QPA_PLATFORM as
    // the program finds them, then QT_QPA_PLATFORM as the choice leaves it.
    QTest::newRow("wayland session with xwayland")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << unset << x11;
    QTest::newRow("compositor socket without a session type")
        << unset << QByteArray("wayland-0") << QByteArray(":1") << unset << x11;
    QTest::newRow("wayland session type without a socket name")
        << QByteArray("wayland") << unset << QByteArray(":0") << unset << x11;
    QTest::newRow("an empty platform is not a choice")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("")
        << x11;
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
    // All four are written for every row, null ones included, so nothing is left over from the row
    // before.
    set_variable("XDG_SESSION_TYPE", session);
    set_variable("WAYLAND_DISPLAY", wayland);
    set_variable("DISPLAY", display);
    set_variable("QT_QPA_PLATFORM", platform);

    choose_platform();

    // A null and an empty QByteArray compare equal, so the values alone could not tell an unset
    // variable from an empty one.
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !chosen.isNull());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
}

void TestPlatformChoice::lists_pass_over_a_silent_compositor_data()
{
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<Compositor>("compositor");
    QTest::addColumn<QByteArray>("chosen");
    // Each row: QT_QPA_PLATFORM as the user gives it, the compositor behind
    // WAYLAND_DISPLAY, then QT_QPA_PLATFORM as the choice leaves it.
    QTest::newRow("silent, x11 next")
        << QByteArray("wayland;xcb") << Compositor::silent << QByteArray("xcb");
    // Both wayland entries go, the one with a suffix and options as well as the plain one, and the
    // rest keeps its order.
    QTest::newRow("silent, wayland with options and twice")
        << QByteArray("wayland-egl:option=1;wayland;xcb;offscreen") << Compositor::silent
        << QByteArray("xcb;offscreen");
    // Dropping the only entry would leave an empty list, so it stays.
    QTest::newRow("silent, wayland alone")
        << QByteArray("wayland") << Compositor::silent << QByteArray("wayland");
    // The first entry is not wayland, so the list stays whole despite the silent compositor.
    QTest::newRow("silent, wayland second")
        << QByteArray("xcb;wayland") << Compositor::silent << QByteArray("xcb;wayland");
    QTest::newRow("answering") << QByteArray("wayland;xcb") << Compositor::answering
                               << QByteArray("wayland;xcb");
    QTest::newRow("no compositor at all")
        << QByteArray("wayland;xcb") << Compositor::none << QByteArray("wayland;xcb");
}

void TestPlatformChoice::lists_pass_over_a_silent_compositor()
{
    QFETCH(QByteArray, platform);
    QFETCH(Compositor, compositor);
    QFETCH(QByteArray, chosen);
    const QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    set_variable("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    set_variable("WAYLAND_DISPLAY", "compositor");
    // Unset, because Wayland clients prefer a descriptor given in WAYLAND_SOCKET to the socket's
    // name.
    set_variable("WAYLAND_SOCKET", QByteArray());
    set_variable("QT_QPA_PLATFORM", platform);
    // The path joins XDG_RUNTIME_DIR and WAYLAND_DISPLAY as a client does. Declared after the
    // directory, the fake is destroyed first, so its socket is closed before the folder is
    // removed.
    const FakeCompositor fake(runtime.path().toLocal8Bit() + "/compositor", compositor);

    choose_platform();

    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
}

QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
