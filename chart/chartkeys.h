// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <Qt>

// What a key pressed on the focused chart asks of it.
enum class ChartKey {
    none,
    open_menu, // Shift+F10
    zoom_in, // + (also with Shift, which many keyboards need for it)
    zoom_out, // -
    fitted_view, // 0
    pan_back, // Shift+Left
    pan_on, // Shift+Right
    previous_stop, // Ctrl+Left
    next_stop, // Ctrl+Right
    hide_readout, // Escape
    previous_sample, // Left
    next_sample, // Right
    page_back, // Page Up
    page_on, // Page Down
    first_sample, // Home
    last_sample, // End
    peak, // P, also with Shift
};

// Where a key of the readout found it could go no further: it was at the
// first or the last sample, or there is no stop further that way.
enum class ReadoutEnd { first_sample, last_sample, no_stop_before, no_stop_after };

// The request of `key` with `modifiers`; the keypad's keys ask what the main
// keyboard's do.
ChartKey chart_key(int key, Qt::KeyboardModifiers modifiers);
