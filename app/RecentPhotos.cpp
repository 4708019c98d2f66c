// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentPhotos.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Keeps two entries, a list of paths and a folder, in an INI settings file opened afresh by each
// call, so nothing is cached in memory. Reading filters the stored list without writing it back.
// Adding builds on that filtered list, so entries for missing files leave the store at the next
// add.
constexpr const char *kPathsKey = "recent/photos";
constexpr const char *kFolderKey = "recent/folder";

QSettings Settings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Velmora", "Velmora"); }

}  // namespace

QStringList RecentPhotos::Paths() const {
    QStringList kept;
    for (const QString &path : Settings().value(kPathsKey).toStringList())
        if (QFileInfo::exists(path) && !kept.contains(path) && kept.size() < kMaxCount) kept << path;
    return kept;
}

void RecentPhotos::Add(const QString &path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = Paths();
    // Removing before prepending moves a known path instead of doubling it: a, b, c with c added
    // becomes c, a, b.
    paths.removeAll(absolute);
    paths.prepend(absolute);
    while (paths.size() > kMaxCount) paths.removeLast();
    QSettings settings = Settings();
    settings.setValue(kPathsKey, paths);
    settings.setValue(kFolderKey, QFileInfo(absolute).absolutePath());
}

QString RecentPhotos::LastFolder() const {
    const QString folder = Settings().value(kFolderKey).toString();
    // A remembered folder may have been deleted since, so it is checked at each call.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

void RecentPhotos::SetLastFolder(const QString &folder) { Settings().setValue(kFolderKey, folder); }
