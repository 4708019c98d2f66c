// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged JGI files: every one is rejected with "JGI could not load!" and
// nothing else, the picture untouched, without reading or writing outside
// a buffer (the sanitizer build checks that) and without allocating for
// sizes that the file cannot hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "JgiReader.h"
#include "JgiTestBytes.h"
#include "TestSupport.h"

namespace {

std::vector<uint8_t> Concatenate(std::vector<uint8_t> first, const std::vector<uint8_t> &second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<uint8_t> RawFiveByThree() { return Concatenate(JgiHeader(0, 5, 3), std::vector<uint8_t>(48, 0x5A)); }

// A header followed by `records` flat records of one block each.
std::vector<uint8_t> FlatFourByFour(uint32_t records, uint32_t width = 4, uint32_t height = 4) {
    std::vector<uint8_t> file = JgiHeader(1, width, height);
    for (uint32_t i = 0; i < records; ++i) AppendChannelRecord(file, FlatBlockStream({7}));
    return file;
}

// A 4 x 4 file whose three records each hold one block of bit width n,
// with every offset 0, and `length` as the length field.
std::vector<uint8_t> OneBlockPerChannel(uint32_t bitWidth, size_t length) {
    BitPacker bits;
    bits.Append(bitWidth, 4);
    bits.Append(0, 8);
    for (int offset = 0; offset < 16; ++offset) bits.Append(0, bitWidth);
    std::vector<uint8_t> stream = bits.Bytes();
    stream.resize(length, 0);
    std::vector<uint8_t> file = JgiHeader(1, 4, 4);
    for (int channel = 0; channel < 3; ++channel) AppendChannelRecord(file, stream);
    return file;
}

struct DamagedCase {
    const char *name;
    std::vector<uint8_t> bytes;
};

std::vector<DamagedCase> DamagedCases() {
    std::vector<uint8_t> cutHeader = JgiHeader(0, 5, 3);
    cutHeader.pop_back();
    std::vector<uint8_t> cutRaw = RawFiveByThree();
    cutRaw.pop_back();
    std::vector<uint8_t> longLength = JgiHeader(1, 4, 4);
    for (int channel = 0; channel < 3; ++channel)
        AppendChannelRecord(longLength, Concatenate(FlatBlockStream({7}), std::vector<uint8_t>(31, 0)));
    std::vector<uint8_t> lengthPastEnd = FlatFourByFour(2);
    AppendLittleEndian32(lengthPastEnd, 20);
    lengthPastEnd.push_back(0);
    lengthPastEnd.push_back(0x70);
    std::vector<uint8_t> shortForBlocks = JgiHeader(1, 6, 6);
    for (int channel = 0; channel < 3; ++channel) AppendChannelRecord(shortForBlocks, std::vector<uint8_t>(5, 0));
    std::vector<uint8_t> cutRecord = FlatFourByFour(2);
    AppendLittleEndian32(cutRecord, 2);
    cutRecord.push_back(0);

    return {
        {"empty file", {}},
        {"header cut short", cutHeader},
        {"raw data one byte short", cutRaw},
        {"width 0", Concatenate(JgiHeader(0, 0, 3), std::vector<uint8_t>(48, 1))},
        {"height 0", Concatenate(JgiHeader(0, 5, 0), std::vector<uint8_t>(48, 1))},
        {"compressed width 0", FlatFourByFour(3, 0, 4)},
        {"negative width", Concatenate(JgiHeader(0, 0x80000000u, 1), std::vector<uint8_t>(64, 1))},
        {"negative height", FlatFourByFour(3, 4, 0xFFFFFFFFu)},
        {"raw sizes the file cannot hold",
         Concatenate(JgiHeader(0, 0x7FFFFFFFu, 0x7FFFFFFFu), std::vector<uint8_t>(48, 1))},
        {"raw height the file cannot hold", Concatenate(JgiHeader(0, 5, 4), std::vector<uint8_t>(48, 1))},
        {"compressed sizes the file cannot hold", FlatFourByFour(3, 60000, 60000)},
        {"compressed sizes one block too many", FlatFourByFour(3, 5, 4)},
        {"length above 2 x Wp x Hp", longLength},
        {"length past the end of the file", lengthPastEnd},
        {"length too short for the blocks", shortForBlocks},
        {"stream ends inside a block", OneBlockPerChannel(7, 3)},
        {"bit width 9", OneBlockPerChannel(9, 20)},
        {"bit width 15", OneBlockPerChannel(15, 32)},
        {"green and red records missing", FlatFourByFour(1)},
        {"red record cut short", cutRecord},
    };
}

class JgiDamagedFile : public ::testing::Test {
protected:
    // Reads `path` over a valid picture and checks that it was rejected
    // and the picture left exactly as it was.
    void ExpectRejected(const std::string &path, const std::string &label) {
        Image picture = MakeRandomImage(3, 2, 9);
        const std::vector<uint8_t> before(picture.Pixels(), picture.Pixels() + picture.ByteCount());
        messages.Clear();
        EXPECT_FALSE(ReadJGI(picture, path)) << label;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"JGI could not load!"}) << label;
        ASSERT_TRUE(picture.IsValid()) << label;
        EXPECT_EQ(picture.Width(), 3u) << label;
        EXPECT_EQ(picture.Height(), 2u) << label;
        EXPECT_EQ(std::vector<uint8_t>(picture.Pixels(), picture.Pixels() + picture.ByteCount()), before) << label;
    }

    MessageRecorder messages;
    TempFolder folder;
};

}  // namespace

TEST_F(JgiDamagedFile, EveryDamagedFileIsRejectedAndThePictureKept) {
    for (const DamagedCase &damaged : DamagedCases()) {
        const std::string path = folder.File("damaged.jgi");
        WriteFileBytes(path, damaged.bytes);
        ExpectRejected(path, damaged.name);
    }
    ExpectRejected(folder.File("missing.jgi"), "missing file");
}

TEST_F(JgiDamagedFile, TheIntactFilesTheDamagedOnesComeFromAreRead) {
    // Each damaged case is one change away from one of these.
    for (const std::vector<uint8_t> &bytes :
         {RawFiveByThree(), FlatFourByFour(3), OneBlockPerChannel(7, 16), OneBlockPerChannel(8, 18)}) {
        const std::string path = folder.File("intact.jgi");
        WriteFileBytes(path, bytes);
        Image picture;
        EXPECT_TRUE(ReadJGI(picture, path));
        EXPECT_TRUE(messages.Texts().empty());
        EXPECT_TRUE(picture.IsValid());
    }
}

TEST_F(JgiDamagedFile, FilesTheFuzzerFoundAreHandled) {
    // Crashing inputs ever found are kept in tests/data/jgi-crashes, beside
    // the fuzzer's starting corpus; each is either read or rejected cleanly.
    for (const std::string &folderName : {TestDataPath("jgi-crashes"), TestDataPath("../../fuzz/corpus")}) {
        ASSERT_TRUE(std::filesystem::is_directory(folderName)) << folderName;
        for (const auto &entry : std::filesystem::directory_iterator(folderName)) {
            if (entry.path().extension() == ".md") continue;
            Image picture = MakeRandomImage(3, 2, 9);
            messages.Clear();
            ReadJGI(picture, entry.path().string());
            if (!messages.Texts().empty()) ExpectRejected(entry.path().string(), entry.path().filename().string());
        }
    }
}
