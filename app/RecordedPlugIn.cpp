// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordedPlugIn.h"

#include <chrono>

#include "PluginLibrary.h"

namespace {

using Clock = std::chrono::steady_clock;

// Passes the question on and notes the answer and the time spent asking.
class RecordingPrompt : public SettingPrompt {
public:
    // Holds a reference only, so the inner prompt must outlive this object.
    explicit RecordingPrompt(SettingPrompt &inner) : inner_(inner) {}
    bool AskSetting(const Image &working, FilterCalls plugin, const std::string &title, const std::string &label,
                    int32_t &setting) override {
        // Set before the question is passed on, so that a cancelled question (asked, no setting)
        // differs from one never put.
        asked = true;
        const Clock::time_point start = Clock::now();
        const bool chosen = inner_.AskSetting(working, plugin, title, label, setting);
        spent = Clock::now() - start;
        if (chosen) this->setting = setting;
        return chosen;
    }

    bool asked = false;
    std::optional<int32_t> setting;
    Clock::duration spent{0};

private:
    SettingPrompt &inner_;
};

// A plug-in that the filter application runs without asking: it loads,
// has a Filter and no Properties.
bool RunsWithoutSetting(const std::string &path) {
    PluginLibrary library;
    return library.Load(path) && library.Filter() && !library.Properties();
}

}  // namespace

std::optional<PluginUse> ApplyRecordedPlugIn(MainWindowState &state, const std::string &path,
                                             const std::string &caption, SettingPrompt &prompt, FilteringSign &sign) {
    if (!state.working.IsValid()) return std::nullopt;
    // Must come before the filter runs: it stores the unchanged picture as the first state, and
    // Record does nothing while the history is empty.
    state.history.StartIfNew(state.working, state.backup);
    RecordingPrompt recording(prompt);
    const Clock::time_point start = Clock::now();
    ApplyFilter(state.working, path, caption, recording, sign);
    // The user's thinking time is taken out, since the history weighs this cost against its replay
    // bound: 5 s in all with 4.8 s in the window counts as 0.2 s.
    const Clock::duration took = Clock::now() - start - recording.spent;
    // The outcome is inferred: a question put means the setting must have been chosen, and without
    // one the library is loaded again to see whether it is of the kind that runs unasked.
    const bool applied = recording.asked ? recording.setting.has_value() : RunsWithoutSetting(path);
    if (!applied) return std::nullopt;
    PluginUse use{path, caption, recording.setting};
    state.history.Record(MakePluginStep(use), state.working, state.backup, took);
    return use;
}

bool RepeatRecordedPlugIn(MainWindowState &state, const PluginUse &use, FilteringSign &sign) {
    if (!state.working.IsValid()) return false;
    sign.ShowFiltering(true);
    // Apply starts the history if needed, runs the step with the stored setting and records it
    // only on success.
    const bool applied = state.history.Apply(MakePluginStep(use), state.working, state.backup);
    sign.ShowFiltering(false);
    return applied;
}
