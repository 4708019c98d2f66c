// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhotoOptions.h"

#include <sys/stat.h>

#include <vector>

#include "MessageReport.h"
#include "PhotoFile.h"
#include "PhotoFileExtras.h"

namespace {

// Loads and saves photos for the commands, carrying metadata from input to output and guarding
// inputs against lossy overwriting. All of it rests on one file-wide `run`: the parser fills its
// options, LoadInput adds what it learns from the photos, and WriteOutput reads both. Inputs must
// therefore be loaded before the output is written, and BeginPhotoRun separates one photo's run
// from the next.
struct PhotoRun {
    // From the options.
    PhotoLoadOptions load;
    std::optional<int> jpegQuality;
    bool stripMetadata = false, stripLocation = false, allowLoss = false;
    // From the photos read.
    PhotoMetadata metadata;
    bool haveMetadata = false;
    std::vector<std::string> inputs;
} run;

// Compares device and inode, so "a.tif", "./a.tif" and a link to it count as the same file. A path
// that does not exist yet matches nothing.
bool SameFile(const std::string &first, const std::string &second) {
    struct stat a, b;
    return stat(first.c_str(), &a) == 0 && stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Whether OUTPUT may be written: not over an INPUT that would lose what
// the saved file cannot hold, unless asked.
bool MayOverwrite(const std::string &path) {
    if (run.allowLoss) return true;
    for (const std::string &input : run.inputs) {
        if (!SameFile(input, path)) continue;
        // Looks at the file on disk as it is now, so this has to happen before anything replaces
        // it.
        const std::vector<std::string> lost = DescribeLostExtras(FindPhotoFileExtras(path));
        if (lost.empty()) return true;
        std::string text = path + " is an input and would lose ";
        for (size_t i = 0; i < lost.size(); ++i) text += (i ? ", " : "") + lost[i];
        ReportError(text + "; write elsewhere or add --allow-loss");
        return false;
    }
    return true;
}

MetadataKeeping Keeping() {
    // --strip-metadata wins when both strip options are given.
    if (run.stripMetadata) return MetadataKeeping::None;
    return run.stripLocation ? MetadataKeeping::AllButLocation : MetadataKeeping::All;
}

}  // namespace

// The options are bound to `run` itself, so whichever command is parsed, its values end up where
// LoadInput and WriteOutput look.
void AddPhotoOptions(CLI::App &command) {
    command
        .add_option("--quality", run.jpegQuality,
                    "JPEG quality from 1 to 100 (default: that of the JPEG replaced, else 92)")
        ->type_name("N")
        ->check(CLI::Range(1, 100).description(""));
    command.add_flag("--keep-orientation", run.load.keepStoredOrientation,
                     "leave the pixels as stored instead of turning the photo upright");
    command.add_flag("--strip-metadata", run.stripMetadata,
                     "write no camera data, XMP, IPTC or colour profile into OUTPUT");
    command.add_flag("--strip-location", run.stripLocation, "write the camera data without the GPS position");
    command.add_flag("--allow-loss", run.allowLoss,
                     "overwrite an INPUT even when OUTPUT cannot hold its pages, transparency or deep samples");
}

// Clears what came from photos and leaves the parsed options, which hold for the whole command.
void BeginPhotoRun() {
    run.metadata = PhotoMetadata();
    run.haveMetadata = false;
    run.inputs.clear();
}

bool LoadInput(Image &picture, const std::string &path) {
    PhotoMetadata metadata;
    if (!LoadPhoto(path, picture, &metadata, run.load)) return false;
    run.inputs.push_back(path);
    // The first photo loaded decides the metadata; a second one, such as the BACKUP of a fade, is
    // still recorded as an input but its metadata is dropped.
    if (!run.haveMetadata) run.metadata = std::move(metadata);
    run.haveMetadata = true;
    return true;
}

// Leaves `file` uncommitted, so a caller can put off the commit; SaveOutput does both in one go.
bool WriteOutput(const Image &picture, const std::string &path, PendingFile &file) {
    if (!MayOverwrite(path)) return false;
    std::string error;
    if (WritePhoto(picture, path, file, error,
                   {.metadata = run.metadata, .keeping = Keeping(), .jpegQuality = run.jpegQuality}))
        return true;
    ReportError(error);
    return false;
}

bool SaveOutput(const Image &picture, const std::string &path) {
    PendingFile file;
    if (!WriteOutput(picture, path, file)) return false;
    std::string error;
    if (file.Commit(error)) return true;
    ReportError(error);
    return false;
}
