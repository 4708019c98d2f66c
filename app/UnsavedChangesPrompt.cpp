#include "UnsavedChangesPrompt.h"

#include <QFileInfo>
#include <QMessageBox>

UnsavedChoice UnsavedChangesBox::Ask(QWidget *owner, const std::string &photoName) {
    const QString name =
        photoName.empty() ? QString("the new photo") : QFileInfo(QString::fromStdString(photoName)).fileName();
    QMessageBox box(QMessageBox::Warning, "Unsaved Changes", QString("Do you want to save the changes to %1?").arg(name),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, owner);
    box.setInformativeText("Your changes will be lost if you don't save them.");
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
        case QMessageBox::Save: return UnsavedChoice::Save;
        case QMessageBox::Discard: return UnsavedChoice::Discard;
        default: return UnsavedChoice::Cancel;
    }
}
