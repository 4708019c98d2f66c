// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's editing commands: undo and redo, the unsaved-changes
// question, the clipboard, Open Recent, and keeping the menu items and the
// title in line with the document.
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>

#include "ClipboardPhoto.h"
#include "MainButtonActions.h"
#include "MainButtonLayout.h"
#include "MainWindow.h"
#include "MenuCommands.h"
#include "MessageReport.h"
#include "PhotoFile.h"
#include "StatusText.h"
#include "TranslatableTexts.h"

namespace {

// Keeps the document, its undo history and the menus in step. Opening and pasting first fill the
// working picture, the kept original, the path and the metadata, then call StartDocument, which
// starts the history from them. Whether there are unsaved changes is read from the history alone,
// and ConfirmDiscardChanges and SaveDocument both answer from it. UpdateCommands works out
// captions and enabled states afresh from the document, so it has to run after a change to the
// photo, the history or the clipboard.
QAction *AddItem(QMenu &menu, QAction *before, const QString &caption, const QList<QKeySequence> &keys) {
    auto *action = new QAction(caption, &menu);
    action->setShortcuts(keys);
    menu.insertAction(before, action);
    return action;
}

QString Translated(const char *text) { return QCoreApplication::translate("MainMenu", text); }

// A step's name as the menus show it: the panel's steps are listed under
// "Steps", the plug-ins' captions under "Filters".
QString StepName(const std::string &step) {
    // translate gives back the source text when it finds no translation, so an unchanged name
    // means "look under Filters". A name found in neither context is shown as it is.
    const QString name = QCoreApplication::translate(kStepsContext, step.c_str());
    return name != QString::fromStdString(step) ? name : QCoreApplication::translate(kFiltersContext, step.c_str());
}

QString UndoCaption(const std::string &step) {
    if (step.empty()) return Translated(QT_TRANSLATE_NOOP("MainMenu", "&Undo\tCtrl+Z"));
    return Translated(QT_TRANSLATE_NOOP("MainMenu", "&Undo %1\tCtrl+Z")).arg(StepName(step));
}

QString RedoCaption(const std::string &step) {
    if (step.empty()) return Translated(QT_TRANSLATE_NOOP("MainMenu", "&Redo\tCtrl+Y"));
    return Translated(QT_TRANSLATE_NOOP("MainMenu", "&Redo %1\tCtrl+Y")).arg(StepName(step));
}

bool ClipboardHasPicture() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

}  // namespace

void MainWindow::AddEditingMenuItems() {
    // Menus are found by position, File first and Edit second, so the menu bar must already be
    // filled, with its Copy, Paste and Save As items in place.
    const QList<QAction *> menus = menuBar()->actions();
    QMenu *file = menus[0]->menu();
    QMenu *edit = menus[1]->menu();
    auto add = [this](QMenu &menu, QAction *before, int command, const char *caption, QList<QKeySequence> keys) {
        QAction *action = AddItem(menu, before, Translated(caption), keys);
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
        // Entered under the command number so that later updates can reach the item.
        menu_.items[command] = action;
    };
    // Each item goes in directly before Copy, so the order of the calls is the order in the menu:
    // Undo, Redo, separator, Copy.
    QAction *copy = CommandItem(kCopyCommand);
    add(*edit, copy, kUndoCommand, QT_TRANSLATE_NOOP("MainMenu", "&Undo\tCtrl+Z"), {QKeySequence("Ctrl+Z")});
    add(*edit, copy, kRedoCommand, QT_TRANSLATE_NOOP("MainMenu", "&Redo\tCtrl+Y"),
        {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    edit->insertSeparator(copy);
    copy->setShortcut(QKeySequence("Ctrl+C"));
    CommandItem(kPasteCommand)->setShortcut(QKeySequence("Ctrl+V"));

    // After Fade Effects, before the separator that opens the plug-ins.
    QAction *pluginsStart = menu_.filters->actions().value(1);
    add(*menu_.filters, pluginsStart, kRepeatFilterCommand, QT_TRANSLATE_NOOP("MainMenu", "&Repeat\tCtrl+F"),
        {QKeySequence("Ctrl+F")});
    add(*menu_.filters, pluginsStart, kRepeatFilterAskingCommand,
        QT_TRANSLATE_NOOP("MainMenu", "Repeat &with Setting..\tCtrl+Shift+F"), {QKeySequence("Ctrl+Shift+F")});

    recentMenu_ = new QMenu(Translated(QT_TRANSLATE_NOOP("MainMenu", "Open &Recent")), file);
    file->insertMenu(CommandItem(kSaveAsCommand), recentMenu_);
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::FillRecentMenu);
    FillRecentMenu();
    // Another program can change the clipboard at any time, and Paste has to follow.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::UpdateCommands);
}

void MainWindow::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList paths = recent_.Paths();
    for (int i = 0; i < paths.size(); ++i) {
        // The first nine entries get the access keys 1 to 9. Index 9 is written "1&0", showing 10
        // with 0 as its key.
        const QString number = i < 9 ? QString("&%1").arg(i + 1) : QString("1&0");
        QAction *action = recentMenu_->addAction(number + " " + QFileInfo(paths[i]).fileName());
        action->setToolTip(paths[i]);
        // The command carries the position in the list, not the path, so the menu has to be
        // refilled whenever the list changes; otherwise an entry could stand for another photo.
        const int command = kFirstRecentCommand + i;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    if (paths.isEmpty()) recentMenu_->addAction(Translated(QT_TRANSLATE_NOOP("MainMenu", "(none)")))->setEnabled(false);
}

void MainWindow::UpdateCommands() {
    const bool photo = state_.working.IsValid();
    const UndoHistory &history = state_.history;
    if (QAction *undo = CommandItem(kUndoCommand)) {
        undo->setText(UndoCaption(history.UndoName()));
        undo->setEnabled(history.CanUndo());
    }
    if (QAction *redo = CommandItem(kRedoCommand)) {
        redo->setText(RedoCaption(history.RedoName()));
        redo->setEnabled(history.CanRedo());
    }
    EnableCommand(kCopyCommand, photo);
    EnableCommand(kPasteCommand, ClipboardHasPicture());
    EnableCommand(kFadeEffectsCommand, photo);
    for (int command : {kZoomInCommand, kZoomOutCommand, kFitCommand, kActualSizeCommand, kBeforeAfterCommand})
        EnableCommand(command, photo);
    EnableCommand(kRepeatFilterCommand, photo && lastPlugIn_.has_value());
    EnableCommand(kRepeatFilterAskingCommand, photo && lastPlugIn_.has_value());
    // The plug-in entries and their category submenus.
    for (QAction *action : menu_.filters->actions())
        if (!action->isSeparator() && action->menu()) action->setEnabled(photo);
    // Plug-ins without a category sit directly in the menu and are found by caption, so the
    // action's text must equal the catalogue's caption exactly.
    for (const FilterEntry &entry : catalogue_.Entries())
        if (entry.category.empty())
            for (QAction *action : menu_.filters->actions())
                if (action->text() == QString::fromStdString(entry.caption)) action->setEnabled(photo);
    ShowButtonsEnabled(state_, photo);
    setWindowModified(history.IsModified());
}

// Expects the new photo to be in state_ already, since without a firstState the history is started
// from the working picture and the kept original.
void MainWindow::StartDocument(bool saved, std::shared_ptr<const Image> firstState) {
    state_.zoom = kZoomStart;
    state_.scale = 0;
    state_.showingKept = false;
    // The check mark has to follow showingKept, or the menu would claim that the kept original is
    // still on view.
    if (QAction *beforeAfter = CommandItem(kBeforeAfterCommand)) beforeAfter->setChecked(false);
    if (firstState)
        state_.history.Reset(std::move(firstState), saved);
    else
        state_.history.Reset(state_.working, state_.backup, saved);
    RefreshView();
    EnableCommand(kSaveAsCommand, true);
    EnableCommand(kPrintCommand, true);
    FillRecentMenu();
    UpdateCommands();
}

// Read here, the photo's copies are made by the document, in the memory of
// the photo before it where it has the same size.
bool MainWindow::OpenPhoto(const std::string &path) {
    LoadedPhoto loaded;
    loaded.reading = ReadPhotoFile(path);
    return OpenLoadedPhoto(std::move(loaded));
}

bool MainWindow::OpenLoadedPhoto(LoadedPhoto loaded) {
    PhotoReading &reading = loaded.reading;
    // Tested before anything in state_ is touched, so a photo that cannot be read leaves the open
    // one and its history as they were.
    if (!reading.read) {
        ReportError(reading.message);
        return false;
    }
    state_.working = std::move(reading.picture);
    state_.photoPath = reading.path;
    state_.metadata = std::move(reading.metadata);
    // A kept original that came with the loaded photo is moved in, which spares a copy of the
    // whole picture.
    if (loaded.backup.IsValid())
        state_.backup = std::move(loaded.backup);
    else
        state_.backup.CopyFrom(state_.working);
    recent_.Add(QString::fromStdString(reading.path));
    StartDocument(true, std::move(loaded.firstState));
    return true;
}

// The question comes first, and && stops there when the answer keeps the current photo.
bool MainWindow::OpenPhotoAsked(const std::string &path) { return ConfirmDiscardChanges() && OpenPhoto(path); }

void MainWindow::CarryOutButton(int slot) {
    // Saving may ask questions or need a file name, so this slot goes through SaveDocument instead
    // of straight to the button's action.
    if (slot == kSaveSlot)
        SaveDocument();
    else
        CarryOutButtonAction(state_, slot);
    UpdateCommands();
}

bool MainWindow::SaveDocument() {
    if (!state_.working.IsValid()) return false;
    // A photo with a path is written under the user's choice about loss; one without, such as a
    // pasted picture, first needs a name.
    if (!state_.photoPath.empty()) {
        // Nothing the file holds is dropped without asking.
        switch (AskAboutLoss(state_.photoPath)) {
            case LossChoice::Overwrite: CarryOutButtonAction(state_, kSaveSlot); break;
            case LossChoice::SaveCopy: SaveAs(); break;
            case LossChoice::Cancel: return false;
        }
    } else {
        const std::optional<std::string> path = ChooseSaveAsPath();
        if (!path) return false;
        std::string error;
        if (!SavePhoto(state_.working, *path, error)) {
            ReportError("Couldn't save image!\n" + *path + ": " + error);
            return false;
        }
        recent_.Add(QString::fromStdString(*path));
        MarkSavedAs(*path);
    }
    UpdateCommands();
    Repaint();
    // The history gives the answer, whichever branch ran: a Save As that was called off leaves it
    // modified, so this returns false and ConfirmDiscardChanges keeps the photo.
    return !state_.history.IsModified();
}

void MainWindow::MarkSavedAs(const std::string &path) {
    state_.photoPath = path;
    // The saved picture becomes the new kept original, and this copy must come before MarkSaved,
    // which is handed it.
    state_.backup.CopyFrom(state_.working);
    state_.history.MarkSaved(state_.backup);
    state_.statusText = FormatSavedText(state_.photoPath, state_.working);
    FillRecentMenu();
    UpdateCommands();
}

bool MainWindow::ConfirmDiscardChanges() {
    if (!state_.history.IsModified()) return true;
    switch (unsavedPrompt_->Ask(this, state_.photoPath)) {
        // Choosing Save lets the caller go on only if the save succeeded; a failed or cancelled
        // one counts as "keep the photo".
        case UnsavedChoice::Save: return SaveDocument();
        case UnsavedChoice::Discard: return true;
        default: return false;
    }
}

void MainWindow::SetUnsavedChangesPrompt(std::unique_ptr<UnsavedChangesPrompt> prompt) {
    unsavedPrompt_ = std::move(prompt);
}

void MainWindow::UndoStep() {
    // The history writes the restored pictures straight into both arguments; when it returns false
    // the view is not refreshed.
    if (state_.history.Undo(state_.working, state_.backup)) RefreshView();
    UpdateCommands();
}

void MainWindow::RedoStep() {
    if (state_.history.Redo(state_.working, state_.backup)) RefreshView();
    UpdateCommands();
}

void MainWindow::CopyPhoto() { CopyPictureToClipboard(state_.working); }

// The clipboard's picture becomes a new photo without a file: the Save
// button asks for a name, and it counts as unsaved until then.
void MainWindow::PastePhoto() {
    std::optional<Image> picture = PictureFromClipboard();
    // The clipboard is read before the question, so nobody is asked about unsaved changes when
    // there is nothing to paste.
    if (!picture || !ConfirmDiscardChanges()) return;
    state_.working = std::move(*picture);
    // An empty path is what sends SaveDocument to ask for a name and makes a reload step refuse to
    // run.
    state_.photoPath.clear();
    state_.backup.CopyFrom(state_.working);
    state_.metadata = PhotoMetadata();
    StartDocument(false);
}
