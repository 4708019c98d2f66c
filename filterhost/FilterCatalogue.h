// SPDX-License-Identifier: GPL-3.0-or-later
// FilterCatalogue.h - the plug-ins found beside the program, behind the
// Filters menu.
//
// The catalogue looks in Filters/<Category>/ for each category in
// kFilterCategories, then in Filters/ itself. A file is a plug-in when the
// text after the first "." of its name is exactly "DLL"; its caption is the
// text before that dot. Folders are listed in the order the directory
// gives (no sorting), sub-folders are not searched, missing folders add
// nothing, and entries past kMaxEntries are left out. Entry n answers the
// menu command kFirstCommand + n.
#pragma once

#include <array>
#include <string>
#include <vector>

struct FilterEntry {
    std::string caption;   // "Brightness"
    std::string path;      // "Filters/Adjust/Brightness.DLL", relative to the base folder
    std::string category;  // "Adjust"; "" for a plug-in directly in Filters/
};

constexpr std::array<const char *, 8> kFilterCategories = {"Adjust",  "Artistic", "Sketch",  "Blur",
                                                           "Sharpen", "Noise",    "Texture", "Special"};

class FilterCatalogue {
public:
    static constexpr int kFirstCommand = 1301;
    static constexpr size_t kMaxEntries = 256;
    // Longest path text an entry can hold; longer names are skipped.
    static constexpr size_t kMaxPathLength = 259;

    // Scans the plug-in folders below baseFolder (the program folder),
    // replacing whatever the catalogue held.
    void Build(const std::string &baseFolder);

    const std::vector<FilterEntry> &Entries() const { return entries_; }
    // The entry of a menu command, or null when the command is not one of
    // the catalogue's.
    const FilterEntry *FindCommand(int command) const;
    static int CommandOf(size_t index) { return kFirstCommand + static_cast<int>(index); }
    // Where the entry's file is: the base folder joined with its path.
    std::string FilePathOf(const FilterEntry &entry) const;
    // The entries a user's name stands for: "Caption" matches every entry
    // with that caption, "Category/Caption" the ones in that category.
    std::vector<const FilterEntry *> FindByName(const std::string &name) const;

private:
    std::string InBaseFolder(const std::string &relative) const;
    void ScanFolder(const std::string &folderText, const std::string &category);

    std::string baseFolder_;
    std::vector<FilterEntry> entries_;
};
