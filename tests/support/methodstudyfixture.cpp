// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "methodstudyfixture.h"

#include "chartfixture.h"

#include "chart/axes.h"
#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "ui/methodstudywindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocumentFragment>

#include <array>

// Opens the study window from the main window's chart and gives tests access to its widgets, its
// plotted lines and its fields. The lookups start from study(), which searches the main window's
// children each time, so no pointer to the study is stored here. They dereference its result
// unchecked, so open_study() must have succeeded first.
bool MethodStudyFixture::open_study(const QString &how)
{
    if (how == QStringLiteral("menu entry")) {
        for (QAction *action : canvas()->findChild<QMenu *>()->actions())
            if (action->text() == QLatin1String(entry_text))
                action->trigger();
    } else {
        // The key is the focused chart's: the main window must be the active one.
        root->activateWindow();
        if (!QTest::qWaitForWindowActive(root.get()))
            return false;
        press_keys_on(canvas(), {Qt::Key_M});
    }
    // Where no entry matched or the key opened nothing, this is null and the result is false.
    MethodStudyWindow *window = study();
    return window && QTest::qWaitForWindowExposed(window);
}

MethodStudyWindow *MethodStudyFixture::study() const
{
    return root->findChild<MethodStudyWindow *>();
}

QLineEdit *MethodStudyFixture::study_field(const QString &name) const
{
    auto *found = study()->findChild<QLineEdit *>(name);
    Q_ASSERT(found);
    return found;
}

QCheckBox *MethodStudyFixture::method_box(modello::MetodoNumerico method) const
{
    // The method's integer value is the index, so value 1 gives "eulero_implicito"; the order here
    // must follow the enum's.
    static const std::array<QString, 3> names{QStringLiteral("eulero_esplicito"),
                                              QStringLiteral("eulero_implicito"),
                                              QStringLiteral("trapezi")};
    auto *found = study()->findChild<QCheckBox *>(names[static_cast<std::size_t>(method)]);
    Q_ASSERT(found);
    return found;
}

QPlainTextEdit *MethodStudyFixture::note() const
{
    auto *found = study()->findChild<QPlainTextEdit *>(QStringLiteral("nota"));
    Q_ASSERT(found);
    return found;
}

QLabel *MethodStudyFixture::message() const
{
    auto *found = study()->findChild<QLabel *>(QStringLiteral("messaggio"));
    Q_ASSERT(found);
    return found;
}

FigureCanvas *MethodStudyFixture::figure_canvas(const QString &name) const
{
    auto *found = study()->findChild<FigureCanvas *>(name);
    Q_ASSERT(found);
    return found;
}

QStringList MethodStudyFixture::line_labels(const QString &figure) const
{
    QStringList labels;
    // One label per curve, none skipped, because line() uses a label's position as the curve's
    // index.
    for (const Curve &curve : figure_canvas(figure)->figure()->axes()->curves())
        labels.append(QTextDocumentFragment::fromHtml(curve.label).toPlainText());
    return labels;
}

QList<QPointF> MethodStudyFixture::line(const QString &figure, const QString &label) const
{
    const std::vector<Curve> &curves = figure_canvas(figure)->figure()->axes()->curves();
    const qsizetype at = line_labels(figure).indexOf(label);
    // If two curves share a label, the first one's points are returned.
    return at < 0 ? QList<QPointF>() : curves[static_cast<std::size_t>(at)].points;
}

QStringList MethodStudyFixture::note_lines() const
{
    // Blank lines are dropped, so an index here may differ from the line's position in the note.
    return note()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

void MethodStudyFixture::type_into_study(const QString &name, const QString &text)
{
    QLineEdit *field = study_field(name);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    // Typing alone would replace the selection, but an empty `text` sends no keys; deleting first
    // makes it clear the field too.
    field->del();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
