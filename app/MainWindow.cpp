#include "MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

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
#include "SplashWindow.h"
#include "ZoomSteps.h"

namespace {

const Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                     Qt::WindowCloseButtonHint;

constexpr const char *kUserGuide = "docs/index.html";

}  // namespace

MainWindow::MainWindow(MainWindowState &state)
    : QMainWindow(nullptr, kWindowFlags), state_(state), pathChooser_(std::make_unique<PhotoFileDialogs>()),
      printerDialogs_(std::make_unique<QtPrinterDialogs>()) {
    setWindowTitle("Velmora");
    client_ = new ClientArea(state_, this);
    setCentralWidget(client_);
    menu_ = BuildMainMenu(*menuBar(), [this](int command) { RunCommand(command); });
    connect(client_, &ClientArea::Resized, this, &MainWindow::ResizeView);
    connect(client_, &ClientArea::FileDropped, this, [this](const std::string &path) { OpenPhoto(path); });
    ResizeClientArea(state_, kNormalWindowWidth, kNormalWindowHeight);
    RefreshView();
    resize(kNormalWindowWidth, kNormalWindowHeight);
    CentreOnScreen();
}

void MainWindow::RunCommand(int command) {
    // The filter host's commands (Fade Effects and the plug-in entries
    // from kFirstFilterCommand on) are handled here, before the others.
    if (command == kFadeEffectsCommand) return FadeEffects();
    if (const FilterEntry *entry = catalogue_.FindCommand(command)) return ApplyPlugIn(*entry);
    switch (command) {
        case kOpenCommand: OpenFromDialog(); break;
        case kSaveAsCommand: SaveAs(); break;
        case kPageSetupCommand: PageSetup(); break;
        case kPrintCommand: Print(); break;
        case kExitCommand: quitRequested_ = true; break;
        case kAboutCommand: ShowSplash(&state_.splash, false); break;
        case kUserGuideCommand: OpenUserGuide(); break;
        default: break;  // Copy and Paste do nothing
    }
}

bool MainWindow::OpenPhoto(const std::string &path) {
    if (!LoadPhoto(path, state_.working, &state_.metadata)) return false;
    state_.backup.CopyFrom(state_.working);
    state_.zoom = kZoomStart;
    RefreshView();
    EnableCommand(kSaveAsCommand, true);
    EnableCommand(kPrintCommand, true);
    return true;
}

void MainWindow::RefreshView() {
    if (RebuildView(state_)) Repaint();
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
    if (std::optional<std::string> path = pathChooser_->ChooseOpenPath(this)) OpenPhoto(*path);
    Repaint();
}

void MainWindow::SaveAs() {
    if (!state_.working.IsValid()) return;
    std::optional<std::string> path = pathChooser_->ChooseSavePath(this);
    std::string error;
    if (path && !SavePhoto(state_.working, *path, error, {.metadata = state_.metadata}))
        ReportMessage("Warning", "Image failed to save!\n" + error, MessageIcon::Exclamation);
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
void MainWindow::OpenUserGuide() {
    const QString guide = QString::fromStdString(ProgramFolder() + kUserGuide);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide))) {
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
    ApplyFilter(state_.working, catalogue_.FilePathOf(entry), entry.caption, prompt, sign);
    RefreshView();
}

void MainWindow::FadeEffects() {
    if (!state_.working.IsValid()) return;
    FadeEffectsPrompt prompt(this);
    RunFadeCommand(state_.working, state_.backup, prompt);
    RefreshView();
}
