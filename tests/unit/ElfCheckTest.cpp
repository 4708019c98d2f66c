// SPDX-License-Identifier: GPL-3.0-or-later
// Plug-in files are checked before dlopen: a cut-off or foreign file is
// refused with a reason instead of killing the process inside the loader.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "ElfCheck.h"
#include "PluginLibrary.h"
#include "TestSupport.h"

namespace {

// Writes good and damaged plug-in files and checks that they are accepted or refused with the
// right reason before they are loaded. The damaged ones are made from the bytes of one working
// test plug-in, by cutting it or by changing a single header field, so a refusal can be traced to
// that one change. The last test goes through PluginLibrary to show that its Load reports the same
// reason and can be used again.
void WriteBytes(const std::string &path, const std::vector<uint8_t> &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> PluginBytes() { return ReadFileBytes(TestPluginPath("HostAddSetting")); }

// Gives the plug-in with one field overwritten at a byte offset. The type of the field sets how
// many bytes change, so it must match the header's, and the field must lie within the file.
template <typename Field>
std::vector<uint8_t> WithField(size_t offset, Field value) {
    std::vector<uint8_t> bytes = PluginBytes();
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

std::vector<uint8_t> FirstBytes(size_t count) {
    std::vector<uint8_t> bytes = PluginBytes();
    // Without the minimum, a count beyond the end would lengthen the file with zeros instead of
    // leaving it whole.
    bytes.resize(std::min(count, bytes.size()));
    return bytes;
}

}  // namespace

TEST(ElfCheck, AcceptsAWholePlugInAndRefusesDamagedOrForeignOnes) {
    const size_t size = PluginBytes().size();
    // Makes sure that 3000 bytes is a real cut, and that half the file still reaches past the
    // 64-byte ELF header. The cut at 40 bytes ends inside that header, hence its different reason.
    ASSERT_GT(size, 4096u);
    struct Case {
        const char *name;
        std::vector<uint8_t> bytes;
        const char *reason;  // null: accepted
    } cases[] = {
        {"whole", PluginBytes(), nullptr},
        {"cut inside the ELF header", FirstBytes(40), "not a shared library"},
        {"cut after 3000 bytes", FirstBytes(3000), "the file is cut short or damaged"},
        {"cut in half", FirstBytes(size / 2), "the file is cut short or damaged"},
        {"empty", {}, "not a shared library"},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}, "not a shared library"},
        {"32-bit", WithField<uint8_t>(EI_CLASS, ELFCLASS32), "a library for another kind of machine"},
        {"other machine", WithField<uint16_t>(offsetof(Elf64_Ehdr, e_machine), EM_S390),
         "a library for another kind of machine"},
        {"a program, not a library", WithField<uint16_t>(offsetof(Elf64_Ehdr, e_type), ET_EXEC),
         "not a shared library"},
        {"program headers past the end", WithField<uint64_t>(offsetof(Elf64_Ehdr, e_phoff), uint64_t{1} << 40),
         "the file is cut short or damaged"},
    };
    TempFolder folder;
    for (const Case &c : cases) {
        const std::string path = folder.File("Plugin.DLL");
        // Opening the stream empties the file left by the case before, so one path can serve them
        // all.
        WriteBytes(path, c.bytes);
        std::string reason;
        EXPECT_EQ(IsCompleteSharedObject(path, reason), c.reason == nullptr) << c.name;
        // For an accepted file only the result counts; the text of reason is not checked.
        if (c.reason) {
            EXPECT_EQ(reason, c.reason) << c.name;
        }
    }
}

TEST(ElfCheck, RefusesWhatIsNotARegularFileWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.File("Fifo.DLL");
    // Opening a FIFO to read normally blocks until someone opens it to write. Nobody does here, so
    // a check that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string &path : {fifo, folder.Path()}) {
        std::string reason;
        EXPECT_FALSE(IsCompleteSharedObject(path, reason)) << path;
        EXPECT_EQ(reason, "not a regular file") << path;
    }
}

TEST(ElfCheck, CutOffPlugInFailsToLoadAndTheProcessGoesOn) {
    PluginLibrary library;
    const std::string path = TestDataPath("damaged/Truncated.DLL");
    EXPECT_FALSE(library.Load(path));
    EXPECT_EQ(library.LastError(), path + ": the file is cut short or damaged");
    EXPECT_FALSE(library.IsLoaded());
    // The same object loads a good plug-in after the refusal, so a failed Load must leave it
    // usable.
    ASSERT_TRUE(library.Load(TestPluginPath("HostAddSetting"))) << library.LastError();
}
