// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and its polled buttons, driven through pointer events
// and the real main loop.
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <filesystem>

#include "LoadedPhoto.h"
#include "MainWindowFixture.h"
#include "MainWindowView.h"
#include "QuickEffects.h"
#include "Rotation.h"
#include "StartUp.h"
#include "ViewGeometry.h"
#include "WholeRegion.h"

namespace {

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, OpensThePhotoNamedInTheCommandLineText) {
    const std::string path = CopyOfSample("coffee.png", "my coffee.png");
    // The quotes keep the space in the file name from ending the path, and the text after the
    // closing quote must not become part of it.
    std::optional<std::string> photo = CommandLinePhoto("\"" + path + "\" --ignored");
    ASSERT_TRUE(photo);
    ASSERT_TRUE(window_->OpenPhoto(*photo));

    Image expected;
    ASSERT_TRUE(LoadPhoto(path, expected));
    EXPECT_TRUE(SamePicture(state_.working, expected));
    EXPECT_TRUE(SamePicture(state_.backup, expected));
    EXPECT_EQ(state_.photoPath, path);
    // The status text is the path, the size as width x height and one trailing space, as in
    // "/tmp/a.png - 600x400 ".
    EXPECT_EQ(state_.statusText,
              path + " - " + std::to_string(expected.Width()) + "x" + std::to_string(expected.Height()) + " ");
    // The fixture greyed both commands, so finding them enabled shows that opening the photo did
    // it.
    EXPECT_TRUE(Enabled(kSaveAsCommand));
    EXPECT_TRUE(Enabled(kPrintCommand));
}

// Each button is checked against its effect function run directly on a copy. The backup must still
// match the file afterwards, because a quick effect is a change to the working picture that Undo
// can take back.
TEST_F(MainWindowTest, QuickEffectButtonsChangeTheWorkingPictureOnly) {
    const struct {
        int slot;
        QuickEffect effect;
    } cases[] = {{kEnhanceSlot, EnhanceRegion},
                 {kAgeSlot, AgeRegion},
                 {kBrightenSlot, BrightenRegion},
                 {kDarkenSlot, DarkenRegion}};
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    for (const auto &each : cases) {
        SCOPED_TRACE(each.slot);
        // Reopened for each case so that the effects do not pile up on one another.
        ASSERT_TRUE(window_->OpenPhoto(path));
        Image expected;
        expected.CopyFrom(state_.working);
        each.effect(WholeRegionOf(expected));
        ClickButton(each.slot);
        EXPECT_TRUE(SamePicture(state_.working, expected));
        Image original;
        ASSERT_TRUE(LoadPhoto(path, original));
        EXPECT_TRUE(SamePicture(state_.backup, original));
    }
}

// The buttons are polled by the loop, so each pointer event is followed by a turn that lets them
// see it. What counts for a click is where the pointer is at release: off the button nothing
// happens, on it the effect runs, even when the press began elsewhere.
TEST_F(MainWindowTest, PressingOnAButtonAndMovingOffClicksNothing) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    Image original;
    original.CopyFrom(state_.working);
    const QPoint onBrighten = InsideButton(kBrightenSlot), beside(300, 300);
    QTest::mouseMove(Client(), onBrighten);
    RunTurns(1);
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, onBrighten);
    RunTurns(1);
    QTest::mouseMove(Client(), beside);
    RunTurns(1);
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, beside);
    RunTurns(2);
    EXPECT_TRUE(SamePicture(state_.working, original));

    // Pressed beside the button and moved onto it while held: one click.
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, beside);
    RunTurns(1);
    QTest::mouseMove(Client(), onBrighten);
    RunTurns(1);
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, onBrighten);
    RunTurns(2);
    // The copy is brightened once, in place, to become the expected result. It also catches a
    // second click, since brightening twice would go further.
    BrightenRegion(WholeRegionOf(original));
    EXPECT_TRUE(SamePicture(state_.working, original));
}

// Zoom moves by a tenth at a time in float, so rounding errors build up and the exact values are
// part of what is tested. Nine steps lead from 1.0 down to 0.09999993; the other three of the
// twelve clicks leave it there, as one more step would reach about zero.
TEST_F(MainWindowTest, ZoomStepsInSinglePrecision) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    const uint32_t fittedWidth = state_.display.Width();
    for (int i = 0; i < 12; ++i) ClickButton(kZoomOutSlot);
    EXPECT_EQ(state_.zoom, 0.09999993f);
    // The product is truncated, so the small rounding error shows: a fitted width of 600 gives
    // 59.99996 and therefore 59, not 60.
    EXPECT_EQ(state_.display.Width(), static_cast<uint32_t>(fittedWidth * static_cast<double>(0.09999993f)));
    for (int i = 0; i < 9; ++i) ClickButton(kZoomInSlot);
    // Compared exactly on purpose: the nine steps back must land on 1.0 itself. The next click
    // then has no effect, because 1.0 is the upper limit.
    EXPECT_EQ(state_.zoom, 1.0f);
    ClickButton(kZoomInSlot);
    EXPECT_EQ(state_.zoom, 1.0f);
    EXPECT_EQ(state_.display.Width(), fittedWidth);
}

// Rotation differs from the quick effects in that it turns the backup as well as the working
// picture. Undo therefore has to bring back both.
TEST_F(MainWindowTest, RotateThenUndoRestoresTheFileInBothPictures) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    Image turned;
    turned.CopyFrom(state_.working);
    ASSERT_TRUE(TurnLeft(turned));

    ClickButton(kRotateLeftSlot);
    EXPECT_TRUE(SamePicture(state_.working, turned));
    EXPECT_TRUE(SamePicture(state_.backup, turned));

    ClickButton(kUndoSlot);
    Image original;
    ASSERT_TRUE(LoadPhoto(path, original));
    EXPECT_TRUE(SamePicture(state_.working, original));
    EXPECT_TRUE(SamePicture(state_.backup, original));
    // The display must be rebuilt after the undo too: its orientation has to agree with the file's
    // again, not with the turned picture.
    EXPECT_EQ(state_.display.Width() > state_.display.Height(), original.Width() > original.Height());
}

// The photo named at start is read with its copies on a thread of its
// own; opened, it is the same document as one opened from File > Open,
// with the copies made there or (out of memory) left to the document.
TEST_F(MainWindowTest, APhotoReadWithItsCopiesOpensAsAnyOther) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    Image original;
    ASSERT_TRUE(LoadPhoto(path, original));
    const struct {
        const char *name;
        bool dropCopies;
    } cases[] = {{"with both copies", false}, {"without copies", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LoadedPhoto loaded = LoadPhotoWithCopies(path);
        ASSERT_TRUE(loaded.reading.read);
        // Checked before the pointer is dereferenced below.
        ASSERT_TRUE(loaded.firstState);
        EXPECT_TRUE(SamePicture(loaded.backup, original));
        EXPECT_TRUE(SamePicture(*loaded.firstState, original));
        // Imitates copies that could not be made. The document has to fill the gap itself, so
        // every check after this point is the same for both cases.
        if (c.dropCopies) {
            loaded.backup.Destroy();
            loaded.firstState.reset();
        }
        // The loaded photo is moved into the window, so its pictures must not be read afterwards;
        // the checks use `original` instead.
        ASSERT_TRUE(window_->OpenLoadedPhoto(std::move(loaded)));
        EXPECT_TRUE(SamePicture(state_.working, original));
        EXPECT_TRUE(SamePicture(state_.backup, original));
        EXPECT_FALSE(window_->isWindowModified());

        // A turn followed by an undo proves that the document holds a usable starting state,
        // whether it arrived with the photo or had to be made on opening.
        ClickButton(kRotateLeftSlot);
        EXPECT_TRUE(window_->isWindowModified());
        ClickButton(kUndoSlot);
        EXPECT_TRUE(SamePicture(state_.working, original));
        EXPECT_TRUE(SamePicture(state_.backup, original));
    }
}

// A failed read is passed on as a value with no pictures in it. The window must accept such a
// value, return false and leave Save greyed.
TEST_F(MainWindowTest, APhotoThatCouldNotBeReadComesWithoutCopies) {
    LoadedPhoto loaded = LoadPhotoWithCopies(folder_.File("missing.jpg"));
    EXPECT_FALSE(loaded.reading.read);
    EXPECT_FALSE(loaded.backup.IsValid());
    EXPECT_FALSE(loaded.firstState);
    EXPECT_FALSE(window_->OpenLoadedPhoto(std::move(loaded)));
    EXPECT_FALSE(Enabled(kSaveAsCommand));
}

// Saving makes the saved picture the new backup, so a later Undo goes back to the darkened picture
// and not to the photo as first opened.
TEST_F(MainWindowTest, SaveThenUndoReloadsWhatWasSaved) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    ClickButton(kDarkenSlot);
    Image darkened;
    darkened.CopyFrom(state_.working);

    ClickButton(kSaveSlot);
    Image onDisk;
    ASSERT_TRUE(LoadPhoto(path, onDisk));
    EXPECT_TRUE(SamePicture(onDisk, darkened));
    EXPECT_TRUE(SamePicture(state_.backup, darkened));

    ClickButton(kBrightenSlot);
    // Takes back the brightening alone; the darkening was done before the save and is kept.
    ClickButton(kUndoSlot);
    EXPECT_TRUE(SamePicture(state_.working, darkened));
    EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(MainWindowTest, AFailedSaveKeepsTheBackupAndSaysSo) {
    // A folder of its own, because the test deletes it while the fixture's folder must stay
    // usable.
    TempFolder doomed;
    const std::string path = doomed.File("cat.png");
    CopyFile(TestDataPath("chelsea.png"), path);
    ASSERT_TRUE(window_->OpenPhoto(path));
    Image original;
    original.CopyFrom(state_.backup);
    ClickButton(kBrightenSlot);
    // Removed after opening, when the picture is already in memory, so that the save is the step
    // that fails.
    std::filesystem::remove_all(doomed.Path());

    ClickButton(kSaveSlot);
    // One message: the fixed text, then the reason.
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages().back().text.rfind("Couldn't save image!\n", 0), 0u)
        << messages_.Messages().back().text;
    EXPECT_EQ(messages_.Messages().back().caption, "Error");
    // The backup must stay at the file's last known contents. Replacing it on a failed save would
    // make Undo return to a picture that was not written.
    EXPECT_TRUE(SamePicture(state_.backup, original));
}

TEST_F(MainWindowTest, AFailedOpenKeepsThePreviousPicture) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    // Moves the zoom away from its starting value of 1.0. A failed open that reset the view would
    // otherwise go unnoticed.
    ClickButton(kZoomOutSlot);
    Image before;
    before.CopyFrom(state_.working);
    const uint32_t shownWidth = state_.display.Width();

    const std::string missing = folder_.File("missing.jpg");
    EXPECT_FALSE(window_->OpenPhoto(missing));
    ASSERT_EQ(messages_.Messages().size(), 1u);
    // The part after the line break is the system's text for a file that does not exist.
    EXPECT_EQ(messages_.Messages().front().text, missing + " Failed to load!\nNo such file or directory");
    EXPECT_TRUE(SamePicture(state_.working, before));
    EXPECT_EQ(state_.photoPath, path);
    EXPECT_EQ(state_.display.Width(), shownWidth);
    EXPECT_FLOAT_EQ(state_.zoom, 0.9f);
}

TEST_F(MainWindowTest, AFailedFirstOpenLeavesSaveAndPrintGreyed) {
    EXPECT_FALSE(window_->OpenPhoto(folder_.File("missing.jpg")));
    EXPECT_FALSE(Enabled(kSaveAsCommand));
    EXPECT_FALSE(Enabled(kPrintCommand));
    EXPECT_FALSE(state_.working.IsValid());
}

// 1120 x 840 in an 800 x 578 client area (a 22-pixel menu bar) with a
// 20-pixel status bar: fitted to 560 x 420 at (180, 74).
TEST_F(MainWindowTest, ShowsTheGeometryExampleOnScreen) {
    // The figures in this example hold for these sizes alone, so the status bar, menu bar and
    // client area are pinned down before anything is measured.
    ASSERT_EQ(state_.statusBar.Height(), 20u);
    window_->menuBar()->setFixedHeight(22);
    // Lets the layout handle the new menu bar height; the client gets its 578 rows (600 - 22)
    // through that event.
    QTest::qWait(50);
    ASSERT_EQ(Client()->size(), QSize(800, 578));
    const std::string path = folder_.File("wide.png");
    // Random pixels make neighbours differ, so a picture placed one pixel off would very likely
    // fail the corner checks.
    ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(1120, 840, 7), path));
    ASSERT_TRUE(window_->OpenPhoto(path));
    ASSERT_EQ(state_.display.Width(), 560u);
    ASSERT_EQ(state_.display.Height(), 420u);

    const QImage shown = Client()->grab().toImage();
    const auto ShownAt = [&](int x, int y) { return shown.pixel(x, y) & 0xFFFFFF; };
    const auto DisplayAt = [&](int32_t x, int32_t y) {
        const Colour c = state_.display.ReadPixel(x, y);
        return (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
    };
    EXPECT_EQ(ShownAt(180, 74), DisplayAt(0, 0));
    // The last pixel of the photo, at (739, 493): a size of 560 x 420 ends at offsets 559 and 419.
    EXPECT_EQ(ShownAt(180 + 559, 74 + 419), DisplayAt(559, 419));
    // The four points lie diagonally just outside the photo's corners: 179 is 180 - 1, 740 is 180
    // + 560, 73 is 74 - 1 and 494 is 74 + 420. They must be black, so the photo neither spills
    // over nor is drawn larger.
    for (const QPoint corner : {QPoint(179, 73), QPoint(740, 73), QPoint(179, 494), QPoint(740, 494)})
        EXPECT_EQ(ShownAt(corner.x(), corner.y()), 0u) << corner.x() << ", " << corner.y();
}

TEST_F(MainWindowTest, AnIdleLoopDoesNotRepaintButAPressDoes) {
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override {
            if (event->type() == QEvent::Paint) ++paints;
            // Returning false lets the event through, so counting does not alter the painting.
            return false;
        }
    } counter;
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    QTest::mouseMove(Client(), QPoint(400, 300));
    // These turns use up the repaints still due from opening the photo and moving the pointer, so
    // that the counter starts from a settled window.
    RunTurns(5);
    Client()->installEventFilter(&counter);
    RunTurns(50);
    EXPECT_EQ(counter.paints, 0);

    QTest::mouseMove(Client(), InsideButton(kSaveSlot));
    QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, InsideButton(kSaveSlot));
    RunTurns(1);
    EXPECT_GE(counter.paints, 1);
    const QImage shown = Client()->grab().toImage();
    const Image &pressedFace = state_.buttonFaces[kSaveSlot][1];
    const Colour face = pressedFace.ReadPixel(1, 1);
    // InsideButton lies 4 pixels in from the button's corner; taking off 3 gives pixel (1, 1), the
    // one read from the pressed face.
    const QPoint corner = InsideButton(kSaveSlot) - QPoint(3, 3);
    EXPECT_EQ(shown.pixel(corner) & 0xFFFFFF, (uint32_t{face.red} << 16) | (uint32_t{face.green} << 8) | face.blue);
    // Released away from the button, so the press does not turn into a click that saves.
    QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
}

// The drop lists a remote address, then two local files. The remote one must be passed over rather
// than end the search, and the second local file must be ignored.
TEST_F(MainWindowTest, OpensOnlyTheFirstLocalFileDropped) {
    const std::string first = CopyOfSample("chelsea.png", "first.png");
    const std::string second = CopyOfSample("coffee.png", "second.png");
    QMimeData data;
    data.setUrls({QUrl("https://example.com/remote.png"), QUrl::fromLocalFile(QString::fromStdString(first)),
                  QUrl::fromLocalFile(QString::fromStdString(second))});
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Client(), &enter);
    // A drop follows an accepted enter event, so the test stops here if the client refuses the
    // data.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(400, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Client(), &drop);
    EXPECT_EQ(state_.photoPath, first);
}

TEST_F(MainWindowTest, ASizeChangeRebuildsTheViewButAMinimiseDoesNot) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    const QSize normal = Client()->size();
    window_->setWindowState(Qt::WindowMinimized);
    // Sent by hand so that the test does not depend on how the platform reports a minimise. Acting
    // on the 0 x 0 size would throw away the view's pictures, which must keep their normal size.
    QResizeEvent minimised(QSize(0, 0), normal);
    QCoreApplication::sendEvent(Client(), &minimised);
    EXPECT_EQ(state_.backBuffer.Width(), static_cast<uint32_t>(normal.width()));
    EXPECT_EQ(state_.background.Height(), static_cast<uint32_t>(normal.height()));

    window_->setWindowState(Qt::WindowNoState);
    // The widget itself is not resized, so the 1000 x 700 exists in the event alone and the view
    // must take its size from there.
    QResizeEvent larger(QSize(1000, 700), normal);
    QCoreApplication::sendEvent(Client(), &larger);
    EXPECT_EQ(state_.backBuffer.Width(), 1000u);
    EXPECT_EQ(state_.background.Height(), 700u);
    // Works out the expected fit from the new size, the status bar's height and zoom 1.0, to show
    // that the photo was fitted again and not just the buffers enlarged.
    const DisplaySize fitted = FitDisplaySize(1000, 700, static_cast<int32_t>(state_.statusBar.Height()),
                                              state_.working.Width(), state_.working.Height(), 1.0f);
    EXPECT_EQ(state_.display.Width(), fitted.width);
}

}  // namespace
