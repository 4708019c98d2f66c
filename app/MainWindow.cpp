// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include "EditSteps.h"
#include "FadeEffectsPrompt.h"
#include "FiltersMenu.h"
#include "LatencyTrace.h"
#include "LiveEffectCanvas.h"
#include "MainWindowView.h"
#include "MenuCommands.h"
#include "MessageReport.h"
#include "PanelButtonKeys.h"
#include "PhotoFile.h"
#include "PhotoFileDialogs.h"
#include "Printing.h"
#include "ProgramFolder.h"
#include "PropertiesPrompt.h"
#include "RecordedPlugIn.h"
#include "SplashWindow.h"
#include "ViewCommands.h"
#include "ViewGeometry.h"
#include "ViewPhotoPixel.h"
#include "WindowPlacement.h"
#include "ZoomSteps.h"

namespace {

// Ties the window, its menu and the client area to one shared MainWindowState. Menu choices arrive
// as numbers in RunCommand and the client area's signals at their own handlers; both change the
// state and then bring the view up to date. RefreshView rebuilds the view and updates the
// commands, while Repaint only draws what the state already holds. Exit and closing the window
// just set quitRequested_ and leave the ending to the main loop.
const Qt::WindowFlags kWindowFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

constexpr const char *kUserGuide = "docs/index.html";
constexpr const char *kAboutDetailsSection = "about";
constexpr const char *kPlaceKey = "window/place";
constexpr const char *kMaximisedKey = "window/maximised";

// Made in the return statement because a QSettings can be neither copied nor moved. Each call
// opens the same per-user INI file, so RestorePlace finds what SavePlace wrote in an earlier run.
QSettings Settings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Velmora"); }

ScreenRect ScreenRectOf(const QRect &rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
QRect QRectOf(const ScreenRect &rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

// The client area and the menu must exist before RefreshView, because Repaint draws through
// client_ and CommandItem searches menu_.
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
    connect(client_, &ClientArea::ZoomRequested, this, &MainWindow::ZoomAtPointer);
    connect(client_, &ClientArea::PanRequested, this,
            [this](double dx, double dy) { ShowViewChange(PanView(state_, dx, dy)); });
    connect(client_, &ClientArea::ScrollRequested, this,
            [this](int x, int y) { ShowViewChange(ScrollViewTo(state_, x, y)); });
    // The key and the checkable menu item work together: releasing the key while the item is
    // checked leaves the kept picture on screen.
    connect(client_, &ClientArea::KeptPictureKey, this,
            [this](bool held) { ShowKeptPicture(held || CommandItem(kBeforeAfterCommand)->isChecked()); });
    AddEditingMenuItems();
    AddPanelButtonKeys();
    client_->setMinimumSize(kPanelWidth + kSmallestPhotoRoom,
                            kSmallestPanelRoom + static_cast<int>(state_.statusBar.Height()));
    // Gives the state a size to lay out before the window has one; ResizeView replaces it when the
    // client area reports its own.
    ResizeClientArea(state_, kNormalWindowWidth, kNormalWindowHeight);
    RefreshView();
    PlaceOnScreen();
    UpdateCommands();
}

void MainWindow::RunCommand(int command) {
    LatencyTrace::StartInput("command");
    // The Filters menu's commands (Fade Effects and the plug-in entries
    // from kFirstFilterCommand on) are handled here, before the others.
    if (command == kFadeEffectsCommand) return FadeEffects();
    if (const FilterEntry *entry = catalogue_.FindCommand(command)) return ApplyPlugIn(*entry);
    if (command >= kFirstRecentCommand && command < kFirstRecentCommand + RecentPhotos::kMaxCount) {
        const QStringList paths = recent_.Paths();
        const int index = command - kFirstRecentCommand;
        // The list may be shorter than the range of numbers: with three paths, index 2 opens the
        // last and index 3 opens nothing.
        if (index < paths.size()) OpenPhotoAsked(paths[index].toStdString());
        return Repaint();
    }
    switch (command) {
        case kOpenCommand: OpenFromDialog(); break;
        case kSaveAsCommand: SaveAs(); break;
        case kPageSetupCommand: PageSetup(); break;
        case kPrintCommand: Print(); break;
        // Takes the answer as it is, so declining leaves the program running.
        case kExitCommand: quitRequested_ = ConfirmDiscardChanges(); break;
        case kUndoCommand: UndoStep(); break;
        case kRedoCommand: RedoStep(); break;
        case kCopyCommand: CopyPhoto(); break;
        case kPasteCommand: PastePhoto(); break;
        case kRepeatFilterCommand: RepeatPlugIn(); break;
        case kRepeatFilterAskingCommand: RepeatPlugInAsking(); break;
        case kAboutCommand: ShowSplash(&state_.splash, &state_.splash2x, false); break;
        case kUserGuideCommand: OpenUserGuide(); break;
        case kAboutDetailsCommand: OpenUserGuide(kAboutDetailsSection); break;
        case kZoomInCommand: ShowViewChange(ZoomViewIn(state_)); break;
        case kZoomOutCommand: ShowViewChange(ZoomViewOut(state_)); break;
        case kFitCommand: ShowViewChange(FitView(state_)); break;
        case kActualSizeCommand: ShowViewChange(ShowActualSize(state_)); break;
        // Qt switches a checkable action before it emits triggered, so isChecked already gives the
        // new state.
        case kBeforeAfterCommand: ShowKeptPicture(CommandItem(kBeforeAfterCommand)->isChecked()); break;
        default: break;
    }
}

void MainWindow::RefreshView() {
    if (RebuildView(state_)) Repaint();
    // Done even when RebuildView returned false and nothing was repainted.
    UpdateCommands();
}

// Sets the scroll bars from the state first, so that they agree with the picture drawn next.
// Unlike update(), repaint() draws before it returns.
void MainWindow::Repaint() {
    client_->ShowScrollBars(HorizontalScroll(state_), VerticalScroll(state_));
    client_->repaint();
}

void MainWindow::AddPanelButtonKeys() {
    for (const PanelButtonKey &each : kPanelButtonKeys) {
        auto *key = new QAction(this);
        key->setShortcut(QKeySequence(each.key));
        // A shortcut works only once its action belongs to a widget; adding it to the window makes
        // the key work without a menu entry.
        addAction(key);
        const int slot = each.slot;
        // Does what the main loop does for a click. The loop does not see these keys, so the
        // repaint has to be asked for here.
        connect(key, &QAction::triggered, this, [this, slot] {
            LatencyTrace::StartInput("key");
            CarryOutButton(slot);
            Repaint();
        });
    }
}

void MainWindow::ShowViewChange(bool changed) {
    if (changed) Repaint();
}

// Splits a wheel movement into single steps: 3 calls ZoomViewIn three times, -2 calls ZoomViewOut
// twice, 0 does neither. The offset is worked out once and serves every step, and |= still runs
// the remaining steps after one has changed the view.
void MainWindow::ZoomAtPointer(int steps, QPointF at) {
    double offsetX = 0, offsetY = 0;
    OffsetFromRoomMiddle(state_, at.x(), at.y(), offsetX, offsetY);
    bool changed = false;
    for (; steps > 0; --steps) changed |= ZoomViewIn(state_, offsetX, offsetY);
    for (; steps < 0; ++steps) changed |= ZoomViewOut(state_, offsetX, offsetY);
    ShowViewChange(changed);
}

// The state keeps only the pointer, so the picture must stay alive until another call replaces it;
// null ends the override.
void MainWindow::ShowInsteadOfWorking(const Image *picture) {
    state_.overridePicture = picture;
    RefreshView();
}

void MainWindow::ShowKeptPicture(bool shown) {
    // Asking for what is already shown, as when the key is released while the menu item is
    // checked, rebuilds nothing.
    if (state_.showingKept == shown) return;
    state_.showingKept = shown;
    RefreshView();
}

// Draws at once, so the sign changes without waiting for the caller to return to the event loop.
void MainWindow::SetFilteringSign(bool on) {
    state_.filteringSign = on;
    Repaint();
}

void MainWindow::EnableCommand(int command, bool enabled) {
    if (QAction *item = CommandItem(command)) item->setEnabled(enabled);
}

// Returns null for a number without an item. The uses for kBeforeAfterCommand skip the null check
// because the View table has that row; removing the row would break them.
QAction *MainWindow::CommandItem(int command) const {
    auto found = menu_.items.find(command);
    return found == menu_.items.end() ? nullptr : found->second;
}

// Takes ownership and destroys the chooser held before. It must not be null, since OpenFromDialog
// and ChooseSaveAsPath call it unchecked.
void MainWindow::SetPathChooser(std::unique_ptr<PhotoPathChooser> chooser) { pathChooser_ = std::move(chooser); }

void MainWindow::SetPrinterDialogs(std::unique_ptr<PrinterDialogs> dialogs) { printerDialogs_ = std::move(dialogs); }

// Ignoring the event keeps the window open, with no place saved and no quit noted. The place is
// written only if rememberPlace_ is on, which RestorePlace sees to.
void MainWindow::closeEvent(QCloseEvent *event) {
    if (!ConfirmDiscardChanges()) return event->ignore();
    if (rememberPlace_) SavePlace();
    quitRequested_ = true;
    event->accept();
}

// The client area is offered the key first, with true for a press and false for a release; only a
// key it does not take reaches QMainWindow.
void MainWindow::keyPressEvent(QKeyEvent *event) {
    if (!client_->TakeKey(*event, true)) QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent *event) {
    if (!client_->TakeKey(*event, false)) QMainWindow::keyReleaseEvent(event);
}

// The frame's size is known only once the window manager has framed the
// window, a moment after it is first shown.
void MainWindow::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    constexpr int kFramingDelayMs = 200;
    // With the window as its context object, the call is dropped if the window is destroyed before
    // the delay is over.
    QTimer::singleShot(kFramingDelayMs, this, &MainWindow::KeepFrameOnScreen);
}

// Before the window is shown its frame is unknown and taken as none;
// KeepFrameOnScreen corrects for it once shown.
void MainWindow::PlaceOnScreen() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen) return resize(kNormalWindowWidth, kNormalWindowHeight);
    setGeometry(QRectOf(
        FirstWindowPlace(kNormalWindowWidth, kNormalWindowHeight, ScreenRectOf(screen->availableGeometry()), {})));
}

void MainWindow::KeepFrameOnScreen() {
    // Only a window in its normal state is moved; a maximised, minimised or full-screen one is
    // left alone.
    if (windowState() != Qt::WindowNoState || !screen()) return;
    const QRect outer = frameGeometry(), inner = geometry();
    // Each margin is the gap between the frame and the content on one side. With the frame from x
    // 100 to 507 and the content from 104 to 503, left and right are both 4. QRect's right() is
    // one less than left plus width, but that cancels out in the difference.
    const FrameMargins frame{inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom()};
    const QRect kept =
        QRectOf(KeepWindowOnScreen(ScreenRectOf(inner), ScreenRectOf(screen()->availableGeometry()), frame));
    if (kept != inner) setGeometry(kept);
}

// Call it before ShowAsLastTime, which reads the startMaximised_ set here. Saving on close is
// switched on first, so a run that finds nothing stored still leaves a place for the next.
void MainWindow::RestorePlace() {
    rememberPlace_ = true;
    const QSettings settings = Settings();
    const QRect place = settings.value(kPlaceKey).toRect();
    startMaximised_ = settings.value(kMaximisedKey, false).toBool();
    // A missing entry gives an empty rectangle, which is not valid, so the place chosen by the
    // constructor stands.
    if (!place.isValid()) return;
    // The screen that held the window's centre may no longer be connected; the primary one then
    // takes its place.
    const QScreen *screen = QGuiApplication::screenAt(place.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    setGeometry(QRectOf(KeepWindowOnScreen(ScreenRectOf(place), ScreenRectOf(screen->availableGeometry()), {})));
}

void MainWindow::ShowAsLastTime() {
    if (startMaximised_) return showMaximized();
    show();
}

void MainWindow::SavePlace() const {
    QSettings settings = Settings();
    // normalGeometry gives the size and position the window has when not maximised, so a maximised
    // window does not store the whole screen as its normal place.
    settings.setValue(kPlaceKey, normalGeometry());
    settings.setValue(kMaximisedKey, isMaximized());
}

void MainWindow::ResizeView(int width, int height) {
    ResizeClientArea(state_, static_cast<uint32_t>(width), static_cast<uint32_t>(height));
    RefreshView();
}

void MainWindow::OpenFromDialog() {
    // Asked before the file dialog, so declining ends the command without a file being chosen.
    if (!ConfirmDiscardChanges()) return;
    if (std::optional<std::string> path = pathChooser_->ChooseOpenPath(this)) OpenPhoto(*path);
    Repaint();
}

// A file without extras has nothing to lose, so the answer is Overwrite and no prompt appears.
LossChoice MainWindow::AskAboutLoss(const std::string &path) {
    const PhotoFileExtras extras = FindPhotoFileExtras(path);
    return extras.Any() ? lossPrompt_->Ask(this, path, extras) : LossChoice::Overwrite;
}

// Repeats until a path is accepted or the user cancels. The continue inside the switch belongs to
// the loop, so SaveCopy brings the file dialog up again.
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

void MainWindow::SetOverwriteLossPrompt(std::unique_ptr<OverwriteLossPrompt> prompt) {
    lossPrompt_ = std::move(prompt);
}

void MainWindow::SetSaveOptionsPrompt(std::unique_ptr<SaveOptionsPrompt> prompt) { saveOptions_ = std::move(prompt); }

// Cancelling any of the dialogs leaves before anything is written. A photo that already has a file
// keeps its path: MarkSavedAs runs only when photoPath is empty.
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
    // Comes after the write, so a failed save does not enter the list.
    recent_.Add(QString::fromStdString(*path));
    // A photo with no file of its own (pasted) becomes the file saved.
    if (state_.photoPath.empty()) MarkSavedAs(*path);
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
    // The two parts are joined as they are, so ProgramFolder() has to end with a separator.
    const QString guide = QString::fromStdString(ProgramFolder() + kUserGuide);
    QUrl address = QUrl::fromLocalFile(guide);
    // The section is set on the address, because fromLocalFile would take a # in the path as part
    // of the file name.
    if (!section.isEmpty()) address.setFragment(section);
    if (!QDesktopServices::openUrl(address)) {
        ReportError("The user guide could not be opened: " + guide.toStdString());
        return;
    }
    showMinimized();
}

// Meant to run once, as AddCatalogueToMenu appends and a second call would add the submenus again.
// The catalogue is built first because both the menu's numbers and the lookup in RunCommand rest
// on it.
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
    // Its destructor ends the live view if that has not happened yet: the worker is joined and the
    // override cleared, so the state is not left pointing at a picture that is gone.
    LiveEffectCanvas canvas(state_, [this] { RefreshView(); });
    prompt.SetLiveCanvas(&canvas);
    prompt.SetCanvasClicks(ClicksOnPhoto());
    MainWindowSign sign(*this);
    const std::optional<PluginUse> use =
        ApplyRecordedPlugIn(state_, catalogue_.FilePathOf(entry), entry.caption, prompt, sign);
    // Without a result the plug-in remembered earlier stays the one to repeat. Only a pointer to
    // the entry is kept, so the catalogue must not be rebuilt while it is remembered.
    if (use) lastPlugIn_ = LastPlugIn{&entry, use->setting};
    // A live canvas ended as confirmed clears the override without refreshing, so this call is
    // what brings the working picture back into view.
    RefreshView();
}

CanvasClicks MainWindow::ClicksOnPhoto() {
    return {client_, [this](QPointF at) -> std::optional<PicturePoint> {
        const std::optional<PhotoPixel> pixel = PhotoPixelAt(state_, at.x(), at.y());
        // The before/after view may show the backup, of another size.
        const Image &shown = ShownPicture(state_);
        // Pixel positions carry over only between pictures of equal size: with a 300 by 200 backup
        // shown over a 200 by 300 working picture, the click gives nothing.
        if (!pixel || shown.Width() != state_.working.Width() || shown.Height() != state_.working.Height())
            return std::nullopt;
        return PicturePoint{pixel->x, pixel->y};
    }};
}

// Uses the remembered setting without a prompt, so no live canvas is needed.
void MainWindow::RepeatPlugIn() {
    if (!lastPlugIn_ || !state_.working.IsValid()) return;
    const FilterEntry &entry = *lastPlugIn_->entry;
    MainWindowSign sign(*this);
    RepeatRecordedPlugIn(state_, {catalogue_.FilePathOf(entry), entry.caption, lastPlugIn_->setting}, sign);
    RefreshView();
}

void MainWindow::RepeatPlugInAsking() {
    // The reference leads to the catalogue's entry, not into lastPlugIn_, so it stays good when
    // ApplyPlugIn replaces lastPlugIn_.
    if (lastPlugIn_) ApplyPlugIn(*lastPlugIn_->entry);
}

void MainWindow::FadeEffects() {
    if (!state_.working.IsValid()) return;
    FadeEffectsPrompt prompt(this);
    LiveEffectCanvas canvas(state_, [this] { RefreshView(); });
    prompt.SetLiveCanvas(&canvas);
    float factor = 1.0f;
    // A confirmed factor of 1.0, the starting value, adds no step to the history; 0.8 does.
    if (prompt.AskFadeFactor(state_.working, state_.backup, factor) && factor < 1.0f)
        state_.history.Apply(MakeFadeStep(factor), state_.working, state_.backup);
    RefreshView();
}
