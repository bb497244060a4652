// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <chrono>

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
// Told by choose_platform() that it took `platform` out of QT_QPA_PLATFORM's
// list because its display did not answer within `waited`: should none of the
// other platforms open either, the line says so first.
void platform_passed_over(const QString &platform, std::chrono::milliseconds waited);

// To be called before install_startup_fault_handler(). Qt reads
// QT_SCALE_FACTOR as a number where it can and ignores it where it cannot: a
// factor of "1,5" would leave the window at 1 without a word. A factor that is
// no number (read as the fields read theirs) gets one Italian line on standard
// error, and false. An empty or missing variable is Qt's default, and accepted.
bool scale_factor_is_a_number();
// That line for the variable's text, or an empty string for a number.
QString scale_factor_refusal(const QString &value);

// The line that refuses a screen (named `screen`, or unnamed where the name is
// empty) on which the window would not be usable, or an empty string: Qt
// scales each screen by the product of QT_SCALE_FACTOR and
// QT_SCREEN_SCALE_FACTORS, or of the font resolution's ratio to 96 dpi (from
// QT_FONT_DPI or the desktop), into the device pixel ratio `ratio`, and draws
// text at `text_dpi`, its logical DPI times that ratio. The ratio must lie
// within 1 to 4, the text's resolution within 72 to 384 dpi. `settings` says
// where the scale came from (scale_settings()).
QString screen_scale_refusal(const QString &screen, double ratio, double text_dpi,
                             const QString &settings);
// The variables of Qt's that scale a screen and are set, as
// NAME=«value» joined by ", "; an empty string where none is.
QString scale_settings();

// To be called once the QApplication exists, before any window is built. A
// platform that opens without a screen (linuxfb with no framebuffer) ends the
// program with one Italian line on standard error and status 1. Qt cannot paint on a screen of
// fewer than 15 bits per pixel: with an 8-bit X visual the first repaint
// crashes, in Qt's own drawing. On such a screen this writes one Italian line
// on standard error and returns false. Only when it returns true are Qt's
// messages of the start handed on, without those of the platforms of a
// QT_QPA_PLATFORM list that failed before one opened. A screen whose scale
// screen_scale_refusal() refuses gets its line on standard error, and false,
// likewise.
bool screens_can_be_painted();
