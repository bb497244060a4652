// SPDX-FileCopyrightText: 2026 Tervalon developers
// SPDX-License-Identifier: MIT

#include "startup/toolkittranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

QString toolkit_translations_directory()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool load_toolkit_translations(QCoreApplication &application, const QString &directory)
{
    auto *translator = new QTranslator(&application);
    // Named by file, not looked up through QLocale: the user's locale must not
    // choose the language, and the default locale must not be touched.
    if (!translator->load(QStringLiteral("qtbase_it"), directory)) {
        delete translator;
        qWarning("Traduzioni italiane di Qt non trovate in %s: i testi di Qt restano in inglese.",
                 qUtf8Printable(directory));
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
