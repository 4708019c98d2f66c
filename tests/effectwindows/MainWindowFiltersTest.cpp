// SPDX-License-Identifier: GPL-3.0-or-later
// The Filters menu's commands in the real main window: plug-in entries of
// the Filters menu and Fade Effects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <thread>

#include "FadeEffectsWindow.h"
#include "MainWindow.h"
#include "MainWindowState.h"
#include "MainWindowView.h"
#include "MenuCommands.h"
#include "SliderWindowDriver.h"
#include "TestSupport.h"

namespace {

// Plug-in settings and Fade Effects are both found under the same object name, so one search
// serves either command. The visibility test skips a window that still exists but is hidden or
// closed. Null means that none is open.
QWidget *OpenWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "FadeEffectsClass" && widget->isVisible()) return widget;
    return nullptr;
}

// Delivers the event at once, before returning, so a series of calls reaches the window in exactly
// that order. `at` is in the window's own coordinates. `held` is the button state after the event:
// left for a press or a drag, none for a release.
void Send(QWidget *window, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// Clicks the window's OK button once it is open, after pressing the slider
// at x (on the line y).
void WhenOpenDragAndConfirm(int sliderX, int sliderY, bool *opened) {
    // Must be called before RunCommand: the timer fires once events are handled, which happens
    // inside the command while its window is open. The lambda copies the pointer `opened`, so the
    // bool behind it has to live until the command returns.
    QTimer::singleShot(0, [=] {
        QWidget *window = OpenWindow();
        *opened = window != nullptr;
        if (!window) return;
        Send(window, QEvent::MouseButtonPress, QPoint(sliderX, sliderY), Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, QPoint(sliderX, sliderY), Qt::NoButton);
        // The button's place is read from the program's own layout, so the click still lands when
        // OK is moved. The middle keeps it clear of the edges.
        const Button &ok = SliderWindowPartsOfProgram().buttons.Slot(SliderWindow::kOkSlot);
        const QPoint middle(static_cast<int>(ok.x + ok.width / 2), static_cast<int>(ok.y + ok.height / 2));
        Send(window, QEvent::MouseMove, middle, Qt::NoButton);
        Send(window, QEvent::MouseButtonPress, middle, Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, middle, Qt::NoButton);
        // If OK did not close the window, this does so after five seconds, and the test fails
        // instead of hanging in RunCommand. With the window as context object, the timer is
        // dropped when the window is destroyed first.
        QTimer::singleShot(5000, window, [window] { window->close(); });
    });
}

// Sends a press with no release, so each call counts as one keystroke.
void Key(QWidget *window, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

// Handles events (the canvas's results arrive as events) until `done`
// holds; false after five seconds.
bool HandleEventsUntil(const std::function<bool()> &done) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds without
    // handling any event. The short sleep keeps the wait from using a whole processor core.
    while (!done()) {
        if (clock.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool SamePicture(const Image &a, const Image &b) {
    // Sizes are compared first, because the loops below read both pictures with the bounds of `a`.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (uint32_t y = 0; y < a.Height(); ++y)
        for (uint32_t x = 0; x < a.Width(); ++x)
            if (a.ReadPixel(x, y) != b.ReadPixel(x, y)) return false;
    return true;
}

// The test plug-in's result: the setting added to every byte.
Image WithAdded(const Image &picture, int setting) {
    Image result;
    result.CopyFrom(picture);
    for (uint32_t y = 0; y < result.Height(); ++y)
        for (uint32_t x = 0; x < result.Width(); ++x) {
            const Colour c = result.ReadPixel(x, y);
            // The casts wrap past 255 just as the plug-in does: 250 with a setting of 20 gives
            // 270, stored as 14. Clamping here would make bright pixels differ.
            result.PutPixel(x, y, static_cast<uint8_t>(c.red + setting), static_cast<uint8_t>(c.green + setting),
                            static_cast<uint8_t>(c.blue + setting));
        }
    return result;
}

class MainWindowFiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SliderWindowPartsOfProgram().loadArtwork = LoadTestArtwork;
        // The folder and the file name become the menu texts: "Adjust" is the submenu and "Add"
        // the entry. The copy has to be in place before FillFiltersMenu looks for plug-ins.
        const std::filesystem::path plugin = program.File("Filters/Adjust/Add.DLL");
        std::filesystem::create_directories(plugin.parent_path());
        std::filesystem::copy_file(TestPluginPath("HostAddSetting"), plugin);
        window = std::make_unique<MainWindow>(state);
        window->FillFiltersMenu(program.Path() + "/");
    }
    bool LoadPhoto() {
        const std::string photo = program.File("photo.png");
        Image picture = MakeRandomImage(300, 200, 41);
        // The photo is opened only if it was saved. Callers assert the result, since the later
        // steps need a working picture.
        return SaveTestPhoto(picture, photo) && window->OpenPhoto(photo);
    }

    TempFolder program;
    // Declared before `window`, which is built on it: members are destroyed in reverse order, so
    // the window goes first.
    MainWindowState state;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST_F(MainWindowFiltersTest, PlugInEntryAppliesTheConfirmedSettingToTheWorkingPicture) {
    ASSERT_TRUE(LoadPhoto());
    Image original;
    original.CopyFrom(state.working);
    bool opened = false;
    WhenOpenDragAndConfirm(60 + 26, 250, &opened);  // 20 on the slider
    window->RunCommand(kFirstFilterCommand);
    EXPECT_TRUE(opened);
    EXPECT_EQ(state.working.ReadPixel(7, 9).red, static_cast<uint8_t>(original.ReadPixel(7, 9).red + 20));
    // The backup must still hold the unfiltered picture, as Fade Effects mixes with it later.
    EXPECT_EQ(state.backup.ReadPixel(7, 9), original.ReadPixel(7, 9));
    EXPECT_FALSE(state.filteringSign);
}

TEST_F(MainWindowFiltersTest, PlugInEntryWithoutAPhotoDoesNothing) {
    bool opened = false;
    // If the command did open a window, this would fire inside it and see it. Otherwise the
    // processEvents call below fires it, while `opened`, captured by reference, still exists.
    QTimer::singleShot(0, [&] { opened = OpenWindow() != nullptr; });
    window->RunCommand(kFirstFilterCommand);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(state.working.IsValid());
}

TEST_F(MainWindowFiltersTest, FadeEffectsFadesTowardTheBackup) {
    ASSERT_TRUE(LoadPhoto());
    bool opened = false;
    WhenOpenDragAndConfirm(60 + 26, 250, &opened);
    window->RunCommand(kFirstFilterCommand);  // +20 everywhere
    Image filtered;
    filtered.CopyFrom(state.working);
    // This second call overwrites `opened`, so the check below speaks for the fade window and not
    // for the plug-in's.
    WhenOpenDragAndConfirm(60, 245, &opened);  // 0: back to the backup
    window->RunCommand(kFadeEffectsCommand);
    EXPECT_TRUE(opened);
    EXPECT_EQ(state.working.ReadPixel(100, 50), state.backup.ReadPixel(100, 50));
}

TEST_F(MainWindowFiltersTest, MenuListsTheCatalogue) {
    ASSERT_EQ(window->Catalogue().Entries().size(), 1u);
    QMenu *adjust = nullptr;
    for (QAction *action : window->FiltersMenu()->actions())
        if (action->text() == "Adjust") adjust = action->menu();
    // Null both when there is no "Adjust" action and when that action has no submenu. The
    // assertions here stop the test before the pointer or the first entry is used.
    ASSERT_NE(adjust, nullptr);
    ASSERT_EQ(adjust->actions().size(), 1);
    EXPECT_EQ(adjust->actions()[0]->text(), "Add");
}

// While the window is open, the canvas shows the plug-in on the whole photo
// at the current setting (the photo fits the view, so the view shows it
// 1:1); Cancel brings the photo back.
TEST_F(MainWindowFiltersTest, CanvasShowsTheEffectLiveAndThePhotoAgainAfterCancel) {
    ASSERT_TRUE(LoadPhoto());
    Image original;
    original.CopyFrom(state.working);
    const Image at20 = WithAdded(original, 20);
    bool showedAt100 = false, showedAt20 = false, viewAt20 = false;
    // Runs while RunCommand is still waiting below, so the locals captured by reference are alive.
    // A failed assertion in the lambda leaves only the lambda; the flags then stay false and are
    // reported after the command.
    QTimer::singleShot(0, [&] {
        QWidget *window = OpenWindow();
        ASSERT_NE(window, nullptr);
        const Image at100 = WithAdded(original, 100);
        // No input has been sent yet, so this also checks that the window starts at 100 and shows
        // that setting unasked.
        showedAt100 = HandleEventsUntil([&] { return SamePicture(ShownPicture(state), at100); });
        Send(window, QEvent::MouseButtonPress, QPoint(60 + 26, 250), Qt::LeftButton);  // 20
        Send(window, QEvent::MouseButtonRelease, QPoint(60 + 26, 250), Qt::NoButton);
        showedAt20 = HandleEventsUntil([&] { return SamePicture(ShownPicture(state), at20); });
        viewAt20 = SamePicture(state.display, at20);
        // Comes last, because Escape closes the window and with it ends the live picture that the
        // lines above compare.
        Key(window, Qt::Key_Escape);
    });
    window->RunCommand(kFirstFilterCommand);
    EXPECT_TRUE(showedAt100);
    EXPECT_TRUE(showedAt20);
    EXPECT_TRUE(viewAt20);
    EXPECT_EQ(state.overridePicture, nullptr);
    EXPECT_TRUE(SamePicture(state.working, original));
    EXPECT_TRUE(SamePicture(state.display, original));
}

// OK leaves exactly the picture the canvas showed, which is the plug-in
// applied directly; after a fast series of changes (no waiting between
// them) the canvas ends on the last one.
TEST_F(MainWindowFiltersTest, FastChangesEndOnTheLastAndOkKeepsThoseBytes) {
    ASSERT_TRUE(LoadPhoto());
    Image original, live;
    original.CopyFrom(state.working);
    const Image at37 = WithAdded(original, 37);
    bool showedLast = false;
    QTimer::singleShot(0, [&] {
        QWidget *window = OpenWindow();
        ASSERT_NE(window, nullptr);
        Send(window, QEvent::MouseButtonPress, QPoint(190, 250), Qt::LeftButton);
        // Steps of 3 from 190 give 44 moves, the last at x = 61; the release at 60 then brings the
        // slider to 0. No events are handled in between, so the canvas gets no chance to deliver a
        // result until the wait below.
        for (int x = 190; x >= 60; x -= 3) Send(window, QEvent::MouseMove, QPoint(x, 250), Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, QPoint(60, 250), Qt::NoButton);  // 0
        // Each Right key adds 1, so 37 presses from 0 end on 37.
        for (int i = 0; i < 37; ++i) Key(window, Qt::Key_Right);
        showedLast = HandleEventsUntil([&] { return SamePicture(ShownPicture(state), at37); });
        // Copied before Return is sent, since the live picture is gone once the window has closed.
        live.CopyFrom(ShownPicture(state));
        Key(window, Qt::Key_Return);
    });
    window->RunCommand(kFirstFilterCommand);
    EXPECT_TRUE(showedLast);
    EXPECT_TRUE(SamePicture(state.working, live));
    EXPECT_TRUE(SamePicture(state.working, at37));
    EXPECT_EQ(state.overridePicture, nullptr);
    EXPECT_TRUE(SamePicture(state.display, at37));
}

TEST_F(MainWindowFiltersTest, CanvasShowsTheFadeLive) {
    ASSERT_TRUE(LoadPhoto());
    bool opened = false;
    WhenOpenDragAndConfirm(60 + 26, 250, &opened);
    window->RunCommand(kFirstFilterCommand);  // +20 everywhere
    Image filtered;
    filtered.CopyFrom(state.working);
    bool showedBackup = false;
    // Set only after the first command has returned; set earlier, it could fire in the plug-in's
    // window instead of the fade window.
    QTimer::singleShot(0, [&] {
        QWidget *window = OpenWindow();
        ASSERT_NE(window, nullptr);
        Key(window, Qt::Key_Home);  // fully back to the backup
        showedBackup = HandleEventsUntil([&] { return SamePicture(ShownPicture(state), state.backup); });
        Key(window, Qt::Key_Escape);
    });
    window->RunCommand(kFadeEffectsCommand);
    EXPECT_TRUE(showedBackup);
    // Cancel must drop the fade but keep the filter confirmed before it, so the expected picture
    // is the filtered one and not the backup.
    EXPECT_TRUE(SamePicture(state.working, filtered));
    EXPECT_TRUE(SamePicture(state.display, filtered));
}
