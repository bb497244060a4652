// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <memory>

class GuideWindow;
class QEvent;

// F1 in any window of the program, a box or a dialog included, opens the
// user's guide: a filter of the application's events, so that a window made
// later has the key without a line of its own. The guide window is made on the
// first F1 and kept.
class GuideKey : public QObject
{
    Q_OBJECT

public:
    // Filters the events of the application, which must exist.
    GuideKey();
    ~GuideKey() override;

    // Null before the first F1.
    GuideWindow *window() const { return guide.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<GuideWindow> guide;
};
