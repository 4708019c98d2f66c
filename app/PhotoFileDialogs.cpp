#include "PhotoFileDialogs.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {

// Every kind of file the photo library reads, then each common one alone.
const QStringList kOpenFilters = {
    "All Formats (*.jpg *.jpeg *.jpe *.bmp *.tif *.tiff *.png *.gif *.tga *.pcx *.psd *.pnm *.ppm *.pgm *.pbm *.ico "
    "*.dds *.hdr *.sgi *.rgb)",
    "JPEG (*.jpg *.jpeg *.jpe)",
    "BITMAP (*.bmp)",
    "PNG (*.png)",
    "TIFF (*.tif *.tiff)",
    "GIF (*.gif)",
    "All files (*)",
};
// The first one names the default extension; the others are chosen by
// the extension typed.
const QStringList kSaveFilters = {
    QString("JPEG (*.%1)").arg(kSaveDefaultSuffix), "PNG (*.png)", "BITMAP (*.bmp)", "TIFF (*.tif *.tiff)",
    "All files (*)",
};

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
    dialog->setNameFilters(kOpenFilters);
    dialog->selectNameFilter(kOpenFilters.first());
    StartAt(*dialog, path);
    return dialog;
}

std::unique_ptr<QFileDialog> MakeSaveAsDialog(QWidget *owner, const QString &path) {
    auto dialog = MakeDialog(owner);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(kSaveDefaultSuffix);
    dialog->setNameFilters(kSaveFilters);
    dialog->selectNameFilter(kSaveFilters.first());
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    StartAt(*dialog, path);
    return dialog;
}

bool ConfirmCreate(QWidget *owner, const QString &path) {
    const QString question = QString("%1\nThis file does not exist.\nDo you want to create it?").arg(path);
    return QMessageBox::question(owner, "Save As", question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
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
