// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveOptionsPrompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSettings>
#include <QSpinBox>

#include "PhotoFile.h"
#include "PhotoFormat.h"

namespace {

// Works out from the path's format which of two questions apply, shows a modal dialog with just
// those rows, and turns the answers into a SaveChoices. With no question to put, it returns the
// defaults at once, which callers must tell apart from the empty result of a cancel. The quality
// is read from the settings to fill the dialog and written back only after it is accepted.
constexpr const char *kQualityKey = "save/jpegQuality";

// Looks the text up at run time; the QT_TRANSLATE_NOOP around each literal is what lets Qt's tools
// find it, under this same context.
QString Translated(const char *text) { return QCoreApplication::translate("SaveOptionsPrompt", text); }

}  // namespace

std::optional<SaveChoices> SaveOptionsDialog::Ask(QWidget *owner, const std::string &path, bool hasMetadata) {
    const bool jpeg = FormatForSaving(path) == PhotoFormat::Jpeg;
    const bool metadata = hasMetadata && FormatKeepsMetadata(path);
    if (!jpeg && !metadata) return SaveChoices{};
    QDialog dialog(owner);
    dialog.setWindowTitle(Translated(QT_TRANSLATE_NOOP("SaveOptionsPrompt", "Save Options")));
    auto *form = new QFormLayout(&dialog);
    QSettings settings;
    auto *quality = new QSpinBox(&dialog);
    // The range goes first because a spin box clamps its value: under the default maximum of 99 a
    // stored 100 would be cut, and a stored 0 becomes 1 here.
    quality->setRange(1, 100);
    quality->setValue(settings.value(kQualityKey, kJpegQuality).toInt());
    quality->setObjectName("jpegQuality");
    if (jpeg) form->addRow(Translated(QT_TRANSLATE_NOOP("SaveOptionsPrompt", "JPEG quality:")), quality);
    auto *keeping = new QComboBox(&dialog);
    keeping->setObjectName("metadataKeeping");
    keeping->addItem(Translated(QT_TRANSLATE_NOOP("SaveOptionsPrompt", "Keep all camera data")));
    keeping->addItem(Translated(QT_TRANSLATE_NOOP("SaveOptionsPrompt", "Keep all but the location")));
    keeping->addItem(Translated(QT_TRANSLATE_NOOP("SaveOptionsPrompt", "Leave out all camera data")));
    if (metadata) form->addRow(Translated(QT_TRANSLATE_NOOP("SaveOptionsPrompt", "Camera data:")), keeping);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    SaveChoices choices;
    // Same order as the items added to the combo box; reorder both together.
    constexpr MetadataKeeping kKeepings[] = {MetadataKeeping::All, MetadataKeeping::AllButLocation,
                                             MetadataKeeping::None};
    // An index of -1, for no selection, is raised to 0. When the row was not offered the first
    // item is still current, so the result is All.
    choices.keeping = kKeepings[std::max(0, keeping->currentIndex())];
    if (jpeg) {
        choices.jpegQuality = quality->value();
        settings.setValue(kQualityKey, quality->value());
    }
    return choices;
}
