// The filter host's commands in the real main window: plug-in entries of
// the Filters menu and Fade Effects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <filesystem>

#include "FadeEffectsWindow.h"
#include "MainWindow.h"
#include "MainWindowState.h"
#include "MenuCommands.h"
#include "SliderWindowDriver.h"
#include "TestSupport.h"

namespace {

// Finds the window of either command, since both carry this object name. Hidden ones are passed
// over, and null means that none is open.
QWidget *OpenWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "FadeEffectsClass" && widget->isVisible()) return widget;
    return nullptr;
}

// The event is handled before this returns. `held` names the buttons down after the event, so a
// release passes none although the left button caused it.
void Send(QWidget *window, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// Clicks the window's OK button once it is open, after pressing the slider
// at x (on the line y).
void WhenOpenDragAndConfirm(int sliderX, int sliderY, bool *opened) {
    // Queued before the command is run and fired by the event handling inside it, when the window
    // is up. `opened` is copied as a pointer and must outlive the command.
    QTimer::singleShot(0, [=] {
        QWidget *window = OpenWindow();
        *opened = window != nullptr;
        if (!window) return;
        Send(window, QEvent::MouseButtonPress, QPoint(sliderX, sliderY), Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, QPoint(sliderX, sliderY), Qt::NoButton);
        // Taking the middle of OK from the program's layout spares the test fixed coordinates that
        // a moved button would break.
        const Button &ok = SliderWindowPartsOfProgram().buttons.Slot(SliderWindow::kOkSlot);
        const QPoint middle(static_cast<int>(ok.x + ok.width / 2), static_cast<int>(ok.y + ok.height / 2));
        Send(window, QEvent::MouseMove, middle, Qt::NoButton);
        Send(window, QEvent::MouseButtonPress, middle, Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, middle, Qt::NoButton);
        // A way out when the click on OK fails: without it RunCommand might never return. A window
        // destroyed earlier cancels the timer.
        QTimer::singleShot(5000, window, [window] { window->close(); });
    });
}

class MainWindowFiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SliderWindowPartsOfProgram().loadArtwork = LoadTestArtwork;
        // The path decides the menu: folder "Adjust" gives the submenu, file "Add" its entry. The
        // file must exist before the menu is filled.
        const std::filesystem::path plugin = program.File("Filters/Adjust/Add.DLL");
        std::filesystem::create_directories(plugin.parent_path());
        std::filesystem::copy_file(TestPluginPath("HostAddSetting"), plugin);
        window = std::make_unique<MainWindow>(state);
        window->FillFiltersMenu(program.Path() + "/");
    }
    bool LoadPhoto() {
        const std::string photo = program.File("photo.png");
        Image picture = MakeRandomImage(300, 200, 41);
        return SaveTestPhoto(picture, photo) && window->OpenPhoto(photo);
    }

    TempFolder program;
    // The window is built on this state, so it is declared after it and destroyed before it.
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
    // The cast makes the expected value wrap as the plug-in's does, so a red of 240 becomes 4 and
    // the check holds for any pixel.
    EXPECT_EQ(state.working.ReadPixel(7, 9).red, static_cast<uint8_t>(original.ReadPixel(7, 9).red + 20));
    EXPECT_EQ(state.backup.ReadPixel(7, 9), original.ReadPixel(7, 9));
    EXPECT_FALSE(state.filteringSign);
}

TEST_F(MainWindowFiltersTest, PlugInEntryWithoutAPhotoDoesNothing) {
    bool opened = false;
    QTimer::singleShot(0, [&] { opened = OpenWindow() != nullptr; });
    window->RunCommand(kFirstFilterCommand);
    // Fires the timer if the command handled no events itself; left pending, it would later write
    // to an `opened` that is gone.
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
    // Sets `opened` anew, so the check after the command is about the fade window alone.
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
    // Guards the lines below against a missing entry or one without a submenu.
    ASSERT_NE(adjust, nullptr);
    ASSERT_EQ(adjust->actions().size(), 1);
    EXPECT_EQ(adjust->actions()[0]->text(), "Add");
}
