// SPDX-License-Identifier: GPL-3.0-or-later
// BatchSteps.h - the chain of steps velmora-cli batch applies to each
// photo, and how one photo goes through it.
//
// Each step gives exactly what its one-step command gives:
//   PLUGIN, PLUGIN=N       apply PLUGIN (with --amount N)
//   quick:EFFECT           quick EFFECT
//   turn:left, turn:right  turn DIRECTION
//   fade:T                 fade --factor T, towards the photo as loaded
// As in the program, a turn turns the photo as loaded too, so that a later
// fade goes towards the turned original.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Image.h"
#include "PendingFile.h"
#include "PictureSteps.h"
#include "PluginRun.h"

struct BatchStep {
    enum class Kind { Plugin, Quick, TurnLeft, TurnRight, Fade };
    BatchStep(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}
    Kind kind;
    std::string text;        // as given, for messages
    std::string pluginPath;  // Plugin: the resolved file
    PluginSetting setting = PluginSetting::Default();
    QuickEffect quick = nullptr;
    float factor = 0;
};

// Reads one --step; nullopt with the reason in `error` when it is not a
// step. Plug-in names are resolved and each plug-in file is checked once.
std::optional<BatchStep> ParseBatchStep(const std::string &text, std::string &error);

// Loads INPUT, runs the steps and writes OUTPUT into `file` through the
// same functions as the one-step commands; the caller commits the file.
// False with the one-line reason in `error`.
bool RunBatchSteps(const std::vector<BatchStep> &steps, const std::string &input, const std::string &output,
                   PendingFile &file, std::string &error);

// Whether a plug-in of the steps is still loaded after its run, as one that
// cannot be unloaded is: it would start the next photo with this one's state.
bool StepsLeftAPluginLoaded(const std::vector<BatchStep> &steps);
