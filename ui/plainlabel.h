// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

class QLabel;
class QString;
class QWidget;

// A label that shows `text` as it is written, never as rich text: a caption or
// a message, whatever characters it holds.
QLabel *plain_label(const QString &text, QWidget *parent);
