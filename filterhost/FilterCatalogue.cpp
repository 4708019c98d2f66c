// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilterCatalogue.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Turns directory listings into one flat list of plug-in entries and answers lookups in it by menu
// command or by name. Build scans the category folders first and the top folder last, and an
// entry's position in that order fixes its command number. Lookups return pointers into the list,
// so they hold only until the next Build.
const std::string kTopFolderText = "Filters/";

// A plug-in file name: the text after its first "." is exactly "DLL".
bool IsPluginFileName(const std::string &name) {
    // The first dot decides and case counts: "Soft.DLL" passes, but "Soft.v2.DLL" leaves "v2.DLL"
    // and fails, as does "Soft.dll".
    const size_t dot = name.find('.');
    return dot != std::string::npos && name.compare(dot + 1, std::string::npos, "DLL") == 0;
}

bool IsFolder(const std::string &folder, const dirent &entry) {
    // Some file systems give no type, and a link must be followed to its target, so both go to
    // stat. A broken link fails there and counts as a file.
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK) return entry.d_type == DT_DIR;
    struct stat info;
    return stat((folder + "/" + entry.d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The names of the folder's non-folder entries, in listing order; none when
// the folder cannot be opened.
std::vector<std::string> ListFiles(const std::string &folder) {
    std::vector<std::string> names;
    DIR *directory = opendir(folder.c_str());
    if (!directory) return names;
    while (const dirent *entry = readdir(directory))
        if (!IsFolder(folder, *entry)) names.emplace_back(entry->d_name);
    closedir(directory);
    return names;
}

}  // namespace

void FilterCatalogue::Build(const std::string &baseFolder) {
    baseFolder_ = baseFolder;
    entries_.clear();
    for (const char *category : kFilterCategories) ScanFolder("Filters/" + std::string(category), category);
    ScanFolder(kTopFolderText, "");
}

void FilterCatalogue::ScanFolder(const std::string &folderText, const std::string &category) {
    const std::string folder = InBaseFolder(folderText);
    for (const std::string &name : ListFiles(folder)) {
        if (!IsPluginFileName(name) || entries_.size() >= kMaxEntries) continue;
        // The top level's text already ends in "/", so its paths read
        // "Filters//Name.DLL"; the loader takes them as they are.
        std::string path = folderText + "/" + name;
        // The limit applies to the relative path, without the base folder.
        if (path.size() > kMaxPathLength) continue;
        entries_.push_back({name.substr(0, name.find('.')), std::move(path), category});
    }
}

const FilterEntry *FilterCatalogue::FindCommand(int command) const {
    // With 3 entries, commands 1301 to 1303 pass; 1304 gives 3 and is refused.
    if (command < kFirstCommand || command - kFirstCommand >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(command - kFirstCommand)];
}

std::string FilterCatalogue::InBaseFolder(const std::string &relative) const {
    if (baseFolder_.empty()) return relative;
    return baseFolder_.back() == '/' ? baseFolder_ + relative : baseFolder_ + "/" + relative;
}

std::string FilterCatalogue::FilePathOf(const FilterEntry &entry) const { return InBaseFolder(entry.path); }

std::vector<const FilterEntry *> FilterCatalogue::FindByName(const std::string &name) const {
    // "/Soft" has an empty category before its slash, so it matches only plug-ins directly in the
    // top folder.
    const size_t slash = name.find('/');
    const std::string caption = slash == std::string::npos ? name : name.substr(slash + 1);
    std::vector<const FilterEntry *> found;
    for (const FilterEntry &entry : entries_) {
        const bool categoryMatches = slash == std::string::npos || entry.category == name.substr(0, slash);
        if (categoryMatches && entry.caption == caption) found.push_back(&entry);
    }
    return found;
}
