// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

class QChartView;

// Brings a shown chart view up to date before returning: lays the chart out and
// paints the whole view, once, leaving the event loop nothing to paint again.
// Does nothing visible while the view is hidden.
void draw_now(QChartView *view);
