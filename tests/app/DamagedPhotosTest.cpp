// SPDX-License-Identifier: GPL-3.0-or-later
// Opening damaged and hostile files through the main window: each gives a
// picture or one message, and the window, the photo it showed and its
// unsaved changes all survive.
#include <filesystem>

#include "MainWindowFixture.h"

namespace {

using DamagedPhotosTest = MainWindowFixture;

std::vector<std::string> DamagedFiles() {
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(TestDataPath("damaged")))
        if (entry.is_regular_file() && entry.path().filename() != "README.md") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(DamagedPhotosTest, EachGivesAPictureOrOneMessageAndTheWorkSurvives) {
    const std::string path = CopyOfSample("chelsea.png", "cat.png");
    const std::vector<std::string> files = DamagedFiles();
    ASSERT_GT(files.size(), 50u);
    for (const std::string &file : files) {
        ASSERT_TRUE(window_->OpenPhoto(path));
        // Unsaved work: the picture changed since it was opened.
        state_.working.PutPixel(0, 0, 1, 2, 3);
        Image before;
        before.CopyFrom(state_.working);
        messages_.Clear();
        if (window_->OpenPhoto(file)) {
            EXPECT_TRUE(state_.working.IsValid()) << file;
            EXPECT_EQ(state_.photoPath, file);
        } else {
            EXPECT_EQ(messages_.Messages().size(), 1u) << file;
            EXPECT_TRUE(SamePicture(state_.working, before)) << file;
            EXPECT_EQ(state_.photoPath, path) << file;
        }
        RunTurns(1);
        EXPECT_TRUE(window_->isVisible()) << file;
    }
}

}  // namespace
