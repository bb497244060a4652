// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "model/faultparameters.h"

#include <QString>

// The legend text, in the chart texts' $...$ markup, of a pinned run shown
// beside `current`: the pinned run's values of the parameters by which the two
// differ ("$φ$ = 0°, $L$ = 0.002 H"), all five where none differs, in the order
// φ, V_eff, f, R, L, each number in its shortest text that reads back.
QString pinned_run_label(const modello::FaultParameters &pinned,
                         const modello::FaultParameters &current);
