// velmora-cli jgi encode / decode: the files they make and their errors.
#include <gtest/gtest.h>

#include "JgiReader.h"
#include "JgiTestBytes.h"
#include "JgiWriter.h"
#include "PhotoLibrary.h"
#include "TestSupport.h"

namespace {

// Runs the jgi subcommands through RunCli on files in a temporary folder and holds the results
// against WriteJGI and ReadJGI called directly. Encoding is compared byte for byte and decoding
// pixel by pixel. The failure test pairs arguments with an exit status, 1 when a file cannot be
// read or written and 2 when the arguments themselves are wrong.
class JgiCommand : public ::testing::Test {
protected:
    void SetUp() override { InitPhotoLibrary(); }

    // Counts line ends, so a message without a final newline counts as 0 and fails the check for
    // one line.
    static size_t LineCount(const std::string &text) { return std::count(text.begin(), text.end(), '\n'); }

    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(JgiCommand, EncodeWritesWhatTheArtworkConversionWrites) {
    Image picture = MakeRandomImage(9, 7, 2);
    // BMP keeps every pixel, so the command encodes the same picture that WriteJGI gets below.
    ASSERT_TRUE(SaveTestPhoto(picture, folder.File("okay0.bmp")));
    ASSERT_EQ(RunCli({"jgi", "encode", "--q", "0", folder.File("okay0.bmp"), folder.File("okay0.jgi")}), 0);
    WriteJGI(picture, folder.File("expected.jgi"), 0);
    EXPECT_EQ(ReadFileBytes(folder.File("okay0.jgi")), ReadFileBytes(folder.File("expected.jgi")));

    // Without --q the file is uncompressed too.
    ASSERT_EQ(RunCli({"jgi", "encode", folder.File("okay0.bmp"), folder.File("default.jgi")}), 0);
    EXPECT_EQ(ReadFileBytes(folder.File("default.jgi")), ReadFileBytes(folder.File("expected.jgi")));
}

TEST_F(JgiCommand, DecodeGivesBackTheEncodedPicture) {
    Image picture = MakeRandomImage(6, 6, 8);
    ASSERT_TRUE(SaveTestPhoto(picture, folder.File("in.png")));
    ASSERT_EQ(RunCli({"jgi", "encode", "--q", "3", folder.File("in.png"), folder.File("art.jgi")}), 0);
    ASSERT_EQ(RunCli({"jgi", "decode", folder.File("art.jgi"), folder.File("out.png")}), 0);
    Image expected, decoded;
    // Quality 3 rounds the colours, so the expected pixels come from the encoded file and not from
    // the random picture.
    ReadJGI(expected, folder.File("art.jgi"));
    ASSERT_TRUE(LoadPhoto(folder.File("out.png"), decoded));
    ASSERT_TRUE(expected.IsValid());
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 6; ++x) EXPECT_EQ(decoded.ReadPixel(x, y), expected.ReadPixel(x, y));
}

TEST_F(JgiCommand, FailuresSayWhyOnOneLineAndLeaveNoOutput) {
    // A header for a 4 x 4 compressed picture with no channel data after it.
    WriteFileBytes(folder.File("damaged.jgi"), JgiHeader(1, 4, 4));
    ASSERT_TRUE(SaveTestPhoto(MakeRandomImage(2, 2, 1), folder.File("in.png")));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        // Only a part of the error line: the file, option or word at fault, or the reader's own
        // message.
        std::string mention;
    };
    const Case cases[] = {
        {{"jgi", "decode", folder.File("damaged.jgi"), folder.File("out.png")}, 1, "JGI could not load!"},
        {{"jgi", "decode", folder.File("none.jgi"), folder.File("out.png")}, 1, "none.jgi"},
        {{"jgi", "encode", folder.File("none.png"), folder.File("out.jgi")}, 1, "none.png"},
        {{"jgi", "encode", folder.File("in.png"), folder.File("no/out.jgi")}, 1, "no/out.jgi"},
        {{"jgi", "encode", "--q", "-1", folder.File("in.png"), folder.File("out.jgi")}, 2, "--q"},
        {{"jgi", "encode", "--q"}, 2, "--q"},
        {{"jgi", "encode", folder.File("in.png")}, 2, "encode"},
        {{"jgi", "squash", folder.File("in.png"), folder.File("out.jgi")}, 2, "squash"},
        {{"jgi"}, 2, "jgi"},
    };
    for (const Case &c : cases) {
        std::string errors;
        EXPECT_EQ(RunCli(c.arguments, &errors), c.status) << errors;
        EXPECT_EQ(LineCount(errors), 1u) << errors;
        EXPECT_NE(errors.find(c.mention), std::string::npos) << errors;
        // Nothing is deleted between cases, so an output left by any of them is noticed.
        EXPECT_FALSE(FileExists(folder.File("out.png")));
        EXPECT_FALSE(FileExists(folder.File("out.jgi")));
    }
}
