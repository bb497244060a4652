// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/platformchoice.h"

#include "startup/startupfault.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A compositor that works answers a roundtrip within milliseconds.
constexpr std::chrono::milliseconds longest_compositor_answer(2000);

bool is_wayland(const QString &platform)
{
    return platform.section(u':', 0, 0).startsWith(QLatin1StringView("wayland"));
}

// Where libwayland connects: WAYLAND_DISPLAY (wayland-0 unless set), in
// XDG_RUNTIME_DIR unless it is a path of its own; empty where it cannot say.
QByteArray compositor_socket()
{
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (name.startsWith('/'))
        return name;
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    return folder.isEmpty() ? QByteArray() : folder + '/' + name;
}

// Whether the compositor at `path` takes the connection and then leaves a
// roundtrip unanswered. One that is not there at all Qt finds out about at
// once, by itself.
bool compositor_is_silent(const QByteArray &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket_fd < 0)
        return false;
    bool silent = false;
    if (connect(socket_fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        // wl_display (object 1) sync (request 0, 12 bytes) with a new callback,
        // object 2: any answer at all shows a compositor at work.
        const std::uint32_t sync[3] = {1, (12u << 16) | 0u, 2};
        if (send(socket_fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
            pollfd answer{socket_fd, POLLIN, 0};
            const auto until = std::chrono::steady_clock::now() + longest_compositor_answer;
            int ready = 0;
            do {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                ready = poll(&answer, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            } while (ready < 0 && errno == EINTR);
            silent = ready == 0;
        }
    }
    close(socket_fd);
    return silent;
}

// In a list of platforms that begins with Wayland, a compositor that never
// answers would hold Qt there for ever; the platforms after it are tried in
// its place.
void pass_over_silent_compositor(const QString &asked)
{
    QStringList platforms = asked.split(u';', Qt::SkipEmptyParts);
    if (platforms.size() < 2 || !is_wayland(platforms.front())
        || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return;
    const QString wayland = platforms.front().section(u':', 0, 0);
    QStringList rest;
    for (const QString &platform : platforms)
        if (!is_wayland(platform))
            rest.append(platform);
    if (rest.isEmpty() || !compositor_is_silent(compositor_socket()))
        return;
    platform_passed_over(wayland, longest_compositor_answer);
    qputenv("QT_QPA_PLATFORM", rest.join(u';').toUtf8());
}

} // namespace

void choose_platform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        pass_over_silent_compositor(qEnvironmentVariable("QT_QPA_PLATFORM"));
        return;
    }
    // Qt itself goes by XDG_SESSION_TYPE; a compositor's socket says the same.
    const bool wayland_session = qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland"
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!wayland_session || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Qt tries the platforms of the list in turn and takes the first that opens.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}
