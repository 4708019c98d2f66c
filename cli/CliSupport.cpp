#include "CliSupport.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "MessageReport.h"
#include "PhotoFile.h"
#include "PhotoFileExtras.h"

namespace {
std::vector<std::string> collected;

struct PhotoRun {
    PhotoLoadOptions load;
    PhotoSaveOptions save;
    bool force = false;
    bool haveMetadata = false;
    std::vector<std::string> inputs;
} photoRun;

bool SameFile(const std::string &first, const std::string &second) {
    struct stat a, b;
    return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Refuses to overwrite an input that holds what the output cannot hold.
bool MayOverwrite(const std::string &path) {
    if (photoRun.force) return true;
    for (const std::string &input : photoRun.inputs) {
        if (!SameFile(input, path)) continue;
        const std::vector<std::string> lost = DescribeLostExtras(FindPhotoFileExtras(path));
        if (lost.empty()) return true;
        std::string text = path + " is an input and would lose ";
        for (size_t i = 0; i < lost.size(); ++i) text += (i ? ", " : "") + lost[i];
        ReportError(text + "; write elsewhere or add --force");
        return false;
    }
    return true;
}
}  // namespace

const char *const kPhotoOptionsHelp =
    "Photo options (any command): --quality N (JPEG 1..100; default: that of the JPEG\n"
    "replaced, else 92), --keep-orientation (pixels as stored, not turned upright),\n"
    "--strip-metadata (no camera data, XMP, IPTC or colour profile in OUTPUT),\n"
    "--strip-location (no GPS position), --force (overwrite an INPUT even when it\n"
    "holds pages, transparency or deep samples that OUTPUT cannot).\n";

bool TakePhotoOptions(Arguments &arguments, std::string &error) {
    photoRun = PhotoRun();
    photoRun.load.keepStoredOrientation = TakeFlag(arguments, "--keep-orientation");
    photoRun.force = TakeFlag(arguments, "--force");
    if (TakeFlag(arguments, "--strip-location")) photoRun.save.keeping = MetadataKeeping::AllButLocation;
    if (TakeFlag(arguments, "--strip-metadata")) photoRun.save.keeping = MetadataKeeping::None;
    std::optional<std::string> quality = TakeOption(arguments, "--quality", error);
    if (!error.empty()) return false;
    if (quality) {
        std::optional<int32_t> value = ParseInt32(*quality);
        if (!value || *value < 1 || *value > 100) {
            error = "--quality must be a whole number from 1 to 100";
            return false;
        }
        photoRun.save.jpegQuality = *value;
    }
    return true;
}

void BeginCollectingMessages() {
    collected.clear();
    SetMessageSink([](const std::string &, const std::string &text, MessageIcon) { collected.push_back(text); });
}

std::string CollectedMessages() {
    std::string line;
    for (const std::string &text : collected) line += (line.empty() ? "" : "; ") + text;
    return line;
}

int Fail(const std::string &message, int status) {
    std::string line = message;
    std::string details = CollectedMessages();
    if (!details.empty() && details != message) line += (line.empty() ? "" : ": ") + details;
    for (char &c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "velmora-cli: %s\n", line.c_str());
    return status;
}

std::optional<std::string> TakeOption(Arguments &arguments, const std::string &name, std::string &error) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != name) continue;
        if (i + 1 >= arguments.size()) {
            error = name + " needs a value";
            arguments.erase(arguments.begin() + i);
            return std::nullopt;
        }
        std::string value = arguments[i + 1];
        arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
        return value;
    }
    return std::nullopt;
}

bool TakeFlag(Arguments &arguments, const std::string &name) {
    for (size_t i = 0; i < arguments.size(); ++i)
        if (arguments[i] == name) {
            arguments.erase(arguments.begin() + i);
            return true;
        }
    return false;
}

std::optional<int32_t> ParseInt32(const std::string &text) {
    if (text.empty()) return std::nullopt;
    char *end = nullptr;
    errno = 0;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<uint32_t> ParseUInt32(const std::string &text) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return std::nullopt;
    char *end = nullptr;
    errno = 0;
    unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

bool LoadInput(Image &picture, const std::string &path) {
    PhotoMetadata metadata;
    if (!LoadPhoto(path, picture, &metadata, photoRun.load)) return false;
    photoRun.inputs.push_back(path);
    if (!photoRun.haveMetadata) photoRun.save.metadata = std::move(metadata);
    photoRun.haveMetadata = true;
    return true;
}

bool SaveOutput(const Image &picture, const std::string &path) {
    if (!MayOverwrite(path)) return false;
    std::string error;
    if (SavePhoto(picture, path, error, photoRun.save)) return true;
    ReportError(error);
    return false;
}
