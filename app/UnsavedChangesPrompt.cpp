// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnsavedChangesPrompt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Shows the save question as a modal message box and turns the button pressed into an
// UnsavedChoice. Each text is looked up at run time here, while QT_TRANSLATE_NOOP marks the
// literals where they stand, as Qt's extraction tool can't see through this variable.
QString Translated(const char *text) { return QCoreApplication::translate("UnsavedChangesPrompt", text); }

}  // namespace

UnsavedChoice UnsavedChangesBox::Ask(QWidget *owner, const std::string &photoName) {
    const QString name = photoName.empty() ? Translated(QT_TRANSLATE_NOOP("UnsavedChangesPrompt", "the new photo"))
                                           : QFileInfo(QString::fromStdString(photoName)).fileName();
    const QString title = Translated(QT_TRANSLATE_NOOP("UnsavedChangesPrompt", "Unsaved Changes"));
    // The name goes in after translation, so the lookup key stays the fixed sentence with %1.
    const QString question =
        Translated(QT_TRANSLATE_NOOP("UnsavedChangesPrompt", "Do you want to save the changes to %1?")).arg(name);
    QMessageBox box(QMessageBox::Warning, title, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setInformativeText(
        Translated(QT_TRANSLATE_NOOP("UnsavedChangesPrompt", "Your changes will be lost if you don't save them.")));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save: return UnsavedChoice::Save;
        case QMessageBox::Discard: return UnsavedChoice::Discard;
        // Closing the box or pressing Esc ends here too, so nothing is discarded without an
        // explicit Discard.
        default: return UnsavedChoice::Cancel;
    }
}
