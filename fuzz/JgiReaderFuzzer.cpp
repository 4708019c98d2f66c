// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes, read as a JGI file, are either decoded or
// rejected with the one message, without touching memory outside a buffer
// or allocating for sizes the file cannot hold.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "JgiReader.h"
#include "MessageReport.h"

namespace {

// The reader takes a path, so every input goes into one in-memory file.
struct ScratchFile {
    ScratchFile() : descriptor(memfd_create("jgi-fuzz", 0)), path("/proc/self/fd/" + std::to_string(descriptor)) {
        if (descriptor < 0) std::abort();
    }
    void Fill(const uint8_t *data, size_t size) const {
        if (ftruncate(descriptor, 0) != 0) std::abort();
        if (size > 0 && pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
    }
    int descriptor;
    std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const ScratchFile scratch;
    static const bool quiet = (SetMessageSink([](const std::string &, const std::string &, MessageIcon) {}), true);
    (void)quiet;
    scratch.Fill(data, size);
    Image picture;
    ReadJGI(picture, scratch.path);
    return 0;
}
