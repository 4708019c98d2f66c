// SPDX-License-Identifier: GPL-3.0-or-later
// The peak memory of applying Emboss to a 24-megapixel photo, measured in
// a child process so that nothing else of the suite counts: the peak
// resident size during the Filter call, less the resident size with the
// photo open (working and backup picture), in picture sizes.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "BenchPicture.h"
#include "BenchSuites.h"
#include "PluginLibrary.h"
#include "PluginRun.h"

namespace {

constexpr double kPeakGoal = 4;

// A field of /proc/self/status in kB (VmRSS, VmHWM).
long StatusKilobytes(const char *field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0 && line[length] == ':') return std::stol(line.substr(length + 1));
    return -1;
}

double EmbossPeakInPictures() {
    Image working;
    working.Create(kBenchWidth, kBenchHeight);
    std::memset(working.Pixels(), 0x80, working.ByteCount());
    for (size_t i = 0; i < working.ByteCount(); i += 97) working.Pixels()[i] = static_cast<uint8_t>(i);
    Image backup;
    backup.CopyFrom(working);
    PluginLibrary library;
    if (!library.Load(std::string(VELMORA_PROGRAM_DIR) + "/Filters/Texture/Emboss.DLL") || !library.Filter()) return -1;
    const long open = StatusKilobytes("VmRSS");
    CallFilter(library.Filter(), library.Properties(), working, WholeAreaOf(working), PluginSetting::Default());
    const long peak = StatusKilobytes("VmHWM");
    return (peak - open) * 1024.0 / static_cast<double>(working.ByteCount());
}

}  // namespace

std::string MeasureEmbossPeakMemory() {
    int channel[2];
    if (pipe(channel) != 0) return "peak memory: no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const double pictures = EmbossPeakInPictures();
        if (write(channel[1], &pictures, sizeof pictures) != sizeof pictures) _exit(1);
        _exit(0);
    }
    close(channel[1]);
    double pictures = -1;
    const bool got = read(channel[0], &pictures, sizeof pictures) == sizeof pictures;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    char line[160];
    if (!got || pictures < 0) return "Emboss.DLL peak memory: could not be measured";
    std::snprintf(line, sizeof line, "Emboss.DLL peak memory above the open photo: %.2f picture sizes (goal <= %.0f)%s",
                  pictures, kPeakGoal, pictures > kPeakGoal ? "  MISSED" : "");
    return line;
}
