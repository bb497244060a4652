// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QSize>
#include <QString>

#include <optional>

class QMouseEvent;
class QPaintEvent;
class QPoint;
class QRectF;
class QTextLayout;
template <typename T> class QList;

// A result's line of plain text that the user can select, with the mouse or
// the keyboard, and copy. Qt paints a selectable label through a text
// document, which at some sizes (10 pt DejaVu Sans) puts the text a pixel
// higher than a plain label's; this one is painted as a plain label is, and
// the selection over it. A text wider than set_widest() allows wraps, anywhere
// (a long number has no place to break), so that none of it is lost.
class ResultLabel : public QLabel
{
public:
    ResultLabel(const QString &text, QWidget *parent);

    // The widest the label may be, frame and margins included.
    void set_widest(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The flags of QStyle::drawItemText() for the text, as a plain label has them.
    int text_flags() const;
    // The text laid out as drawItemText() lays it out in the contents rectangle.
    void lay_out(QTextLayout &layout, qreal &top) const;
    QList<QRectF> selection_rectangles() const;
    int position_at(const QPoint &point) const;
    void select(int from, int to);
    void offer_selection() const;

    int widest = QWIDGETSIZE_MAX;
    int anchor = -1;
    // The size hint, for the text, font, room, margins and least size it was measured for.
    struct HintFor {
        QString text;
        QFont font;
        int widest = 0;
        QMargins margins;
        QSize least;
        bool operator==(const HintFor &) const = default;
    };
    mutable std::optional<HintFor> hint_for;
    mutable QSize hint;
};
