// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's editing: undo and redo of every kind of step, the
// unsaved-changes question, clicks delivered between two polls, greyed
// commands, Repeat, the clipboard and Open Recent.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "FadeEffectsWindow.h"
#include "MainWindowFixture.h"
#include "PhotoFile.h"
#include "PictureImage.h"
#include "QuickEffects.h"
#include "StatusText.h"

namespace {

// The Properties and Fade Effects windows share this object name, so one search finds whichever is
// open. Gives null when neither is visible, which callers have to check.
QWidget *OpenSliderWindow() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "FadeEffectsClass" && widget->isVisible()) return widget;
    return nullptr;
}

// Delivers the event before returning, without passing through the event queue. `held` is the
// button state after the event, as Qt defines it: the left button for a press, none for its
// release.
void Send(QWidget *window, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), window->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

// Once the Properties or Fade Effects window is open: a press on the slider
// at x (on the line y), then OK.
void WhenOpenSetAndConfirm(int sliderX, int sliderY) {
    // The timer has to be armed before the command that opens the window, because that command
    // returns only after the window has closed. The window's own event loop then fires it. The
    // coordinates are captured by value since this function has long returned by then.
    QTimer::singleShot(0, [=] {
        QWidget *window = OpenSliderWindow();
        if (!window) return;
        Send(window, QEvent::MouseButtonPress, QPoint(sliderX, sliderY), Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, QPoint(sliderX, sliderY), Qt::NoButton);
        // OK's place is read from the window's own button layout, so the click follows the button
        // if the layout changes.
        const Button &ok = SliderWindowPartsOfProgram().buttons.Slot(SliderWindow::kOkSlot);
        const QPoint middle(static_cast<int>(ok.x + ok.width / 2), static_cast<int>(ok.y + ok.height / 2));
        Send(window, QEvent::MouseMove, middle, Qt::NoButton);
        Send(window, QEvent::MouseButtonPress, middle, Qt::LeftButton);
        Send(window, QEvent::MouseButtonRelease, middle, Qt::NoButton);
        // Should OK not close the window, this closes it after five seconds, so the test fails on
        // its checks instead of hanging. With the window as context, Qt drops the timer if the
        // window is destroyed first.
        QTimer::singleShot(5000, window, [window] { window->close(); });
    });
}

Image CopyOf(const Image &picture) {
    Image copy;
    copy.CopyFrom(picture);
    return copy;
}

class EditingTest : public MainWindowFixture {
protected:
    // A press and a release delivered together, with no poll and no
    // pointer movement between.
    void Tap(int slot) { TapFromTo(slot, slot); }
    // Both events arrive before the caller runs a turn, so the next poll has to work out the click
    // from what was recorded, not from the button's present state.
    void TapFromTo(int pressSlot, int releaseSlot) {
        Send(Client(), QEvent::MouseButtonPress, InsideButton(pressSlot), Qt::LeftButton);
        Send(Client(), QEvent::MouseButtonRelease, InsideButton(releaseSlot), Qt::NoButton);
    }

    // The two pictures a step can change: the one being edited and the kept original that Fade
    // Effects goes back towards. Undo and redo have to restore both.
    struct Pictures {
        Image working, backup;
    };
    // Takes full copies, so later steps cannot alter a recorded state.
    Pictures Now() const { return {CopyOf(state_.working), CopyOf(state_.backup)}; }
    void ExpectNow(const Pictures &expected, const std::string &where) {
        EXPECT_TRUE(SamePicture(state_.working, expected.working)) << where;
        EXPECT_TRUE(SamePicture(state_.backup, expected.backup)) << where << " (kept original)";
    }

    // The test plug-in "Add" (adds its setting to every channel) in a
    // program folder of its own, listed in the Filters menu.
    void ListAddPlugIn() {
        // The folder gives the menu category and the file name gives the entry, so undo texts call
        // this step "Add".
        const std::filesystem::path plugin = program_.File("Filters/Adjust/Add.DLL");
        std::filesystem::create_directories(plugin.parent_path());
        // copy_file throws if the target exists, so ListAddPlugIn can run only once in a test.
        std::filesystem::copy_file(TestPluginPath("HostAddSetting"), plugin);
        window_->FillFiltersMenu(program_.Path() + "/");
        window_->UpdateCommands();
    }
    // The slider's x for a setting of 20 and its line, in both windows.
    static constexpr int kSliderTwentyX = 60 + 26, kSliderY = 250, kSliderZeroX = 60, kFadeSliderY = 245;

    TempFolder program_;
};

TEST_F(EditingTest, UndoAndRedoStepThroughEveryKindOfStep) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    ListAddPlugIn();
    std::vector<Pictures> states;
    std::vector<std::string> names;
    // Called after each step, so names[i] is the step that led from states[i - 1] to states[i].
    // Entry 0 is the photo as loaded and has no step name.
    const auto record = [&](const std::string &name) {
        states.push_back(Now());
        names.push_back(name);
    };
    record("");
    ClickButton(kBrightenSlot);
    record("Brighten");
    ClickButton(kRotateLeftSlot);
    record("Rotate Left");
    WhenOpenSetAndConfirm(kSliderTwentyX, kSliderY);
    window_->RunCommand(kFirstFilterCommand);
    record("Add");
    // Forty pixels from the zero end fades only part of the way, leaving a picture that differs
    // from both the one before and the original.
    WhenOpenSetAndConfirm(kSliderZeroX + 40, kFadeSliderY);
    window_->RunCommand(kFadeEffectsCommand);
    record("Fade Effects");
    // The panel's Undo is not the Undo command: it reloads the photo and is itself recorded as a
    // step, "Reload", that can be undone.
    ClickButton(kUndoSlot);
    record("Reload");
    // Repeat opens no window, so nothing is armed for it. It is recorded under the plug-in's name.
    window_->RunCommand(kRepeatFilterCommand);
    record("Add");
    ClickButton(kAgeSlot);
    record("Age");
    // A step that changed nothing would make the undo checks below pass without proving anything.
    for (size_t i = 1; i < states.size(); ++i)
        EXPECT_FALSE(SamePicture(states[i].working, states[i - 1].working)) << names[i] << " changed nothing";

    // Eight states were recorded, so i runs from 7 down to 1 and undoes seven steps. Each label is
    // read before its command runs, since the command moves the label on to the next step.
    for (size_t i = states.size() - 1; i > 0; --i) {
        EXPECT_EQ(window_->CommandItem(kUndoCommand)->text().toStdString(), "&Undo " + names[i] + "\tCtrl+Z");
        window_->RunCommand(kUndoCommand);
        ExpectNow(states[i - 1], names[i] + " undone");
    }
    // Back at the loaded picture, nothing is left to undo and the unsaved mark has gone too.
    EXPECT_FALSE(Enabled(kUndoCommand));
    EXPECT_FALSE(window_->isWindowModified());
    for (size_t i = 1; i < states.size(); ++i) {
        EXPECT_EQ(window_->CommandItem(kRedoCommand)->text().toStdString(), "&Redo " + names[i] + "\tCtrl+Y");
        window_->RunCommand(kRedoCommand);
        ExpectNow(states[i], names[i] + " redone");
    }
    EXPECT_FALSE(Enabled(kRedoCommand));
    EXPECT_TRUE(window_->isWindowModified());
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(EditingTest, TheUndoShortcutsWork) {
    // Qt matches a window's shortcuts only while that window is active, so the key presses have to
    // wait for activation.
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    const Pictures loaded = Now();
    ClickButton(kDarkenSlot);
    const Pictures darkened = Now();
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    ExpectNow(loaded, "Ctrl+Z");
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectNow(darkened, "Ctrl+Shift+Z");
    // Ctrl+Shift+Z left nothing to redo, so one more undo gives Ctrl+Y a step to bring back.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
    ExpectNow(darkened, "Ctrl+Y");
}

// Turn, the panel's Undo, then Fade Effects: the reload makes the kept
// original the photo as saved again, so the fade works.
TEST_F(EditingTest, FadeWorksAfterTurnAndTheReload) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    ClickButton(kRotateLeftSlot);
    ClickButton(kUndoSlot);
    Image original;
    // The file is decoded afresh, so the kept original is compared with the disk and not with
    // another copy held by the window.
    ASSERT_TRUE(LoadPhoto(path, original));
    EXPECT_TRUE(SamePicture(state_.backup, original));
    ClickButton(kBrightenSlot);
    WhenOpenSetAndConfirm(kSliderZeroX, kFadeSliderY);  // all the way back
    window_->RunCommand(kFadeEffectsCommand);
    // The streamed text is evaluated only when the check fails, and then there is at least one
    // message to index.
    EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages()[0].text;
    EXPECT_TRUE(SamePicture(state_.working, original));
}

// `name` becomes the end of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct PromptCase {
    const char *name;
    UnsavedChoice answer;
};

class UnsavedChangesTest : public EditingTest, public ::testing::WithParamInterface<PromptCase> {
protected:
    // The document changed and not saved; the file on disk as loaded.
    void ChangePhoto() {
        photo_ = CopyOfSample("chelsea.png", "cat.png");
        ASSERT_TRUE(window_->OpenPhoto(photo_));
        // Taken before the edit, while the picture still equals the file. `changed_` is taken
        // after it, and Check compares the file with one of the two.
        onDisk_ = CopyOf(state_.working);
        ClickButton(kBrightenSlot);
        changed_ = CopyOf(state_.working);
        EXPECT_TRUE(window_->isWindowModified());
        unsaved_->answer = GetParam().answer;
    }
    // Checks the file and the document after `action`; `went` tells whether it went on.
    void Check(const std::string &action, bool went) {
        const UnsavedChoice answer = GetParam().answer;
        // Exactly one question per action: none would risk losing work, and a second would ask
        // again after an answer.
        EXPECT_EQ(unsaved_->asked, 1) << action;
        Image file;
        ASSERT_TRUE(LoadPhoto(photo_, file));
        // Only Save may write the file. After Discard or Cancel it still holds the picture as
        // loaded.
        EXPECT_TRUE(SamePicture(file, answer == UnsavedChoice::Save ? changed_ : onDisk_)) << action;
        EXPECT_EQ(went, answer != UnsavedChoice::Cancel) << action;
        // Looked at only after Cancel, since an action that went on may have replaced the
        // document.
        if (!went) {
            EXPECT_TRUE(SamePicture(state_.working, changed_)) << action;
            EXPECT_TRUE(window_->isWindowModified()) << action;
        }
    }

    std::string photo_;
    Image onDisk_, changed_;
};

TEST_P(UnsavedChangesTest, Exit) {
    ChangePhoto();
    window_->RunCommand(kExitCommand);
    Check("Exit", window_->QuitRequested());
}

TEST_P(UnsavedChangesTest, ClosingTheWindow) {
    ChangePhoto();
    window_->close();
    Check("close", window_->QuitRequested());
    EXPECT_EQ(window_->isVisible(), !window_->QuitRequested());
}

TEST_P(UnsavedChangesTest, OpenAndDrop) {
    for (const char *how : {"open", "drop"}) {
        ChangePhoto();
        // Reset after ChangePhoto, so the count covers only this round's action. ChangePhoto also
        // copies the sample again, because a Save in the first round has overwritten it.
        unsaved_->asked = 0;
        const std::string other = CopyOfSample("coffee.png", "other.png");
        if (std::string(how) == "open") {
            paths_->openPath = other;
            window_->RunCommand(kOpenCommand);
        } else {
            // The drop round calls the window's opening function directly and sends no drop event.
            window_->OpenPhotoAsked(other);
        }
        Check(how, state_.photoPath == other);
    }
}

TEST_P(UnsavedChangesTest, Paste) {
    ChangePhoto();
    QGuiApplication::clipboard()->setImage(QImage(30, 20, QImage::Format_RGB32));
    window_->RunCommand(kPasteCommand);
    // The width of 30 alone tells the pasted picture from the photo, so its pixels do not matter.
    Check("Paste", state_.working.Width() == 30);
}

INSTANTIATE_TEST_SUITE_P(Answers, UnsavedChangesTest,
                         ::testing::Values(PromptCase{"Save", UnsavedChoice::Save},
                                           PromptCase{"Discard", UnsavedChoice::Discard},
                                           PromptCase{"Cancel", UnsavedChoice::Cancel}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditingTest, NothingIsAskedWithoutChanges) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    ClickButton(kBrightenSlot);
    // Undoing the only change returns to the picture as loaded, so Exit has nothing to ask about.
    window_->RunCommand(kUndoCommand);
    window_->RunCommand(kExitCommand);
    EXPECT_TRUE(window_->QuitRequested());
    EXPECT_EQ(unsaved_->asked, 0);
}

TEST_F(EditingTest, TheSaveButtonSaysWhatItWroteAndClearsTheMark) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    ClickButton(kDarkenSlot);
    EXPECT_TRUE(window_->isWindowModified());
    ClickButton(kSaveSlot);
    EXPECT_FALSE(window_->isWindowModified());
    EXPECT_EQ(state_.statusText, FormatSavedText(state_.photoPath, state_.working));
    // rfind from position 0 can match only at the start, so this tests that the text begins with
    // "Saved " and the path.
    EXPECT_EQ(state_.statusText.rfind("Saved " + path, 0), 0u) << state_.statusText;
}

TEST_F(EditingTest, ATapBetweenTwoPollsClicksOnce) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    float zoom = state_.zoom;
    for (int i = 0; i < 6; ++i) {
        Tap(kZoomOutSlot);
        RunTurns(1);
        // Each tap has to lower the zoom further, so six steps must fit above the smallest zoom.
        EXPECT_LT(state_.zoom, zoom) << "tap " << i + 1;
        zoom = state_.zoom;
    }
    // Two taps before one poll are two clicks.
    Tap(kBrightenSlot);
    Tap(kBrightenSlot);
    RunTurns(1);
    // A poll that looked only at the latest button state would count fewer than two steps.
    EXPECT_EQ(state_.history.StepCount(), 2u);
}

TEST_F(EditingTest, APressOnOneButtonReleasedOnAnotherClicksNeither) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    const Image before = CopyOf(state_.working);
    TapFromTo(kBrightenSlot, kDarkenSlot);
    // The second turn gives a click that was wrongly put off the chance to show.
    RunTurns(2);
    EXPECT_TRUE(SamePicture(state_.working, before));
    EXPECT_EQ(state_.history.StepCount(), 0u);
}

TEST_F(EditingTest, CommandsNeedingAPhotoAreGreyedWithoutOne) {
    ListAddPlugIn();
    // The clipboard outlives a single test, and an image left on it would enable Paste.
    QGuiApplication::clipboard()->clear();
    for (int command : {int{kFadeEffectsCommand}, int{kCopyCommand}, int{kPasteCommand}, int{kUndoCommand},
                        int{kRedoCommand}, int{kRepeatFilterCommand}})
        EXPECT_FALSE(Enabled(command)) << command;
    // Counts only entries with a submenu, which are the plug-in categories.
    const auto categoriesEnabled = [this] {
        int enabled = 0;
        for (QAction *action : window_->FiltersMenu()->actions())
            if (action->menu() && action->isEnabled()) ++enabled;
        return enabled;
    };
    EXPECT_EQ(categoriesEnabled(), 0);
    // The addresses of the faces are compared, not their pixels. Brighten needs a photo and shows
    // its disabled face, while Zoom In works without one and keeps its normal face.
    EXPECT_EQ(state_.buttons.Slot(kBrightenSlot).faces[0], &state_.disabledFaces[kBrightenSlot]);
    EXPECT_EQ(state_.buttons.Slot(kZoomInSlot).faces[0], &state_.buttonFaces[kZoomInSlot][0]);

    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    EXPECT_TRUE(Enabled(kFadeEffectsCommand));
    EXPECT_TRUE(Enabled(kCopyCommand));
    EXPECT_GT(categoriesEnabled(), 0);
    EXPECT_EQ(state_.buttons.Slot(kBrightenSlot).faces[0], &state_.buttonFaces[kBrightenSlot][0]);
}

TEST_F(EditingTest, RepeatAppliesTheLastPlugInWithItsSetting) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    ListAddPlugIn();
    const Colour before = state_.working.ReadPixel(7, 9);
    // An open photo is not enough for Repeat: a plug-in has to have been run first.
    EXPECT_FALSE(Enabled(kRepeatFilterCommand));
    WhenOpenSetAndConfirm(kSliderTwentyX, kSliderY);
    window_->RunCommand(kFirstFilterCommand);
    EXPECT_TRUE(Enabled(kRepeatFilterCommand));
    window_->RunCommand(kRepeatFilterCommand);
    // Two runs at setting 20 add 40, held at 255: a red of 100 becomes 140, and 230 becomes 255.
    // The sum is formed as int, so it cannot wrap before the limit applies.
    EXPECT_EQ(state_.working.ReadPixel(7, 9).red, static_cast<uint8_t>(std::min(255, before.red + 40)));
    // Ctrl+Shift+F opens the window again.
    bool opened = false;
    // Capturing by reference works because the command below returns only after the window has
    // closed, while `opened` still exists.
    QTimer::singleShot(0, [&] {
        QWidget *window = OpenSliderWindow();
        opened = window != nullptr;
        if (window) window->close();
    });
    window_->RunCommand(kRepeatFilterAskingCommand);
    EXPECT_TRUE(opened);
    // Closing the window without OK records no step, so only the first run and its repeat count.
    EXPECT_EQ(state_.history.StepCount(), 2u);
}

TEST_F(EditingTest, CopyAndPasteGoThroughTheClipboard) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    window_->RunCommand(kCopyCommand);
    const QImage copied = QGuiApplication::clipboard()->image();
    QImage expected;
    CopyPictureInto(state_.working, expected);
    // QImages of different formats compare unequal, and the clipboard may hand back another
    // format, so the copy is converted first.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), expected);

    // Every pixel gets its own colour, so a shifted, flipped or channel-swapped paste would show.
    // Pixel (3, 5) is red 30, green 100, blue 77, as checked below; the largest values, 160 and
    // 200, still fit a byte.
    QImage pasted(17, 11, QImage::Format_RGB32);
    for (int y = 0; y < pasted.height(); ++y)
        for (int x = 0; x < pasted.width(); ++x) pasted.setPixel(x, y, qRgb(x * 10, y * 20, 77));
    QGuiApplication::clipboard()->setImage(pasted);
    EXPECT_TRUE(Enabled(kPasteCommand));
    window_->RunCommand(kPasteCommand);
    ASSERT_EQ(state_.working.Width(), 17u);
    EXPECT_EQ(state_.photoPath, "");
    EXPECT_EQ(state_.working.ReadPixel(3, 5), (Colour{30, 100, 77, 0}));
    EXPECT_TRUE(window_->isWindowModified());

    // The Save button asks for a name, which the photo then keeps.
    paths_->savePath = folder_.File("pasted.png");
    ClickButton(kSaveSlot);
    EXPECT_EQ(state_.photoPath, *paths_->savePath);
    EXPECT_FALSE(window_->isWindowModified());
    Image written;
    ASSERT_TRUE(LoadPhoto(*paths_->savePath, written));
    EXPECT_TRUE(SamePicture(written, state_.working));
}

TEST_F(EditingTest, RecentPhotosAreKeptAcrossARestart) {
    TempFolder settings;
    // setPath affects only QSettings objects made afterwards, so it comes before the first photo
    // is opened. It also keeps the test away from the user's own settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings.Path()));
    const std::string first = CopyOfSample("chelsea.png", "first.png");
    const std::string second = CopyOfSample("coffee.png", "second.png");
    const std::string gone = CopyOfSample("coffee.png", "gone.png");
    // Opened oldest first, so the menu should list second, then first. The photo deleted next has
    // to be left out.
    for (const std::string &path : {gone, first, second}) ASSERT_TRUE(window_->OpenPhoto(path));
    std::filesystem::remove(gone);

    MainWindow restarted(state_);
    QStringList shown;
    // The menu is never opened on screen, so the signal that Qt sends before showing it is emitted
    // by hand before its entries are read.
    emit restarted.RecentMenu()->aboutToShow();
    for (QAction *action : restarted.RecentMenu()->actions()) shown << action->toolTip();
    // The tooltip carries the full path, while the entry's text has only its number and the file
    // name.
    EXPECT_EQ(shown, (QStringList{QString::fromStdString(second), QString::fromStdString(first)}));
    EXPECT_EQ(restarted.RecentMenu()->actions()[0]->text(), "&1 second.png");

    // Recent commands count from zero, so + 1 is the second entry, first.png.
    restarted.RunCommand(kFirstRecentCommand + 1);
    EXPECT_EQ(state_.photoPath, first);
    EXPECT_EQ(RecentPhotos().LastFolder(), QString::fromStdString(folder_.Path()));
}

}  // namespace
