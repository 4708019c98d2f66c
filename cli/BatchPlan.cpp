// SPDX-License-Identifier: GPL-3.0-or-later
#include "BatchPlan.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include "CliSupport.h"

namespace fs = std::filesystem;

namespace {

// The file kinds the photo library reads, by extension.
const std::set<std::string> kPhotoExtensions = {".bmp",  ".dds", ".exr", ".gif", ".hdr", ".ico",  ".jp2", ".jpe",
                                                ".jpeg", ".jpg", ".pbm", ".pcx", ".pgm", ".png",  ".pnm", ".ppm",
                                                ".psd",  ".rgb", ".sgi", ".tga", ".tif", ".tiff", ".webp"};

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string Lower(std::string text) {
    for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Judges by name alone, without opening the file: "A.JPG" counts, while ".a.jpg" is hidden and
// does not.
bool IsPhotoName(const fs::path &path) {
    const std::string name = path.filename().string();
    return !name.empty() && name[0] != '.' && kPhotoExtensions.count(Lower(path.extension().string()));
}

// Compares device and inode, so links and different spellings of a path are recognised as one
// file. The answer is false when either path cannot be examined, as with an output that does not
// exist yet.
bool SameFile(const std::string &a, const std::string &b) {
    struct stat first, second;
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// Turns inputs into items: Add tells files from folders, AddFolder walks a folder, and AddPhoto
// works out the output's name. It appends to the caller's vector through a reference, so that
// vector and the inputs must outlive it. Duplicates and clashes are left to SortAndCheck.
class Planner {
public:
    Planner(const BatchInputs &inputs, std::vector<BatchItem> &items) : inputs_(inputs), items_(items) {}

    // A file or folder from the command line or a list.
    bool Add(const std::string &path, bool keepRelativePath, std::string &error) {
        std::error_code failure;
        const fs::file_status status = fs::status(path, failure);
        if (fs::is_directory(status)) return AddFolder(path, error);
        if (!fs::exists(status)) {
            error = "no such file or folder: " + path;
            return false;
        }
        // The normalising is done on the text, without looking at the disk. From a list,
        // "./a/b.jpg" goes to OUT/a/b.jpg. "../b.jpg" still holds ".." and is cut to "b.jpg",
        // since its folders would lead out of the output folder; absolute paths are cut the same
        // way.
        const fs::path relative = fs::path(path).lexically_normal();
        const bool keep =
            keepRelativePath && relative.is_relative() &&
            std::none_of(relative.begin(), relative.end(), [](const fs::path &part) { return part == ".."; });
        AddPhoto(path, keep ? relative : relative.filename(), "");
        return true;
    }

private:
    bool AddFolder(const std::string &folder, std::string &error) {
        std::error_code failure;
        const fs::directory_options options = fs::directory_options::skip_permission_denied;
        // Links to folders are not followed, as the options do not ask for it. The default-made
        // `end` is the mark that the walk is over.
        fs::recursive_directory_iterator walk(folder, options, failure), end;
        if (failure) {
            error = "cannot read the folder " + folder + ": " + failure.message();
            return false;
        }
        for (; walk != end; walk.increment(failure)) {
            if (failure) {
                AddPhoto(folder, "", "cannot read inside the folder " + folder + ": " + failure.message());
                break;
            }
            const fs::directory_entry &entry = *walk;
            if (entry.is_directory(failure)) {
                // Hidden folders, the output folder and (without -r) every
                // sub-folder stay out.
                const bool hidden = entry.path().filename().string().rfind('.', 0) == 0;
                // Must come before the next increment, which is what would enter the folder.
                // Leaving out the output folder keeps the results of an earlier run from becoming
                // inputs when it lies inside the input folder.
                if (!inputs_.recursive || hidden || SameFile(entry.path().string(), inputs_.outFolder))
                    walk.disable_recursion_pending();
                continue;
            }
            // The path is taken relative to the named folder: "in/a/b.jpg" found under "in" gives
            // "a/b.jpg".
            if (entry.is_regular_file(failure) && IsPhotoName(entry.path()))
                AddPhoto(entry.path().string(), entry.path().lexically_relative(folder), "");
        }
        return true;
    }

    void AddPhoto(const std::string &input, const fs::path &relative, const std::string &problem) {
        fs::path name = relative;
        if (!name.empty()) {
            // The format may be given with or without its dot: "png" and ".png" both give ".png".
            const std::string extension = inputs_.format.empty()     ? name.extension().string()
                                          : inputs_.format[0] == '.' ? inputs_.format
                                                                     : "." + inputs_.format;
            // With the suffix "_small" and the format "png", "trip/a.JPG" becomes
            // "trip/a_small.png". Only the last extension is replaced, so the stem of "a.b.jpg" is
            // "a.b".
            name.replace_filename(name.stem().string() + inputs_.suffix + extension);
        }
        const std::string output = (fs::path(inputs_.outFolder) / name).string();
        items_.push_back({input, name.string(), output, problem});
    }

    const BatchInputs &inputs_;
    std::vector<BatchItem> &items_;
};

// Stops at the first line that Add refuses. A carriage return left by Windows line ends is cut
// off, as it would otherwise count as part of the file name; empty lines are skipped.
bool ReadList(std::istream &list, Planner &planner, std::string &error) {
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && !planner.Add(line, true, error)) return false;
    }
    return true;
}

// Sorted by output; the same input named twice counts once; two inputs for
// one output, or an output over its input, stop the run before it starts.
bool SortAndCheck(std::vector<BatchItem> &items, std::string &error) {
    // Sorting puts equal outputs side by side, so the loop below needs to compare only with the
    // last item kept. The input breaks ties, so the order does not hang on how the arguments or
    // the folder walk were ordered, and shards cut from the same inputs on other machines fit
    // together.
    std::sort(items.begin(), items.end(), [](const BatchItem &a, const BatchItem &b) {
        return a.relative != b.relative ? a.relative < b.relative : a.input < b.input;
    });
    std::vector<BatchItem> unique;
    for (BatchItem &item : items) {
        if (!unique.empty() && !item.relative.empty() && unique.back().relative == item.relative) {
            // The same photo spelt twice, such as "a.jpg" and "./a.jpg", keeps its first item;
            // different photos for one output are an error.
            if (SameFile(unique.back().input, item.input)) continue;
            error = item.input + " and " + unique.back().input + " would both be written to " + item.output +
                    " (give their folder instead, or run them separately)";
            return false;
        }
        if (item.problem.empty() && SameFile(item.input, item.output)) {
            error = item.output + " would replace its own photo (choose another --out, --suffix or --format)";
            return false;
        }
        unique.push_back(std::move(item));
    }
    items = std::move(unique);
    return true;
}

}  // namespace

// Gathers the command line's inputs first, then the list's, and checks them together, so a clash
// between the two sources is found too. After false, `items` may hold part of a plan and must not
// be used.
bool PlanBatch(const BatchInputs &inputs, std::vector<BatchItem> &items, std::string &error) {
    items.clear();
    Planner planner(inputs, items);
    for (const std::string &path : inputs.paths)
        if (!planner.Add(path, false, error)) return false;
    if (inputs.listFile) {
        if (*inputs.listFile == "-") {
            if (!ReadList(std::cin, planner, error)) return false;
        } else {
            std::ifstream list(*inputs.listFile);
            if (!list) {
                error = "cannot read the list " + *inputs.listFile;
                return false;
            }
            if (!ReadList(list, planner, error)) return false;
        }
    }
    return SortAndCheck(items, error);
}

// "2/4" gives index 2 of 4, while "4/4" is refused. "0/0" fails the same comparison, so the count
// is at least 1, as the stride in TakeShard needs to move forward.
std::optional<Shard> ParseShard(const std::string &text) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::optional<uint32_t> index = ParseUInt32(text.substr(0, slash)),
                                  count = ParseUInt32(text.substr(slash + 1));
    if (!index || !count || *index >= *count) return std::nullopt;
    return Shard{*index, *count};
}

// Of 10 items, shard 1/4 takes those at 1, 5 and 9. A shard whose index is past the last item is
// empty.
std::vector<BatchItem> TakeShard(const std::vector<BatchItem> &items, Shard shard) {
    std::vector<BatchItem> share;
    for (size_t i = shard.index; i < items.size(); i += shard.count) share.push_back(items[i]);
    return share;
}

std::vector<size_t> LargestFirst(const std::vector<BatchItem> &items, std::vector<size_t> indices) {
    // Indexed by position in `items`, not in `indices`, so that the comparison can look up an
    // index directly.
    std::vector<uintmax_t> sizes(items.size(), 0);
    for (size_t index : indices) {
        std::error_code failure;
        const uintmax_t size = fs::file_size(items[index].input, failure);
        // On failure file_size returns the largest value of its type, which would put an
        // unreadable file first.
        sizes[index] = failure ? 0 : size;
    }
    std::stable_sort(indices.begin(), indices.end(), [&](size_t a, size_t b) { return sizes[a] > sizes[b]; });
    return indices;
}
