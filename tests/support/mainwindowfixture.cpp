// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "mainwindowfixture.h"

#include "chartfixture.h"

#include "chart/figure.h"
#include "chart/figurecanvas.h"
#include "ui/sccalculatorapp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Runs the program's main window inside a test: fills its fields, presses its button, opens its
// menus and dialogs, and reads back what it shows. Widgets are looked up by object name under the
// window, so open() or build() must come before the other calls. Actions go through the widgets
// themselves, and a snapshot gathers fields, results and chart for comparing two moments. Dialogs
// are worked from a timer, because the call that opens one does not return until it closes.
const std::array<QString, 5> MainWindowFixture::field_names{
    QStringLiteral("V_eff"), QStringLiteral("f"), QStringLiteral("R"), QStringLiteral("L"),
    QStringLiteral("phi_guasto_deg")};

MainWindowFixture::MainWindowFixture() = default;

MainWindowFixture::~MainWindowFixture()
{
    close();
}

void MainWindowFixture::build()
{
    root = std::make_unique<QMainWindow>();
    // The program fills a window it is given, so the window has to exist first.
    app = std::make_unique<SCCalculatorApp>(root.get());
}

bool MainWindowFixture::open(QSize size, Wait wait)
{
    // In place before the window is built and, in close(), released after it, so it spans the
    // window's whole life.
    if (!catcher)
        catcher = std::make_unique<ModalCatcher>();
    // A window that is already built is kept, with whatever the test has done to it.
    if (!root)
        build();
    // A default QSize is -1 by -1 and not valid; the window then keeps its own size.
    if (size.isValid())
        root->resize(size);
    root->show();
    if (!QTest::qWaitForWindowExposed(root.get()))
        return false;
    return wait == Wait::Exposed || QTest::qWaitForWindowActive(root.get());
}

void MainWindowFixture::close()
{
    // The program object holds the window it was given, so it goes first.
    app.reset();
    root.reset();
    catcher.reset();
}

QLineEdit *MainWindowFixture::field(const QString &name) const
{
    // The panel's own fields, not those of a dialog, which is a child of the window too.
    auto *found = root->centralWidget()->findChild<QLineEdit *>(name);
    // A wrong name is a mistake in the test, so it stops here instead of handing back a null to
    // check.
    Q_ASSERT(found);
    return found;
}

QLabel *MainWindowFixture::label(const QString &name) const
{
    auto *found = root->findChild<QLabel *>(name);
    Q_ASSERT(found);
    return found;
}

QPushButton *MainWindowFixture::plot_button() const
{
    auto *found = root->findChild<QPushButton *>(QStringLiteral("plot_button"));
    Q_ASSERT(found);
    return found;
}

FigureCanvas *MainWindowFixture::canvas() const
{
    auto *found = root->findChild<FigureCanvas *>(QStringLiteral("canvas"));
    Q_ASSERT(found);
    return found;
}

Axes *MainWindowFixture::chart() const
{
    return canvas()->figure()->axes();
}

QAction *MainWindowFixture::menu_entry(const QString &text) const
{
    // Looks one level deep, in the menus of the bar but not in their submenus. Each item of the
    // bar must have a menu, and the text must match in full, with any & and dots.
    for (QAction *cascade : root->menuBar()->actions())
        for (QAction *entry : cascade->menu()->actions())
            if (entry->text() == text)
                return entry;
    Q_ASSERT(false);
    return nullptr;
}

QMenu *MainWindowFixture::open_chart_menu() const
{
    const QPoint at = chart()->plot_area().center().toPoint();
    // The plot area is measured in the canvas's own coordinates, and the event needs the screen
    // position as well.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas()->mapToGlobal(at));
    QCoreApplication::sendEvent(canvas(), &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QStringList MainWindowFixture::field_texts() const
{
    // Follows the order of field_names, so the same place in two lists is the same field.
    QStringList texts;
    for (const QString &name : field_names)
        texts.append(field(name)->text());
    return texts;
}

QStringList MainWindowFixture::result_texts() const
{
    return {label(QStringLiteral("peak_label"))->text(),
            label(QStringLiteral("ratio_label"))->text()};
}

MainWindowFixture::Snapshot MainWindowFixture::snapshot() const
{
    const Axes *axes = chart();
    // Filled by position: the values must stay in the order in which Snapshot declares its
    // members.
    Snapshot shown{field_texts(),
                   result_texts(),
                   {axes->title(), axes->xlabel_text(), axes->ylabel_text()},
                   axes->view(),
                   {}};
    // Of each curve only points, colour and label are kept; a change of line width or dashes would
    // not show in a snapshot.
    for (const Curve &curve : axes->curves())
        shown.lines.append({curve.points, curve.pen.color(), curve.label});
    return shown;
}

void MainWindowFixture::set_fields(const Edits &edits)
{
    // setText() replaces the text without key events and without asking a validator, and it does
    // not emit textEdited. type_into() is the way to type as a user does.
    for (const auto &[name, text] : edits)
        field(name)->setText(text);
}

void MainWindowFixture::press()
{
    QTest::mouseClick(plot_button(), Qt::LeftButton);
}

void MainWindowFixture::set_fields_and_press(const Edits &edits)
{
    set_fields(edits);
    press();
}

QPoint MainWindowFixture::at(double t_ms, double height_share) const
{
    return pixel_at(chart(), t_ms, height_share);
}

void MainWindowFixture::wheel(const QPoint &position, int eighths_of_a_degree)
{
    wheel_over(canvas(), position, eighths_of_a_degree);
}

QAction *MainWindowFixture::chart_menu_entry(const QString &text) const
{
    // Unlike menu_entry(), gives null for an unknown text, so a test can check that an entry is
    // absent. The canvas must already have its menu as a child.
    for (QAction *action : canvas()->findChild<QMenu *>()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

bool MainWindowFixture::in_dialog(const std::function<void()> &open,
                                  const std::function<void(QDialog *)> &act)
{
    bool acted = false;
    // Set before open() is called, since open() is expected to block in the dialog's event loop,
    // and that loop is what fires the timer. The lambda uses this call's variables by reference,
    // so it has to run before open() returns.
    QTimer::singleShot(0, root.get(), [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // However `act` ends, a failed check included, the dialog closes.
        struct Closer {
            QDialog *dialog;
            ~Closer()
            {
                // `act` may have closed the dialog itself; rejecting it again could replace the
                // result it ended with. If it is still open, rejecting it is what lets open()
                // return.
                if (dialog->isVisible())
                    dialog->reject();
            }
        } closer{dialog};
        // Keys reach it as a user's do once it is the active window and
        // holds the focus.
        if (!QTest::qWaitFor(
                [dialog] { return dialog->isAncestorOf(QApplication::focusWidget()); }))
            return;
        // Set before `act` runs: false tells that no dialog came or that it never got the focus,
        // not that a check inside `act` failed.
        acted = true;
        act(dialog);
    });
    open();
    return acted;
}

void type_into(QWidget *dialog, const QStringList &edits)
{
    for (const QString &edit : edits) {
        const QString name = edit.section(u'=', 0, 0);
        // Everything after the first = is the text, so "name=a=b" gives "a=b".
        const QString text = edit.section(u'=', 1);
        if (auto *group = dialog->findChild<QGroupBox *>(name)) {
            // Any other text than "on" clears the box, here and for the check box below.
            group->setChecked(text == QStringLiteral("on"));
        } else if (auto *box = dialog->findChild<QCheckBox *>(name)) {
            box->setChecked(text == QStringLiteral("on"));
        } else if (auto *chooser = dialog->findChild<QComboBox *>(name)) {
            // The text is the entry's index counted from 0, not its label; text that is no number
            // also gives 0.
            chooser->setCurrentIndex(text.toInt());
        } else if (auto *button = dialog->findChild<QPushButton *>(name)) {
            // The name alone is enough for a button, as its text is not used.
            button->click();
        } else {
            auto *field = dialog->findChild<QLineEdit *>(name);
            // A name that fits no widget ends the function here, and the edits after it are not
            // made.
            QVERIFY2(field, qPrintable(name));
            // Emptied first, because the typed keys would otherwise be added to the old text.
            field->selectAll();
            field->del();
            QTest::keyClicks(field, text);
        }
    }
}

// Qt Test picks this overload up by its argument's type and prints its result when a QCOMPARE of
// two snapshots fails.
char *toString(const MainWindowFixture::Snapshot &snapshot)
{
    const auto point = [](const QPointF &p) {
        // 17 significant digits tell any two different doubles apart; 0.1 appears as
        // 0.10000000000000001.
        return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
    };
    QString text = QStringLiteral("fields [%1]; results [%2]; texts [%3]; view %4..%5 x %6..%7")
                       .arg(snapshot.fields.join(QStringLiteral(" | ")),
                            snapshot.results.join(QStringLiteral(" | ")),
                            snapshot.chart_texts.join(QStringLiteral(" | ")))
                       .arg(snapshot.view.left, 0, 'g', 17)
                       .arg(snapshot.view.right, 0, 'g', 17)
                       .arg(snapshot.view.bottom, 0, 'g', 17)
                       .arg(snapshot.view.top, 0, 'g', 17);
    // A line is summed up by its size and its two end points. Two snapshots that differ only at a
    // point in between therefore print the same text.
    for (const MainWindowFixture::Snapshot::Line &line : snapshot.lines) {
        text += QStringLiteral("; line \"%1\" %2, %3 points")
                    .arg(line.label, line.colour.name())
                    .arg(line.points.size());
        // front() and back() must not be called on an empty list.
        if (!line.points.isEmpty())
            text += QStringLiteral(" from %1 to %2")
                        .arg(point(line.points.front()), point(line.points.back()));
    }
    // Qt Test frees the text with delete[], which matches the way qstrdup() allocates it.
    return qstrdup(text.toUtf8().constData());
}
