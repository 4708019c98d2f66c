// SPDX-License-Identifier: GPL-3.0-or-later
// What a photo file holds that a saved photo cannot: found from the file's
// contents, and put in plain words for the question before overwriting.
#include <gtest/gtest.h>

#include "PhotoFileExtras.h"
#include "PhotoFixtures.h"
#include "TestSupport.h"

// Writes one file for each kind of extra, plus plain and unreadable ones, then compares every
// field against the table. "misnamed.jpg" holds the same kind of PNG as "clear.png", so its
// transparency can be found from the contents alone.
TEST(PhotoFileExtras, FindsPagesTransparencyAndDeepSamplesWhateverTheName) {
    TempFolder folder;
    WriteTwoPageTiff(folder.File("pages.tif"), 5, 4);
    WriteSixteenBitTiff(folder.File("deep.tif"), 5, 4);
    WriteRgbaPng(folder.File("clear.png"), 6, 2);
    WriteRgbaPng(folder.File("misnamed.jpg"), 6, 2);
    WriteFileBytes(folder.File("plain.jpg"), EncodeTestJpeg(MakeCornerPicture(4, 4), 90));
    WriteFileBytes(folder.File("plain.png"), EncodeTestPhoto(MakeCornerPicture(4, 4), ".png"));
    // Neither this text nor the absent "missing.png" is an error: both give the plain answer of
    // one page, no transparency and 8 bits, so there is nothing to ask about.
    WriteFileBytes(folder.File("text.tif"), {'h', 'e', 'l', 'l', 'o'});
    struct Case {
        const char *file;
        int pages;
        bool transparency;
        int bits;
    } cases[] = {
        {"pages.tif", 2, false, 8}, {"deep.tif", 1, false, 16}, {"clear.png", 1, true, 8}, {"misnamed.jpg", 1, true, 8},
        {"plain.jpg", 1, false, 8}, {"plain.png", 1, false, 8}, {"text.tif", 1, false, 8}, {"missing.png", 1, false, 8},
    };
    for (const Case &c : cases) {
        const PhotoFileExtras extras = FindPhotoFileExtras(folder.File(c.file));
        EXPECT_EQ(extras.pages, c.pages) << c.file;
        EXPECT_EQ(extras.transparency, c.transparency) << c.file;
        EXPECT_EQ(extras.bitsPerChannel, c.bits) << c.file;
        // Any() must agree with the fields: one extra is enough, as with "deep.tif", which has one
        // page and no transparency but 16 bits.
        EXPECT_EQ(extras.Any(), c.pages > 1 || c.transparency || c.bits > 8) << c.file;
    }
}

TEST(PhotoFileExtras, SaysWhatWouldBeLostInPlainWords) {
    EXPECT_TRUE(DescribeLostExtras({}).empty());
    // Two pages get their own singular wording. From there on the count leaves out the page that
    // is kept, so 5 pages below give "other 4 pages".
    EXPECT_EQ(DescribeLostExtras({.pages = 2, .transparency = false, .bitsPerChannel = 8}),
              std::vector<std::string>{"its second page (only the first one is kept)"});
    // Comparing whole vectors fixes the order as well as the words: pages, then transparency, then
    // bit depth.
    EXPECT_EQ(DescribeLostExtras({.pages = 5, .transparency = true, .bitsPerChannel = 16}),
              (std::vector<std::string>{"its other 4 pages (only the first one is kept)",
                                        "its transparency (transparent parts become white)",
                                        "its 16 bits per channel (it would be saved with 8)"}));
}
