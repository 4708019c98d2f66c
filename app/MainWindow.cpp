// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "EditSteps.h"
#include "FadeEffectsPrompt.h"
#include "FiltersMenu.h"
#include "MainWindowView.h"
#include "MenuCommands.h"
#include "MessageReport.h"
#include "PhotoFile.h"
#include "PhotoFileDialogs.h"
#include "Printing.h"
#include "ProgramFolder.h"
#include "PropertiesPrompt.h"
#include "RecordedPlugIn.h"
#include "SplashWindow.h"
#include "ZoomSteps.h"

namespace {

const Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                     Qt::WindowCloseButtonHint;

constexpr const char *kUserGuide = "docs/index.html";
constexpr const char *kAboutDetailsSection = "about";

}  // namespace

MainWindow::MainWindow(MainWindowState &state)
    : QMainWindow(nullptr, kWindowFlags), state_(state), pathChooser_(std::make_unique<PhotoFileDialogs>()),
      printerDialogs_(std::make_unique<QtPrinterDialogs>()), unsavedPrompt_(std::make_unique<UnsavedChangesBox>()) {
    // "[*]" shows as "*" while the photo has unsaved changes.
    setWindowTitle(tr("Velmora") + QStringLiteral("[*]"));
    client_ = new ClientArea(state_, this);
    setCentralWidget(client_);
    menu_ = BuildMainMenu(*menuBar(), [this](int command) { RunCommand(command); });
    connect(client_, &ClientArea::Resized, this, &MainWindow::ResizeView);
    connect(client_, &ClientArea::FileDropped, this, [this](const std::string &path) { OpenPhotoAsked(path); });
    AddEditingMenuItems();
    ResizeClientArea(state_, kNormalWindowWidth, kNormalWindowHeight);
    RefreshView();
    resize(kNormalWindowWidth, kNormalWindowHeight);
    CentreOnScreen();
    UpdateCommands();
}

void MainWindow::RunCommand(int command) {
    // The filter host's commands (Fade Effects and the plug-in entries
    // from kFirstFilterCommand on) are handled here, before the others.
    if (command == kFadeEffectsCommand) return FadeEffects();
    if (const FilterEntry *entry = catalogue_.FindCommand(command)) return ApplyPlugIn(*entry);
    if (command >= kFirstRecentCommand && command < kFirstRecentCommand + RecentPhotos::kMaxCount) {
        const QStringList paths = recent_.Paths();
        const int index = command - kFirstRecentCommand;
        if (index < paths.size()) OpenPhotoAsked(paths[index].toStdString());
        return Repaint();
    }
    switch (command) {
        case kOpenCommand: OpenFromDialog(); break;
        case kSaveAsCommand: SaveAs(); break;
        case kPageSetupCommand: PageSetup(); break;
        case kPrintCommand: Print(); break;
        case kExitCommand: quitRequested_ = ConfirmDiscardChanges(); break;
        case kUndoCommand: UndoStep(); break;
        case kRedoCommand: RedoStep(); break;
        case kCopyCommand: CopyPhoto(); break;
        case kPasteCommand: PastePhoto(); break;
        case kRepeatFilterCommand: RepeatPlugIn(); break;
        case kRepeatFilterAskingCommand: RepeatPlugInAsking(); break;
        case kAboutCommand: ShowSplash(&state_.splash, false); break;
        case kUserGuideCommand: OpenUserGuide(); break;
        case kAboutDetailsCommand: OpenUserGuide(kAboutDetailsSection); break;
        default: break;
    }
}

bool MainWindow::OpenPhoto(const std::string &path) {
    if (!LoadPhoto(path, state_.working, &state_.metadata)) return false;
    state_.backup.CopyFrom(state_.working);
    recent_.Add(QString::fromStdString(path));
    StartDocument(true);
    return true;
}

void MainWindow::RefreshView() {
    if (RebuildView(state_)) Repaint();
    UpdateCommands();
}

void MainWindow::Repaint() { client_->repaint(); }

void MainWindow::SetFilteringSign(bool on) {
    state_.filteringSign = on;
    Repaint();
}

void MainWindow::EnableCommand(int command, bool enabled) {
    if (QAction *item = CommandItem(command)) item->setEnabled(enabled);
}

QAction *MainWindow::CommandItem(int command) const {
    auto found = menu_.items.find(command);
    return found == menu_.items.end() ? nullptr : found->second;
}

void MainWindow::SetPathChooser(std::unique_ptr<PhotoPathChooser> chooser) { pathChooser_ = std::move(chooser); }

void MainWindow::SetPrinterDialogs(std::unique_ptr<PrinterDialogs> dialogs) { printerDialogs_ = std::move(dialogs); }

void MainWindow::closeEvent(QCloseEvent *event) {
    if (!ConfirmDiscardChanges()) return event->ignore();
    quitRequested_ = true;
    event->accept();
}

// The border cannot be dragged: outside maximised and full-screen states the
// window keeps its normal size.
void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    const QSize normal(kNormalWindowWidth, kNormalWindowHeight);
    if (windowState() == Qt::WindowNoState && size() != normal) resize(normal);
}

void MainWindow::CentreOnScreen() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desktop = screen->geometry();
    move(desktop.x() + (desktop.width() - kNormalWindowWidth) / 2,
         desktop.y() + (desktop.height() - kNormalWindowHeight) / 2);
}

void MainWindow::ResizeView(int width, int height) {
    ResizeClientArea(state_, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    RefreshView();
}

void MainWindow::OpenFromDialog() {
    if (!ConfirmDiscardChanges()) return;
    if (std::optional<std::string> path = pathChooser_->ChooseOpenPath(this)) OpenPhoto(*path);
    Repaint();
}

LossChoice MainWindow::AskAboutLoss(const std::string &path) {
    const PhotoFileExtras extras = FindPhotoFileExtras(path);
    return extras.Any() ? lossPrompt_->Ask(this, path, extras) : LossChoice::Overwrite;
}

std::optional<std::string> MainWindow::ChooseSaveAsPath() {
    for (;;) {
        std::optional<std::string> path = pathChooser_->ChooseSavePath(this);
        if (!path) return std::nullopt;
        switch (AskAboutLoss(*path)) {
            case LossChoice::Overwrite: return path;
            case LossChoice::SaveCopy: continue;  // the dialog again, for another name
            case LossChoice::Cancel: return std::nullopt;
        }
    }
}

void MainWindow::SetOverwriteLossPrompt(std::unique_ptr<OverwriteLossPrompt> prompt) { lossPrompt_ = std::move(prompt); }

void MainWindow::SetSaveOptionsPrompt(std::unique_ptr<SaveOptionsPrompt> prompt) { saveOptions_ = std::move(prompt); }

void MainWindow::SaveAs() {
    if (!state_.working.IsValid()) return;
    const std::optional<std::string> path = ChooseSaveAsPath();
    if (!path) return;
    const std::optional<SaveChoices> choices = saveOptions_->Ask(this, *path, !state_.metadata.Empty());
    if (!choices) return;
    std::string error;
    if (!SavePhoto(state_.working, *path, error,
                   {.metadata = state_.metadata, .keeping = choices->keeping, .jpegQuality = choices->jpegQuality})) {
        ReportMessage("Warning", "Image failed to save!\n" + *path + ": " + error, MessageIcon::Exclamation);
        return;
    }
    recent_.Add(QString::fromStdString(*path));
    // A photo with no file of its own (pasted) becomes the file saved.
    if (state_.working.Name().empty()) MarkSavedAs(*path);
    FillRecentMenu();
}

void MainWindow::PageSetup() {
    if (state_.printer) printerDialogs_->SetUpPage(*state_.printer, this);
}

// Printing reports no failure; the photo is only read.
void MainWindow::Print() {
    if (!state_.working.IsValid() || !state_.printer) return;
    if (printerDialogs_->ConfirmPrint(*state_.printer, this)) PrintPicture(state_.working, *state_.printer);
}

// The guide opens in the desktop's browser, which then comes to the front.
void MainWindow::OpenUserGuide(const QString &section) {
    const QString guide = QString::fromStdString(ProgramFolder() + kUserGuide);
    QUrl address = QUrl::fromLocalFile(guide);
    if (!section.isEmpty()) address.setFragment(section);
    if (!QDesktopServices::openUrl(address)) {
        ReportError("The user guide could not be opened: " + guide.toStdString());
        return;
    }
    showMinimized();
}

void MainWindow::FillFiltersMenu(const std::string &programFolder) {
    catalogue_.Build(programFolder);
    AddCatalogueToMenu(*menu_.filters, catalogue_, [this](int command) { RunCommand(command); });
}

namespace {

// The filtering sign as the filter application switches it.
class MainWindowSign : public FilteringSign {
public:
    explicit MainWindowSign(MainWindow &window) : window_(window) {}
    void ShowFiltering(bool shown) override { window_.SetFilteringSign(shown); }

private:
    MainWindow &window_;
};

}  // namespace

void MainWindow::ApplyPlugIn(const FilterEntry &entry) {
    if (!state_.working.IsValid()) return;
    PropertiesPrompt prompt(this);
    MainWindowSign sign(*this);
    const std::optional<PluginUse> use =
        ApplyRecordedPlugIn(state_, catalogue_.FilePathOf(entry), entry.caption, prompt, sign);
    if (use) lastPlugIn_ = LastPlugIn{&entry, use->setting};
    RefreshView();
}

void MainWindow::RepeatPlugIn() {
    if (!lastPlugIn_ || !state_.working.IsValid()) return;
    const FilterEntry &entry = *lastPlugIn_->entry;
    MainWindowSign sign(*this);
    RepeatRecordedPlugIn(state_, {catalogue_.FilePathOf(entry), entry.caption, lastPlugIn_->setting}, sign);
    RefreshView();
}

void MainWindow::RepeatPlugInAsking() {
    if (lastPlugIn_) ApplyPlugIn(*lastPlugIn_->entry);
}

void MainWindow::FadeEffects() {
    if (!state_.working.IsValid()) return;
    FadeEffectsPrompt prompt(this);
    float factor = 1.0f;
    if (prompt.AskFadeFactor(state_.working, state_.backup, factor) && factor < 1.0f)
        state_.history.Apply(MakeFadeStep(factor), state_.working, state_.backup);
    RefreshView();
}
