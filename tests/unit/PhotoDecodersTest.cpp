// SPDX-License-Identifier: GPL-3.0-or-later
// The in-process decoders: the photo library's own pixels for every file
// both read, the format from the first bytes, the checks before any pixel
// memory is taken, and the writers' round trips.
#include <IL/il.h>
#include <IL/ilu.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "PhotoLibrary.h"
#include "PixelMemory.h"
#include "TestSupport.h"

namespace {

// The photo library alone: its reader (picked by the extension), its
// conversion to 8-bit RGBA, laid on white as a viewer shows it, top row
// first. Empty when it cannot read it.
std::vector<uint8_t> LibraryPixels(const std::string &path, uint32_t &width, uint32_t &height) {
    InitPhotoLibrary();
    ILuint id = 0;
    ilGenImages(1, &id);
    ilBindImage(id);
    ilEnable(IL_ORIGIN_SET);
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    std::vector<uint8_t> rgb;
    if (ilLoadImage(path.c_str()) && ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE)) {
        width = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_WIDTH));
        height = static_cast<uint32_t>(ilGetInteger(IL_IMAGE_HEIGHT));
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        ilCopyPixels(0, 0, 0, width, height, 1, IL_RGBA, IL_UNSIGNED_BYTE, rgba.data());
        // Its TIFF reader hands colours already multiplied by the alpha.
        const bool premultiplied = std::filesystem::path(path).extension() == ".tif";
        for (size_t i = 0; i < rgba.size(); i += 4) {
            const unsigned alpha = rgba[i + 3];
            for (size_t c = 0; c < 3; ++c) {
                const unsigned covered = premultiplied ? rgba[i + c] : (rgba[i + c] * alpha + 127) / 255;
                rgb.push_back(static_cast<uint8_t>(covered + 255 - alpha));
            }
        }
    }
    ilDeleteImages(1, &id);
    while (ilGetError() != IL_NO_ERROR) {
    }
    return rgb;
}

std::vector<std::string> SampleFiles() {
    std::vector<std::string> files;
    for (const char *folder : {"", "formats"})
        for (const auto &entry : std::filesystem::directory_iterator(TestDataPath(folder)))
            if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

class PhotoDecoders : public ::testing::Test {
protected:
    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(PhotoDecoders, GiveThePhotoLibrarysPixelsForEveryFileBothRead) {
    // Transparent parts are laid on white by both, whatever colour hides
    // under them.
    // The photo library refuses these valid files; Velmora reads them.
    const std::set<std::string> onlyOurs = {"bmp-v5.bmp", "bmp4-32.bmp", "jpeg-named-as.png", "gif-offset.gif"};
    // Damaged files both refuse.
    const std::set<std::string> damaged = {"truncated.jpg"};
    int compared = 0;
    for (const std::string &path : SampleFiles()) {
        const std::string name = std::filesystem::path(path).filename().string();
        Image ours;
        const bool loaded = LoadPhoto(path, ours);
        uint32_t width = 0, height = 0;
        const std::vector<uint8_t> reference = LibraryPixels(path, width, height);
        if (damaged.count(name)) {
            EXPECT_FALSE(loaded) << name;
            continue;
        }
        ASSERT_TRUE(loaded) << name;
        EXPECT_EQ(ours.BytesPerPixel(), 3) << name;
        if (onlyOurs.count(name)) continue;
        ASSERT_FALSE(reference.empty()) << name << ": the photo library no longer reads it";
        ASSERT_EQ(ours.Width(), width) << name;
        ASSERT_EQ(ours.Height(), height) << name;
        EXPECT_TRUE(PackedRgbRows(ours) == reference) << name << ": pixels differ from the photo library's";
        ++compared;
    }
    EXPECT_GE(compared, 30);
}

TEST_F(PhotoDecoders, TheFormatComesFromTheBytesNotTheName) {
    // A JPEG named .png, and a PNG named .jpg.
    Image jpeg, renamedPng;
    ASSERT_TRUE(LoadPhoto(TestDataPath("formats/jpeg-named-as.png"), jpeg));
    const std::string png = folder.File("photo.jpg");
    CopyFile(TestDataPath("chelsea.png"), png);
    ASSERT_TRUE(LoadPhoto(png, renamedPng));
    Image original;
    ASSERT_TRUE(LoadPhoto(TestDataPath("chelsea.png"), original));
    EXPECT_EQ(PackedRgbRows(renamedPng), PackedRgbRows(original));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PhotoDecoders, FromMemoryGivesWhatTheFileGives) {
    for (const char *name : {"rocket.jpg", "chelsea.png", "formats/tiff-rgb16.tif", "formats/tiff-bottomleft.tif",
                             "formats/gif-interlaced.gif", "formats/bmp24.bmp", "formats/ppm-binary.ppm"}) {
        const std::vector<uint8_t> bytes = ReadFileBytes(TestDataPath(name));
        Image fromMemory, fromFile;
        std::string error;
        ASSERT_TRUE(LoadPhotoFromMemory(bytes.data(), bytes.size(), fromMemory, error)) << name << ": " << error;
        ASSERT_TRUE(LoadPhoto(TestDataPath(name), fromFile));
        EXPECT_EQ(PackedRgbRows(fromMemory), PackedRgbRows(fromFile)) << name;
    }
}

// A BMP header claiming the given size, with no pixels behind it.
std::vector<uint8_t> BmpHeader(int32_t width, int32_t height) {
    std::vector<uint8_t> bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    return bytes;
}

TEST_F(PhotoDecoders, SizesAreCheckedBeforeAnyPixelMemoryIsTaken) {
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        const char *reason;
    } cases[] = {
        {"65535 x 65535 BMP", BmpHeader(65535, 65535), "too large"},
        {"width x height x 3 past 32 bits", BmpHeader(65535, 21846), "too large"},
        {"zero width", BmpHeader(0, 10), "impossible picture size"},
        {"pixels missing", BmpHeader(10, 10), "cut off"},
    };
    for (const Case &c : cases) {
        Image picture = MakeRandomImage(2, 2, 1);
        std::string error;
        // No pixel memory at all may be taken for the refused sizes.
        SetPixelMemoryLimitForTesting(1);
        EXPECT_FALSE(LoadPhotoFromMemory(c.bytes.data(), c.bytes.size(), picture, error)) << c.what;
        SetPixelMemoryLimitForTesting(0);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(picture.Width(), 2u) << c.what;
    }
}

TEST_F(PhotoDecoders, OnlyRegularFilesAreRead) {
    const std::string fifo = folder.File("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string empty = folder.File("empty.png");
    std::fclose(std::fopen(empty.c_str(), "w"));
    struct Case {
        std::string path, reason;
    } cases[] = {
        {fifo, "not a regular file"},  // refused at once, never waiting for a writer
        {"/dev/zero", "not a regular file"},
        {folder.Path(), "folder"},
        {empty, "empty"},
    };
    for (const Case &c : cases) {
        Image picture;
        messages.Clear();
        EXPECT_FALSE(LoadPhoto(c.path, picture)) << c.path;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.path;
        EXPECT_EQ(messages.Messages()[0].text.rfind(c.path + " Failed to load!\n", 0), 0u)
            << messages.Messages()[0].text;
        EXPECT_NE(messages.Messages()[0].text.find(c.reason), std::string::npos) << messages.Messages()[0].text;
    }
}

TEST_F(PhotoDecoders, WritersRoundTrip) {
    // Lossless formats give the picture back exactly; the lossy ones come
    // back close, in their own format (checked by the first bytes).
    struct Case {
        const char *name;
        int tolerance;
        const char *magic;
    } cases[] = {
        {"photo.png", 0, "\x89PNG"},       {"photo.tif", 0, "II*"},    {"photo.bmp", 0, "BM"},
        {"photo.jpg", 40, "\xFF\xD8\xFF"}, {"photo.webp", 60, "RIFF"},
    };
    Image original;
    ASSERT_TRUE(LoadPhoto(TestDataPath("chelsea.png"), original));
    for (const Case &c : cases) {
        const std::string path = folder.File(c.name);
        ASSERT_TRUE(SaveTestPhoto(original, path)) << c.name;
        const std::vector<uint8_t> bytes = ReadFileBytes(path);
        ASSERT_GE(bytes.size(), 4u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(std::strlen(c.magic))), c.magic)
            << c.name;
        Image loaded;
        ASSERT_TRUE(LoadPhoto(path, loaded)) << c.name;
        ASSERT_EQ(loaded.Width(), original.Width());
        const std::vector<uint8_t> a = PackedRgbRows(original), b = PackedRgbRows(loaded);
        int largest = 0;
        for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(a[i] - b[i]));
        EXPECT_LE(largest, c.tolerance) << c.name;
    }
}
