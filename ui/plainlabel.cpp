// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "ui/plainlabel.h"

#include <QLabel>
#include <QString>

// Creates the label and turns off QLabel's default format detection, which could render tags in
// `text`.
QLabel *plain_label(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}
