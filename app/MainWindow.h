// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindow.h - the main window: "Velmora", its menu commands, the photo
// it shows and the view it keeps fitted to the window.
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>
#include <string>

#include "CanvasClicks.h"
#include "ClientArea.h"
#include "FilterCatalogue.h"
#include "LoadedPhoto.h"
#include "MainMenu.h"
#include "MainWindowState.h"
#include "OverwriteLossPrompt.h"
#include "PhotoFile.h"
#include "PhotoPathChooser.h"
#include "PrinterDialogs.h"
#include "RecentPhotos.h"
#include "SaveOptionsPrompt.h"
#include "UnsavedChangesPrompt.h"

// The client area at first start is this wide, and this high with the menu
// bar, unless the screen is smaller.
constexpr int kNormalWindowWidth = 800;
constexpr int kNormalWindowHeight = 600;
// The client area is never narrower than the panel and this much more.
constexpr int kSmallestPhotoRoom = 200;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowState &state);

    // Carries out a menu command (a MenuCommand number).
    void RunCommand(int command);

    // Loads the photo into the working picture; on success the backup
    // becomes a copy, the zoom 1.0, the undo history starts afresh, the
    // view is refreshed and Save and Print are enabled. A failure has been
    // reported and changes nothing. Unsaved changes are not asked about.
    bool OpenPhoto(const std::string &path);
    // OpenPhoto for a photo already read, with its copies (at start, on a
    // thread of its own while the window was made); a failure is reported
    // here.
    bool OpenLoadedPhoto(LoadedPhoto loaded);
    // Opens the photo after asking about unsaved changes (Open, a drop,
    // Open Recent); false when cancelled or the photo failed to open.
    bool OpenPhotoAsked(const std::string &path);
    // Carries out a clicked panel button (slot); Save asks for a name for
    // a photo that has none.
    void CarryOutButton(int slot);
    // Saves the photo over its own file (or, untitled, under a chosen
    // name); true when the picture on disk is now the working picture.
    bool SaveDocument();
    // Asks Save / Discard / Cancel when the photo has unsaved changes;
    // true when the caller may go on (saved, discarded or nothing to ask).
    bool ConfirmDiscardChanges();
    // Brings the menu items, the title's unsaved mark and the buttons'
    // faces into line with the document.
    void UpdateCommands();
    // Rebuilds the display of the photo and repaints; nothing without a photo.
    void RefreshView();
    // Composes and shows the window at once.
    void Repaint();
    // Shows `picture` (not owned; a live preview) in place of the working
    // picture, at the same zoom, until called with nullptr. The caller keeps
    // it alive meanwhile.
    void ShowInsteadOfWorking(const Image *picture);
    // Shows the photo as loaded or last saved in place of the working
    // picture (before/after), or the working picture again.
    void ShowKeptPicture(bool shown);
    // Takes the size, place and maximised state the window had when it was
    // last closed (kept in the user's settings from then on), pulled onto
    // the screen; without one, the first size and place stay.
    void RestorePlace();
    // Shows the window, maximised when it was closed so.
    void ShowAsLastTime();
    // Shows or hides the "filtering" sign over the photo, at once.
    void SetFilteringSign(bool on);
    // Greys or enables a menu item.
    void EnableCommand(int command, bool enabled);
    // Finds the plug-ins below the program folder and lists them in the
    // Filters menu (once, at start-up).
    void FillFiltersMenu(const std::string &programFolder);
    const FilterCatalogue &Catalogue() const { return catalogue_; }

    QMenu *FiltersMenu() const { return menu_.filters; }
    QAction *CommandItem(int command) const;
    ClientArea *Client() const { return client_; }
    MainWindowState &State() const { return state_; }
    // Set by Exit and by closing the window: the main loop ends.
    bool QuitRequested() const { return quitRequested_; }
    // Replaces the file dialogs (tests script the paths).
    void SetPathChooser(std::unique_ptr<PhotoPathChooser> chooser);
    // Replaces the page setup and print dialogs (tests script the answers).
    void SetPrinterDialogs(std::unique_ptr<PrinterDialogs> dialogs);
    // Replaces the Save / Discard / Cancel question (tests script it).
    void SetUnsavedChangesPrompt(std::unique_ptr<UnsavedChangesPrompt> prompt);
    // Replaces the Save a Copy / Overwrite / Cancel question and the Save As
    // options (tests script them).
    void SetOverwriteLossPrompt(std::unique_ptr<OverwriteLossPrompt> prompt);
    void SetSaveOptionsPrompt(std::unique_ptr<SaveOptionsPrompt> prompt);
    QMenu *RecentMenu() const { return recentMenu_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // Each panel button's key (PanelButtonKeys.h) clicks it.
    void AddPanelButtonKeys();
    // Repaints when a view command changed the view.
    void ShowViewChange(bool changed);
    // Ctrl+wheel notches, keeping the photo point under the pointer.
    void ZoomAtPointer(int steps, QPointF at);
    void PlaceOnScreen();
    // Pulls the window with its frame inside the screen's available area.
    void KeepFrameOnScreen();
    void SavePlace() const;
    void ResizeView(int width, int height);
    void OpenFromDialog();
    void SaveAs();
    // Overwrite when saving over `path` loses nothing, else what the user
    // chose about the loss.
    LossChoice AskAboutLoss(const std::string &path);
    // The file Save As writes, asked about any loss; nothing when cancelled.
    std::optional<std::string> ChooseSaveAsPath();
    void PageSetup();
    void Print();
    // The user guide, at the section named (the start when empty).
    void OpenUserGuide(const QString &section = {});
    void ApplyPlugIn(const FilterEntry &entry);
    // The canvas as the Properties window takes clicks from it.
    CanvasClicks ClicksOnPhoto();
    void FadeEffects();
    // The editing commands (DocumentCommands.cpp).
    void UndoStep();
    void RedoStep();
    void RepeatPlugIn();
    void RepeatPlugInAsking();
    void CopyPhoto();
    void PastePhoto();
    void AddEditingMenuItems();
    void FillRecentMenu();
    // `firstState`, when given, holds the working picture's pixels and
    // becomes the history's first state (see LoadedPhoto).
    void StartDocument(bool saved, std::shared_ptr<const Image> firstState = nullptr);
    void MarkSavedAs(const std::string &path);

    MainWindowState &state_;
    FilterCatalogue catalogue_;
    ClientArea *client_ = nullptr;
    MainMenu menu_;
    std::unique_ptr<PhotoPathChooser> pathChooser_;
    std::unique_ptr<PrinterDialogs> printerDialogs_;
    std::unique_ptr<UnsavedChangesPrompt> unsavedPrompt_;
    std::unique_ptr<OverwriteLossPrompt> lossPrompt_ = std::make_unique<OverwriteLossBox>();
    std::unique_ptr<SaveOptionsPrompt> saveOptions_ = std::make_unique<SaveOptionsDialog>();
    RecentPhotos recent_;
    QMenu *recentMenu_ = nullptr;
    struct LastPlugIn {
        const FilterEntry *entry;
        std::optional<int32_t> setting;
    };
    std::optional<LastPlugIn> lastPlugIn_;  // for Repeat
    bool quitRequested_ = false;
    bool rememberPlace_ = false;  // set by RestorePlace: closing saves the place
    bool startMaximised_ = false;
};
