// SPDX-License-Identifier: GPL-3.0-or-later
// SaveOptionsPrompt.h - what Save As asks besides the file's name: the
// JPEG quality (for a JPEG; remembered between runs) and how much of the
// photo's camera data to keep (all, all but the location, none).
#pragma once

#include <optional>
#include <string>

#include "PhotoMetadata.h"

class QWidget;

struct SaveChoices {
    MetadataKeeping keeping = MetadataKeeping::All;
    std::optional<int> jpegQuality;  // nothing: as the photo module decides
};

class SaveOptionsPrompt {
public:
    virtual ~SaveOptionsPrompt() = default;
    // The choices for saving to `path`, or nothing when the user cancelled.
    // `hasMetadata` says whether there is camera data to keep at all.
    virtual std::optional<SaveChoices> Ask(QWidget *owner, const std::string &path, bool hasMetadata) = 0;
};

// The choices in a small dialog; nothing is asked when the format has no
// choice to offer (no JPEG and no camera data to keep).
class SaveOptionsDialog : public SaveOptionsPrompt {
public:
    std::optional<SaveChoices> Ask(QWidget *owner, const std::string &path, bool hasMetadata) override;
};
