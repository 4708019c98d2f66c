// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli's photo options: phone photos come out upright with their
// camera data in every format that holds it, the data can be stripped,
// the JPEG quality chosen, and an INPUT is never overwritten with a loss.
#include <gtest/gtest.h>

#include "JpegQuality.h"
#include "PhotoFile.h"
#include "PhotoFixtures.h"
#include "TestSupport.h"

namespace {

// Runs velmora-cli on a made-up phone photo and reads the written files back, both as pixels and
// as metadata. The fixture writes the photo anew for each test, stored lying on its side and
// carrying a thumbnail, a location and a colour profile. The tests follow that data through the
// commands and output formats, then through the options that strip it, keep the stored orientation
// or set the quality. The rest check refusals: a lossy overwrite of the input, a file that is no
// photo, and a quality out of range.
class CliPhotoOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // A 64 x 48 picture as the sensor stored it, shown turned right.
        std::vector<uint8_t> bytes = EncodeTestJpeg(MakeCornerPicture(64, 48), 75);
        // Orientation 6 asks viewers to turn the picture a quarter to the right, so the 64 x 48
        // pixels are shown as 48 x 64.
        WriteCameraMetadata(
            bytes, {.orientation = 6, .withThumbnail = true, .withLocation = true, .icc = MakeTestIccProfile(480)});
        phone = folder.File("phone.jpg");
        WriteFileBytes(phone, bytes);
    }

    // Reads the pixels as they lie in the file. If the loader turned them by the orientation tag,
    // a file left at 64 x 48 with tag 6 would also come out 48 wide and pass for upright.
    static Image Load(const std::string &path) {
        Image picture;
        // EXPECT, not ASSERT, since ASSERT can only be used in functions that return void; after a
        // failure the caller gets the picture as the loader left it.
        EXPECT_TRUE(LoadPhoto(path, picture, nullptr, {.keepStoredOrientation = true})) << path;
        return picture;
    }

    TempFolder folder;
    std::string phone;
};

}  // namespace

TEST_F(CliPhotoOptions, EveryCommandWritesThePhotoUprightWithItsCameraData) {
    struct Case {
        std::vector<std::string> arguments;  // OUTPUT is added last
        const char *extension;
        // False for WebP, where the caption is expected to be missing; the other formats here must
        // keep it.
        bool holdsIptc;
    };
    const Case cases[] = {
        {{"quick", "brighten", phone}, ".jpg", true},   {{"quick", "brighten", phone}, ".png", true},
        {{"quick", "brighten", phone}, ".tif", true},   {{"quick", "brighten", phone}, ".webp", false},
        {{"apply", "Brightness", phone}, ".jpg", true}, {{"fade", "--factor", "0.5", phone, phone}, ".png", true},
    };
    const std::vector<uint8_t> icc = MakeTestIccProfile(480);
    for (const Case &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // The position in the table goes into the name, giving out0.jpg, out1.png and so on, so no
        // case writes over the file of another.
        const std::string output = folder.File("out" + std::to_string(&c - cases) + c.extension);
        arguments.push_back(output);
        SCOPED_TRACE(arguments[0] + " " + output);
        std::string errors;
        ASSERT_EQ(RunCli(arguments, &errors), 0) << errors;
        const Image saved = Load(output);
        // Width and height are swapped against the stored 64 x 48, which shows that the pixels
        // themselves were turned.
        EXPECT_EQ(saved.Width(), 48u);
        EXPECT_EQ(saved.Height(), 64u);
        const MetadataReadBack back = ReadMetadataBack(ReadFileBytes(output));
        EXPECT_EQ(back.Exif("Exif.Image.Model"), "Pocket 6");
        EXPECT_EQ(back.Exif("Exif.Photo.DateTimeOriginal"), "2024:06:01 12:34:56");
        // With the pixels already turned, the tag must be 1, or viewers would turn the picture a
        // second time. The recorded width below has to follow the turn too.
        EXPECT_EQ(back.Exif("Exif.Image.Orientation"), "1");
        EXPECT_EQ(back.Exif("Exif.Photo.PixelXDimension"), "48");
        EXPECT_TRUE(back.HasGroup("Exif.GPSInfo."));
        EXPECT_EQ(back.Xmp("Xmp.xmp.Rating"), "4");
        EXPECT_EQ(back.icc, icc);
        // The input had a thumbnail, and it must not come along into the output.
        EXPECT_FALSE(back.hasThumbnail);
        EXPECT_EQ(back.Iptc("Iptc.Application2.Caption"), c.holdsIptc ? "Boats in the harbour" : "");
    }
}

// The steps share one output file and their order matters: the first leaves a JPEG of quality 40,
// the second must take over that quality, and the third starts after the file is removed.
TEST_F(CliPhotoOptions, StripKeepOrientationAndQuality) {
    const std::string output = folder.File("out.jpg");
    ASSERT_EQ(RunCli({"quick", "brighten", "--strip-location", "--quality", "40", phone, output}), 0);
    MetadataReadBack back = ReadMetadataBack(ReadFileBytes(output));
    EXPECT_FALSE(back.HasGroup("Exif.GPSInfo."));
    // The location can be held in XMP as well as in Exif, so both have to be free of it.
    EXPECT_FALSE(back.HasGroup("Xmp.exif.GPS"));
    // Stripping the location leaves the other camera data in place.
    EXPECT_EQ(back.Exif("Exif.Image.Model"), "Pocket 6");
    EXPECT_EQ(EstimateJpegQualityOfFile(output), 40);

    ASSERT_EQ(RunCli({"turn", "left", "--strip-metadata", phone, output}), 0);
    back = ReadMetadataBack(ReadFileBytes(output));
    EXPECT_TRUE(back.exif.empty());
    EXPECT_TRUE(back.xmp.empty());
    EXPECT_TRUE(back.iptc.empty());
    EXPECT_TRUE(back.icc.empty());
    EXPECT_EQ(EstimateJpegQualityOfFile(output), 40) << "the quality of the JPEG replaced";

    // Without this the next run would replace a JPEG of quality 40 and take its quality, instead
    // of showing the default kJpegQuality.
    std::remove(output.c_str());
    ASSERT_EQ(RunCli({"quick", "brighten", "--keep-orientation", phone, output}), 0);
    // The pixels stay as stored, 64 wide, where the other runs give 48.
    EXPECT_EQ(Load(output).Width(), 64u);
    EXPECT_EQ(EstimateJpegQualityOfFile(output), kJpegQuality);

    std::string errors;
    // A bad option value ends with status 2, while the refused overwrite and the unreadable photo
    // in the tests below end with 1.
    EXPECT_EQ(RunCli({"quick", "brighten", "--quality", "101", phone, output}, &errors), 2);
    EXPECT_NE(errors.find("--quality"), std::string::npos) << errors;
}

TEST_F(CliPhotoOptions, AnInputIsNeverOverwrittenWithALossUnlessAsked) {
    struct Case {
        const char *name;
        // Makes the input file at the given path; the two numbers are passed as 8 and 6.
        void (*write)(const std::string &, uint32_t, uint32_t);
        const char *lost;
    };
    const Case cases[] = {
        {"pages.tif", WriteTwoPageTiff, "second page"},
        {"deep.tif", WriteSixteenBitTiff, "16 bits"},
        {"clear.png", WriteRgbaPng, "transparency"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        c.write(path, 8, 6);
        // Kept to show that the refused run leaves the input unchanged, byte for byte.
        const std::vector<uint8_t> before = ReadFileBytes(path);
        std::string errors;
        EXPECT_EQ(RunCli({"quick", "brighten", path, path}, &errors), 1);
        EXPECT_NE(errors.find(c.lost), std::string::npos) << errors;
        EXPECT_NE(errors.find("--allow-loss"), std::string::npos) << errors;
        // Counting line ends checks that the whole message, with both the loss and the option that
        // permits it, is a single line.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(ReadFileBytes(path), before);
        // Another OUTPUT is fine, and so is the INPUT when asked.
        EXPECT_EQ(RunCli({"quick", "brighten", path, folder.File(std::string("copy-") + c.name)}), 0);
        EXPECT_EQ(RunCli({"quick", "brighten", "--allow-loss", path, path}), 0);
        // Changed bytes prove that the permitted run really wrote the file.
        EXPECT_NE(ReadFileBytes(path), before);
    }
}

TEST_F(CliPhotoOptions, ANonPhotoGivesOneLineNamingTheFile) {
    const std::string list = folder.File("list.jpg");
    // Plain text under a .jpg name: the name alone must not make it pass as a photo.
    const std::string text = "eggs, milk, bread\n";
    WriteFileBytes(list, std::vector<uint8_t>(text.begin(), text.end()));
    std::string errors;
    EXPECT_EQ(RunCli({"quick", "brighten", list, folder.File("out.jpg")}, &errors), 1);
    EXPECT_NE(errors.find(list), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_FALSE(FileExists(folder.File("out.jpg")));
}

TEST_F(CliPhotoOptions, BatchTakesThePhotoOptionsForEachPhoto) {
    const std::string out = folder.File("out");
    std::string errors;
    ASSERT_EQ(RunCli({"batch", "--step", "quick:brighten", "--format", "png", "--strip-location", "--out", out, phone},
                     &errors),
              0)
        << errors;
    // The batch names its result after the input and the chosen format, so phone.jpg becomes
    // phone.png in the output folder.
    const std::string saved = out + "/phone.png";
    EXPECT_EQ(Load(saved).Width(), 48u);
    const MetadataReadBack back = ReadMetadataBack(ReadFileBytes(saved));
    EXPECT_EQ(back.Exif("Exif.Image.Model"), "Pocket 6");
    EXPECT_EQ(back.Exif("Exif.Image.Orientation"), "1");
    EXPECT_FALSE(back.HasGroup("Exif.GPSInfo."));
}
