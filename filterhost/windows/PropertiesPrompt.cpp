// SPDX-License-Identifier: GPL-3.0-or-later
#include "PropertiesPrompt.h"

#include <QCoreApplication>

#include "PropertiesWindowModel.h"

bool PropertiesPrompt::AskSetting(const Image &working, FilterProc filter, const std::string &title,
                                  const std::string &label, int32_t &setting) {
    PropertiesWindowModel model(parts_);
    // The captions and setting names of the plug-ins that come with Velmora
    // have translations; others show as the plug-in names them.
    const std::string shownLabel = QCoreApplication::translate("Filters", label.c_str()).toStdString();
    if (!model.Open(working, filter, shownLabel)) return false;
    FadeEffectsWindow window(model, QCoreApplication::translate("Filters", title.c_str()), owner_);
    if (!window.RunModal()) return false;
    setting = model.Setting();
    return true;
}
