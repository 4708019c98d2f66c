// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoFileDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// Every kind of file Velmora reads (in this process or through the photo
// library), then each common one alone, then every file.
const char *const kOpenFilters[] = {
    QT_TRANSLATE_NOOP("PhotoFileDialogs",
                      "All Formats (*.jpg *.jpeg *.jpe *.png *.tif *.tiff *.gif *.webp *.heic *.heif *.avif *.bmp "
                      "*.pnm *.ppm *.pgm *.pbm *.tga *.pcx *.psd *.ico *.dds *.hdr *.sgi *.rgb)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "JPEG (*.jpg *.jpeg *.jpe)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "BITMAP (*.bmp)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "PNG (*.png)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "TIFF (*.tif *.tiff)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "GIF (*.gif)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "WebP (*.webp)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "HEIF (*.heic *.heif *.avif)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "All files (*)"),
};
// The first one names the default extension; the others are chosen by
// the extension typed.
const char *const kSaveFilters[] = {
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "JPEG (*.jpg)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "PNG (*.png)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "BITMAP (*.bmp)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "TIFF (*.tif *.tiff)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "WebP (*.webp)"),
    QT_TRANSLATE_NOOP("PhotoFileDialogs", "All files (*)"),
};

template <size_t N>
QStringList Translated(const char *const (&filters)[N]) {
    QStringList translated;
    for (const char *filter : filters) translated << QCoreApplication::translate("PhotoFileDialogs", filter);
    return translated;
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
    if (QFileInfo(path).isDir()) return dialog.setDirectory(path);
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
    const QStringList filters = Translated(kOpenFilters);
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
    const QStringList filters = Translated(kSaveFilters);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    StartAt(*dialog, path);
    return dialog;
}

bool ConfirmCreate(QWidget *owner, const QString &path) {
    const QString question =
        QCoreApplication::translate("PhotoFileDialogs", "%1\nThis file does not exist.\nDo you want to create it?")
            .arg(path);
    return QMessageBox::question(owner, QCoreApplication::translate("PhotoFileDialogs", "Save As"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// The last path chosen in this run, else the last folder used in any run.
QString PhotoFileDialogs::StartPath() const { return sharedPath_.isEmpty() ? recent_.LastFolder() : sharedPath_; }

void PhotoFileDialogs::Remember(const QString &path) {
    sharedPath_ = path;
    recent_.SetLastFolder(QFileInfo(path).absolutePath());
}

std::optional<std::string> PhotoFileDialogs::ChooseOpenPath(QWidget *owner) {
    auto dialog = MakeOpenDialog(owner, StartPath());
    std::optional<QString> path = RunDialog(*dialog);
    if (!path) return std::nullopt;
    Remember(*path);
    return path->toStdString();
}

std::optional<std::string> PhotoFileDialogs::ChooseSavePath(QWidget *owner) {
    QString start = StartPath();
    for (;;) {
        auto dialog = MakeSaveAsDialog(owner, start);
        std::optional<QString> path = RunDialog(*dialog);
        if (!path) return std::nullopt;
        // Declining to create the file goes back to the dialog.
        if (!QFileInfo::exists(*path) && !ConfirmCreate(owner, *path)) {
            start = *path;
            continue;
        }
        Remember(*path);
        return path->toStdString();
    }
}
