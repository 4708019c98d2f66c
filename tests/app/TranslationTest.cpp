// SPDX-License-Identifier: GPL-3.0-or-later
// The interface in German: the compiled translation that the build puts in
// the program folder, installed as the program installs it at start-up.
#include <QMenuBar>
#include <QTranslator>

#include "MainWindowFixture.h"
#include "TranslatableTexts.h"
#include "Translations.h"

namespace {

const QString kProgramFolder = VELMORA_PROGRAM_DIR "/";

class TranslationTest : public MainWindowFixture {
protected:
    void TearDown() override {
        // Deleting a translator takes it out of the application again.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>());
        MainWindowFixture::TearDown();
    }
};

QStringList MenuTitles(QMainWindow &window) {
    QStringList titles;
    for (QAction *menu : window.menuBar()->actions()) titles << menu->text();
    return titles;
}

TEST_F(TranslationTest, MainWindowShowsGermanMenusAndItems) {
    ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany), kProgramFolder));
    MainWindow german(state_);
    german.FillFiltersMenu(VELMORA_PROGRAM_DIR "/");
    EXPECT_EQ(MenuTitles(german), (QStringList{"&Datei", "&Bearbeiten", "&Filter", "&Ansicht", "&Hilfe"}));
    EXPECT_EQ(german.CommandItem(kOpenCommand)->text(), "Ö&ffnen\tStrg+O");
    EXPECT_EQ(german.CommandItem(kExitCommand)->text(), "&Beenden");
    EXPECT_EQ(german.CommandItem(kFadeEffectsCommand)->text(), "Effekte &ausblenden..");
    QStringList categories;
    for (QAction *action : german.FiltersMenu()->actions())
        if (action->menu()) categories << action->text();
    EXPECT_TRUE(categories.contains("Anpassen")) << categories.join(", ").toStdString();
    EXPECT_TRUE(categories.contains("Künstlerisch")) << categories.join(", ").toStdString();
}

TEST_F(TranslationTest, UnknownLanguageKeepsTheEnglishTexts) {
    EXPECT_FALSE(InstallTranslations(QLocale(QLocale::Esperanto), kProgramFolder));
    MainWindow english(state_);
    EXPECT_EQ(MenuTitles(english), (QStringList{"&File", "&Edit", "Fil&ters", "&View", "&Help"}));
}

// The texts the shell shows from the core and the plug-ins are not found by
// the translation tools in the code that shows them, so each one is checked.
TEST_F(TranslationTest, GermanTranslatesEveryListedText) {
    QTranslator german;
    ASSERT_TRUE(german.load(QLocale(QLocale::German), "velmora", "_", kProgramFolder + "translations"));
    for (const TranslatableText &text : TranslatableTexts())
        EXPECT_FALSE(german.translate(text.context, text.text).isEmpty()) << text.context << ": " << text.text;
}

}  // namespace
