// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// To be called once the QApplication exists, before any window is created.
// Names the application after its desktop entry, which is how Wayland
// compositors (the application id) and X11 desktops (_GTK_APPLICATION_ID,
// _KDE_NET_WM_DESKTOP_FILE) find the menu entry of a window, and gives every
// window the project's icon, for the panels that show a window's own icon
// (_NET_WM_ICON on X11). The icon is drawn by Qt's SVG icon engine.
void set_desktop_identity();
