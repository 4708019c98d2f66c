// SPDX-License-Identifier: GPL-3.0-or-later
// The metadata of a photo carried into a saved file: what must survive byte
// for byte, what must be reset, and what the user can ask to leave out.
#include <gtest/gtest.h>

#include "PhotoFixtures.h"
#include "PhotoMetadata.h"
#include "TestSupport.h"

namespace {

// Every phone photo below embeds these bytes, and the tests compare the profile read back with
// them in full.
const std::vector<uint8_t> kIcc = MakeTestIccProfile(3144);

// A phone photo in `extension`'s format with everything a phone writes.
std::vector<uint8_t> PhonePhoto(const std::string &extension, int orientation = 6) {
    // The stored picture is 8 x 6. Orientation 6 is a quarter turn, so it is shown as 6 x 8, which
    // is the default size in SaveWith.
    std::vector<uint8_t> bytes = EncodeTestPhoto(MakeCornerPicture(8, 6), extension);
    WriteCameraMetadata(bytes, {.orientation = orientation, .withThumbnail = true, .withLocation = true, .icc = kIcc});
    return bytes;
}

// The metadata of the phone photo written into a fresh `extension` file of
// a `width` x `height` picture.
MetadataReadBack SaveWith(const std::string &extension, MetadataKeeping keeping, uint32_t width = 6,
                          uint32_t height = 8) {
    // The source is a JPEG whatever the target extension, so the PNG and TIFF passes also carry
    // metadata from one format to another.
    const std::vector<uint8_t> source = PhonePhoto(".jpg");
    const PhotoMetadata metadata = PhotoMetadata::FromBytes(source.data(), source.size());
    // The picture is encoded first and the metadata goes into the finished bytes. The size given
    // to WriteInto must be that of the encoded picture, because it ends up in the EXIF dimensions.
    std::vector<uint8_t> saved = EncodeTestPhoto(MakeCornerPicture(width, height), extension);
    std::string error;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(metadata.WriteInto(saved, width, height, keeping, error)) << error;
    return ReadMetadataBack(saved);
}

}  // namespace

TEST(PhotoMetadata, ReadsWhatThePhoneWroteFromEveryFormatThatHoldsIt) {
    for (const char *extension : {".jpg", ".png", ".tif"}) {
        // Orientation 8 differs from the default 6, and here the metadata is read from each format
        // directly instead of from a JPEG.
        const std::vector<uint8_t> photo = PhonePhoto(extension, 8);
        const PhotoMetadata metadata = PhotoMetadata::FromBytes(photo.data(), photo.size());
        EXPECT_EQ(metadata.Orientation(), PhotoOrientation::TurnedLeft) << extension;
        EXPECT_EQ(metadata.ExifText("Exif.Image.Model"), "Pocket 6") << extension;
        EXPECT_EQ(metadata.IccProfile(), kIcc) << extension;
        EXPECT_NE(metadata.XmpPacket().find("Harbour at dawn"), std::string::npos) << extension;
    }
}

TEST(PhotoMetadata, ASaveKeepsTheCameraDataInEveryFormatThatHoldsIt) {
    for (const char *extension : {".jpg", ".png", ".tif"}) {
        SCOPED_TRACE(extension);
        const MetadataReadBack saved = SaveWith(extension, MetadataKeeping::All);
        // Stops here if the file cannot be read back, since the field checks would then only
        // repeat that failure.
        ASSERT_TRUE(saved.readable);
        EXPECT_EQ(saved.Exif("Exif.Image.Make"), "Velmora Test Phones");
        EXPECT_EQ(saved.Exif("Exif.Image.Model"), "Pocket 6");
        EXPECT_EQ(saved.Exif("Exif.Photo.DateTimeOriginal"), "2024:06:01 12:34:56");
        // Degrees, minutes and seconds as fractions: 52, 31 and 1234/100 = 12.34. The text is
        // compared unreduced, so the fractions must not be rewritten.
        EXPECT_EQ(saved.Exif("Exif.GPSInfo.GPSLatitude"), "52/1 31/1 1234/100");
        EXPECT_EQ(saved.Xmp("Xmp.xmp.Rating"), "4");
        EXPECT_EQ(saved.Iptc("Iptc.Application2.Caption"), "Boats in the harbour");
        EXPECT_EQ(saved.icc, kIcc);
        // The saved pixels are upright and of their own size, and no stale
        // preview of the unedited photo travels with them.
        EXPECT_EQ(saved.Exif("Exif.Image.Orientation"), "1");
        // The source was stored as 8 x 6, so 6 by 8 can only come from the size given to
        // WriteInto.
        EXPECT_EQ(saved.Exif("Exif.Photo.PixelXDimension"), "6");
        EXPECT_EQ(saved.Exif("Exif.Photo.PixelYDimension"), "8");
        EXPECT_FALSE(saved.hasThumbnail);
        // Checked apart from the flag above, so that no thumbnail tags stay behind without their
        // image.
        EXPECT_FALSE(saved.HasGroup("Exif.Thumbnail."));
    }
}

TEST(PhotoMetadata, TheUserCanLeaveOutTheLocationOrEverything) {
    for (const char *extension : {".jpg", ".png", ".tif"}) {
        SCOPED_TRACE(extension);
        const MetadataReadBack withoutLocation = SaveWith(extension, MetadataKeeping::AllButLocation);
        EXPECT_FALSE(withoutLocation.HasGroup("Exif.GPSInfo."));
        // XMP can hold its own copy of the position, so clearing the EXIF group alone would still
        // give the location away.
        EXPECT_FALSE(withoutLocation.HasGroup("Xmp.exif.GPS"));
        // This tag is the EXIF pointer to the GPS directory and has to go together with it.
        EXPECT_EQ(withoutLocation.Exif("Exif.Image.GPSTag"), "");
        EXPECT_EQ(withoutLocation.Exif("Exif.Image.Model"), "Pocket 6");
        EXPECT_EQ(withoutLocation.Xmp("Xmp.xmp.Rating"), "4");

        const MetadataReadBack none = SaveWith(extension, MetadataKeeping::None);
        EXPECT_FALSE(none.HasGroup("Exif.Image.Make"));
        EXPECT_FALSE(none.HasGroup("Exif.GPSInfo."));
        EXPECT_TRUE(none.xmp.empty());
        EXPECT_TRUE(none.iptc.empty());
        // Leaving out everything includes the colour profile, not just the camera's text fields.
        EXPECT_TRUE(none.icc.empty());
    }
}

TEST(PhotoMetadata, APhotoWithoutMetadataOrUnreadableBytesGivesNone) {
    const std::vector<uint8_t> plain = EncodeTestJpeg(MakeCornerPicture(4, 4), 90);
    const std::string text = "just some text";
    // Covers a valid JPEG without metadata, bytes that are no image and a path that does not
    // exist. The temporaries live until the loop ends.
    for (const PhotoMetadata &metadata :
         {PhotoMetadata::FromBytes(plain.data(), plain.size()),
          PhotoMetadata::FromBytes(reinterpret_cast<const uint8_t *>(text.data()), text.size()),
          PhotoMetadata::FromFile("/nonexistent/photo.jpg")}) {
        EXPECT_TRUE(metadata.Empty());
        EXPECT_EQ(metadata.Orientation(), PhotoOrientation::Upright);
    }
    // Nothing to write leaves a new file exactly as encoded.
    std::vector<uint8_t> saved = plain;
    std::string error;
    // Having nothing to write counts as success, even when everything is to be kept.
    EXPECT_TRUE(PhotoMetadata().WriteInto(saved, 4, 4, MetadataKeeping::All, error));
    EXPECT_EQ(saved, plain);
}

TEST(PhotoMetadata, AFormatWithoutMetadataIsLeftAsEncoded) {
    const std::vector<uint8_t> source = PhonePhoto(".jpg");
    const PhotoMetadata metadata = PhotoMetadata::FromBytes(source.data(), source.size());
    const std::vector<uint8_t> bitmap = EncodeTestPhoto(MakeCornerPicture(6, 8), ".bmp");
    // A copy is passed in because WriteInto changes its argument, and the untouched bitmap is
    // needed for the comparison.
    std::vector<uint8_t> saved = bitmap;
    std::string error;
    // A format with no place for metadata is not an error, so the save goes on without it.
    EXPECT_TRUE(metadata.WriteInto(saved, 6, 8, MetadataKeeping::All, error));
    EXPECT_EQ(saved, bitmap);
    EXPECT_FALSE(FormatKeepsMetadata("photo.bmp"));
    // Neither name exists on disk: the answer comes from the extension, and capitals are accepted.
    EXPECT_TRUE(FormatKeepsMetadata("photo.JPG"));
}
