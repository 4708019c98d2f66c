// SPDX-License-Identifier: GPL-3.0-or-later
// Translations.h - the interface in the user's language: Velmora's own
// translation (translations/velmora_<language>.qm in the program folder)
// and Qt's for its standard dialogs. The program's texts in the source are
// English, and stay the texts shown where no translation exists.
#pragma once

#include <QLocale>
#include <QString>

// Installs the translations for the locale into the running application;
// returns whether Velmora's own translation was found.
bool InstallTranslations(const QLocale &locale, const QString &programFolder);
