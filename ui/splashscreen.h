// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QDeadlineTimer>
#include <QPointer>

class QWidget;

// Where a window of `window_extent` pixels starts when centred on a screen of
// `screen_extent` pixels, rounded toward minus infinity: a screen one pixel
// narrower than the window gives -1, not 0.
int centred_offset(int screen_extent, int window_extent);

// The undecorated window shown while the main window is built, hidden, behind
// it. It removes itself and shows the main window 3000 ms after it was created,
// counted from here and not from its first appearance on the screen. It comes
// onto the screen at the event loop's first turn, and not at all if the main
// window is due by then. The 3000 ms timer is armed on the parent and calls
// this object only while the splash window, which goes with this object or
// with the parent, is still there.
class SplashScreen
{
public:
    explicit SplashScreen(QWidget *parent);
    ~SplashScreen();
    SplashScreen(const SplashScreen &) = delete;
    SplashScreen &operator=(const SplashScreen &) = delete;

    void close_splash();

private:
    QWidget *parent;
    // When the main window is due; counted from before the timer is armed, so
    // that it has expired whenever the timer is due.
    QDeadlineTimer due;
    // A child of the parent; null once closed or gone with it.
    QPointer<QWidget> splash;
};
