// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// To be called before the QApplication is built. Should Qt find no platform to
// open the window on (no display reachable, or a QT_QPA_PLATFORM that names a
// platform that is missing or cannot start), the program then ends with one
// Italian line on standard error that says which, and exit status 1, where Qt
// would print several lines of its own and abort, leaving a core dump. A
// platform that is not up within 5 s (a compositor or X server that accepts the
// connection and never answers) ends the start the same way. Qt's messages are
// held back until screens_can_be_painted() hands them on and puts the
// previous message handler back.
void install_startup_fault_handler();

// To be called before install_startup_fault_handler(). Qt takes any
// QT_SCALE_FACTOR: at 0 or 1e-9 it shows no window at all, at 100 a window of
// 32700 px and 1.75 GB. A factor that is no number (read as the fields read
// theirs) or lies outside 0.25 to 8 gets one Italian line on standard error,
// and false. An empty or missing variable is Qt's default, and accepted.
bool scale_factor_is_acceptable();
// That line for the variable's text, or an empty string for a factor accepted.
QString scale_factor_refusal(const QString &value);

// To be called once the QApplication exists, before any window is built. A
// platform that opens without a screen (linuxfb with no framebuffer) ends the
// program with one Italian line on standard error and status 1. Qt cannot paint on a screen of
// fewer than 15 bits per pixel: with an 8-bit X visual the first repaint
// crashes, in Qt's own drawing. On such a screen this writes one Italian line
// on standard error and returns false. Only when it returns true are Qt's
// messages of the start handed on, without those of the platforms of a
// QT_QPA_PLATFORM list that failed before one opened.
bool screens_can_be_painted();
