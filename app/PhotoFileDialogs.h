// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoFileDialogs.h - the Open and Save As dialogs. Both start from one
// path remembered between them: the last one chosen in either, or at first
// the last folder used in an earlier run (the Pictures folder the first
// time).
#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>

#include "PhotoPathChooser.h"
#include "RecentPhotos.h"

// The Save As dialog's default extension and first filter.
constexpr const char *kSaveDefaultSuffix = "jpg";

// The dialogs, set up but not shown, starting from `path` (may be empty).
std::unique_ptr<QFileDialog> MakeOpenDialog(QWidget *owner, const QString &path);
std::unique_ptr<QFileDialog> MakeSaveAsDialog(QWidget *owner, const QString &path);

// Asks whether a file that does not exist yet may be created.
bool ConfirmCreate(QWidget *owner, const QString &path);

class PhotoFileDialogs : public PhotoPathChooser {
public:
    std::optional<std::string> ChooseOpenPath(QWidget *owner) override;
    std::optional<std::string> ChooseSavePath(QWidget *owner) override;

private:
    QString StartPath() const;
    void Remember(const QString &path);

    QString sharedPath_;
    RecentPhotos recent_;
};
