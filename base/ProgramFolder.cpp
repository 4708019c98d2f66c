// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramFolder.h"

#include <unistd.h>

#include <vector>

#include "MessageReport.h"

namespace {

// The target of /proc/self/exe, read into a buffer that grows until the
// whole path fits.
std::string ProgramPath() {
    // readlink cuts a long path without an error and adds no terminator, so a result that fills
    // the buffer may be incomplete. The size then doubles, from 256 bytes up to 1 MiB.
    for (size_t capacity = 256; capacity <= (size_t{1} << 20); capacity *= 2) {
        std::vector<char> buffer(capacity);
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return "";
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    }
    return "";
}

}  // namespace

std::string ProgramFolder() {
    const std::string path = ProgramPath();
    const size_t slash = path.rfind('/');
    // An empty path from ProgramPath has no slash either, so both kinds of failure end here.
    if (slash == std::string::npos) {
        ReportError("GetModuleFileName() failed!");
        return "";
    }
    // The slash is kept: /opt/app/prog gives /opt/app/.
    return path.substr(0, slash + 1);
}

bool EnterProgramFolder() {
    if (chdir(ProgramFolder().c_str()) != 0) {
        ReportError("SetCurrentDirectory() failed!");
        return false;
    }
    return true;
}
