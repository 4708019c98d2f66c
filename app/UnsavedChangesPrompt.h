// SPDX-License-Identifier: GPL-3.0-or-later
// UnsavedChangesPrompt.h - the question asked before unsaved changes to
// the photo would be thrown away (Exit, closing the window, Open, a
// dropped file, Paste): save them, discard them or cancel.
#pragma once

#include <string>

class QWidget;

enum class UnsavedChoice { Save, Discard, Cancel };

class UnsavedChangesPrompt {
public:
    virtual ~UnsavedChangesPrompt() = default;
    // `photoName` is the file's name, empty for a photo not saved yet.
    virtual UnsavedChoice Ask(QWidget *owner, const std::string &photoName) = 0;
};

// The question in a message box.
class UnsavedChangesBox : public UnsavedChangesPrompt {
public:
    UnsavedChoice Ask(QWidget *owner, const std::string &photoName) override;
};
