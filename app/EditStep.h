// SPDX-License-Identifier: GPL-3.0-or-later
// EditStep.h - one change to the document that the undo history records:
// an effect, a plug-in with its setting, a turn, a fade, a reload. Every
// change is exact to the bit, so most can be run again from the pictures
// as they were before it instead of keeping the pictures after it.
#pragma once

#include <string>

#include "Image.h"

class EditStep {
public:
    virtual ~EditStep() = default;

    // The name shown after "Undo " and "Redo " in the Edit menu.
    virtual std::string Name() const = 0;
    // Makes the change to the working picture and, for turns and reloads,
    // to the kept original. False, with both unchanged, when it failed.
    virtual bool Run(Image &working, Image &backup) = 0;
    // Makes the same change to the working picture again, given the kept
    // original as it was before the step; the result is the same to the
    // bit as Run's. Only asked of replayable steps.
    virtual bool Replay(Image &working, const Image &backupBefore) const = 0;
    // False for steps whose result cannot be made again (a reload, whose
    // file may have changed since): the history keeps their pictures.
    virtual bool Replayable() const { return true; }
    // True for steps that change the kept original too.
    virtual bool ChangesBackup() const { return false; }
    // True when Replay works in place and cannot fail on pictures that the
    // step has run on before (it needs no memory and no file), so that the
    // history may rebuild a state right in the working picture.
    virtual bool ReplayCannotFail() const { return false; }
};
