// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QCoreApplication;

// Where Qt's own catalogues are installed (on Debian, by qt6-translations-l10n).
QString toolkit_translations_directory();

// Gives the toolkit's own texts (an entry field's context menu, the buttons of
// a message box) in Italian, whatever the user's locale, so that they match the
// window's. The translator belongs to `application`. Only texts change: the
// default locale, and so the formatting of numbers, stays as it was. Without
// the catalogue it warns and returns false, and Qt keeps its English texts.
bool load_toolkit_translations(QCoreApplication &application,
                               const QString &directory = toolkit_translations_directory());
