// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes, read as a photo by the decoders that run in
// the program's own process (every format they know, chosen by the first
// bytes), give a picture or a reason, without touching memory outside a
// buffer or allocating for sizes the bytes cannot hold. Formats left to the
// DevIL helper are refused here; the helper runs in a process of its own.
#include <cstdint>
#include <string>

#include "Image.h"
#include "MessageReport.h"
#include "PhotoFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool quiet = (SetMessageSink([](const std::string &, const std::string &, MessageIcon) {}), true);
    (void)quiet;
    Image picture;
    std::string error;
    if (LoadPhotoFromMemory(data, size, picture, error) && (!picture.IsValid() || picture.BytesPerPixel() != 3))
        __builtin_trap();
    return 0;
}
