// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu and its commands.
#include <QClipboard>
#include <QDesktopServices>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>

#include "Artwork.h"
#include "MainWindowFixture.h"
#include "ProgramFolder.h"
#include "ViewGeometry.h"

namespace {

using MainWindowCommandsTest = MainWindowFixture;

// "caption|number" per item, "-" for a separator.
QStringList ItemsOf(QMenu *menu, MainWindow &window) {
    QStringList items;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            items << "-";
            continue;
        }
        // The window maps a number to its action but is not asked for the reverse here, so the
        // range 1000 to 1599 is searched until one matches. An item without a number in that range
        // keeps 0, as in "Open &Recent|0".
        int number = 0;
        for (int command = 1000; command < 1600 && number == 0; ++command)
            if (window.CommandItem(command) == action) number = command;
        items << action->text() + "|" + QString::number(number);
    }
    return items;
}

TEST_F(MainWindowCommandsTest, MenuBarHasTheCaptionsOrderAndNumbers) {
    const QList<QAction *> menus = window_->menuBar()->actions();
    // Stops the test before the loop below indexes a menu that is not there.
    ASSERT_EQ(menus.size(), 5);
    const QStringList titles = {"&File", "&Edit", "Fil&ters", "&View", "&Help"};
    // The tab in a caption divides the text from the shortcut shown beside it. The Filters list
    // ends with a separator because the fixture adds no catalogue; plug-in entries would follow
    // it.
    const QStringList expected[] = {
        {"&Open\tCtrl+O|1001", "Open &Recent|0", "&Save\tCtrl+S|1002", "-", "&Page Setup|1006", "&Print\tCtrl+P|1007",
         "-", "E&xit|1009"},
        {"&Undo\tCtrl+Z|1210", "&Redo\tCtrl+Y|1211", "-", "&Copy\tCtrl+C|1200", "&Paste\tCtrl+V|1201"},
        {"&Fade Effects..|1300", "&Repeat\tCtrl+F|1290", "Repeat &with Setting..\tCtrl+Shift+F|1291", "-"},
        {"Zoom &In\tCtrl+=|1500", "Zoom &Out\tCtrl+-|1501", "&Fit\tCtrl+0|1502", "&Actual Size\tCtrl+1|1503", "-",
         "&Before and After\t\\|1504"},
        {"&About Velmora..|1400", "-", "Velmora &User Guide|1403", "About Velmora &Details|1404"},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(menus[i]->text(), titles[i]);
        EXPECT_EQ(ItemsOf(menus[i]->menu(), *window_), expected[i]);
    }
    EXPECT_EQ(window_->FiltersMenu(), menus[2]->menu());
    // The mark for unsaved changes shows only while there are some.
    EXPECT_EQ(window_->windowTitle(), "Velmora[*]");
    EXPECT_FALSE(window_->isWindowModified());
}

TEST_F(MainWindowCommandsTest, ShortcutsWorkAndGreyedItemsDoNot) {
    // Qt delivers window shortcuts to the active window, so the key clicks below would be lost
    // without this wait.
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    // A usable path is prepared before the first Ctrl+S. If the greyed command ran anyway, the
    // chooser would answer and the file would appear, so its absence shows that the shortcut was
    // blocked.
    paths_->savePath = folder_.File("copy.png");
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(FileExists(*paths_->savePath));

    paths_->openPath = path;
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(state_.photoPath, path);
    EXPECT_TRUE(Enabled(kSaveAsCommand));
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FileExists(*paths_->savePath));
}

// Save As writes the working picture, effects included, but leaves the document tied to its first
// file: neither the photo path nor the backup changes. That is why the Save button afterwards
// still writes to the original path.
TEST_F(MainWindowCommandsTest, SaveAsWritesACopyAndKeepsTheDocument) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    ASSERT_TRUE(window_->OpenPhoto(path));
    ClickButton(kBrightenSlot);
    // Both pictures are copied before saving, since the checks need their contents from before the
    // command ran.
    Image brightened;
    brightened.CopyFrom(state_.working);
    Image original;
    original.CopyFrom(state_.backup);

    // BMP and PNG both store pixels without loss, so the files read back can be compared exactly.
    paths_->savePath = folder_.File("bright.bmp");
    window_->RunCommand(kSaveAsCommand);
    Image written;
    ASSERT_TRUE(LoadPhoto(*paths_->savePath, written));
    EXPECT_TRUE(SamePicture(written, brightened));
    EXPECT_EQ(state_.photoPath, path);
    EXPECT_TRUE(SamePicture(state_.backup, original));

    // The Save button still writes over the file the photo came from.
    ClickButton(kSaveSlot);
    Image saved;
    ASSERT_TRUE(LoadPhoto(path, saved));
    EXPECT_TRUE(SamePicture(saved, brightened));
}

TEST_F(MainWindowCommandsTest, AFailedSaveAsWarnsWithAnExclamation) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    // The parent folder does not exist, so the file cannot be created and the save fails.
    paths_->savePath = folder_.File("no-such-folder/cat.jpg");
    window_->RunCommand(kSaveAsCommand);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    const MessageRecorder::Message &last = messages_.Messages().back();
    EXPECT_EQ(last.caption, "Warning");
    // rfind with position 0 matches at the very start, which makes this a test for the prefix. The
    // reason that follows the line break is left open.
    EXPECT_EQ(last.text.rfind("Image failed to save!\n", 0), 0u) << last.text;
    EXPECT_EQ(last.icon, MessageIcon::Exclamation);
}

TEST_F(MainWindowCommandsTest, CommandsNeedingAPhotoDoNothingWithout) {
    // Emptied first so that a picture left by an earlier test cannot reach the paste command.
    QGuiApplication::clipboard()->clear();
    paths_->savePath = folder_.File("nothing.jpg");
    // 1299 and 1555 belong to no menu item, so unknown numbers are covered along with the commands
    // that need a photo. All must return quietly, with no file, message or end of the loop.
    for (int command : {int{kSaveAsCommand}, int{kCopyCommand}, int{kPasteCommand}, int{kPageSetupCommand},
                        int{kPrintCommand}, 1299, 1555})
        window_->RunCommand(command);
    EXPECT_FALSE(FileExists(*paths_->savePath));
    EXPECT_TRUE(messages_.Messages().empty());
    EXPECT_TRUE(loop_->RunTurn());
}

TEST_F(MainWindowCommandsTest, ExitAndClosingEndTheLoop) {
    window_->RunCommand(kExitCommand);
    // RunTurn returns false once its window has been told to end, and true while the loop should
    // go on.
    EXPECT_FALSE(loop_->RunTurn());

    // The first window has already ended, so closing is tried on a second window with a loop of
    // its own. The turn before close() shows that the new loop was running and did not inherit the
    // end of the first.
    MainWindow other(state_);
    other.show();
    MainLoop otherLoop(other);
    EXPECT_TRUE(otherLoop.RunTurn());
    other.close();
    EXPECT_FALSE(otherLoop.RunTurn());
}

// setUrlHandler calls its receiver through a slot named by text, so this needs Q_OBJECT and a
// declared slot. Because the class lives in a .cpp file, the .moc include at the end supplies its
// meta-object code.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl &url) { opened << url; }
};

// The user guide from its start, and About Velmora Details at its page on
// the version, licences and credits.
TEST_F(MainWindowCommandsTest, UserGuideOpensInTheBrowserAndTheWindowMinimises) {
    const struct {
        int command;
        QString section;
    } cases[] = {{kUserGuideCommand, ""}, {kAboutDetailsCommand, "about"}};
    for (const auto &each : cases) {
        // The previous case left the window minimised. Without restoring it, the last check would
        // pass even if the second command did nothing to the window.
        window_->showNormal();
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "Open");
        window_->RunCommand(each.command);
        // The handler is removed before the catcher goes out of scope at the end of this pass.
        // While it is set, file URLs land in the catcher instead of starting a browser.
        QDesktopServices::unsetUrlHandler("file");
        ASSERT_EQ(catcher.opened.size(), 1) << each.command;
        QUrl expected = QUrl::fromLocalFile(QString::fromStdString(ProgramFolder() + "docs/index.html"));
        // With "about" the expected address ends in docs/index.html#about; with an empty section
        // it has no fragment at all.
        if (!each.section.isEmpty()) expected.setFragment(each.section);
        EXPECT_EQ(catcher.opened[0], expected) << each.command;
        EXPECT_TRUE(window_->windowState() & Qt::WindowMinimized) << each.command;
    }
}

// Finds the splash by its title among the visible top-level windows, and returns null when none is
// up. The test uses it both to reach the splash and to confirm it has gone.
QWidget *ShownSplash() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == "Splash Screen") return widget;
    return nullptr;
}

TEST_F(MainWindowCommandsTest, AboutShowsTheSplashUntilAKey) {
    LoadArtwork(state_.splash, "splash");
    ASSERT_TRUE(state_.splash.IsValid());
    bool shown = false;
    // The About command does not return until the splash is dismissed, so the key press has to be
    // scheduled beforehand; the timer fires while the command is waiting. If no splash is found,
    // no key is sent and `shown` stays false.
    QTimer::singleShot(300, [&] {
        QWidget *splash = ShownSplash();
        shown = splash != nullptr;
        if (splash) QTest::keyClick(splash, Qt::Key_Space);
    });
    window_->RunCommand(kAboutCommand);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ShownSplash(), nullptr);
}

TEST_F(MainWindowCommandsTest, FilteringSignShowsOverThePhotoAtOnce) {
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "cat.png")));
    const Image &sign = state_.filtering;
    ASSERT_TRUE(sign.IsValid());
    window_->SetFilteringSign(true);
    // No loop turn lies between setting the sign and grabbing, so the sign must be part of what
    // the client paints straight away. The second grab checks that switching it off uncovers the
    // photo again.
    const QImage shown = Client()->grab().toImage();
    window_->SetFilteringSign(false);
    const QImage after = Client()->grab().toImage();

    const PhotoPosition photo = PlacePhoto(state_.backBuffer.Width(), state_.backBuffer.Height(),
                                           {state_.display.Width(), state_.display.Height()});
    // The sign is centred on the photo: for a display 560 wide and a sign 200 wide, it starts 180
    // pixels in from the photo's left edge. The casts to int matter because a sign larger than the
    // photo gives a negative offset, which unsigned arithmetic would wrap.
    const int left = photo.left + (static_cast<int>(state_.display.Width()) - static_cast<int>(sign.Width())) / 2;
    const int top = photo.top + (static_cast<int>(state_.display.Height()) - static_cast<int>(sign.Height())) / 2;
    const int middleX = static_cast<int>(sign.Width()) / 2, middleY = static_cast<int>(sign.Height()) / 2;
    const Colour c = sign.ReadPixel(middleX, middleY);
    // Packed as 0xRRGGBB to match a QImage pixel once the mask has dropped its alpha byte.
    const uint32_t expected = (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
    EXPECT_EQ(shown.pixel(left + middleX, top + middleY) & 0xFFFFFF, expected);
    // The same screen point, moved back into the photo's own coordinates by taking off the photo's
    // position.
    const Colour photoPixel = state_.display.ReadPixel(left + middleX - photo.left, top + middleY - photo.top);
    EXPECT_EQ(after.pixel(left + middleX, top + middleY) & 0xFFFFFF,
              (uint32_t{photoPixel.red} << 16) | (uint32_t{photoPixel.green} << 8) | photoPixel.blue);
}

}  // namespace

#include "MainWindowCommandsTest.moc"
