// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/startupfault.h"

#include "model/testonumeri.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using modello::ErroreLettura;
using modello::formatta_cifre_significative;
using modello::leggi_double;
using modello::leggi_numero;
using modello::testo_breve;

namespace {

const QString cannot_open = QStringLiteral("Tervalon non può aprire la sua finestra: ");
// Below this Qt finds no image format for the screen's visual and paints nothing,
// or crashes; 15 and 16 bits paint as well as 24.
constexpr int least_painted_depth = 15;
// A display or compositor that accepts the connection and then never answers
// holds the platform's start for ever; a working one answers in milliseconds.
constexpr std::chrono::seconds longest_platform_start(5);
// Below one device pixel to a logical one Qt paints the window broken (the
// fields left blank, the chart cut off at 0.9 already); above four, which no
// screen made needs, the window's pixels grow with the ratio's square, to
// gigabytes. Text is drawn at the screen's logical DPI times the ratio: at 72
// dpi the 9 pt text is 9 px high, below it unreadable; 384 is the greatest
// ratio's.
constexpr double least_pixel_ratio = 1;
constexpr double greatest_pixel_ratio = 4;
constexpr double least_text_dpi = 72;
constexpr double greatest_text_dpi = 384;
// What Qt scales a screen by (Qt 6.4's high-DPI variables).
constexpr std::array<const char *, 6> scale_variables{
    "QT_SCALE_FACTOR",           "QT_SCREEN_SCALE_FACTORS",         "QT_FONT_DPI",
    "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI"};

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler previous_handler = nullptr;
// What choose_platform() took out of the list, as causes of the failure line.
QStringList passed_over;
std::vector<HeldMessage> held_messages;
std::mutex messages_mutex;

// Ends the start with its line when the platform is not up in time.
struct Watchdog {
    std::mutex mutex;
    std::condition_variable platform_up;
    bool up = false;
    std::thread thread;
};
Watchdog watchdog;

void write_line(const QString &line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stderr);
}

QString number_text(double value)
{
    return QString::fromStdString(testo_breve(value));
}

// Three significant digits, as short as they can be written: 7.29, 50, 1e-09.
QString figure_text(double value)
{
    double rounded = value;
    const std::string digits = formatta_cifre_significative(value, 3);
    leggi_double(digits, rounded);
    return number_text(rounded);
}

// The name between the quotes after `prefix`, if `text` starts with it.
QString quoted_after(const QString &text, const char *prefix)
{
    const QLatin1String start(prefix);
    return text.startsWith(start) ? text.mid(start.size()).section(u'"', 0, 0) : QString();
}

// What failed, from the messages Qt gave on the way (Qt 6.4's wording): each
// platform it tried is either missing ("Could not find the Qt platform
// plugin") or could not start ("Could not load ... even though it was found"),
// after giving its reason in a message of its own.
QString failure_line(const QString &fatal)
{
    const QString named_by = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        ? QString()
        : QStringLiteral(" indicata da QT_QPA_PLATFORM");
    QString available
        = fatal.section(QStringLiteral("Available platform plugins are: "), 1).trimmed();
    if (available.endsWith(u'.'))
        available.chop(1);
    QStringList causes = passed_over;
    QString reason;
    for (const HeldMessage &message : held_messages) {
        const QString missing
            = quoted_after(message.text, "Could not find the Qt platform plugin \"");
        const QString failed
            = quoted_after(message.text, "Could not load the Qt platform plugin \"");
        if (!missing.isEmpty()) {
            causes.append(QStringLiteral("la piattaforma grafica «%1»%2 non esiste in questa "
                                         "installazione di Qt")
                              .arg(missing, named_by)
                          + (available.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" (disponibili: %1)").arg(available)));
        } else if (failed == QStringLiteral("xcb")) {
            causes.append(
                QStringLiteral("nessun display grafico raggiungibile (controllare DISPLAY)"));
        } else if (!failed.isEmpty()) {
            causes.append(QStringLiteral("la piattaforma grafica «%1»%2 non ha potuto aprire il "
                                         "display")
                              .arg(failed, named_by)
                          + (reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(reason)));
        } else {
            // The first word of a platform is its reason; what follows, its consequences.
            if (reason.isEmpty())
                reason = message.text.section(u'\n', 0, 0).trimmed();
            continue;
        }
        reason.clear();
    }
    // A platform that ends the start itself, with a fatal message of its own.
    if (causes.size() == passed_over.size()) {
        const QString platform = named_by.isEmpty()
            ? QString()
            : QStringLiteral(" «%1»%2").arg(qEnvironmentVariable("QT_QPA_PLATFORM"), named_by);
        causes.append(QStringLiteral("la piattaforma grafica%1 non si è avviata (%2)")
                          .arg(platform, fatal.section(u'\n', 0, 0).trimmed()));
    }
    return cannot_open + causes.join(QStringLiteral("; ")) + u'.';
}

// A platform that opened but found no screen (linuxfb without a framebuffer).
QString no_screen_line()
{
    const QString named_by = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        ? QString()
        : QStringLiteral(" indicata da QT_QPA_PLATFORM");
    // The platform's own first word on it. Its messages have no category of
    // their own; Qt's word on a missing XDG_RUNTIME_DIR, which may come
    // before them, is about something else.
    QString reason;
    for (const HeldMessage &message : held_messages) {
        if (!message.text.startsWith(QLatin1StringView("QStandardPaths:"))) {
            reason = QStringLiteral(" (%1)").arg(message.text.section(u'\n', 0, 0).trimmed());
            break;
        }
    }
    return cannot_open
        + QStringLiteral("la piattaforma grafica «%1»%2 non ha trovato nessuno schermo%3.")
              .arg(QGuiApplication::platformName(), named_by, reason);
}

void watch_platform_start()
{
    std::unique_lock lock(watchdog.mutex);
    if (watchdog.platform_up.wait_for(lock, longest_platform_start, [] { return watchdog.up; }))
        return;
    write_line(cannot_open
               + QStringLiteral("il display grafico non ha risposto entro %1 s (controllare "
                                "WAYLAND_DISPLAY e DISPLAY).")
                     .arg(number_text(static_cast<double>(longest_platform_start.count()))));
    std::_Exit(EXIT_FAILURE);
}

// Once a platform later in a list of them has opened, what the ones before it
// said about their failure is only noise: Qt's own platform messages up to the
// last failure are dropped.
void drop_messages_of_platforms_that_failed()
{
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").contains(u';'))
        return;
    std::size_t failures_end = 0;
    for (std::size_t k = 0; k < held_messages.size(); ++k) {
        const QString &text = held_messages[k].text;
        if (text.startsWith(QLatin1StringView("Could not load the Qt platform plugin \""))
            || text.startsWith(QLatin1StringView("Could not find the Qt platform plugin \"")))
            failures_end = k + 1;
    }
    std::vector<HeldMessage> kept;
    for (std::size_t k = 0; k < held_messages.size(); ++k)
        if (k >= failures_end || !held_messages[k].category.starts_with("qt.qpa"))
            kept.push_back(std::move(held_messages[k]));
    held_messages = std::move(kept);
}

void hand_on_held_messages()
{
    qInstallMessageHandler(previous_handler);
    // Qt's event thread may still have given one on the way.
    const std::lock_guard lock(messages_mutex);
    drop_messages_of_platforms_that_failed();
    for (const HeldMessage &message : held_messages) {
        const QMessageLogContext context(
            nullptr, 0, nullptr, message.category.empty() ? nullptr : message.category.c_str());
        previous_handler(message.type, context, message.text);
    }
    held_messages.clear();
}

void during_startup(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(messages_mutex);
    // Before the platform is up the only fatal message is a platform's, which
    // qFatal() would follow with abort().
    if (type == QtFatalMsg) {
        write_line(failure_line(text));
        std::_Exit(EXIT_FAILURE);
    }
    // Held back: if the start fails, the one failure line says it better; if
    // it does not, platform_is_up() passes them on.
    held_messages.push_back({type, context.category ? context.category : "", text});
}

// Run by the QApplication constructor once the platform integration exists.
void platform_is_up()
{
    {
        const std::lock_guard lock(watchdog.mutex);
        watchdog.up = true;
    }
    watchdog.platform_up.notify_one();
    if (watchdog.thread.joinable())
        watchdog.thread.join();
}

} // namespace

void platform_passed_over(const QString &platform, std::chrono::milliseconds waited)
{
    passed_over.append(
        QStringLiteral("la piattaforma grafica «%1» indicata da QT_QPA_PLATFORM non ha risposto "
                       "entro %2 s")
            .arg(platform, number_text(std::chrono::duration<double>(waited).count())));
}

void install_startup_fault_handler()
{
    // Qt hands back its default handler when none was installed.
    previous_handler = qInstallMessageHandler(during_startup);
    qAddPreRoutine(platform_is_up);
    watchdog.thread = std::thread(watch_platform_start);
}

QString scale_factor_refusal(const QString &value)
{
    try {
        leggi_numero(value.toStdString(), "QT_SCALE_FACTOR");
    } catch (const ErroreLettura &) {
        return cannot_open
            + QStringLiteral("QT_SCALE_FACTOR=«%1» non è un numero.").arg(value.left(40));
    }
    return {};
}

bool scale_factor_is_a_number()
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        return true;
    const QString refusal = scale_factor_refusal(qEnvironmentVariable("QT_SCALE_FACTOR"));
    if (!refusal.isEmpty())
        write_line(refusal);
    return refusal.isEmpty();
}

QString screen_scale_refusal(const QString &screen, double ratio, double text_dpi,
                             const QString &settings)
{
    const QString named = screen.isEmpty() ? QStringLiteral("lo schermo")
                                           : QStringLiteral("lo schermo «%1»").arg(screen.left(40));
    const QString why
        = settings.isEmpty() ? QStringLiteral("dalle impostazioni del desktop") : settings;
    // "%1 ... %2, outside %3 to %4", unless `value` lies within them (never NaN).
    const auto outside = [&](const QString &text, double value, double least, double greatest) {
        if (value >= least && value <= greatest)
            return QString();
        return cannot_open
            + text.arg(named, figure_text(value), number_text(least), number_text(greatest), why);
    };
    const QString refusal = outside(
        QStringLiteral("%1 ha un fattore di scala di %2, fuori dall'intervallo da %3 a %4 (%5)."),
        ratio, least_pixel_ratio, greatest_pixel_ratio);
    return !refusal.isEmpty()
        ? refusal
        : outside(QStringLiteral("%1 disegnerebbe il testo a %2 dpi, fuori dall'intervallo da %3 "
                                 "a %4 dpi (%5)."),
                  text_dpi, least_text_dpi, greatest_text_dpi);
}

QString scale_settings()
{
    QStringList settings;
    for (const char *name : scale_variables)
        if (!qEnvironmentVariableIsEmpty(name))
            settings.append(QStringLiteral("%1=«%2»").arg(QLatin1StringView(name),
                                                          qEnvironmentVariable(name).left(40)));
    return settings.join(QStringLiteral(", "));
}

bool screens_can_be_painted()
{
    // As when no platform opens: taking down a platform that has no screen
    // (linuxfb's input devices) would only add its own leaks and messages.
    if (QGuiApplication::screens().isEmpty()) {
        write_line(no_screen_line());
        std::_Exit(EXIT_FAILURE);
    }
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->depth() < least_painted_depth) {
            write_line(cannot_open
                       + QStringLiteral("lo schermo ha una profondità di colore di %1 bit, troppo "
                                        "bassa perché Qt possa disegnarvi (ne servono almeno %2).")
                             .arg(number_text(screen->depth()), number_text(least_painted_depth)));
            return false;
        }
        // Qt has combined every variable and the desktop's own resolution by now.
        const qreal ratio = screen->devicePixelRatio();
        const QString refusal = screen_scale_refusal(
            screen->name(), ratio, screen->logicalDotsPerInch() * ratio, scale_settings());
        if (!refusal.isEmpty()) {
            write_line(refusal);
            return false;
        }
    }
    hand_on_held_messages();
    return true;
}
