// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindowFixture.h - a real main window on the offscreen platform with
// the program's artwork, scripted file dialogs and the real main loop.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "MainButtonLayout.h"
#include "MainLoop.h"
#include "MainWindow.h"
#include "MainWindowState.h"
#include "MenuCommands.h"
#include "PhotoPathChooser.h"
#include "TestSupport.h"
#include "UnsavedChangesPrompt.h"

// Answers the file dialogs with prepared paths.
class ScriptedPaths : public PhotoPathChooser {
public:
    std::optional<std::string> openPath, savePath;
    std::optional<std::string> ChooseOpenPath(QWidget *) override { return openPath; }
    std::optional<std::string> ChooseSavePath(QWidget *) override { return savePath; }
};

// Answers the Save / Discard / Cancel question as told, counting the asks.
class ScriptedUnsaved : public UnsavedChangesPrompt {
public:
    UnsavedChoice answer = UnsavedChoice::Discard;
    int asked = 0;
    UnsavedChoice Ask(QWidget *, const std::string &) override {
        ++asked;
        return answer;
    }
};

// Answers the question before a save would drop what a file holds.
class ScriptedLoss : public OverwriteLossPrompt {
public:
    LossChoice answer = LossChoice::Overwrite;
    int asked = 0;
    PhotoFileExtras seen;
    LossChoice Ask(QWidget *, const std::string &, const PhotoFileExtras &extras) override {
        ++asked;
        seen = extras;
        return answer;
    }
};

// Answers the Save As options (by default: keep all, quality as the photo
// module decides).
class ScriptedSaveOptions : public SaveOptionsPrompt {
public:
    std::optional<SaveChoices> answer = SaveChoices{};
    std::optional<SaveChoices> Ask(QWidget *, const std::string &, bool) override { return answer; }
};

// Same size and the same colour at every pixel.
inline ::testing::AssertionResult SamePicture(const Image &actual, const Image &expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height() << " instead of "
                                             << expected.Width() << "x" << expected.Height();
    for (uint32_t y = 0; y < actual.Height(); ++y)
        for (uint32_t x = 0; x < actual.Width(); ++x) {
            const int32_t px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
            Colour a = actual.ReadPixel(px, py), e = expected.ReadPixel(px, py);
            a.alpha = e.alpha = 0;
            if (!(a == e)) return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << ")";
        }
    return ::testing::AssertionSuccess();
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LoadMainWindowArtwork(state_);
        ASSERT_TRUE(messages_.Messages().empty()) << "artwork missing: " << messages_.Messages()[0].text;
        window_ = std::make_unique<MainWindow>(state_);
        auto paths = std::make_unique<ScriptedPaths>();
        paths_ = paths.get();
        window_->SetPathChooser(std::move(paths));
        auto unsaved = std::make_unique<ScriptedUnsaved>();
        unsaved_ = unsaved.get();
        window_->SetUnsavedChangesPrompt(std::move(unsaved));
        auto loss = std::make_unique<ScriptedLoss>();
        loss_ = loss.get();
        window_->SetOverwriteLossPrompt(std::move(loss));
        auto options = std::make_unique<ScriptedSaveOptions>();
        options_ = options.get();
        window_->SetSaveOptionsPrompt(std::move(options));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // As at start-up: Save and Print wait for the first photo.
        window_->EnableCommand(kSaveAsCommand, false);
        window_->EnableCommand(kPrintCommand, false);
        loop_ = std::make_unique<MainLoop>(*window_);
    }

    // A copy of a test photo in the temporary folder, safe to overwrite.
    std::string CopyOfSample(const std::string &sample, const std::string &name) {
        std::string path = folder_.File(name);
        CopyFile(TestDataPath(sample), path);
        return path;
    }

    void RunTurns(int count) {
        for (int i = 0; i < count; ++i) loop_->RunTurn();
    }

    QWidget *Client() { return window_->Client(); }

    // A click as a user makes it: the pointer moved onto the button, the
    // left button pressed and released there, the loop turning in between.
    void ClickButton(int slot) {
        const QPoint inside = InsideButton(slot);
        QTest::mouseMove(Client(), inside);
        RunTurns(1);
        QTest::mousePress(Client(), Qt::LeftButton, Qt::NoModifier, inside);
        RunTurns(1);
        QTest::mouseRelease(Client(), Qt::LeftButton, Qt::NoModifier, inside);
        RunTurns(1);
    }

    static QPoint InsideButton(int slot) {
        for (const MainButtonPlace &place : kMainButtons)
            if (place.slot == slot) return QPoint(static_cast<int>(place.x) + 4, static_cast<int>(place.y) + 4);
        return {};
    }

    bool Enabled(int command) const { return window_->CommandItem(command)->isEnabled(); }

    MessageRecorder messages_;
    TempFolder folder_;
    MainWindowState state_;
    std::unique_ptr<MainWindow> window_;
    ScriptedPaths *paths_ = nullptr;
    ScriptedUnsaved *unsaved_ = nullptr;
    ScriptedLoss *loss_ = nullptr;
    ScriptedSaveOptions *options_ = nullptr;
    std::unique_ptr<MainLoop> loop_;
};
