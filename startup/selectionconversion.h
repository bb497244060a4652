// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

class QMimeData;

// What Qt 6.4's X11 clipboard offers and writes for a selection that holds
// `data`, for the kinds of data the program copies: text, data of a MIME type
// of its own, and images. Targets are named by their atoms' names.

// The targets in the order Qt lists them in its answer to TARGETS, before the
// four it adds to every list (TARGETS, MULTIPLE, TIMESTAMP, SAVE_TARGETS).
QList<QByteArray> offered_targets(const QMimeData &data);

// What is written for `target`, as 8-bit items whose type is the target
// itself, or nothing where the data cannot be converted to it. PIXMAP and
// BITMAP, which ask for a drawable, and the four targets above are never
// converted here.
std::optional<QByteArray> converted_selection(const QMimeData &data, const QByteArray &target);
