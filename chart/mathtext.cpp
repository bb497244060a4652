// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "chart/mathtext.h"

#include <QTextDocumentFragment>

namespace {

// Writes the characters that HTML reads as markup as entities, so that "a<b" keeps its sign
// instead of opening a tag.
QString escaped(QChar c)
{
    switch (c.unicode()) {
    case '&':
        return QStringLiteral("&amp;");
    case '<':
        return QStringLiteral("&lt;");
    case '>':
        return QStringLiteral("&gt;");
    default:
        return QString(c);
    }
}

// The rich text of the inside of one $...$ stretch.
QString math_to_html(QStringView math)
{
    QString html;
    bool in_italic = false;
    const auto end_italic = [&] {
        if (in_italic)
            html += QStringLiteral("</i>");
        in_italic = false;
    };

    for (qsizetype pos = 0; pos < math.size(); ++pos) {
        const QChar c = math[pos];
        // A "_" or "^" at the very end of the stretch has no script and is written as itself.
        if ((c == u'_' || c == u'^') && pos + 1 < math.size()) {
            // The italic run ends before the script opens, so that the tags nest; the recursive
            // call sets the script's own letters in italic.
            end_italic();
            QStringView script;
            if (math[pos + 1] == u'{') {
                const qsizetype close = math.indexOf(u'}', pos + 2);
                // The first closing brace ends the script; without one it takes the rest of the
                // stretch.
                const qsizetype stop = close < 0 ? math.size() : close;
                script = math.mid(pos + 2, stop - pos - 2);
                pos = stop;
            } else {
                script = math.mid(pos + 1, 1);
                ++pos;
            }
            const QString tag = c == u'_' ? QStringLiteral("sub") : QStringLiteral("sup");
            html += u'<' + tag + u'>' + math_to_html(script) + QStringLiteral("</") + tag + u'>';
            continue;
        }
        if (c.isLetter() && !in_italic) {
            html += QStringLiteral("<i>");
            in_italic = true;
        } else if (!c.isLetter()) {
            end_italic();
        }
        html += escaped(c);
    }
    end_italic();
    return html;
}

} // namespace

QString rich_text_from_markup(const QString &markup)
{
    QString html;
    qsizetype pos = 0;
    while (pos < markup.size()) {
        const QChar c = markup[pos];
        // Tested before the plain dollar, so that an escaped one met here cannot open a stretch.
        if (c == u'\\' && pos + 1 < markup.size() && markup[pos + 1] == u'$') {
            html += u'$';
            pos += 2;
            continue;
        }
        if (c == u'$') {
            const qsizetype close = markup.indexOf(u'$', pos + 1);
            // Without a partner the search gives -1 and the dollar is written literally below.
            // "$$" is an empty stretch: both signs vanish.
            if (close > pos) {
                html += math_to_html(QStringView(markup).mid(pos + 1, close - pos - 1));
                pos = close + 1;
                continue;
            }
        }
        html += escaped(c);
        ++pos;
    }
    return html;
}

QString plain_text_from_markup(const QString &markup)
{
    // Going through the rich text drops the tags and turns the entities back into their
    // characters.
    return QTextDocumentFragment::fromHtml(rich_text_from_markup(markup)).toPlainText();
}
