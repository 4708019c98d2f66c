// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertiesPrompt.h"

#include <QCoreApplication>
#include <memory>

#include "PluginRun.h"
#include "PropertiesWindowModel.h"

namespace {

// Asks the canvas for the plug-in at the model's setting, whenever the
// setting differs from the one asked for last. A plug-in that takes a stop
// flag gives up a setting that a newer one has replaced.
void FollowSetting(LiveCanvas &canvas, PropertiesWindowModel &model, FilterCalls plugin) {
    auto asked = std::make_shared<int32_t>(-1);
    model.settingChanged = [&canvas, &model, plugin, asked] {
        const int32_t setting = model.Setting();
        if (setting == *asked) return;
        *asked = setting;
        canvas.Show([plugin, setting](Image &picture, const int32_t *stop) {
            return CallFilterUnlessStopped(plugin, picture, WholeAreaOf(picture), setting, stop);
        });
    };
    model.settingChanged();
}

}  // namespace

bool PropertiesPrompt::AskSetting(const Image &working, FilterCalls plugin, const std::string &title,
                                  const std::string &label, int32_t &setting) {
    PropertiesWindowModel model(parts_);
    // The captions and setting names of the plug-ins that come with Velmora
    // have translations; others show as the plug-in names them.
    const std::string shownLabel = QCoreApplication::translate("Filters", label.c_str()).toStdString();
    if (!model.Open(working, plugin.filter, shownLabel)) return false;
    FadeEffectsWindow window(model, QCoreApplication::translate("Filters", title.c_str()), owner_);
    window.TakeCanvasClicks(clicks_);
    // The label ends in a space, which the plain panel leaves out too.
    window.SetWords({QString::fromStdString(shownLabel).trimmed(),
                     QPoint(PropertiesWindowModel::kLabelX, PropertiesWindowModel::kLabelY), {}, {}});
    if (canvas_) FollowSetting(*canvas_, model, plugin);
    const bool confirmed = window.RunModal();
    // The plug-in stays loaded until the canvas has finished with it.
    if (canvas_) canvas_->End(confirmed);
    if (!confirmed) return false;
    setting = model.Setting();
    return true;
}
