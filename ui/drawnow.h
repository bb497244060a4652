// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

class QChartView;

// Brings a shown chart view up to date before returning: lays the chart out and
// paints the whole view, once. Left to the event loop, the layout and the paint
// would come later; and a plain repaint() before them would paint a picture that
// the pending layout and item updates then make the view paint a second time.
// Does nothing visible while the view is hidden.
void draw_now(QChartView *view);
