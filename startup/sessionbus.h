// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// To be called before the QApplication is built. Qt asks libdbus for the
// session bus (for assistive technology and the desktop's menus). Where none is
// named in DBUS_SESSION_BUS_ADDRESS and none listens at its usual place,
// $XDG_RUNTIME_DIR/bus, libdbus tries to start one for the X display with
// dbus-launch; where that program is missing the attempt can only fail, and it
// leaves a buffer of libdbus's own unfreed (1032 bytes). In that case the
// address is set to one that libdbus turns down at once ("disabled:"): the
// program runs without a session bus, as it would have anyway.
void rule_out_session_bus_autolaunch();
