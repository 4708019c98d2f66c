// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditSteps.h"

#include "Fade.h"
#include "PhotoFile.h"
#include "PluginRun.h"
#include "WholeRegion.h"

namespace {

// Implements the kinds of EditStep, each handed out by a Make function as a pointer to the base
// class. A step stores what it needs to act again, such as an effect, a factor or a plug-in's
// setting, but no pictures: those are passed in by the caller. Most steps let Run and Replay share
// the same work, so that both give identical results; the turn and the reload differ because they
// change the kept original too.
class QuickEffectStep : public EditStep {
public:
    QuickEffectStep(std::string name, QuickEffect effect) : name_(std::move(name)), effect_(effect) {}
    std::string Name() const override { return name_; }
    bool Run(Image &working, Image &) override { return Replay(working, working); }
    bool Replay(Image &working, const Image &) const override {
        if (!working.IsValid()) return false;
        effect_(WholeRegionOf(working));
        return true;
    }
    bool ReplayCannotFail() const override { return true; }

private:
    std::string name_;
    QuickEffect effect_;
};

// The kept original turns with the working picture, so that fading
// always mixes pictures of the same orientation: both turn or neither.
class TurnStep : public EditStep {
public:
    TurnStep(std::string name, Turn turn, Turn turnBack) : name_(std::move(name)), turn_(turn), turnBack_(turnBack) {}
    std::string Name() const override { return name_; }
    bool Run(Image &working, Image &backup) override {
        // The working picture turns first. If the kept original then fails to turn, turnBack_
        // restores the working one, so false still means that neither has changed.
        if (!working.IsValid() || !turn_(working)) return false;
        if (turn_(backup)) return true;
        turnBack_(working);
        return false;
    }
    // Turns the working picture only; the kept original is const here, and bringing it into line
    // is left to the caller.
    bool Replay(Image &working, const Image &) const override { return turn_(working); }
    bool ChangesBackup() const override { return true; }

private:
    std::string name_;
    Turn turn_, turnBack_;
};

class ReloadStep : public EditStep {
public:
    explicit ReloadStep(std::string path) : path_(std::move(path)) {}
    std::string Name() const override { return "Reload"; }
    bool Run(Image &working, Image &backup) override {
        // A pasted photo has no file to go back to.
        if (!working.IsValid() || path_.empty()) return false;
        // Both new pictures are finished in local variables before either old one is replaced, so
        // a failed read or copy leaves the document whole.
        Image reloaded;
        if (!LoadPhoto(path_, reloaded)) return false;
        Image kept;
        if (!kept.CopyFrom(reloaded)) return false;
        working = std::move(reloaded);
        backup = std::move(kept);
        return true;
    }
    bool Replay(Image &, const Image &) const override { return false; }
    bool Replayable() const override { return false; }
    bool ChangesBackup() const override { return true; }

private:
    std::string path_;
};

class FadeStep : public EditStep {
public:
    explicit FadeStep(float factor) : factor_(factor) {}
    std::string Name() const override { return "Fade Effects"; }
    bool Run(Image &working, Image &backup) override {
        // Replay checks validity and size before it changes a pixel, so when it returns false the
        // working picture is still untouched.
        if (Replay(working, backup)) return true;
        if (working.IsValid()) FadeImage(working, backup, factor_);  // reports the pictures' mismatch
        return false;
    }
    bool Replay(Image &working, const Image &backupBefore) const override {
        if (!working.IsValid() || working.Width() != backupBefore.Width() || working.Height() != backupBefore.Height())
            return false;
        FadeImage(working, backupBefore, factor_);
        return true;
    }
    // The pictures have the same size in every state it ran in.
    bool ReplayCannotFail() const override { return true; }

private:
    float factor_;
};

// Keeps its own copy of the plug-in's path and setting, so a replay needs no answer from the user.
// It has to run the plug-in's file again and can fail, which is why ReplayCannotFail keeps the
// base class's false.
class PluginStep : public EditStep {
public:
    explicit PluginStep(PluginUse use) : use_(std::move(use)) {}
    std::string Name() const override { return use_.caption; }
    bool Run(Image &working, Image &) override { return RunPluginUse(use_, working); }
    bool Replay(Image &working, const Image &) const override { return RunPluginUse(use_, working); }

private:
    PluginUse use_;
};

}  // namespace

std::unique_ptr<EditStep> MakeQuickEffectStep(const std::string &name, QuickEffect effect) {
    return std::make_unique<QuickEffectStep>(name, effect);
}

std::unique_ptr<EditStep> MakeTurnStep(const std::string &name, Turn turn, Turn turnBack) {
    return std::make_unique<TurnStep>(name, turn, turnBack);
}

std::unique_ptr<EditStep> MakeReloadStep(const std::string &path) { return std::make_unique<ReloadStep>(path); }

std::unique_ptr<EditStep> MakeFadeStep(float factor) { return std::make_unique<FadeStep>(factor); }

std::unique_ptr<EditStep> MakePluginStep(const PluginUse &use) { return std::make_unique<PluginStep>(use); }

bool RunPluginUse(const PluginUse &use, Image &working) {
    // Plug-ins are run on pictures of 3 bytes per pixel only; others are turned down before the
    // plug-in is touched.
    if (!working.IsValid() || working.BytesPerPixel() != 3) return false;
    // No setting and a setting of 0 are different things: the optional is tested for presence, so
    // a stored 0 is still passed as given.
    const PluginSetting setting = use.setting ? PluginSetting::Given(*use.setting) : PluginSetting::None();
    return RunPlugin(working, use.path, WholeAreaOf(working), setting);
}
