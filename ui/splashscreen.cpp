// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/splashscreen.h"

#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int splash_width = 400;
constexpr int splash_height = 200;
constexpr int splash_duration_ms = 3000;

QFont splash_font(int point_size, QFont::Weight weight)
{
    QFont font(QStringLiteral("Helvetica"), point_size, weight);
    // Where Helvetica is missing, fall back to a sans-serif face rather than any face.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void add_label(QVBoxLayout *stack, const QString &text, const QFont &font, int margin,
               const QString &name = {})
{
    auto *label = new QLabel(text, stack->parentWidget());
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    auto *cell = new QVBoxLayout;
    cell->setContentsMargins(0, margin, 0, margin);
    cell->addWidget(label, 0, Qt::AlignHCenter);
    stack->addLayout(cell);
}

} // namespace

int centred_offset(int screen_extent, int window_extent)
{
    const int difference = screen_extent - window_extent;
    // Integer division truncates toward zero; an odd negative difference must go one lower.
    return difference >= 0 ? difference / 2 : -((1 - difference) / 2);
}

SplashScreen::SplashScreen(QWidget *parent)
    : parent(parent)
    , due(splash_duration_ms, Qt::PreciseTimer)
    // Bypassing the window manager makes it an override-redirect window on X11:
    // no title bar, no border, nothing to move, resize or close it with.
    , splash(new QWidget(parent,
                         Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint))
{
    splash->setObjectName(QStringLiteral("splash"));

    const QSize screen = parent->screen()->size();
    splash->setGeometry(centred_offset(screen.width(), splash_width),
                        centred_offset(screen.height(), splash_height), splash_width,
                        splash_height);

    auto *stack = new QVBoxLayout(splash);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    add_label(stack, QStringLiteral("Tervalon"), splash_font(16, QFont::Bold), 20,
              QStringLiteral("label_title"));
    add_label(stack, QStringLiteral("Sviluppato da: Quillomer"), splash_font(10, QFont::Normal), 5,
              QStringLiteral("label_author"));
    add_label(stack, QStringLiteral("Caricamento..."), splash_font(10, QFont::Normal), 10);
    stack->addStretch();

    // Nothing is mapped while the main window is built: the splash is shown
    // when the event loop first runs, unless that build used up its time.
    QTimer::singleShot(0, splash, [this] {
        if (!due.hasExpired())
            splash->show();
    });
    // Armed on the root window, which the timer goes with. The splash window
    // goes with this object, so while it is there this object is too.
    QTimer::singleShot(splash_duration_ms, Qt::PreciseTimer, parent, [this, window = splash] {
        if (window)
            close_splash();
    });
}

SplashScreen::~SplashScreen()
{
    delete splash;
}

void SplashScreen::close_splash()
{
    delete splash;
    parent->show();
    parent->raise();
    parent->activateWindow();
}
