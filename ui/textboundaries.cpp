// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/textboundaries.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>

namespace {

// Splits text into items in two steps: text_boundaries lists the edges, and text_item searches
// such a list by offset. finder_type picks the kinds that Qt's boundary finder handles; for the
// others its empty result leaves text_boundaries with the two ends alone.
std::optional<QTextBoundaryFinder::BoundaryType> finder_type(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return std::nullopt;
    }
}

} // namespace

bool is_character_boundary(QAccessible::TextBoundaryType type)
{
    return finder_type(type).has_value();
}

QList<int> text_boundaries(const QString &text, QAccessible::TextBoundaryType type)
{
    QList<int> found{0};
    if (const auto kind = finder_type(type)) {
        QTextBoundaryFinder finder(*kind, text);
        // Each step moves forward, and the finder answers -1 past the end: this ends.
        for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
            found.append(int(at));
    }
    // Adds the end when no finder ran; an empty text keeps the single edge 0, not a duplicate.
    if (found.last() != text.size())
        found.append(int(text.size()));
    return found;
}

QString text_item(const QString &text, int base, const QList<int> &edges, TextItem which,
                  int offset, bool end_in_last, int *startOffset, int *endOffset)
{
    // The item at `offset` is [edges[i], edges[i + 1]).
    int i = int(std::upper_bound(edges.begin(), edges.end(), offset) - edges.begin()) - 1;
    // With edges {0, 5, 9} and offset 9 the search gives i = 2, which starts no item; this makes
    // it 1, for [5, 9).
    if (end_in_last && offset == edges.last() && edges.size() > 1)
        i = int(edges.size()) - 2;
    if (which == TextItem::before)
        --i;
    else if (which == TextItem::after)
        ++i;
    if (i < 0 || i + 1 >= edges.size()) {
        *startOffset = *endOffset = i < 0 ? edges.first() : edges.last();
        return {};
    }
    *startOffset = edges[i];
    *endOffset = edges[i + 1];
    // Edges are offsets in the whole text: with base 100, the item [104, 107) is mid(4, 3).
    return text.mid(*startOffset - base, *endOffset - *startOffset);
}
