// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

class QEvent;
class QLineEdit;

// The mark of a refused value inside its entry field: the style's warning icon
// painted at the field's trailing end, with the reason as the field's tooltip
// and accessible description. The icon is painted, not a child widget, so that
// assistive technology meets the field and its description, not an unnamed
// button beside it. The mark belongs to the field.
class ErrorMark : public QObject
{
    Q_OBJECT

public:
    explicit ErrorMark(QLineEdit *field);

    // Shows the mark with `reason`; an empty reason takes it away.
    void set(const QString &reason);
    bool shown() const { return !why.isEmpty(); }
    const QString &reason() const { return why; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int icon_size() const;

    QLineEdit *field;
    QString why;
};
