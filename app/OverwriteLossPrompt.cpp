// SPDX-License-Identifier: GPL-3.0-or-later
#include "OverwriteLossPrompt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Asks in a modal box what to do when a save would replace a file holding more than the saved
// photo can. LossLines turns the extras into one line each, and Ask shows those lines under the
// question and maps the pressed button to a LossChoice.
QString Translated(const char *text) { return QCoreApplication::translate("OverwriteLossPrompt", text); }

// One line per loss, in the words of the question.
QStringList LossLines(const PhotoFileExtras &extras) {
    QStringList lines;
    // Counts of 0 and 1 add no line. From three pages on, the number shown leaves out the kept
    // first page, so 5 pages read "its other 4 pages".
    if (extras.pages == 2)
        lines << Translated(QT_TRANSLATE_NOOP("OverwriteLossPrompt", "its second page (only the first one is kept)"));
    else if (extras.pages > 2)
        lines << Translated(QT_TRANSLATE_NOOP("OverwriteLossPrompt", "its other %1 pages (only the first one is kept)"))
                     .arg(extras.pages - 1);
    if (extras.transparency)
        lines << Translated(
            QT_TRANSLATE_NOOP("OverwriteLossPrompt", "its transparency (transparent parts become white)"));
    if (extras.bitsPerChannel > 8)
        lines << Translated(
                     QT_TRANSLATE_NOOP("OverwriteLossPrompt", "its %1 bits per channel (it would be saved with 8)"))
                     .arg(extras.bitsPerChannel);
    return lines;
}

}  // namespace

LossChoice OverwriteLossBox::Ask(QWidget *owner, const std::string &path, const PhotoFileExtras &extras) {
    const QString name = QFileInfo(QString::fromStdString(path)).fileName();
    QMessageBox box(QMessageBox::Warning, Translated(QT_TRANSLATE_NOOP("OverwriteLossPrompt", "Save")),
                    Translated(QT_TRANSLATE_NOOP("OverwriteLossPrompt", "Saving over %1 would lose:")).arg(name),
                    QMessageBox::NoButton, owner);
    box.setInformativeText(LossLines(extras).join('\n'));
    QPushButton *copy =
        box.addButton(Translated(QT_TRANSLATE_NOOP("OverwriteLossPrompt", "Save a Copy...")), QMessageBox::AcceptRole);
    QPushButton *overwrite =
        box.addButton(Translated(QT_TRANSLATE_NOOP("OverwriteLossPrompt", "Overwrite")), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    // Enter then picks the copy, the answer that leaves the existing file alone.
    box.setDefaultButton(copy);
    box.exec();
    // The two added buttons have no standard button code, so they are told apart by pointer. The
    // Cancel button, Escape and closing the box all fall through to Cancel.
    if (box.clickedButton() == copy) return LossChoice::SaveCopy;
    if (box.clickedButton() == overwrite) return LossChoice::Overwrite;
    return LossChoice::Cancel;
}
