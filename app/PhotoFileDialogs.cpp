// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFileDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const char *const kOpenFilters[] = {
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "All Formats (*.jpg *.bmp *.tiff *.png)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "JPEG (*.jpg)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "BITMAP (*.bmp)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "PNG (*.png)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "TIFF (*.tif)"),
};

QStringList OpenFilters() {
    QStringList filters;
    for (const char *filter : kOpenFilters) filters << QCoreApplication::translate("PhotoFileDialogs", filter);
    return filters;
}

// Qt's own dialog everywhere, so that the filters, the default extension
// and both prompts behave the same on every desktop.
std::unique_ptr<QFileDialog> MakeDialog(QWidget *owner) {
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
}

// Opens the dialog at the path last chosen, after the filters are set, so
// that choosing a filter does not change the name shown.
void StartAt(QFileDialog &dialog, const QString &path) {
    if (path.isEmpty()) return;
    dialog.setDirectory(QFileInfo(path).absolutePath());
    dialog.selectFile(QFileInfo(path).fileName());
}

std::optional<QString> RunDialog(QFileDialog &dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

}  // namespace

std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget *owner, const QString &path) {
    auto dialog = MakeDialog(owner);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = OpenFilters();
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
    StartAt(*dialog, path);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeSaveAsDialog(QWidget *owner, const QString &path) {
    auto dialog = MakeDialog(owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(kSaveDefaultSuffix);
    dialog->setNameFilter(QString("JPEG (*.%1)").arg(kSaveDefaultSuffix));
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    StartAt(*dialog, path);
    return dialog;
}

bool ConfirmCreate(QWidget *owner, const QString &path) {
    const QString question = QCoreApplication::translate("PhotoFileDialogs", "%1\nThis file does not exist.\nDo you want to create it?").arg(path);
    return QMessageBox::question(owner, QCoreApplication::translate("PhotoFileDialogs", "Save As"), question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> PhotoFileDialogs::ChooseOpenPath(QWidget *owner) {
    auto dialog = MakeOpenDialog(owner, sharedPath_);
    std::optional<QString> path = RunDialog(*dialog);
    if (!path) return std::nullopt;
    sharedPath_ = *path;
    return path->toStdString();
}

std::optional<std::string> PhotoFileDialogs::ChooseSavePath(QWidget *owner) {
    QString start = sharedPath_;
    for (;;) {
        auto dialog = MakeSaveAsDialog(owner, start);
        std::optional<QString> path = RunDialog(*dialog);
        if (!path) return std::nullopt;
        // Declining to create the file goes back to the dialog.
        if (!QFileInfo::exists(*path) && !ConfirmCreate(owner, *path)) {
            start = *path;
            continue;
        }
        sharedPath_ = *path;
        return path->toStdString();
    }
}
