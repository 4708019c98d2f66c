// SPDX-License-Identifier: GPL-3.0-or-later
// Applying a plug-in: the order of load, setting, sign and Filter, and
// what each kind of bad plug-in file does to the picture.
#include <gtest/gtest.h>

#include <fstream>

#include "FilterApplication.h"
#include "TestSupport.h"

namespace {

// Runs ApplyFilter on test plug-ins and on damaged files, with a scripted prompt and a recording
// sign in place of the windows. The prompt supplies or refuses a setting, and the sign notes the
// picture's first pixel whenever it is shown or hidden, which reveals when the filter ran. A copy
// taken beforehand tells whether the picture changed. A file that fails to load gives one message
// and reaches neither prompt nor sign, while a cancelled prompt still has the sign shown and
// hidden.
class ScriptedPrompt : public SettingPrompt {
public:
    bool confirm = true;
    int32_t answer = 0;
    int calls = 0;
    std::string title, label;

    // The arguments are kept for the test to check. The plug-in must already be loaded when the
    // question is asked, hence the check on its filter pointer. On a refusal the setting is left
    // untouched, so an answer that is used anyway cannot have come from here.
    bool AskSetting(const Image &, FilterCalls plugin, const std::string &windowTitle, const std::string &labelText,
                    int32_t &setting) override {
        ++calls;
        title = windowTitle;
        label = labelText;
        EXPECT_NE(plugin.filter, nullptr);
        if (confirm) setting = answer;
        return confirm;
    }
};

// Records each change of the sign with the picture's first pixel at that
// moment, so it shows whether Filter ran before or after.
class RecordingSign : public FilteringSign {
public:
    // Keeps a reference, not a copy, so that each change sees the picture as it is at that moment.
    // The picture must outlive the sign.
    explicit RecordingSign(const Image &working) : working_(working) {}
    struct Change {
        bool shown;
        Colour firstPixel;
    };
    std::vector<Change> changes;
    // The pixel is stored by value, since the picture may change straight after this call.
    void ShowFiltering(bool shown) override { changes.push_back({shown, working_.ReadPixel(0, 0)}); }

private:
    const Image &working_;
};

// Different sizes count as a difference, so a filter that resized the picture would be noticed
// too.
bool SamePixels(const Image &a, const Image &b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (uint32_t y = 0; y < a.Height(); ++y)
        for (uint32_t x = 0; x < a.Width(); ++x)
            if (!(a.ReadPixel(x, y) == b.ReadPixel(x, y))) return false;
    return true;
}

// A copy of a working plug-in with its ELF header changed to say another
// machine or word size, as a plug-in built for another architecture has.
void WriteForeignPlugin(const std::string &path, size_t offset, std::vector<uint8_t> bytes) {
    // Starting from a plug-in that loads means the changed bytes are the sole reason for a
    // failure. A 64-bit ELF header is 64 bytes long, so the size check keeps offsets 4 and 18
    // inside the file. A failed assertion leaves this helper but not the calling test.
    std::vector<uint8_t> file = ReadFileBytes(TestPluginPath("HostNoSetting"));
    ASSERT_GT(file.size(), 64u);
    std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(file.data()), std::ssize(file));
}

}  // namespace

TEST(FilterApplication, SettingComesFromThePromptAndFilterRunsUnderTheSign) {
    MessageRecorder messages;
    Image working = MakeRandomImage(7, 5, 3);
    Image original;
    original.CopyFrom(working);
    ScriptedPrompt prompt;
    prompt.answer = 57;
    RecordingSign sign(working);
    ApplyFilter(working, TestPluginPath("HostAddSetting"), "Add Setting", prompt, sign);

    EXPECT_EQ(prompt.calls, 1);
    EXPECT_EQ(prompt.title, "Add Setting");
    EXPECT_EQ(prompt.label, "Amount: ");
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 7; ++x) {
            const Colour before = original.ReadPixel(x, y), after = working.ReadPixel(x, y);
            // The sum wraps at 256, and the cast makes the expected value wrap alike: 250 + 57 =
            // 307 becomes 51.
            ASSERT_EQ(after.red, static_cast<uint8_t>(before.red + 57)) << x << "," << y;
            ASSERT_EQ(after.green, static_cast<uint8_t>(before.green + 57)) << x << "," << y;
            ASSERT_EQ(after.blue, static_cast<uint8_t>(before.blue + 57)) << x << "," << y;
        }
    ASSERT_EQ(sign.changes.size(), 2u);
    EXPECT_TRUE(sign.changes[0].shown);
    EXPECT_EQ(sign.changes[0].firstPixel, original.ReadPixel(0, 0));  // shown before Filter ran
    EXPECT_FALSE(sign.changes[1].shown);
    EXPECT_EQ(sign.changes[1].firstPixel, working.ReadPixel(0, 0));  // hidden after
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(FilterApplication, PlugInWithoutPropertiesGetsNoSettingAndNoPrompt) {
    Image working = MakeRandomImage(5, 3, 4);
    Image original;
    original.CopyFrom(working);
    ScriptedPrompt prompt;
    RecordingSign sign(working);
    ApplyFilter(working, TestPluginPath("HostNoSetting"), "No Setting", prompt, sign);
    EXPECT_EQ(prompt.calls, 0);
    // This is the last pixel of the 5 x 3 picture, so the filter must have reached the end. Each
    // channel is inverted, for example 200 becomes 55.
    const Colour before = original.ReadPixel(4, 2), after = working.ReadPixel(4, 2);
    EXPECT_EQ(after.red, 255 - before.red);
    EXPECT_EQ(after.blue, 255 - before.blue);
    ASSERT_EQ(sign.changes.size(), 2u);
    EXPECT_TRUE(sign.changes[0].shown);
    EXPECT_FALSE(sign.changes[1].shown);
}

TEST(FilterApplication, CancelOrNoParameterNamesLeaveThePictureAsItWas) {
    // HostNullProperties is not asked about and leaves the picture alone, unlike HostNoSetting,
    // which also skips the prompt but does run its filter.
    struct Case {
        const char *plugin;
        bool confirm;
        int promptCalls;
    } cases[] = {{"HostAddSetting", false, 1}, {"HostNullProperties", true, 0}};
    for (const Case &c : cases) {
        MessageRecorder messages;
        Image working = MakeRandomImage(6, 4, 5);
        Image original;
        original.CopyFrom(working);
        ScriptedPrompt prompt;
        prompt.confirm = c.confirm;
        // An answer other than 0 makes a filter that runs by mistake visible in the pixels.
        prompt.answer = 40;
        RecordingSign sign(working);
        ApplyFilter(working, TestPluginPath(c.plugin), "Caption", prompt, sign);
        EXPECT_TRUE(SamePixels(working, original)) << c.plugin;
        EXPECT_EQ(prompt.calls, c.promptCalls) << c.plugin;
        ASSERT_EQ(sign.changes.size(), 2u) << c.plugin;  // shown and hidden again
        EXPECT_TRUE(sign.changes[0].shown);
        EXPECT_FALSE(sign.changes[1].shown);
        EXPECT_TRUE(messages.Texts().empty()) << c.plugin;
    }
}

TEST(FilterApplication, BadPlugInFilesAreReportedAndChangeNothing) {
    // The folder has to stay alive until the loop has tried all the files in it.
    TempFolder folder;
    std::ofstream(folder.File("Text.DLL")) << "not a shared library\n";
    std::ofstream(folder.File("Empty.DLL"));
    WriteForeignPlugin(folder.File("OtherMachine.DLL"), 18, {0xB7, 0x00});  // e_machine: AArch64
    WriteForeignPlugin(folder.File("OtherWordSize.DLL"), 4, {0x01});        // EI_CLASS: 32-bit
    struct Case {
        std::string path, message;
    } cases[] = {{folder.File("Text.DLL"), "Filter failed to open!"},
                 {folder.File("Empty.DLL"), "Filter failed to open!"},
                 {folder.File("OtherMachine.DLL"), "Filter failed to open!"},
                 {folder.File("OtherWordSize.DLL"), "Filter failed to open!"},
                 {folder.File("Missing.DLL"), "Filter failed to open!"},
                 {TestPluginPath("HostNoFilter"), "Filter function not found!"}};
    // Missing.DLL is never written, so that case covers a path with no file. HostNoFilter does
    // load and fails at the next step, which is why its message differs. Exactly one message is
    // expected, so a failed load must not go on to complain about the function as well.
    for (const Case &c : cases) {
        MessageRecorder messages;
        Image working = MakeRandomImage(4, 4, 6);
        Image original;
        original.CopyFrom(working);
        ScriptedPrompt prompt;
        RecordingSign sign(working);
        ApplyFilter(working, c.path, "Bad", prompt, sign);
        EXPECT_TRUE(SamePixels(working, original)) << c.path;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.path;
        EXPECT_EQ(messages.Messages()[0].caption, "Error");
        EXPECT_EQ(messages.Messages()[0].text, c.message) << c.path;
        EXPECT_EQ(prompt.calls, 0) << c.path;
        EXPECT_TRUE(sign.changes.empty()) << c.path;
    }
}

TEST(FilterApplication, NoPictureDoesNothing) {
    MessageRecorder messages;
    // The plug-in named below is a working one, so the empty picture alone must stop the call. It
    // has to stop before the sign is used, because the sign would read a pixel that does not
    // exist.
    Image empty;
    ScriptedPrompt prompt;
    RecordingSign sign(empty);
    ApplyFilter(empty, TestPluginPath("HostAddSetting"), "Caption", prompt, sign);
    EXPECT_EQ(prompt.calls, 0);
    EXPECT_TRUE(sign.changes.empty());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(FilterApplication, LabelIsTheNameWithColonAndSpaceCutAt259Characters) {
    EXPECT_EQ(SettingLabel("Threshold"), "Threshold: ");
    EXPECT_EQ(SettingLabel(""), ": ");
    // With colon and space the label would have 302 characters. The cut at 259 falls inside the
    // name, so neither of the two is left.
    const std::string longName(300, 'n');
    EXPECT_EQ(SettingLabel(longName.c_str()), std::string(259, 'n'));
}
