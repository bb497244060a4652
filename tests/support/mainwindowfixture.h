// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include "chart/axes.h"
#include "modalcatcher.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class FigureCanvas;
class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;
class SCCalculatorApp;

// The main window as the program builds it, for the window tests and the
// benchmarks: the root window, its content and a catcher of the boxes they open,
// the lookups of its widgets, and the few ways a user works it. A test class
// derives from it and calls open() in init() and close() in cleanup().
class MainWindowFixture
{
public:
    using Edits = QList<std::pair<QString, QString>>;
    // How long open() waits: until the window is on the screen, or also active.
    enum class Wait { Exposed, Active };

    // What the window shows at one moment, so that "changes nothing" is one
    // comparison: the fields, the results and the chart's texts, view and lines.
    struct Snapshot {
        struct Line {
            QList<QPointF> points;
            QColor colour;
            QString label;
            bool operator==(const Line &) const = default;
        };
        QStringList fields;
        QStringList results;
        QStringList chart_texts;
        Axes::View view;
        QList<Line> lines;
        bool operator==(const Snapshot &) const = default;
    };

    // The five fields in the order of the panel's rows.
    static const std::array<QString, 5> field_names;

    MainWindowFixture();
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    // The root window and its content, hidden, as main() makes them; nothing else.
    void build();
    // Catches boxes, builds the window unless built, resizes it to `size` if
    // valid and shows it; true once it is as `wait` asks.
    [[nodiscard]] bool open(QSize size = {}, Wait wait = Wait::Exposed);
    // The content first, then the window, then the catcher.
    void close();

    QLineEdit *field(const QString &name) const;
    QLabel *label(const QString &name) const;
    QPushButton *plot_button() const;
    FigureCanvas *canvas() const;
    Axes *chart() const;
    // The entry of that text in one of the menu bar's menus.
    QAction *menu_entry(const QString &text) const;
    // The chart's context menu, opened as a right click in the plot's middle
    // opens it; null if none opened.
    QMenu *open_chart_menu() const;

    QStringList field_texts() const;
    QStringList result_texts() const;
    Snapshot snapshot() const;

    // Sets the fields' texts as a program would, without keys.
    void set_fields(const Edits &edits);
    // Clicks the button "CALCOLA E TRACCIA CORRENTE" with the mouse.
    void press();
    // set_fields() and press().
    void set_fields_and_press(const Edits &edits);

    // The canvas's pixel at time `t_ms` (the axis shows ms as they are), a share
    // of the plot's height from its top, read from the ends of the shown axes.
    QPoint at(double t_ms, double height_share = 0.5) const;
    // One turn of the wheel over the canvas, in eighths of a degree.
    void wheel(const QPoint &position, int eighths_of_a_degree);
    // The entry of that text in the chart's context menu.
    QAction *chart_menu_entry(const QString &text) const;
    // Runs `act` on the modal dialog that `open` opens, once it holds the
    // focus, then closes it if `act` left it open; false where none opened.
    [[nodiscard]] bool in_dialog(const std::function<void()> &open,
                                 const std::function<void(QDialog *)> &act);

    std::unique_ptr<ModalCatcher> catcher;
    std::unique_ptr<QMainWindow> root;
    std::unique_ptr<SCCalculatorApp> app;
};

// Types each "name=text" into the dialog's field of that name; the groups, the
// correction and the choosers of a datum take on or off and an index, and a
// button is clicked whatever the text.
void type_into(QWidget *dialog, const QStringList &edits);

// QCOMPARE prints a snapshot through this: the texts, the view and each line's
// length, colour and ends.
char *toString(const MainWindowFixture::Snapshot &snapshot);
