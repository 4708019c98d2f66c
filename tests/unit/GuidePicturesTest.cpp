// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide as the build leaves it in the program folder: a picture of
// every plug-in of the Filters menu on the sample photo, and every picture
// the guide shows made and readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "FilterCatalogue.h"
#include "PhotoFile.h"
#include "TestSupport.h"

namespace {

constexpr uint32_t kSampleWidth = 451, kSampleHeight = 300;  // tests/data/chelsea.png

void ExpectSamplePicture(const std::string &file) {
    Image picture;
    ASSERT_TRUE(LoadPhoto(ProgramFolderPath("docs/pictures/" + file), picture)) << file;
    EXPECT_EQ(picture.Width(), kSampleWidth) << file;
    EXPECT_EQ(picture.Height(), kSampleHeight) << file;
}

}  // namespace

TEST(GuidePictures, EveryPluginOfTheMenuHasItsPicture) {
    FilterCatalogue catalogue;
    catalogue.Build(ProgramFolderPath(""));
    ASSERT_FALSE(catalogue.Entries().empty());
    for (const FilterEntry &entry : catalogue.Entries()) {
        std::string name = entry.caption;
        std::replace(name.begin(), name.end(), ' ', '-');
        ExpectSamplePicture(name + ".jpg");
    }
}

TEST(GuidePictures, EveryPictureTheGuideShowsIsThere) {
    std::ifstream guide(ProgramFolderPath("docs/index.html"));
    ASSERT_TRUE(guide) << "the guide was not copied into the program folder";
    std::stringstream text;
    text << guide.rdbuf();
    const std::string html = text.str();
    const std::string source = "src=\"pictures/";
    size_t shown = 0;
    for (size_t at = html.find(source); at != std::string::npos; at = html.find(source, at + 1), ++shown) {
        const size_t start = at + source.size(), end = html.find('"', start);
        ASSERT_NE(end, std::string::npos) << "an unclosed picture name in the guide";
        ExpectSamplePicture(html.substr(start, end - start));
    }
    // The sample, four quick effects, 25 plug-ins and the fade at least.
    EXPECT_GE(shown, 31u);
}
