// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/chartkeys.h"

// Turns a key press into one chart request in two passes. The first switch settles the keys whose
// meaning depends on the modifiers and returns for each of them; the second is reached by the
// remaining keys, which count only without modifiers. A combination that fits neither gives
// ChartKey::none, and no state is kept between calls.
ChartKey chart_key(int key, Qt::KeyboardModifiers with)
{
    // Dropped before the comparisons below, which test the whole set: with KeypadModifier left in,
    // a keypad key would match none of them.
    const Qt::KeyboardModifiers modifiers = with & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    // Equality, not a test of one flag: Ctrl+Shift+Left is neither shift nor control and asks
    // nothing.
    const bool shift = modifiers == Qt::ShiftModifier;
    const bool control = modifiers == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_F10:
        return shift ? ChartKey::open_menu : ChartKey::none;
    case Qt::Key_Plus:
        return plain || shift ? ChartKey::zoom_in : ChartKey::none;
    case Qt::Key_Minus:
        return plain ? ChartKey::zoom_out : ChartKey::none;
    case Qt::Key_0:
        return plain ? ChartKey::fitted_view : ChartKey::none;
    case Qt::Key_Left:
        return shift  ? ChartKey::pan_back
            : control ? ChartKey::previous_stop
            : plain   ? ChartKey::previous_sample
                      : ChartKey::none;
    case Qt::Key_Right:
        return shift  ? ChartKey::pan_on
            : control ? ChartKey::next_stop
            : plain   ? ChartKey::next_sample
                      : ChartKey::none;
    case Qt::Key_P:
        return plain || shift ? ChartKey::peak : ChartKey::none;
    default:
        break;
    }
    if (!plain)
        return ChartKey::none;
    switch (key) {
    case Qt::Key_Escape:
        return ChartKey::hide_readout;
    case Qt::Key_PageUp:
        return ChartKey::page_back;
    case Qt::Key_PageDown:
        return ChartKey::page_on;
    case Qt::Key_Home:
        return ChartKey::first_sample;
    case Qt::Key_End:
        return ChartKey::last_sample;
    default:
        return ChartKey::none;
    }
}
