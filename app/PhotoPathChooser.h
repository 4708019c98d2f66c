// SPDX-License-Identifier: GPL-3.0-or-later
// PhotoPathChooser.h - how the main window asks the user for a photo's
// path: the file dialogs in the program, something scripted in tests.
#pragma once

#include <optional>
#include <string>

class QWidget;

class PhotoPathChooser {
public:
    virtual ~PhotoPathChooser() = default;
    // The photo to open, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseOpenPath(QWidget *owner) = 0;
    // The file to save to, or nothing when the user cancelled.
    virtual std::optional<std::string> ChooseSavePath(QWidget *owner) = 0;
};
