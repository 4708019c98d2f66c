// One call of a plug-in on a picture (RunPlugin) and opening a plug-in file
// (PluginLibrary::Open): what reaches the plug-in, and the refusals.
#include <gtest/gtest.h>

#include <cstring>

#include "PluginLibrary.h"
#include "PluginRun.h"
#include "TestSupport.h"

namespace {

// SettingProbe writes the count into the blue of the rectangle's top-left
// pixel and the setting's four bytes into the blue of the next four.
std::pair<int, int32_t> ProbeResult(const Image &picture, uint32_t x0, uint32_t y0) {
    uint8_t bytes[4];
    // The region must be at least five pixels wide, one for the count and four for the setting.
    // For the region starting at (2, 1) the count is read at x = 2 and the bytes at x = 3 to 6.
    for (uint32_t i = 0; i < 4; ++i) bytes[i] = picture.ReadPixel(x0 + 1 + i, y0).blue;
    int32_t setting;
    // The bytes are put back in memory order, so the result does not depend on the machine's byte
    // order as long as the probe wrote them the same way.
    std::memcpy(&setting, bytes, sizeof setting);
    return {picture.ReadPixel(x0, y0).blue, setting};
}

}  // namespace

TEST(PluginRun, PassesTheRegionAndTheSettingOrNone) {
    MessageRecorder messages;
    PluginLibrary probe;
    ASSERT_TRUE(probe.Open(TestPluginPath("SettingProbe")));
    struct Case {
        PluginRegion region;
        std::optional<int32_t> setting;
        int count;
        // What the four bytes must read back as. Without a setting the count is 0 and each byte is
        // 0xEE.
        int32_t passed;
    } cases[] = {
        {{0, 0, 8, 3}, 57, 1, 57},
        {{2, 1, 8, 2}, -1, 1, -1},
        {{1, 2, 7, 3}, std::nullopt, 0, static_cast<int32_t>(0xEEEEEEEE)},
    };
    for (const Case &c : cases) {
        // A new picture for each case, so that no byte left by the case before can be taken for an
        // answer.
        Image picture;
        picture.Create(8, 3);
        ASSERT_TRUE(RunPlugin(picture, probe.Filter(), c.region, c.setting));
        EXPECT_EQ(ProbeResult(picture, c.region.x0, c.region.y0), std::make_pair(c.count, c.passed));
    }
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(PluginRun, RefusesOtherPicturesAndRegionsOutsideWithOneMessage) {
    PluginLibrary probe;
    ASSERT_TRUE(probe.Open(TestPluginPath("SettingProbe")));
    Image fourBytes, threeBytes, empty;
    fourBytes.CreateWithAlpha(8, 3);
    threeBytes.Create(8, 3);
    // Each case has one reason to be refused: four bytes a pixel though the region fits, a picture
    // that was never created, a right edge of 9 on a width of 8, and a bottom edge of 4 on a
    // height of 3.
    struct Case {
        Image *picture;
        PluginRegion region;
    } cases[] = {
        {&fourBytes, {0, 0, 8, 3}}, {&empty, {0, 0, 0, 0}}, {&threeBytes, {0, 0, 9, 3}}, {&threeBytes, {0, 0, 8, 4}}};
    for (const Case &c : cases) {
        // Made anew in the loop, so the count of one below belongs to this case alone.
        MessageRecorder messages;
        const std::vector<uint8_t> before(c.picture->Pixels(), c.picture->Pixels() + c.picture->ByteCount());
        EXPECT_FALSE(RunPlugin(*c.picture, probe.Filter(), c.region, 5));
        EXPECT_EQ(messages.Texts().size(), 1u);
        EXPECT_EQ(std::vector<uint8_t>(c.picture->Pixels(), c.picture->Pixels() + c.picture->ByteCount()), before);
    }
}

TEST(PluginRun, OpenReportsOnceWhatIsNoUsablePlugin) {
    TempFolder folder;
    const std::string text = folder.File("Text.DLL");
    CopyFile(TestDataPath("README.md"), text);
    struct Case {
        std::string path;
        const char *message;
    } cases[] = {{text, "Filter failed to open!"},
                 {folder.File("Missing.DLL"), "Filter failed to open!"},
                 {TestPluginPath("HostNoFilter"), "Filter function not found!"}};
    for (const Case &c : cases) {
        MessageRecorder messages;
        PluginLibrary library;
        EXPECT_FALSE(library.Open(c.path)) << c.path;
        // This must hold for HostNoFilter too, where the complaint is about the missing function
        // and not about opening the file.
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    }
}
