// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "mainwindowfixture.h"

#include "model/integratori.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

class FigureCanvas;
class MethodStudyWindow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The main window with its "Studio del metodo numerico" opened as a user opens
// it, and the lookups and actions of the study's tests and benchmark. A test
// class derives from it, calls open() and open_study() in init() and close()
// in cleanup().
class MethodStudyFixture : public MainWindowFixture
{
public:
    // How the study is opened: "menu entry" (the chart's context menu) or "M on
    // the focused chart".
    static constexpr const char *entry_text = "Studio del metodo numerico...";

    // Opens the study from the main window's chart, `how` as above; true once
    // it is shown.
    [[nodiscard]] bool open_study(const QString &how = QStringLiteral("M on the focused chart"));
    // The study window, once opened; nullptr before.
    MethodStudyWindow *study() const;

    // "passo", "rapporto" or "intervallo".
    QLineEdit *study_field(const QString &name) const;
    QCheckBox *method_box(modello::MetodoNumerico method) const;
    QPlainTextEdit *note() const;
    QLabel *message() const;
    // "corrente", "errore" or "ordine".
    FigureCanvas *figure_canvas(const QString &name) const;
    // The labels of the lines a figure plots, in plain text, in their order.
    QStringList line_labels(const QString &figure) const;
    // The points of the line of that label on that figure; empty without one.
    QList<QPointF> line(const QString &figure, const QString &label) const;
    QStringList note_lines() const;

    // Gives the field the focus, types `text` over its text and presses Enter,
    // as a user does.
    void type_into_study(const QString &name, const QString &text);
};
