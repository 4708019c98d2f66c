// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindow.h - the main window: "Velmora", its menu commands, the photo
// it shows and the view it keeps fitted to the window.
#pragma once

#include <QMainWindow>
#include <memory>
#include <string>

#include "ClientArea.h"
#include "FilterCatalogue.h"
#include "MainMenu.h"
#include "MainWindowState.h"
#include "PhotoPathChooser.h"
#include "PrinterDialogs.h"

// The client area at start-up is this wide, and this high with the menu bar.
constexpr int kNormalWindowWidth = 800;
constexpr int kNormalWindowHeight = 600;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(MainWindowState &state);

    // Carries out a menu command (a MenuCommand number).
    void RunCommand(int command);

    // Loads the photo into the working picture; on success the backup
    // becomes a copy, the zoom 1.0, the view is refreshed and Save and
    // Print are enabled. A failure has been reported and changes nothing.
    bool OpenPhoto(const std::string &path);
    // Rebuilds the display of the photo and repaints; nothing without a photo.
    void RefreshView();
    // Composes and shows the window at once.
    void Repaint();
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

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CentreOnScreen();
    void ResizeView(int width, int height);
    void OpenFromDialog();
    void SaveAs();
    void PageSetup();
    void Print();
    // The user guide, at the section named (the start when empty).
    void OpenUserGuide(const QString &section = {});
    void ApplyPlugIn(const FilterEntry &entry);
    void FadeEffects();

    MainWindowState &state_;
    FilterCatalogue catalogue_;
    ClientArea *client_ = nullptr;
    MainMenu menu_;
    std::unique_ptr<PhotoPathChooser> pathChooser_;
    std::unique_ptr<PrinterDialogs> printerDialogs_;
    bool quitRequested_ = false;
};
