// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

// To be called before the QApplication is built. Should Qt find no platform to
// open the window on (no display reachable, say), the program then ends with
// one Italian line on standard error and exit status 1, where Qt would print
// several lines of its own and abort, leaving a core dump. Until the platform
// is up, Qt's platform messages are held back; once it is, they are handed on
// as they were and the previous message handler is put back.
void install_startup_fault_handler();
