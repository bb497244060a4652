// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

class Figure;

// The figure at its laid out size as an SVG document: its lines as paths and
// its texts as text, so that it stays sharp at any size it is pasted at.
QByteArray figure_svg(const Figure &figure);
