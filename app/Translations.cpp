// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translator belongs to the application, so it lives as long as the
// texts it translates.
bool InstallTranslator(const QLocale &locale, const QString &name, const QString &folder) {
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, name, "_", folder) && QCoreApplication::installTranslator(translator)) return true;
    delete translator;
    return false;
}

}  // namespace

bool InstallTranslations(const QLocale &locale, const QString &programFolder) {
    InstallTranslator(locale, "qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return InstallTranslator(locale, "velmora", programFolder + "translations");
}
