// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Turns a chart text with $...$ stretches into Qt rich text. Inside a stretch
// letters are set in italic and everything else (digits, brackets, signs)
// upright; "_{..}" or "_x" makes a subscript and "^{..}" or "^x" a superscript.
// Outside the stretches the text is kept as it is. "\$" is a literal dollar sign
// and an unpaired "$" is kept literally.
QString rich_text_from_markup(const QString &markup);
// The same text as plain text, as assistive technology reads it: the markup
// and the dollar signs gone, "$v_{max}(t)$" read as "vmax(t)".
QString plain_text_from_markup(const QString &markup);
