// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadedPhoto.h"

#include <utility>

// Reads first, then makes the backup and the first state in that order, returning what it has so
// far at the first failure.
LoadedPhoto LoadPhotoWithCopies(const std::string &path) {
    LoadedPhoto loaded;
    loaded.reading = ReadPhotoFile(path);
    if (!loaded.reading.read) return loaded;
    const Image &picture = loaded.reading.picture;
    if (!loaded.backup.CopyFrom(picture)) return loaded;
    auto firstState = std::make_shared<Image>();
    if (firstState->CopyFrom(picture)) loaded.firstState = std::move(firstState);
    return loaded;
}
