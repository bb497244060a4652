// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <vector>

class Announcer;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The user's guide in a window of its own: the Markdown of docs/guida.md and
// its pictures, compiled into the program, shown by Qt's own Markdown reader,
// with an index of its headings beside the text. The text is read-only with a
// caret, so that a screen reader reads it line by line; Ctrl+Down and Ctrl+Up
// move to the next and the previous heading, Tab and F6 between the index and
// the text, and Esc closes the window. A link to one of the guide's sections,
// clicked or with the caret on it and Return, moves the text there; a link to
// another file of the sources is plain text, and a link to an address opens
// nothing (its address can be copied from the text's menu). Closed, it is
// hidden, and opens again where it was.
class GuideWindow : public QWidget
{
    Q_OBJECT

public:
    // The guide as the program holds it.
    static QUrl guide_source();

    // Any Markdown file can be shown, for a test; the program shows its guide.
    explicit GuideWindow(const QUrl &source = guide_source());

    // Shows the window where it was, raised and active. Over a modal box it
    // becomes one of the box's windows, which the box would otherwise keep
    // mouse and keyboard from.
    void open();

    // Moves the caret to the start of the next heading (`step` 1) or of the
    // previous one (-1), and the text to show it at the top; false, and
    // nothing moved, beyond the first or the last.
    bool go_to_heading(int step);
    // The anchor that GitHub gives a heading of that text, which the guide's
    // own links name: lower case, without punctuation, a hyphen for each space.
    static QString anchor_of(const QString &heading);

    QTextEdit *text() const { return reader; }
    QTreeWidget *index() const { return contents; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Heading {
        int position;
        QString anchor;
        QTreeWidgetItem *item;
    };

    void add_pictures(const QUrl &source);
    void read_headings();
    void unlink_files();
    // Moves the text to the section that `link` names, if it names one.
    void follow_link(const QString &link);
    // The link of the character after the caret, or else before it.
    QString link_at_caret() const;
    bool viewport_event(QEvent *event);
    // The index's entry of the caret's section.
    void mark_in_index(QTreeWidgetItem *item);
    void show_heading(const Heading &heading);
    void tell(const Heading &heading);
    // The heading of the section that holds `position` (the first heading
    // before any); null in a text without headings.
    const Heading *heading_at(int position) const;
    void switch_pane();

    QTreeWidget *contents;
    QTextEdit *reader;
    Announcer *announcer;
    // In the order of the text.
    std::vector<Heading> headings;
    // Where the window was when last closed, and the window it was opened
    // from, which takes the keys back when it closes unless a box is open.
    QByteArray placement;
    QPointer<QWidget> opened_from;
    // The link under the mouse button when it went down, followed if it is
    // still under it when the button comes up.
    QString pressed_link;
};
