// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// To be called before the QApplication is built. The splash is placed at a
// computed position and kept away from the window manager, which a Wayland
// client can do neither of; so in a Wayland session with an X display beside it
// (XWayland) Qt is sent to X11, and to Wayland only should X fail to open. A
// platform the user named in QT_QPA_PLATFORM is left as it is, but for a list
// that begins with Wayland: a compositor that takes the connection and leaves a
// roundtrip unanswered for 2 s would hold Qt there for ever, so the list's
// Wayland platforms are then taken out and the others tried.
void choose_platform();
