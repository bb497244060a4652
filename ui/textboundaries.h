// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QAccessible>
#include <QList>

class QString;

// The boundary queries of assistive technology answered from a list of
// boundaries, for the program's own text interfaces: each query ends, and
// each answer lies within the text.

// Whether a boundary of this kind is found in the text's characters (a
// character, a word, a sentence), not in its layout (a line, a paragraph).
bool is_character_boundary(QAccessible::TextBoundaryType type);

// Every boundary of a character, word or sentence in `text`, from 0 to its
// length, both included; for any other kind, 0 and the length.
QList<int> text_boundaries(const QString &text, QAccessible::TextBoundaryType type);

// Which item a query asks for, relative to the item at its offset.
enum class TextItem { before, at, after };

// The item before, at or after `offset` in a stretch of a text that starts at
// `base` and reads `text`, whose boundaries `edges` are (ascending, in the
// text's offsets, the stretch's ends among them). The end of the stretch lies
// in no item, unless `end_in_last`, where the last item holds it (the last line
// of a text holds its end). Where there is no such item in the stretch, the
// answer is empty, at the stretch's start or end.
QString text_item(const QString &text, int base, const QList<int> &edges, TextItem which,
                  int offset, bool end_in_last, int *startOffset, int *endOffset);
