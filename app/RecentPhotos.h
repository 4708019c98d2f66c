// SPDX-License-Identifier: GPL-3.0-or-later
// RecentPhotos.h - the photos opened or saved most recently and the last
// folder used in the file dialogs, kept between runs in the user's
// configuration folder (QSettings, "Velmora/Velmora").
#pragma once

#include <QString>
#include <QStringList>

class RecentPhotos {
public:
    static constexpr int kMaxCount = 10;

    // The paths, newest first; files that no longer exist are dropped.
    QStringList Paths() const;
    // Puts `path` first (once) and remembers its folder as the last one.
    void Add(const QString &path);
    // The folder the file dialogs start in: the last one used, else the
    // user's Pictures folder, else the home folder.
    QString LastFolder() const;
    void SetLastFolder(const QString &folder);
};
