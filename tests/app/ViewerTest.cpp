// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a viewer: resizing with the panel kept, every button
// inside a small window, the place remembered, zoom and pan by keys, wheel
// and dragging, scroll bars beyond fit, before/after and a picture shown in
// place of the working one.
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QWheelEvent>
#include <cmath>

#include "MainWindowFixture.h"
#include "MainWindowView.h"
#include "PanelButtonKeys.h"
#include "PictureScaling.h"
#include "ViewGeometry.h"
#include "WindowPlacement.h"

namespace {

using ViewerTest = MainWindowFixture;

// Clears alpha so that only the colour channels are left to compare.
Colour At(const Image &picture, int32_t x, int32_t y) {
    Colour colour = picture.ReadPixel(x, y);
    colour.alpha = 0;
    return colour;
}

// Qt counts 120 angle units to a wheel notch, so -1 notch is sent as -120, towards the user.
// sendEvent delivers at once, and callers can check the state straight after.
void SendWheel(QWidget *widget, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

TEST_F(ViewerTest, ResizesWithThePanelKeepingItsPlace) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    // A copy, not a reference, so that it keeps the position from before the resize.
    const Button enhance = state_.buttons.Slot(kEnhanceSlot);
    // Within the offscreen platform's 800 x 600 screen, so that keeping the
    // window on the screen changes nothing.
    window_->resize(700, 520);
    // Gives the event loop time to handle the resize before the sizes are read.
    QTest::qWait(250);
    ASSERT_EQ(window_->size(), QSize(700, 520));
    EXPECT_EQ(state_.backBuffer.Width(), 700u);
    EXPECT_EQ(static_cast<int>(state_.backBuffer.Height()), Client()->height());
    // The panel keeps its width; a short window only raises it.
    EXPECT_EQ(state_.buttons.Slot(kEnhanceSlot).x, enhance.x);
    // The horizontal place is fixed, while the vertical one differs from before by exactly
    // panelRise.
    EXPECT_EQ(state_.buttons.Slot(kEnhanceSlot).y, enhance.y - state_.panelRise);
}

// The first place on a 1024 x 600 screen with a usual frame, and shorter
// windows down to the smallest: every button inside, above the status bar.
TEST_F(ViewerTest, EveryButtonStaysInsideASmallWindow) {
    const ScreenRect first =
        FirstWindowPlace(kNormalWindowWidth, kNormalWindowHeight, {0, 0, 1024, 600}, {4, 30, 4, 4});
    // The last height asks for less than the window allows. The check on clientHeight below shows
    // that room for the panel and the status bar is kept all the same.
    for (int height : {first.height, 520, 480, 200}) {
        SCOPED_TRACE(height);
        window_->resize(first.width, height);
        QTest::qWait(20);
        // Read back from the window, since the height it got can differ from the one asked for.
        const int clientHeight = Client()->height();
        const int bottom = clientHeight - static_cast<int>(state_.statusBar.Height());
        EXPECT_GE(clientHeight, kSmallestPanelRoom + static_cast<int>(state_.statusBar.Height()));
        for (const MainButtonPlace &place : kMainButtons) {
            const Button &button = state_.buttons.Slot(place.slot);
            // A button with no height would pass the bounds checks below without proving anything.
            ASSERT_GT(button.height, 0u);
            EXPECT_LE(static_cast<int>(button.y + button.height), bottom) << place.normalFace;
            EXPECT_LE(static_cast<int>(button.x + button.width), Client()->width()) << place.normalFace;
        }
        const Button &save = state_.buttons.Slot(kSaveSlot);
        // Indexing the table by slot relies on the Save entry standing at its own slot number.
        EXPECT_EQ(save.y, kMainButtons[kSaveSlot].y - state_.panelRise);
    }
}

TEST_F(ViewerTest, RemembersItsPlaceWhenAskedTo) {
    window_->RestorePlace();
    window_->setGeometry(20, 30, 700, 500);
    QTest::qWait(20);
    // The place must be on record by the time close() returns, because the second window reads it
    // right after.
    ASSERT_TRUE(window_->close());
    MainWindow again(state_);
    again.RestorePlace();
    EXPECT_EQ(again.geometry(), QRect(20, 30, 700, 500));
    // Removes the stored place, so that it does not carry over into later tests or runs.
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Velmora").remove("window");
}

TEST_F(ViewerTest, ZoomsAndPansByKeysWheelAndDragging) {
    const std::string path = folder_.File("large.png");
    // Larger than the window at 100%, which leaves room to pan both ways.
    ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(2400, 1800, 7), path));
    ASSERT_TRUE(window_->OpenPhoto(path));
    // Key shortcuts work only in the active window.
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(state_.scale, 1.0);
    EXPECT_EQ(state_.zoomText, "100%");
    const ViewCentre middle = state_.centre;

    // Middle-button drag: the picture follows the pointer.
    QTest::mousePress(Client(), Qt::MiddleButton, Qt::NoModifier, QPoint(400, 300));
    QTest::mouseMove(Client(), QPoint(430, 280));
    // Lets a queued move be handled before the button is released.
    QCoreApplication::processEvents();
    QTest::mouseRelease(Client(), Qt::MiddleButton, Qt::NoModifier, QPoint(430, 280));
    // The centre moves against the pointer. The drag goes 30 right and 20 up, so at scale 1.0 the
    // centre goes 30 left and 20 down in photo pixels.
    EXPECT_EQ(state_.centre, (ViewCentre{middle.x - 30, middle.y + 20}));
    // The plain wheel moves the picture up (one notch down).
    SendWheel(Client(), QPoint(400, 300), -1, Qt::NoModifier);
    EXPECT_GT(state_.centre.y, middle.y + 20);
    // Ctrl+wheel zooms about the pointer; Ctrl+- and Ctrl+0 go back.
    SendWheel(Client(), QPoint(400, 300), 2, Qt::ControlModifier);
    // Two notches lead from 1.0 to 2.0, and one step back by key stops at 1.5, the step between
    // them.
    EXPECT_DOUBLE_EQ(state_.scale, 2.0);
    QTest::keyClick(window_.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(state_.scale, 1.5);
    QTest::keyClick(window_.get(), Qt::Key_0, Qt::ControlModifier);
    // Scale 0 is not a factor but stands for fitting the photo to the window, so it is compared
    // exactly.
    EXPECT_EQ(state_.scale, 0);
    QTest::keyClick(window_.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(state_.scale, 0);
    // The buttons still click after a drag.
    ClickButton(kZoomOutSlot);
    // One step in from fit and one step out end at fit again.
    EXPECT_EQ(state_.scale, 0);
}

TEST_F(ViewerTest, ScrollBarsShowBeyondFitAndMoveTheView) {
    const std::string path = folder_.File("large.png");
    ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(2400, 1800, 7), path));
    ASSERT_TRUE(window_->OpenPhoto(path));
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    const auto bars = Client()->findChildren<QScrollBar *>();
    ASSERT_EQ(bars.size(), 2);
    // Told apart by orientation, so the order in which the bars were created does not matter.
    QScrollBar *horizontal = bars[0]->orientation() == Qt::Horizontal ? bars[0] : bars[1];
    QScrollBar *vertical = horizontal == bars[0] ? bars[1] : bars[0];
    // isVisibleTo asks about the bar within the client area, whatever the state of the windows
    // above it.
    EXPECT_FALSE(horizontal->isVisibleTo(Client()));
    EXPECT_FALSE(vertical->isVisibleTo(Client()));

    window_->RunCommand(kActualSizeCommand);
    ASSERT_TRUE(horizontal->isVisibleTo(Client()));
    ASSERT_TRUE(vertical->isVisibleTo(Client()));
    const ViewRoom room = PhotoRoom(state_);
    // The range is the part of the photo that does not fit. A room 600 wide would give a range of
    // 0 to 1800 with a page step of 600.
    EXPECT_EQ(horizontal->maximum(), 2400 - room.width);
    EXPECT_EQ(horizontal->pageStep(), room.width);
    // The bars stand where the view is: the photo's middle.
    EXPECT_EQ(horizontal->value(), static_cast<int>(std::lround(1200 - room.width / 2.0)));

    // Each end of a bar shows that edge of the photo.
    horizontal->setValue(0);
    // With the left edge at 0, the centre lies half a room into the photo.
    EXPECT_DOUBLE_EQ(state_.centre.x, room.width / 2.0);
    vertical->setValue(vertical->maximum());
    EXPECT_DOUBLE_EQ(state_.centre.y, 1800 - room.height / 2.0);
    // Dragging the picture moves the bars along.
    QTest::mousePress(Client(), Qt::MiddleButton, Qt::NoModifier, QPoint(400, 300));
    QTest::mouseMove(Client(), QPoint(370, 320));
    QCoreApplication::processEvents();
    QTest::mouseRelease(Client(), Qt::MiddleButton, Qt::NoModifier, QPoint(370, 320));
    // The view stood at the left and bottom ends. Dragging 30 left and 20 down moves it right and
    // up, away from both; the opposite drag would have met the limits.
    EXPECT_GT(horizontal->value(), 0);
    EXPECT_LT(vertical->value(), vertical->maximum());
    EXPECT_EQ(horizontal->value(), static_cast<int>(std::lround(state_.centre.x - PhotoRoom(state_).width / 2.0)));
    EXPECT_EQ(vertical->value(), static_cast<int>(std::lround(state_.centre.y - PhotoRoom(state_).height / 2.0)));
    window_->RunCommand(kFitCommand);
    EXPECT_FALSE(horizontal->isVisibleTo(Client()));
}

TEST_F(ViewerTest, BeforeAfterShowsTheKeptPictureAndReturns) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    ClickButton(kBrightenSlot);
    Image working, kept;
    // A deep copy, since the display picture itself is replaced during the comparison.
    working.CopyFrom(state_.display);
    // The backup is scaled to the display's size, because the display holds the picture as fitted
    // and not at full size.
    ASSERT_TRUE(CopyScaled(state_.backup, state_.display.Width(), state_.display.Height(), kept));
    // If the two looked alike, the checks below would pass whether or not the view switched.
    ASSERT_FALSE(SamePicture(working, kept));

    // Press and release are sent apart, because the kept picture shows only while the key is held.
    QTest::keyPress(window_.get(), Qt::Key_Backslash);
    EXPECT_TRUE(SamePicture(state_.display, kept));
    QTest::keyRelease(window_.get(), Qt::Key_Backslash);
    EXPECT_TRUE(SamePicture(state_.display, working));

    QAction *toggle = window_->CommandItem(kBeforeAfterCommand);
    toggle->trigger();
    EXPECT_TRUE(SamePicture(state_.display, kept));
    // The key's release leaves the menu's choice in force.
    QTest::keyPress(window_.get(), Qt::Key_Backslash);
    QTest::keyRelease(window_.get(), Qt::Key_Backslash);
    EXPECT_TRUE(SamePicture(state_.display, kept));
    toggle->trigger();
    EXPECT_TRUE(SamePicture(state_.display, working));
    // The working picture is never touched by looking.
    EXPECT_FALSE(SamePicture(state_.working, state_.backup));
}

TEST_F(ViewerTest, ShowsAPictureInPlaceOfTheWorkingOneUntilCleared) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    Image working;
    working.CopyFrom(state_.display);
    Image preview = MakeRandomImage(state_.working.Width(), state_.working.Height(), 11);
    window_->ShowInsteadOfWorking(&preview);
    // Grabbing the widget tests what is really painted, beyond the picture held in state_.display.
    const QImage shown = Client()->grab().toImage();
    const PhotoPosition corner = PlacePhoto(state_.backBuffer.Width(), state_.backBuffer.Height(),
                                            {state_.display.Width(), state_.display.Height()});
    const Colour first = At(state_.display, 0, 0);
    // The mask drops the alpha byte of Qt's 0xAARRGGBB pixel. Red 1, green 2 and blue 3 would give
    // 0x010203.
    EXPECT_EQ(shown.pixel(corner.left, corner.top) & 0xFFFFFF,
              (uint32_t{first.red} << 16) | (uint32_t{first.green} << 8) | first.blue);
    Image expected;
    ASSERT_TRUE(CopyScaled(preview, state_.display.Width(), state_.display.Height(), expected));
    EXPECT_TRUE(SamePicture(state_.display, expected));
    // Null ends the preview and brings the working picture back.
    window_->ShowInsteadOfWorking(nullptr);
    EXPECT_TRUE(SamePicture(state_.display, working));
}

// The letter after "&" in a caption, lower case.
QChar AccessKey(const QString &caption) {
    // In "Fil&ters" the mark is at 3 and the result is "t". A caption without a mark, or with one
    // at its very end, gives a null QChar.
    const qsizetype at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
}

TEST_F(ViewerTest, KeysAndAccessKeysAreUniqueAndWork) {
    QStringList accessKeys;
    for (QAction *menu : window_->menuBar()->actions()) {
        const QChar key = AccessKey(menu->text());
        EXPECT_FALSE(key.isNull()) << menu->text().toStdString();
        // The keys are in lower case, so two captions that differ only in the letter's case still
        // clash.
        EXPECT_FALSE(accessKeys.contains(key)) << menu->text().toStdString();
        accessKeys << key;
    }
    QList<QKeySequence> shortcuts;
    // The window's own actions and the items of each menu are pooled, since their shortcuts
    // compete in the same window. An action with a shortcut that stood in both lists would count
    // as a duplicate.
    QList<QAction *> actions = window_->actions();
    for (QAction *menu : window_->menuBar()->actions())
        for (QAction *item : menu->menu()->actions()) actions << item;
    for (QAction *action : actions)
        for (const QKeySequence &key : action->shortcuts()) {
            EXPECT_FALSE(shortcuts.contains(key)) << key.toString().toStdString();
            shortcuts << key;
        }

    EXPECT_EQ(PanelButtonToolTip(kBrightenSlot), "Brighten (B)");
    EXPECT_EQ(PanelButtonToolTip(kRotateLeftSlot), "Rotate Left ([)");
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ClickButton(kBrightenSlot);
    ClickButton(kRotateLeftSlot);
    Image expected;
    expected.CopyFrom(state_.working);
    // Opening the file again drops the edits made by the buttons, so the keys start from the same
    // pixels and must reach the same result.
    ASSERT_TRUE(window_->OpenPhoto(path));
    QTest::keyClick(window_.get(), Qt::Key_B);
    QTest::keyClick(window_.get(), Qt::Key_BracketLeft);
    EXPECT_TRUE(SamePicture(state_.working, expected));
}

}  // namespace
