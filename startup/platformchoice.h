// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// To be called before the QApplication is built. The splash is placed at a
// computed position and kept away from the window manager, which a Wayland
// client can do neither of; so in a Wayland session with an X display beside it
// (XWayland) Qt is sent to X11, and to Wayland only should X fail to open. A
// platform the user named in QT_QPA_PLATFORM is left as it is.
void choose_platform();
