// SPDX-License-Identifier: GPL-3.0-or-later
// OverwriteLossPrompt.h - the question asked before a save would replace
// a file holding what the saved photo cannot (more pages or frames,
// transparency, more than 8 bits per channel): save a copy instead,
// overwrite it anyway, or cancel.
#pragma once

#include <string>

#include "PhotoFileExtras.h"

class QWidget;

enum class LossChoice { SaveCopy, Overwrite, Cancel };

class OverwriteLossPrompt {
public:
    virtual ~OverwriteLossPrompt() = default;
    // `extras` is what the file at `path` holds beyond one 8-bit picture.
    virtual LossChoice Ask(QWidget *owner, const std::string &path, const PhotoFileExtras &extras) = 0;
};

// The question in a message box, naming each loss.
class OverwriteLossBox : public OverwriteLossPrompt {
public:
    LossChoice Ask(QWidget *owner, const std::string &path, const PhotoFileExtras &extras) override;
};
