// SPDX-License-Identifier: GPL-3.0-or-later
// Saving in the real window: a file holding what the saved photo cannot
// (pages, transparency, deep samples) is never overwritten without asking,
// and Save As carries the chosen JPEG quality and camera data.
#include <QApplication>
#include <QDialog>
#include <QSpinBox>
#include <QTimer>

#include "JpegQuality.h"
#include "MainWindowFixture.h"
#include "PhotoFixtures.h"

namespace {

// Checks saving from the main window, with the prompts' answers set beforehand, and the real save
// options dialog, worked by timers. A test fills in loss_, paths_ and options_, presses Save or
// runs Save As, and then compares the files on disk and the number of questions asked. The answers
// must be in place before the command, which asks while it runs. The dialog test likewise starts
// its timer before the blocking Ask call.
class PhotoSavePrompts : public MainWindowFixture {};

// One kind of content that a save would lose: write creates the file with the given width and
// height, and extras is what the prompt must report about it.
struct LossCase {
    const char *name;
    void (*write)(const std::string &, uint32_t, uint32_t);
    PhotoFileExtras extras;
};

// Each row departs from one page, no transparency and 8 bits in a single field, so each reason for
// asking is tested alone.
const LossCase kLossCases[] = {
    {"pages.tif", WriteTwoPageTiff, {.pages = 2, .transparency = false, .bitsPerChannel = 8}},
    {"clear.png", WriteRgbaPng, {.pages = 1, .transparency = true, .bitsPerChannel = 8}},
    {"deep.tif", WriteSixteenBitTiff, {.pages = 1, .transparency = false, .bitsPerChannel = 16}},
};

}  // namespace

TEST_F(PhotoSavePrompts, TheSaveButtonAsksBeforeDroppingWhatTheFileHolds) {
    for (const LossCase &c : kLossCases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.File(c.name);
        c.write(path, 8, 6);
        const std::vector<uint8_t> before = ReadFileBytes(path);
        ASSERT_TRUE(window_->OpenPhoto(path));
        ClickButton(kBrightenSlot);

        loss_->asked = 0;
        loss_->answer = LossChoice::Cancel;
        ClickButton(kSaveSlot);
        EXPECT_EQ(loss_->asked, 1);
        EXPECT_EQ(loss_->seen.pages, c.extras.pages);
        EXPECT_EQ(loss_->seen.transparency, c.extras.transparency);
        EXPECT_EQ(loss_->seen.bitsPerChannel, c.extras.bitsPerChannel);
        EXPECT_EQ(ReadFileBytes(path), before);

        // A copy leaves the file as it is.
        const std::string copy = folder_.File(std::string("copy-") + c.name);
        // Needed for the SaveCopy answer, which takes the copy's name from the path chooser.
        paths_->savePath = copy;
        loss_->answer = LossChoice::SaveCopy;
        ClickButton(kSaveSlot);
        EXPECT_EQ(ReadFileBytes(path), before);
        EXPECT_TRUE(FileExists(copy));

        // The copy did not become the photo's file: this save asks again and writes to the first
        // path.
        loss_->answer = LossChoice::Overwrite;
        ClickButton(kSaveSlot);
        EXPECT_NE(ReadFileBytes(path), before);
        EXPECT_FALSE(FindPhotoFileExtras(path).Any());
        EXPECT_TRUE(messages_.Messages().empty());
    }
}

TEST_F(PhotoSavePrompts, SaveAsAsksTooAndAPlainPhotoIsNeverAsked) {
    const std::string deep = folder_.File("deep.tif");
    WriteSixteenBitTiff(deep, 8, 6);
    const std::vector<uint8_t> before = ReadFileBytes(deep);
    // The open photo holds nothing that can be lost, so the question must come from what the
    // target file holds.
    ASSERT_TRUE(window_->OpenPhoto(CopyOfSample("chelsea.png", "plain.png")));
    paths_->savePath = deep;
    loss_->answer = LossChoice::Cancel;
    window_->RunCommand(kSaveAsCommand);
    EXPECT_EQ(loss_->asked, 1);
    EXPECT_EQ(ReadFileBytes(deep), before);

    loss_->asked = 0;
    ClickButton(kBrightenSlot);
    // Had the cancelled Save As made deep.tif the photo's file, this save would ask.
    ClickButton(kSaveSlot);
    EXPECT_EQ(loss_->asked, 0);
}

TEST_F(PhotoSavePrompts, SaveAsWritesTheChosenQualityAndCameraData) {
    std::vector<uint8_t> bytes = EncodeTestJpeg(MakeCornerPicture(32, 24), 70);
    // Orientation 6 means a quarter turn, so the 32 x 24 pixels open as 24 x 32.
    WriteCameraMetadata(bytes, {.orientation = 6, .withThumbnail = true, .withLocation = true, .icc = {}});
    const std::string phone = folder_.File("phone.jpg");
    WriteFileBytes(phone, bytes);
    ASSERT_TRUE(window_->OpenPhoto(phone));
    EXPECT_EQ(state_.working.Width(), 24u) << "upright";

    struct Case {
        MetadataKeeping keeping;
        int quality;
        bool model, location;
    };
    // None of the qualities equals the source's 70, so a quality carried over from the source
    // would show. They also differ from one another, which gives each case its own file name.
    const Case cases[] = {{MetadataKeeping::All, 40, true, true},
                          {MetadataKeeping::AllButLocation, 80, true, false},
                          {MetadataKeeping::None, 60, false, false}};
    for (const Case &c : cases) {
        const std::string saved = folder_.File("saved" + std::to_string(c.quality) + ".jpg");
        paths_->savePath = saved;
        options_->answer = SaveChoices{.keeping = c.keeping, .jpegQuality = c.quality};
        window_->RunCommand(kSaveAsCommand);
        const MetadataReadBack back = ReadMetadataBack(ReadFileBytes(saved));
        EXPECT_EQ(EstimateJpegQualityOfFile(saved), c.quality);
        EXPECT_EQ(back.Exif("Exif.Image.Model") == "Pocket 6", c.model) << c.quality;
        EXPECT_EQ(back.HasGroup("Exif.GPSInfo."), c.location) << c.quality;
        // The pixels are saved upright, so a tag left at 6 would make viewers turn them again.
        // With no metadata kept there is no tag and the text is empty.
        EXPECT_EQ(back.Exif("Exif.Image.Orientation"), c.model ? "1" : "");
    }
    // Cancelling the options saves nothing.
    paths_->savePath = folder_.File("never.jpg");
    options_->answer = std::nullopt;
    window_->RunCommand(kSaveAsCommand);
    EXPECT_FALSE(FileExists(folder_.File("never.jpg")));
}

TEST(SaveOptionsDialog, RemembersTheJpegQualityAndAsksNothingWithoutAChoice) {
    SaveOptionsDialog dialog;
    TempFolder folder;
    // No timer is waiting to close a window here, so a dialog shown for the BMP would block the
    // test.
    EXPECT_TRUE(dialog.Ask(nullptr, folder.File("plain.bmp"), true).has_value()) << "nothing to ask";
    auto answer = [](int quality) {
        // Set before Ask, which blocks until the dialog closes. The quality is captured by value
        // because the parameter is gone when the timer fires.
        QTimer::singleShot(50, [quality] {
            auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(open, nullptr);
            open->findChild<QSpinBox *>("jpegQuality")->setValue(quality);
            open->accept();
        });
    };
    answer(55);
    std::optional<SaveChoices> first = dialog.Ask(nullptr, folder.File("a.jpg"), false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->jpegQuality, 55);
    int shown = 0;
    QTimer::singleShot(50, [&shown] {
        auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        // Read before rejecting, and from the same SaveOptionsDialog that accepted 55 for a.jpg,
        // so it shows what the object remembered.
        shown = open->findChild<QSpinBox *>("jpegQuality")->value();
        open->reject();
    });
    EXPECT_FALSE(dialog.Ask(nullptr, folder.File("b.jpg"), true).has_value());
    EXPECT_EQ(shown, 55);
}
